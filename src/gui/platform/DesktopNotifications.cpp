/*
 * Posts notifications to the freedesktop notification service over a given bus, one per key. The
 * server's capabilities are fetched on first use, and posts made before they arrive wait in
 * m_waiting. Each Notify is tagged with a ticket in m_awaited, so a late reply for a key that was
 * withdrawn or posted again is closed instead of recorded. m_shown maps keys to server ids for
 * replacing, withdrawing, routing action signals and forgetting closed notifications. On
 * destruction, each shown notification is closed with a blocking call.
 */
#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <cstdio>
#include <utility>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

// A server that never answers must not leave a post hanging for the
// default 25 seconds of the bus.
constexpr int ReplyTimeoutMs = 5000;
// Each blocking close during destruction waits at most this long.
constexpr int ClosingTimeoutMs = 500;

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // Signals are connected only when the bus is up; on a bus that is down, post() reports and
    // returns instead.
    m_bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
}

DesktopNotifications::~DesktopNotifications()
{
    // The program is ending: the calls must reach the bus before it does,
    // or the notifications of the notes it showed would outlive it.
    for (uint id : std::as_const(m_shown)) {
        QDBusMessage close = call(QStringLiteral("CloseNotification"));
        close << id;
        m_bus.call(close, QDBus::Block, ClosingTimeoutMs);
    }
}

QStringList DesktopNotifications::keys() const
{
    // Keys shown, awaiting a Notify reply, or waiting for capabilities, each listed once.
    QStringList keys = m_shown.keys();
    for (auto it = m_awaited.cbegin(); it != m_awaited.cend(); ++it) {
        if (!keys.contains(it.key()))
            keys.append(it.key());
    }
    for (const Pending &pending : m_waiting) {
        if (!keys.contains(pending.key))
            keys.append(pending.key);
    }
    return keys;
}

void DesktopNotifications::post(const QString &key, const Message &message)
{
    if (!m_bus.isConnected()) {
        reportUnavailable(m_bus.lastError().message());
        return;
    }
    if (m_capabilities) {
        send(key, message);
        return;
    }
    // The actions and the markup depend on what the server can do.
    m_waiting.removeIf([&key](const Pending &pending) { return pending.key == key; });
    m_waiting.append({key, message});
    askCapabilities();
}

void DesktopNotifications::withdraw(const QString &key)
{
    m_waiting.removeIf([&key](const Pending &pending) { return pending.key == key; });
    m_awaited.remove(key); // its answer, when it comes, closes what it posted
    const auto shown = m_shown.constFind(key);
    if (shown == m_shown.cend())
        return;
    closeOnServer(shown.value());
    m_shown.erase(shown);
}

void DesktopNotifications::askCapabilities()
{
    // Only one GetCapabilities call is in flight at a time; later posts just join the queue.
    if (m_askingCapabilities)
        return;
    m_askingCapabilities = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call(QStringLiteral("GetCapabilities")),
                                                                ReplyTimeoutMs),
                                                this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopNotifications::takeCapabilities);
}

void DesktopNotifications::takeCapabilities(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    m_askingCapabilities = false;
    const QDBusPendingReply<QStringList> reply = *watcher;
    // The queue is emptied whether or not the call succeeded, so a failure drops the waiting
    // posts.
    const QList<Pending> waiting = std::exchange(m_waiting, {});
    if (reply.isError()) {
        // Asked again at the next post: a service may start later.
        reportUnavailable(reply.error().message());
        return;
    }
    m_capabilities = reply.value();
    for (const Pending &pending : waiting)
        send(pending.key, pending.message);
}

void DesktopNotifications::send(const QString &key, const Message &message)
{
    QStringList actions;
    if (m_capabilities->contains(QStringLiteral("actions"))) {
        for (const Action &action : message.actions)
            actions << action.key << action.label;
    }
    // A note's text is the user's, not markup: "<b>" or "&" in it is shown
    // as it stands.
    const QString body = m_capabilities->contains(QStringLiteral("body-markup")) ? message.body.toHtmlEscaped()
                                                                                 : message.body;
    QVariantMap hints;
    // Urgency is sent as a byte: 2 for critical, 1 for normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(message.critical ? 2 : 1)));
    if (!message.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), message.desktopEntry);

    QDBusMessage notify = call(QStringLiteral("Notify"));
    // The replaces id is the key's current id, or 0 for a new notification; an expiry of -1 leaves
    // the timeout to the server.
    notify << QStringLiteral("Pinvale") << m_shown.value(key, 0u) << message.icon << message.summary << body
           << actions << hints << int(-1);
    // A fresh ticket for each Notify; for example, a post with ticket 4 and a repost with ticket 5
    // under the same key leave only 5 in m_awaited, so the reply for 4 is treated as stale.
    const quint64 ticket = ++m_lastTicket;
    m_awaited.insert(key, ticket);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, ReplyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key, ticket](QDBusPendingCallWatcher *done) { takeNotifyReply(done, key, ticket); });
}

void DesktopNotifications::takeNotifyReply(QDBusPendingCallWatcher *watcher, const QString &key, quint64 ticket)
{
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    // value() gives 0 for a missing key and tickets start at 1, so a withdrawn key never matches.
    const bool current = m_awaited.value(key) == ticket;
    if (current)
        m_awaited.remove(key);
    if (reply.isError()) {
        if (current)
            m_shown.remove(key);
        reportUnavailable(reply.error().message());
        return;
    }
    const uint id = reply.value();
    if (!current) {
        // Withdrawn, or posted again, while the server was answering: a
        // notification no one will withdraw must not stay.
        if (m_shown.value(key, 0u) != id)
            closeOnServer(id);
        return;
    }
    const uint replaced = m_shown.value(key, 0u);
    // When the server gave a new id instead of replacing, the old notification is closed here.
    if (replaced != 0 && replaced != id)
        closeOnServer(replaced);
    m_shown.insert(key, id);
    emit posted(key);
}

void DesktopNotifications::closeOnServer(uint id)
{
    QDBusMessage close = call(QStringLiteral("CloseNotification"));
    close << id;
    // Sent without waiting for a reply.
    m_bus.send(close);
}

void DesktopNotifications::onActionInvoked(uint id, const QString &action)
{
    // m_shown.key gives an empty key for an id it does not hold, so notifications not posted here
    // are ignored.
    const QString key = m_shown.key(id);
    if (!key.isEmpty())
        emit actionInvoked(key, action);
}

void DesktopNotifications::onClosed(uint id, uint /*reason*/)
{
    const QString key = m_shown.key(id);
    if (!key.isEmpty())
        m_shown.remove(key);
}

void DesktopNotifications::reportUnavailable(const QString &why)
{
    // Reported on stderr only once for each object.
    if (m_unavailableReported)
        return;
    m_unavailableReported = true;
    std::fprintf(stderr, "pinvale: no desktop notification service answers (%s); due notes are shown on the desktop only\n",
                 qUtf8Printable(why));
}
