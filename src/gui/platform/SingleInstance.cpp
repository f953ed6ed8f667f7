#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 500;
constexpr int StartAttempts = 20;
constexpr int StartRetryMs = 100;
constexpr int ActivateReplyMs = 2000;

// A folder only this user can enter: a real folder (not a link), the
// user's own, no rights for group or others.
bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The user id of the process at the other end of a connected local socket.
bool peerIsUser(qintptr descriptor, uid_t uid)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (descriptor < 0
        || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return false;
    return credentials.uid == uid;
}

} // namespace

QString SingleInstance::findPrivateFolder(const QString &wanted, QString &problem)
{
    if (!wanted.isEmpty()) {
        if (isPrivateFolder(wanted))
            return wanted;
        problem = QStringLiteral("%1 is not a folder of this user's alone (mode 0700)").arg(wanted);
        return QString();
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    // A cron job has no runtime folder of its own; the desktop session's is
    // this one where the system keeps one per user.
    const QString session = QStringLiteral("/run/user/") + QString::number(::getuid());
    if (isPrivateFolder(session))
        return session;
    const QString own = QDir::tempPath() + QStringLiteral("/pinvale-") + QString::number(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (isPrivateFolder(own))
        return own;
    problem = QStringLiteral("no private folder for the channel to the running copy: neither XDG_RUNTIME_DIR (%1) "
                             "nor %2 nor %3 is this user's alone with mode 0700")
                  .arg(runtime.isEmpty() ? QStringLiteral("not set") : runtime, session, own);
    return QString();
}

SingleInstance::SingleInstance(const QString &name, const QString &lockFolder, const QString &socketFolder)
    : m_peerUser(::getuid())
{
    if (QDir().mkpath(lockFolder)) {
        m_lockPath = QDir(lockFolder).filePath(name + QStringLiteral(".lock"));
        m_lock = std::make_unique<QLockFile>(m_lockPath);
        // A lock left by a crashed copy is taken over at once.
        m_lock->setStaleLockTime(0);
    } else {
        m_problem = QStringLiteral("the folder %1 cannot be made").arg(lockFolder);
    }
    const QString privateFolder = findPrivateFolder(socketFolder, m_problem);
    if (!privateFolder.isEmpty())
        m_socketPath = QDir(privateFolder).filePath(name + QLatin1Char('-') + QString::number(::getuid()));
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
        m_server.reset(); // its clients go while this object still stands
        QLocalServer::removeServer(m_socketPath);
    }
}

bool SingleInstance::acquire()
{
    if (!isUsable())
        return true;
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        if (tryLock()) {
            if (hasChannel())
                listen();
            return true;
        }
        if (!m_lockProblem.isEmpty())
            return false;
        Channel::Reply reply;
        if (send(ScriptRequest{ScriptCommand::Start, {}, {}}, ActivateReplyMs, reply) != Delivery::NoListener)
            return false;
        // The first copy holds the lock but does not listen yet.
        QThread::msleep(StartRetryMs);
    }
    return false;
}

bool SingleInstance::tryLock()
{
    if (!m_lock)
        return false;
    if (m_lock->tryLock(0)) {
        m_lockProblem.clear();
        return true;
    }
    m_lockProblem = whyNotLockable();
    return false;
}

QString SingleInstance::whyNotLockable() const
{
    if (m_lock->error() == QLockFile::LockFailedError) {
        // A lock held by another copy is a file; anything else there would
        // be taken for a held lock for ever.
        struct stat info {};
        if (::lstat(QFile::encodeName(m_lockPath).constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return QStringLiteral("%1 is not a file but stands where the lock file must be; remove it").arg(m_lockPath);
        return QString();
    }
    // QLockFile keeps no system error; asking for the folder's rights gives it.
    const QString folder = QFileInfo(m_lockPath).absolutePath();
    const QByteArray encoded = QFile::encodeName(folder);
    const QString reason = ::access(encoded.constData(), W_OK | X_OK) != 0
                               ? QString::fromLocal8Bit(std::strerror(errno))
                               : QStringLiteral("the lock file cannot be made");
    return QStringLiteral("the lock file %1 cannot be made in %2: %3").arg(m_lockPath, folder, reason);
}

void SingleInstance::unlock()
{
    if (m_lock)
        m_lock->unlock();
}

bool SingleInstance::listen()
{
    if (!hasChannel())
        return false;
    // Only the holder of the lock may clear a socket left by a crash.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(MaxClients);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection())
            serve(peer);
    });
    // Without the socket this is still the only copy; later starts then
    // simply end.
    return m_server->listen(m_socketPath);
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::serve(QLocalSocket *peer)
{
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (m_clients >= MaxClients || !peerIsUser(peer->socketDescriptor(), m_peerUser)) {
        drop(peer);
        return;
    }
    ++m_clients;
    connect(peer, &QObject::destroyed, this, [this] { --m_clients; });
    // A client that says nothing, or too little, is let go.
    auto *deadline = new QTimer(peer);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, peer] { drop(peer); });
    deadline->start(m_clientTimeoutMs);
    auto buffer = std::make_shared<QByteArray>();
    connect(peer, &QLocalSocket::readyRead, this, [this, peer, buffer] { readRequest(peer, *buffer); });
}

void SingleInstance::readRequest(QLocalSocket *peer, QByteArray &buffer)
{
    if (peer->property("answered").toBool()) {
        peer->readAll(); // one request per connection
        return;
    }
    const qsizetype room = Channel::HeaderSize + Channel::MaxRequestPayload - buffer.size();
    buffer += peer->read(room + 1);
    const Channel::FrameScan scan = Channel::scanFrame(buffer, Channel::MaxRequestPayload);
    if (scan.state == Channel::FrameState::Incomplete)
        return;
    if (scan.state == Channel::FrameState::Malformed || scan.frameSize != buffer.size() || peer->bytesAvailable()) {
        drop(peer);
        return;
    }
    const std::optional<ScriptRequest> request = Channel::parseRequest(scan.payload);
    if (!request) {
        drop(peer);
        return;
    }
    peer->setProperty("answered", true);
    answer(peer, *request);
}

void SingleInstance::answer(QLocalSocket *peer, const ScriptRequest &request)
{
    Channel::Reply reply;
    if (m_handler)
        reply = m_handler(request);
    else
        reply.problem = QStringLiteral("Pinvale is still starting; try again");
    peer->write(Channel::frame(Channel::encodeReply(reply)));
    peer->flush();
    peer->disconnectFromServer(); // once the reply is written; the deadline still holds
}

void SingleInstance::drop(QLocalSocket *peer)
{
    peer->abort();
    peer->deleteLater();
    emit clientDropped();
}

SingleInstance::Delivery SingleInstance::send(const ScriptRequest &request, int replyTimeoutMs,
                                              Channel::Reply &reply)
{
    if (!hasChannel())
        return Delivery::NoListener;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return Delivery::NoListener;
    // The socket lies in the user's private folder; the other end must be
    // the user's own program all the same.
    if (!peerIsUser(socket.socketDescriptor(), m_peerUser))
        return Delivery::NoAnswer;
    const QDeadlineTimer deadline(replyTimeoutMs);
    socket.write(Channel::frame(Channel::encodeRequest(request)));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return Delivery::NoAnswer;
    }
    QByteArray buffer;
    for (;;) {
        const Channel::FrameScan scan = Channel::scanFrame(buffer, Channel::MaxReplyPayload);
        if (scan.state == Channel::FrameState::Complete) {
            const std::optional<Channel::Reply> answer = Channel::parseReply(scan.payload);
            if (!answer)
                return Delivery::NoAnswer;
            reply = *answer;
            return Delivery::Answered;
        }
        if (scan.state == Channel::FrameState::Malformed)
            return Delivery::NoAnswer;
        const bool more = socket.bytesAvailable() > 0
                          || socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        const QByteArray bytes = socket.readAll();
        if (!more && bytes.isEmpty())
            return Delivery::NoAnswer;
        buffer += bytes;
    }
}
