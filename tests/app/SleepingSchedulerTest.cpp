// The scheduler sleeps until the next moment that matters, and looks at the
// clock again at once when it is set, the machine wakes or the zone changes.

#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ScriptCommands.h"
#include "notes/NoteStore.h"
#include "platform/ClockWatcher.h"
#include "support/AppFixture.h"
#include "windows/NoteDesk.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

// Runs the event loop until the sender emits the signal, or gives up after
// five seconds; returns whether it came.
template<typename Sender, typename Signal>
bool waitFor(Sender *sender, Signal signal)
{
    QEventLoop loop;
    bool came = false;
    QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return came;
}

class SleepingSchedulerTest : public AppFixture
{
protected:
    Scheduler &scheduler() const { return program->scheduler(); }

    // Where the scheduler would wake next, as "YYYY-MM-DD HH:MM:SS"; empty
    // for never.
    std::string nextWake() const
    {
        const std::optional<DateTime> wake = scheduler().nextWake();
        if (!wake)
            return {};
        return toQDateTime(*wake).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    }

    // The clock jumps, and the scheduler hears of it as from the watcher.
    void clockJumpsTo(DateTime moment)
    {
        clock.set(moment);
        scheduler().followClockChange();
        notes().collectBackgroundSave(true);
    }

    const NoteEntry *addDateTimeNote(int day, int hour, int minute)
    {
        return addNote(1, [=](Note &note) {
            note.alarmDate = encodeDate(2014, 12, day);
            note.alarmTime = encodeTime(hour, minute, 0);
        });
    }

    // Runs the fades to their end, as the frames would.
    void finishFades()
    {
        while (program->desk().fader().runPass() > 0) {}
    }
};

TEST_F(SleepingSchedulerTest, NoTimerRunsWhileNothingIsDue)
{
    const NoteEntry *shown = addNote(0);
    tick();
    ASSERT_NE(windowOf(shown), nullptr);
    EXPECT_EQ(nextWake(), "2014-12-22 09:00:01") << "the new note's fade is counted in";
    tick(3);
    finishFades();
    ASSERT_EQ(entryOf(shown)->fadeState, FadeState::FadedOut);
    EXPECT_EQ(nextWake(), "");

    scheduler().start();
    EXPECT_FALSE(scheduler().isWaiting());
    EXPECT_FALSE(program->desk().fader().isRunning());
    // A note due later sets one timer, for its moment, not one a second.
    addNote(2, [](Note &note) { note.alarmTime = encodeTime(10, 0, 0); });
    QCoreApplication::processEvents();
    tickNow(); // the new note is written
    EXPECT_TRUE(scheduler().isWaiting());
    EXPECT_EQ(nextWake(), "2014-12-22 10:00:00");
    scheduler().stop();
}

// What needs the very next second, and what lets the scheduler sleep.
TEST_F(SleepingSchedulerTest, WakesEverySecondOnlyWhileAWindowNeedsIt)
{
    settings().warning = false;
    settings().useAlpha = false; // no fades to count here
    const NoteEntry *vip = addNote(0, [](Note &note) { note.vip = 1; });
    const NoteEntry *plain = addNote(0);
    tick();
    EXPECT_EQ(nextWake(), "2014-12-22 09:00:01") << "a VIP note flashes every second";
    closeWindowOf(vip);
    EXPECT_EQ(nextWake(), "2014-12-22 09:00:01") << "a closed window goes at the next tick";
    tick();
    ASSERT_NE(windowOf(plain), nullptr);
    EXPECT_EQ(nextWake(), "2014-12-23 00:00:00") << "a plain note asks for nothing; the closed one comes back tomorrow";
}

TEST_F(SleepingSchedulerTest, SleepsThroughACountdownAndCatchesUpInOneTick)
{
    settings().remindInterval = 5 * 60 * 1000;
    settings().useAlpha = false;
    const NoteEntry *node = addNote(0);
    tick();
    windowOf(node)->putAway();
    tick(); // takes the window away
    ASSERT_EQ(entryOf(node), nullptr);
    EXPECT_EQ(nextWake(), "2014-12-22 09:05:01") << "301 ticks after the command";
    // Asked in its sleep, the program counts the countdown up to the moment
    // of the question, not to the last tick.
    clock.set(2014, 12, 22, 9, 3, 0);
    ScriptRequest list;
    list.command = ScriptCommand::List;
    const Channel::Reply listed = ScriptCommands(*program).carryOut(list);
    ASSERT_EQ(listed.notes.size(), 1);
    EXPECT_EQ(listed.notes[0].due, QStringLiteral("2014-12-22T09:05:01"));
    sounds.played.clear();
    clock.set(2014, 12, 22, 9, 5, 0);
    tickNow();
    EXPECT_EQ(entryOf(node), nullptr) << "not a second early";
    clock.set(2014, 12, 22, 9, 5, 1);
    tickNow();
    EXPECT_NE(windowOf(node), nullptr);
    EXPECT_EQ(sounds.played, QStringList{eventSound(RemindSound)});
    EXPECT_EQ(node->record.remindCountdown, -1);
}

TEST_F(SleepingSchedulerTest, ClockSetBackAnHourBringsTodaysNoteAgainAndKeepsCountdowns)
{
    settings().remindInterval = 5 * 60 * 1000;
    settings().useAlpha = false;
    clock.set(2014, 12, 22, 10, 0, 0);
    const NoteEntry *daily = addTimeNote(9, 30, 0);
    const NoteEntry *putAway = addNote(0);
    tick();
    windowOf(putAway)->putAway();
    tick();
    ASSERT_EQ(entryOf(putAway), nullptr);
    EXPECT_EQ(nextWake(), "2014-12-22 10:05:01");

    clockJumpsTo(encodeDateTime(2014, 12, 22, 9, 0, 2));
    EXPECT_EQ(windowOf(daily), nullptr);
    EXPECT_EQ(nextWake(), "2014-12-22 09:05:02") << "the countdown keeps its seconds, and comes first";
    clockJumpsTo(encodeDateTime(2014, 12, 22, 9, 5, 2));
    EXPECT_NE(windowOf(putAway), nullptr);
    EXPECT_EQ(nextWake(), "2014-12-22 09:30:00") << "the daily note is ahead again today";
    clock.set(2014, 12, 22, 9, 30, 0);
    tickNow();
    EXPECT_NE(windowOf(daily), nullptr);
}

TEST_F(SleepingSchedulerTest, ClockSetForwardADayBringsWhatFellDueLate)
{
    const NoteEntry *lateNote = addDateTimeNote(22, 12, 0);
    const NoteEntry *daily = addTimeNote(9, 30, 0);
    tick();
    EXPECT_EQ(nextWake(), "2014-12-22 09:30:00");
    sounds.played.clear();

    clockJumpsTo(encodeDateTime(2014, 12, 23, 9, 30, 30));
    EXPECT_NE(windowOf(lateNote), nullptr);
    EXPECT_EQ(sounds.played.count(eventSound(LateSound)), 1);
    EXPECT_NE(windowOf(daily), nullptr) << "in its due window on the new day";
}

// The timers of the event loop stand still while the machine sleeps; at
// the resume everything that fell due meanwhile comes at once.
TEST_F(SleepingSchedulerTest, ResumeBringsTheNotesThatFellDueDuringTheSleep)
{
    settings().remindInterval = 5 * 60 * 1000;
    settings().useAlpha = false;
    const NoteEntry *putAway = addNote(0);
    const NoteEntry *meeting = addDateTimeNote(22, 9, 20);
    const NoteEntry *lunch = addDateTimeNote(22, 12, 0);
    const NoteEntry *daily = addTimeNote(9, 10, 0);
    tick();
    windowOf(putAway)->putAway();
    tick();
    EXPECT_EQ(nextWake(), "2014-12-22 09:05:01");
    sounds.played.clear();

    clockJumpsTo(encodeDateTime(2014, 12, 22, 9, 45, 0)); // resumed
    EXPECT_NE(windowOf(putAway), nullptr);
    EXPECT_NE(windowOf(meeting), nullptr);
    EXPECT_EQ(windowOf(lunch), nullptr);
    EXPECT_EQ(windowOf(daily), nullptr) << "a daily note is not late: its window has gone by";
    EXPECT_EQ(sounds.played.count(eventSound(LateSound)), 1);
    EXPECT_EQ(sounds.played.count(eventSound(RemindSound)), 1);
    EXPECT_EQ(nextWake(), "2014-12-22 12:00:00");
}

// A zone change moves the local time the notes are kept in: the watcher
// sees the zone file's link point elsewhere, and the scheduler plans anew.
TEST_F(SleepingSchedulerTest, TimeZoneChangeIsSeenAtOnce)
{
    TempFolder zones;
    for (const char *name : {"Berlin", "Tokyo"}) {
        QFile zone(zones.file(QString::fromLatin1(name)));
        ASSERT_TRUE(zone.open(QIODevice::WriteOnly));
        zone.write(name);
    }
    const QString link = zones.file(QStringLiteral("localtime"));
    ASSERT_TRUE(QFile::link(zones.file(QStringLiteral("Berlin")), link));
    ClockWatcher watcher(link);
    QObject::connect(&watcher, &ClockWatcher::clockChanged, &scheduler(), &Scheduler::followClockChange);
    int changes = 0;
    QObject::connect(&watcher, &ClockWatcher::clockChanged, [&changes] { ++changes; });

    const NoteEntry *daily = addTimeNote(17, 0, 0);
    tick();
    EXPECT_EQ(nextWake(), "2014-12-22 17:00:00");

    // Other changes in the zone's folder are not a zone change.
    QFileSystemWatcher folder({zones.path()});
    QFile other(zones.file(QStringLiteral("unrelated")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ASSERT_TRUE(waitFor(&folder, &QFileSystemWatcher::directoryChanged));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);

    // The way tools switch the zone: a new link renamed over the old one.
    const QString newLink = zones.file(QStringLiteral("localtime.new"));
    ASSERT_TRUE(QFile::link(zones.file(QStringLiteral("Tokyo")), newLink));
    clock.set(2014, 12, 22, 17, 0, 1); // 09:00 in Berlin is 17:00 in Tokyo
    ASSERT_EQ(::rename(newLink.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    ASSERT_TRUE(waitFor(&watcher, &ClockWatcher::clockChanged));
    EXPECT_NE(windowOf(daily), nullptr);

}

} // namespace
