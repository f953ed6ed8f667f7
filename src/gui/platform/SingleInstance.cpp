#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &folder)
    : socketPath((folder.isEmpty() ? runtimeFolder() : folder) + QLatin1Char('/') + name + QLatin1Char('-')
                 + QString::number(::getuid())),
      lock(socketPath + QStringLiteral(".lock"))
{
    // A lock left by a crashed copy is taken over at once.
    lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (server) {
        server->close();
        QLocalServer::removeServer(socketPath);
    }
}

bool SingleInstance::acquire(const QString &message)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (lock.tryLock(0))
            return listen();
        if (send(message))
            return false;
        // The first copy holds the lock but does not listen yet.
        QThread::msleep(100);
    }
    return false;
}

bool SingleInstance::listen()
{
    // Only the holder of the lock may clear a socket left by a crash.
    QLocalServer::removeServer(socketPath);
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine())
                    return;
                const QString request = QString::fromUtf8(peer->readLine(4096)).trimmed();
                peer->disconnectFromServer();
                emit requestReceived(request);
            });
        }
    });
    // Without the socket this is still the only copy; later starts then
    // simply end.
    server->listen(socketPath);
    return true;
}

bool SingleInstance::send(const QString &message)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(500))
        return false;
    socket.write(message.toUtf8() + '\n');
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}
