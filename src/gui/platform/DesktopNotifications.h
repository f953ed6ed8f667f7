#pragma once
// Notifications through the desktop's notification service (the
// org.freedesktop.Notifications interface on the session bus, which GNOME,
// KDE, Xfce and the notification daemons serve; the server decides how and
// whether to show them, do-not-disturb included). Each notification is
// known by a key of the caller's; posting under a key that still shows
// replaces that notification. Every call returns at once: the answers come
// back through the event loop. Where no service answers, nothing is shown
// and one line on standard error says so, once.

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QDBusPendingCallWatcher;

class DesktopNotifications : public QObject
{
    Q_OBJECT
public:
    struct Action
    {
        QString key; // "default" is the one a click on the notification runs
        QString label;
    };
    struct Message
    {
        QString summary;
        QString body; // plain text; marked up for servers that read markup
        QString icon; // an icon name of the theme
        QString desktopEntry; // the program's desktop file, without .desktop
        bool critical = false;
        // Offered only where the server shows actions.
        QList<Action> actions;
    };

    explicit DesktopNotifications(const QDBusConnection &bus, QObject *parent = nullptr);
    ~DesktopNotifications() override; // withdraws what still shows

    void post(const QString &key, const Message &message);
    void withdraw(const QString &key);
    // Keys posted and not withdrawn, closed or refused: the server holds or
    // is about to hold a notification for them.
    QStringList keys() const;

signals:
    void actionInvoked(const QString &key, const QString &action);
    // The server answered a post with its notification's number.
    void posted(const QString &key);

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    struct Pending
    {
        QString key;
        Message message;
    };
    void askCapabilities();
    void takeCapabilities(QDBusPendingCallWatcher *watcher);
    void send(const QString &key, const Message &message);
    void takeNotifyReply(QDBusPendingCallWatcher *watcher, const QString &key, quint64 ticket);
    void closeOnServer(uint id);
    void reportUnavailable(const QString &why);

    QDBusConnection m_bus;
    std::optional<QStringList> m_capabilities; // not asked yet, or the answer
    bool m_askingCapabilities = false;
    QList<Pending> m_waiting; // posts that wait for the capabilities
    QHash<QString, uint> m_shown; // key -> the server's notification number
    QHash<QString, quint64> m_awaited; // key -> the post whose answer counts
    quint64 m_lastTicket = 0;
    bool m_unavailableReported = false;
};
