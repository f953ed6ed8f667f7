#pragma once
// One running copy per user. The first copy holds a lock file and listens on
// a local socket in the user's runtime folder; a later copy sends its request
// there and ends.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // name: the guard's name ("Pinvale2"); folder: where the lock and the
    // socket live (the user's runtime folder by default).
    explicit SingleInstance(const QString &name, const QString &folder = QString());
    ~SingleInstance() override;

    // True when this copy is the first one and now listens for requests.
    // Otherwise message has been handed to the running copy (retrying while
    // that copy is still starting) and this copy should end.
    bool acquire(const QString &message);

signals:
    void requestReceived(const QString &message);

private:
    bool listen();
    bool send(const QString &message);

    QString socketPath;
    QLockFile lock;
    std::unique_ptr<QLocalServer> server;
};
