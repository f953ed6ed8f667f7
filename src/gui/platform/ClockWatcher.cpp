#include "platform/ClockWatcher.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// A path the TZ variable names, when it names a file ("TZ=:Europe/Berlin",
// "TZ=/usr/share/zoneinfo/Asia/Tokyo"); empty for a rule ("CET-1") or none.
QString zoneFileOfTz()
{
    const char *tz = std::getenv("TZ");
    if (!tz || !*tz)
        return {};
    QString name = QString::fromLocal8Bit(tz);
    if (name.startsWith(u':'))
        name.remove(0, 1);
    if (!name.startsWith(u'/'))
        name = QStringLiteral("/usr/share/zoneinfo/") + name;
    return QFileInfo::exists(name) ? name : QString();
}

} // namespace

ClockWatcher::ClockWatcher(const QString &zoneFile, QObject *parent) : QObject(parent), m_zoneFile(zoneFile)
{
    watchClockSets();
    watchSleep();
    watchZone();
}

ClockWatcher::~ClockWatcher()
{
    if (m_clockSetFd >= 0)
        ::close(m_clockSetFd);
}

QStringList ClockWatcher::watchedZonePaths() const
{
    return m_zoneWatcher.files() + m_zoneWatcher.directories();
}

// A timer on the wall clock far in the future that the kernel cancels when
// the clock is set: the file becomes readable (ECANCELED) at that moment,
// and costs nothing until then.
void ClockWatcher::watchClockSets()
{
    m_clockSetFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_clockSetFd < 0)
        return;
    armClockSetTimer();
    m_clockSetNotifier = new QSocketNotifier(m_clockSetFd, QSocketNotifier::Read, this);
    connect(m_clockSetNotifier, &QSocketNotifier::activated, this, &ClockWatcher::clockSetFired);
}

void ClockWatcher::armClockSetTimer()
{
    itimerspec far{};
    far.it_value.tv_sec = std::time(nullptr) + 10L * 365 * 24 * 3600;
    if (timerfd_settime(m_clockSetFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) != 0) {
        delete m_clockSetNotifier;
        m_clockSetNotifier = nullptr;
        ::close(m_clockSetFd);
        m_clockSetFd = -1;
    }
}

void ClockWatcher::clockSetFired()
{
    uint64_t expirations = 0;
    const ssize_t got = ::read(m_clockSetFd, &expirations, sizeof expirations);
    if (got < 0 && errno != ECANCELED && errno != EAGAIN)
        return;
    armClockSetTimer(); // a cancelled timer must be set again to hear of the next change
    emit clockChanged();
}

// logind announces a suspend with true and the resume with false. The
// timers of the event loop count no time while the machine sleeps, so the
// resume is the moment to look at the clock again.
void ClockWatcher::watchSleep()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    m_sleepWatched = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                 QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                 this, SLOT(followSleep(bool)));
}

void ClockWatcher::followSleep(bool goingToSleep)
{
    if (!goingToSleep)
        emit clockChanged();
}

// What identifies the zone a file gives: where its link leads, and the
// file's own change time and size.
QString ClockWatcher::zoneStamp() const
{
    QString stamp;
    for (const QString &file : {m_zoneFile, zoneFileOfTz()}) {
        const QFileInfo info(file);
        stamp += info.symLinkTarget() + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|'
                 + QString::number(info.size()) + u';';
    }
    return stamp;
}

// /etc/localtime is usually a link that tools replace rather than write:
// the link's folder shows the replacement, the folder of its target a new
// zone file, the file watch a change in place. Other changes in those
// folders leave the zone's stamp as it was and are let pass.
void ClockWatcher::watchZone()
{
    QStringList paths;
    const auto add = [&paths](const QString &path) {
        if (!path.isEmpty() && QFileInfo::exists(path) && !paths.contains(path))
            paths.append(path);
    };
    for (const QString &file : {m_zoneFile, zoneFileOfTz()}) {
        if (file.isEmpty())
            continue;
        const QFileInfo info(file);
        add(info.absoluteFilePath());
        add(info.absolutePath());
        if (info.isSymLink())
            add(QFileInfo(info.symLinkTarget()).absolutePath());
    }
    if (!paths.isEmpty())
        m_zoneWatcher.addPaths(paths);
    m_zoneStamp = zoneStamp();
    connect(&m_zoneWatcher, &QFileSystemWatcher::fileChanged, this, &ClockWatcher::zoneChanged);
    connect(&m_zoneWatcher, &QFileSystemWatcher::directoryChanged, this, &ClockWatcher::zoneChanged);
}

// A replaced file leaves the watch: it is watched again under its name.
void ClockWatcher::zoneChanged()
{
    if (zoneStamp() == m_zoneStamp)
        return;
    const QStringList watched = watchedZonePaths();
    if (!watched.isEmpty())
        m_zoneWatcher.removePaths(watched);
    disconnect(&m_zoneWatcher, nullptr, this, nullptr);
    watchZone();
    emit clockChanged();
}
