/*
 * Runs a private Xvfb display, a session dbus-daemon and, unless only the bus is wanted, a dunst
 * whose config makes it append each notification it receives to received.txt and answer its action
 * menu from pick.txt. The steps run in that order because dunst needs both the display and the bus
 * address; the first step that fails leaves its message in m_failure and the rest are skipped.
 * Tests read received(), ask dunstctl how many notifications are displayed, pick actions with
 * chooseAction() and clear state with reset(). The destructor stops the processes in reverse
 * order.
 */
#include "NotificationDaemon.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// Timeout in milliseconds for each process start, each readiness wait and each dunstctl call.
constexpr int StartMs = 10000;

// The displays these tests may take; one that is taken is passed over.
constexpr int FirstDisplay = 61;
constexpr int LastDisplay = 69;

// The script is made owner-only and executable; the result is false when the file cannot be opened
// or its permissions cannot be set.
bool writeScript(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Single quotes keep a path with spaces as one word in the generated shell scripts.
QByteArray quoted(const QString &path)
{
    return "'" + path.toUtf8() + "'";
}

// Asks the process to end, waits up to 3 s, then kills it and waits up to 3 s more; a process
// never made or already ended is left alone.
void stop(std::unique_ptr<QProcess> &process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

} // namespace

// Events are processed for up to 20 ms per round, so D-Bus replies and timers keep moving while
// the condition is polled; gives up with false after 5 s.
bool waitUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Each step runs only if the one before succeeded, so m_failure stays empty only when everything
// asked for is up; BusOnly never starts dunst, leaving no notification service on the bus.
NotificationDaemon::NotificationDaemon(Server server)
{
    if (!startDisplay())
        m_failure = QStringLiteral("no virtual X server (Xvfb) could start on :61 to :69");
    else if (!startBus())
        m_failure = QStringLiteral("dbus-daemon did not start");
    else if (server == Server::Dunst && !startDunst())
        m_failure = QStringLiteral("dunst did not take the notification service");
}

NotificationDaemon::~NotificationDaemon()
{
    stop(m_dunst);
    stop(m_bus);
    stop(m_xvfb);
}

// Returns false at once if Xvfb cannot be started at all, without trying the other numbers.
bool NotificationDaemon::startDisplay()
{
    for (int number = FirstDisplay; number <= LastDisplay; ++number) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        m_xvfb = std::make_unique<QProcess>();
        m_xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_xvfb->setStandardOutputFile(QProcess::nullDevice());
        m_xvfb->start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("800x600x24")});
        if (!m_xvfb->waitForStarted(StartMs))
            return false;
        QDeadlineTimer deadline(StartMs);
        // Another program may take the display between the look and the start.
        while (!QFileInfo::exists(socket) && m_xvfb->state() == QProcess::Running && !deadline.hasExpired())
            m_xvfb->waitForFinished(50);
        // Checked again because the wait can also end on its deadline or on Xvfb exiting, in which
        // case the next number is tried.
        if (m_xvfb->state() == QProcess::Running && QFileInfo::exists(socket)) {
            m_display = QStringLiteral(":%1").arg(number);
            return true;
        }
        stop(m_xvfb);
    }
    return false;
}

bool NotificationDaemon::startBus()
{
    m_bus = std::make_unique<QProcess>();
    m_bus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --print-address=1 writes the bus address as one line on standard output, which is read
    // below.
    m_bus->start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_bus->waitForStarted(StartMs))
        return false;
    QDeadlineTimer deadline(StartMs);
    while (!m_bus->canReadLine() && m_bus->state() == QProcess::Running && !deadline.hasExpired())
        m_bus->waitForReadyRead(100);
    // An empty line here, from a daemon that ended or timed out, makes the start fail.
    m_busAddress = QString::fromUtf8(m_bus->readLine()).trimmed();
    return !m_busAddress.isEmpty();
}

// Home and config point into the private folder so the user's own dunstrc is not read, and
// WAYLAND_DISPLAY is dropped so dunst uses the Xvfb display.
QProcessEnvironment NotificationDaemon::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.file(QStringLiteral("config")));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

// timeout = 0 keeps each notification on screen until it is closed, which displayed() counts; the
// [record] rule matches every app name and runs the record script; dmenu points dunst's menu at
// the chooser.
bool NotificationDaemon::startDunst()
{
    const QString record = m_folder.file(QStringLiteral("record.sh"));
    const QString chooser = m_folder.file(QStringLiteral("choose.sh"));
    const QString config = m_folder.file(QStringLiteral("dunstrc"));
    // dunst runs the script with the app name, summary, body, icon and urgency.
    // The body's line breaks are written as "/", one notification a line.
    if (!writeScript(record, "#!/bin/sh\nbody=$(printf '%s' \"$3\" | tr '\\n' '/')\n"
                             "printf '%s|%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$body\" \"$4\" \"$5\" >> "
                                 + quoted(m_folder.file(QStringLiteral("received.txt"))) + "\n")
        // The menu lists "#label (summary) [id,action]"; the line chosen runs its action.
        || !writeScript(chooser, "#!/bin/sh\ngrep -m1 -F \"#$(cat " + quoted(m_folder.file(QStringLiteral("pick.txt")))
                                     + ") (\"\n")
        || !writeScript(config, "[global]\n  timeout = 0\n  dmenu = " + chooser.toUtf8() + "\n[record]\n  appname = *\n"
                                    "  script = " + record.toUtf8() + "\n"))
        return false;
    m_dunst = std::make_unique<QProcess>();
    m_dunst->setProcessEnvironment(environment());
    m_dunst->setProcessChannelMode(QProcess::MergedChannels);
    m_dunst->setStandardOutputFile(m_folder.file(QStringLiteral("dunst.log")));
    m_dunst->start(QStringLiteral("dunst"), {QStringLiteral("-conf"), config});
    if (!m_dunst->waitForStarted(StartMs))
        return false;
    // A named connection of its own is used so the default session connection is left untouched.
    const QString probe = QStringLiteral("daemon-probe");
    bool registered = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, probe);
        QDeadlineTimer deadline(StartMs);
        while (bus.isConnected() && m_dunst->state() == QProcess::Running && !deadline.hasExpired()) {
            registered = bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications"));
            if (registered)
                break;
            m_dunst->waitForFinished(50);
        }
    }
    // Disconnected after the block so the connection object is already gone.
    QDBusConnection::disconnectFromBus(probe);
    return registered;
}

// Uses the same environment so it reaches this dunst on this bus; the result is empty if dunstctl
// fails or times out.
QString NotificationDaemon::dunstctl(const QStringList &arguments) const
{
    QProcess control;
    control.setProcessEnvironment(environment());
    control.start(QStringLiteral("dunstctl"), arguments);
    control.waitForFinished(StartMs);
    return QString::fromUtf8(control.readAllStandardOutput()).trimmed();
}

// Each line is app|summary|body|icon|urgency; with no file, as after reset(), the list is empty.
QStringList NotificationDaemon::received() const
{
    QFile file(m_folder.file(QStringLiteral("received.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Empty dunstctl output converts to 0.
int NotificationDaemon::displayed() const
{
    return dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).toInt();
}

// "dunstctl context" opens the menu, the chooser greps the first line starting "#label (", e.g.
// "#Put away (summary) [id,action]" for "Put away", and dunst runs that action.
void NotificationDaemon::chooseAction(const QString &label)
{
    QFile pick(m_folder.file(QStringLiteral("pick.txt")));
    if (pick.open(QIODevice::WriteOnly))
        pick.write(label.toUtf8());
    pick.close();
    dunstctl({QStringLiteral("context")});
}

// Closes everything on screen and forgets earlier receipts so each test starts with an empty
// received() list.
void NotificationDaemon::reset()
{
    dunstctl({QStringLiteral("close-all")});
    QFile::remove(m_folder.file(QStringLiteral("received.txt")));
}
