#pragma once
// Tells when the time the program goes by has changed under it, without
// asking every second: the wall clock set forward or back (by hand or by
// time synchronisation: a timerfd that the kernel cancels when the clock is
// set), a resume from suspend (logind's PrepareForSleep on the system bus,
// where logind runs), and a change of the time zone (a watch on
// /etc/localtime, its link target's folder, and a TZ file the environment
// names). Each source that is missing is left out quietly.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

class ClockWatcher : public QObject
{
    Q_OBJECT
public:
    // The zone file to watch; tests give a file of their own.
    explicit ClockWatcher(const QString &zoneFile = QStringLiteral("/etc/localtime"), QObject *parent = nullptr);
    ~ClockWatcher() override;

    bool watchesClockSets() const { return m_clockSetFd >= 0; }
    bool watchesSleep() const { return m_sleepWatched; }
    QStringList watchedZonePaths() const;

signals:
    // Whatever was planned by the clock is to be planned again now.
    void clockChanged();

private slots:
    void followSleep(bool goingToSleep);

private:
    void watchClockSets();
    void armClockSetTimer();
    void clockSetFired();
    void watchSleep();
    void watchZone();
    void zoneChanged();
    QString zoneStamp() const;

    QString m_zoneFile;
    int m_clockSetFd = -1;
    QSocketNotifier *m_clockSetNotifier = nullptr;
    bool m_sleepWatched = false;
    QFileSystemWatcher m_zoneWatcher;
    QString m_zoneStamp;
};
