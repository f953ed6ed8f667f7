#pragma once
// A real notification daemon for the tests: dunst on a private session bus
// of its own, drawing on a virtual X server of its own. What it received
// is read back from the script dunst runs for each notification; its
// context menu is answered by a chooser script, as a user's click on one
// of a notification's actions would be.

#include "support/Fixtures.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class NotificationDaemon
{
public:
    // BusOnly: a session bus on which no notification service runs.
    enum class Server { Dunst, BusOnly };
    explicit NotificationDaemon(Server server = Server::Dunst);
    ~NotificationDaemon();

    // Empty once everything runs; otherwise what failed.
    const QString &failure() const { return m_failure; }
    QString busAddress() const { return m_busAddress; }

    // One line per notification shown: "app|summary|body|icon|urgency",
    // the body's line breaks as "/",
    // urgency as dunst names it (LOW, NORMAL, CRITICAL).
    QStringList received() const;
    // The notifications on the screen now.
    int displayed() const;
    // Chooses the action labelled `label` in the first notification's menu.
    void chooseAction(const QString &label);
    // Forgets what was received and closes what shows.
    void reset();

private:
    bool startDisplay();
    bool startBus();
    bool startDunst();
    QString dunstctl(const QStringList &arguments) const;
    QProcessEnvironment environment() const;

    TempFolder m_folder;
    QString m_failure;
    QString m_display;
    QString m_busAddress;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_dunst;
};

// Runs the event loop until `done` holds or five seconds have passed;
// returns whether it held.
bool waitUntil(const std::function<bool()> &done);
