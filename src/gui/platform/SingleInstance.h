#pragma once
// One running copy per user, and the channel to it. The first copy holds a
// lock file beside the notes files it guards, so every session of the user
// sees it (a cron job has no runtime folder of its session), and listens on
// a local socket in the user's private runtime folder; a later start, or a
// script, sends its request there and gets the running copy's reply.
//
// The channel is the user's own: the folder belongs to the user with mode
// 0700, and the user id of the other end is checked on both sides. A
// request is one frame (cli/ChannelMessage.h); anything else, a request
// that is not complete in time, and clients beyond the few served at once
// are dropped without effect. The serving side never waits for a client.

#include "cli/ChannelMessage.h"
#include "cli/ScriptRequest.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<Channel::Reply(const ScriptRequest &)>;

    static constexpr int MaxClients = 8;
    static constexpr int DefaultClientTimeoutMs = 3000;

    // name: the guard's name ("Pinvale2"); lockFolder: the folder of the
    // notes files; socketFolder: where the socket lives (by default the
    // user's runtime folder, else /run/user/<uid>, else a private folder of
    // the user's in the temporary folder). A socket folder that is not the
    // user's own with mode 0700 is not used: then there is no channel.
    SingleInstance(const QString &name, const QString &lockFolder, const QString &socketFolder = QString());
    ~SingleInstance() override;

    // False when the lock folder cannot be had; problem() says why.
    bool isUsable() const { return m_lock != nullptr; }
    // False when no private folder for the socket was found; problem() says why.
    bool hasChannel() const { return !m_socketPath.isEmpty(); }
    QString problem() const { return m_problem; }
    QString socketPath() const { return m_socketPath; }

    // The start of the program: true when this copy is the first one and
    // now listens. Otherwise the running copy has been asked to bring its
    // panel forward (retrying while it is still starting) and this copy
    // should end, or lockProblem() says why the lock cannot be had at all.
    bool acquire();

    // True when this process now holds the lock, so no copy runs.
    bool tryLock();
    // After a failed tryLock(): why the lock can never be had (the folder
    // cannot be written, something else stands in the lock file's place);
    // empty when another process simply holds it.
    QString lockProblem() const { return m_lockProblem; }
    void unlock();
    // Starts serving requests through the handler; the lock holder only.
    bool listen();
    bool isListening() const;

    enum class Delivery {
        Answered,   // reply holds the running copy's answer
        NoListener, // nobody listens (no copy, or one still starting)
        NoAnswer,   // connected, but no well-formed answer came in time
    };
    // Sends the request to the running copy and waits up to replyTimeoutMs
    // for its reply.
    Delivery send(const ScriptRequest &request, int replyTimeoutMs, Channel::Reply &reply);

    // Carries out the requests; until it is set they are answered "not done".
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // The user served and trusted: the own user unless a test says otherwise.
    void setPeerUser(uid_t uid) { m_peerUser = uid; }
    // How long a client may take to send its whole request.
    void setClientTimeout(int ms) { m_clientTimeoutMs = ms; }
    int clientCount() const { return m_clients; }

signals:
    // A client was turned away or its message dropped without effect.
    void clientDropped();

private:
    void serve(QLocalSocket *peer);
    void readRequest(QLocalSocket *peer, QByteArray &buffer);
    void answer(QLocalSocket *peer, const ScriptRequest &request);
    void drop(QLocalSocket *peer);
    static QString findPrivateFolder(const QString &wanted, QString &problem);
    QString whyNotLockable() const;

    QString m_socketPath;
    QString m_problem;
    QString m_lockPath;
    QString m_lockProblem;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    uid_t m_peerUser;
    int m_clientTimeoutMs = DefaultClientTimeoutMs;
    int m_clients = 0;
};
