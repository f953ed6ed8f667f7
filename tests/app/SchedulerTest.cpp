/*
 * Drives the program through ticks of a test clock and checks when the scheduler brings notes onto
 * the desktop and what each tick does with the windows already shown. Notes are added through the
 * fixture, the clock is set or advanced, and windows, fade states and the recorded sounds are
 * inspected afterwards. Several tests stop and restart the program to cover moments that passed
 * while it was not running, and parameterised suites sweep start moments, late kinds, remind
 * intervals, window layouts, note areas and size codes.
 */
#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "notes/NoteStore.h"
#include "support/AppFixture.h"
#include "windows/ShownNote.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using SchedulerTest = AppFixture;

// --- when notes appear

struct StartCase
{
    // A start moment on 22 December 2014 and whether the note due at 09:30:00 must be on the
    // desktop after the start pass.
    int hour, minute, second;
    bool shown;
};

class TimeNoteAtStartTest : public AppFixture, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(TimeNoteAtStartTest, TimeNoteIsShownByTheStartPassOnlyInsideItsDueWindow)
{
    const StartCase c = GetParam();
    clock.set(2014, 12, 22, 7, 0, 0);
    addTimeNote(9, 30, 0);
    // The cases bound the due window to 09:30:00 through 09:31:59: one second before or at
    // 09:32:00 the start pass shows nothing.
    restartProgram(encodeDateTime(2014, 12, 22, c.hour, c.minute, c.second));
    EXPECT_EQ(windowOf(nodeOf(1)) != nullptr, c.shown);
}

INSTANTIATE_TEST_SUITE_P(StartMoments, TimeNoteAtStartTest,
                         ::testing::Values(StartCase{9, 29, 59, false}, StartCase{9, 30, 0, true},
                                           StartCase{9, 31, 30, true}, StartCase{9, 31, 59, true},
                                           StartCase{9, 32, 0, false}));

TEST_F(SchedulerTest, TimeNoteComesOnceADayAndAgainTheNextDay)
{
    clock.set(2014, 12, 22, 9, 29, 58);
    const NoteEntry *node = addTimeNote(9, 30, 0);
    // Starting at 09:29:58, two ticks reach 09:29:59 and 09:30:00 is the third.
    tick(2);
    EXPECT_EQ(windowOf(node), nullptr);
    tick(); // 09:30:00
    ASSERT_NE(windowOf(node), nullptr);

    closeWindowOf(node);
    EXPECT_TRUE(messages.isEmpty()) << "a daily note is not deleted on close";
    // Each second is ticked before the clock advances, so every second of the span gets its own
    // check.
    const auto notShownFor = [&](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            tickNow();
            ASSERT_EQ(windowOf(node), nullptr) << "shown again at " << dateTimeToStr(clock.moment()).toStdString();
            clock.advanceSeconds(1);
        }
    };
    notShownFor(5 * 60); // through the rest of its due window and beyond
    // 23:59:58 through 00:00:01 covers the day change, where a new day must not bring the note
    // back early.
    clock.set(2014, 12, 22, 23, 59, 58);
    notShownFor(4); // over midnight
    // The next day, two seconds before the due moment, so the final tickNow lands on 09:30:00.
    clock.set(2014, 12, 23, 9, 29, 58);
    notShownFor(2);
    tickNow(); // Tuesday 09:30:00
    EXPECT_NE(windowOf(node), nullptr);
}

struct LateCase
{
    const char *name;
    int kind;
    int daysAgo;
    int hour, minute; // the alarm time
    bool late;
    const char *dateLine; // what a late note says instead of its change date
    bool snoozed = false; // the moment is a Remind At reminder, the alarm far ahead
};

// Lets gtest print a case by its name.
std::ostream &operator<<(std::ostream &out, const LateCase &c)
{
    return out << c.name;
}

class LateNoteTest : public AppFixture, public ::testing::WithParamInterface<LateCase>
{
};

TEST_P(LateNoteTest, NoteWhoseMomentPassedWhileNotRunningComesWithTheLateSound)
{
    const LateCase c = GetParam();
    // The note is added at midnight on 22 December and the program later restarted at noon, so
    // every alarm before noon passed while it was not running.
    clock.set(2014, 12, 22, 0, 0, 0);
    addNote(c.kind, [&](Note &note) {
        note.setAddModDate(1);
        note.alarmDate = encodeDate(2014, 12, 22) - c.daysAgo;
        note.alarmTime = encodeTime(c.hour, c.minute, 0);
        // The reminder takes the alarm's past moment while the alarm itself moves to 2030, so only
        // the reminder has gone by.
        if (c.snoozed) {
            note.setReminderActive(1);
            note.setReminderDate(note.alarmDate);
            note.setReminderTime(note.alarmTime);
            note.alarmDate = encodeDate(2030, 1, 1);
        }
    });
    closeProgram();
    sounds.played.clear();
    clock.set(2014, 12, 22, 12, 0, 0);
    startProgram();
    NoteWindow *window = windowOf(nodeOf(1));
    ASSERT_NE(window, nullptr);
    // The late sound tracks the case, while the remind sound never plays at start, not even for
    // the snoozed case.
    EXPECT_EQ(sounds.played.contains(eventSound(LateSound)), c.late);
    EXPECT_FALSE(sounds.played.contains(eventSound(RemindSound)));
    const NoteLabel *dateLine = window->findChild<NoteLabel *>(QStringLiteral("dateLabel"));
    ASSERT_NE(dateLine, nullptr);
    // A late note shows a due line in place of its change date; a note that is not late keeps the
    // formatted change date.
    if (c.dateLine)
        EXPECT_EQ(dateLine->caption(), QString::fromUtf8(c.dateLine));
    else
        EXPECT_EQ(dateLine->caption(), dateTimeToStr(nodeOf(1)->record.modDate()));
}

// For example DateTimeEarlierToday is due at 08:15 on 22 December; the start at 12:00 finds it
// passed, so it is late and shows "Due 22 Dec 08:15". DateToday, due on the day of the start, is
// not late.
INSTANTIATE_TEST_SUITE_P(Kinds, LateNoteTest,
                         ::testing::Values(LateCase{"DateTimeEarlierDay", 1, 3, 18, 0, true, "Due 19 Dec 18:00"},
                                           LateCase{"DateTimeEarlierToday", 1, 0, 8, 15, true, "Due 22 Dec 08:15"},
                                           LateCase{"DateEarlierDay", 3, 1, 0, 0, true, "Due 21 Dec"},
                                           LateCase{"DateToday", 3, 0, 0, 0, false, nullptr},
                                           LateCase{"SnoozedEarlierToday", 1, 0, 9, 0, true, "Due 22 Dec 09:00", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, WizardNoteMissedThreeTimesWhileOffComesUpOnceLate)
{
    clock.set(2014, 12, 22, 8, 0, 0);
    addNote(7, [](Note &note) {
        // Occurrences every two hours from 09:00 on 22 December; with the program off from 08:00
        // to 14:00, those at 09:00, 11:00 and 13:00 were missed.
        wizardRuleOf(note) = QStringLiteral("DTSTART:20141222T090000\nRRULE:FREQ=HOURLY;INTERVAL=2");
        note.alarmDate = encodeDateTime(2014, 12, 22, 8, 0, 0);
    });
    closeProgram();
    sounds.played.clear();
    clock.set(2014, 12, 22, 14, 0, 0); // 09:00, 11:00 and 13:00 went by
    startProgram();
    ASSERT_NE(windowOf(nodeOf(1)), nullptr);
    // Three missed occurrences still give one window and one late sound.
    EXPECT_EQ(sounds.played.count(eventSound(LateSound)), 1);

    closeWindowOf(nodeOf(1));
    sounds.played.clear();
    tick(30);
    EXPECT_EQ(windowOf(nodeOf(1)), nullptr) << "the missed occurrences came up once";
    EXPECT_TRUE(sounds.played.isEmpty());
    // 15:00 is the next occurrence, reached while running, so it comes without the late sound.
    clock.set(2014, 12, 22, 14, 59, 59);
    tick(2); // 15:00, on time
    ASSERT_NE(windowOf(nodeOf(1)), nullptr);
    EXPECT_FALSE(sounds.played.contains(eventSound(LateSound)));
}

TEST_F(SchedulerTest, WeeklyNoteFollowsTheMonthThatOwnsTheWeek)
{
    // January and Monday: due on Monday 29 December 2014 (its week is
    // January's) and on Monday 22 December (December's entry is the week-day
    // byte); never on a Tuesday.
    const NoteEntry *node = addNote(6, [](Note &note) {
        note.setCalendarSet(1);
        note.setMonthly(0);
        note.setMonths(0, 1);
        note.setWeekDays(1 << 2);
    });
    tickNow(); // Monday 22 December
    EXPECT_NE(windowOf(node), nullptr);
    closeWindowOf(node);
    // Tuesday 23 December must not match the week-day rule.
    clock.set(2014, 12, 23, 10, 0, 0);
    tick(2);
    EXPECT_EQ(windowOf(node), nullptr);
    clock.set(2014, 12, 29, 10, 0, 0);
    tick();
    EXPECT_NE(windowOf(node), nullptr);
}

TEST_F(SchedulerTest, EveryStartupNoteWaitsForTheNextStartWhileOthersComeBackNextDay)
{
    settings().warning = false;
    const NoteEntry *now = addNote(0);
    const NoteEntry *startup = addNote(4);
    tick();
    closeWindowOf(now);
    closeWindowOf(startup);
    tick(2);
    EXPECT_EQ(windowOf(now), nullptr);
    EXPECT_EQ(windowOf(startup), nullptr);

    // One second into the next day the kind 0 note is due again; the kind 4 note is not, and only
    // the restart below brings it back.
    clock.set(2014, 12, 23, 0, 0, 1);
    tick();
    EXPECT_NE(windowOf(now), nullptr);
    EXPECT_EQ(windowOf(startup), nullptr);

    restartProgram(encodeDateTime(2014, 12, 23, 8, 0, 0));
    EXPECT_NE(windowOf(nodeOf(2)), nullptr);
}

TEST_F(SchedulerTest, NotesDueAtTheSameTickAreShownInListOrder)
{
    const NoteEntry *first = addNote(0);
    const NoteEntry *second = addNote(0);
    tick();
    // Entries follow the order of the notes list, not the order in which windows happened to
    // appear.
    ASSERT_EQ(program->desk().entries().size(), 2);
    EXPECT_EQ(noteOf(program->desk().entries()[0]->window), first);
    EXPECT_EQ(noteOf(program->desk().entries()[1]->window), second);
}

TEST_F(SchedulerTest, ClosedWindowAwaitingRemovalDelaysTheNextShowByOneTick)
{
    settings().warning = false;
    const NoteEntry *closed = addNote(0);
    tick();
    closeWindowOf(closed);
    const NoteEntry *next = addNote(0);
    // A closed window stays listed until a tick removes it, and a note that comes due on that
    // removing tick waits one tick more.
    tick();
    EXPECT_EQ(entryOf(closed), nullptr) << "removed by the tick";
    EXPECT_EQ(windowOf(next), nullptr) << "not shown while the closed window awaited removal";
    tick();
    EXPECT_NE(windowOf(next), nullptr);
}

TEST_F(SchedulerTest, ADueNoteHeldBackByAClosedWindowSoundsOnceWhenItComes)
{
    settings().warning = false;
    clock.set(2014, 12, 22, 9, 0, 0);
    const NoteEntry *closed = addNote(0);
    tick();
    closeWindowOf(closed);
    const NoteEntry *due = addNote(3, [](Note &note) { note.alarmDate = encodeDate(2014, 12, 21); });
    sounds.played.clear();
    // The note due the day before is held back one tick by the closed window, yet the late sound
    // must play once in all and not on each tick it waited.
    tick(); // held back
    EXPECT_EQ(windowOf(due), nullptr);
    tick();
    EXPECT_NE(windowOf(due), nullptr);
    EXPECT_EQ(sounds.played.count(eventSound(LateSound)), 1) << sounds.played.join(u' ').toStdString();
}

// --- remind later

TEST_F(SchedulerTest, PutAwayNoteLeavesAtTheNextTickAndReturns301TicksAfterTheCommand)
{
    // 5 minutes is 300000 ms, which becomes a countdown of 300 ticks.
    settings().remindInterval = 5 * 60 * 1000;
    const NoteEntry *node = addNote(0);
    tick();
    windowOf(node)->putAway();
    ASSERT_EQ(node->record.remindCountdown, 300);
    sounds.played.clear();

    // The window leaves on the first tick after the command, then 299 silent ticks pass and the
    // note returns on the 301st with countdown -1 and only the remind sound.
    tick();
    EXPECT_EQ(entryOf(node), nullptr);
    EXPECT_FALSE(node->shown);
    tick(299);
    EXPECT_EQ(entryOf(node), nullptr);
    EXPECT_TRUE(sounds.played.isEmpty());
    tick(); // the 301st
    EXPECT_NE(windowOf(node), nullptr);
    EXPECT_EQ(node->record.remindCountdown, -1);
    EXPECT_EQ(sounds.played, QStringList{eventSound(RemindSound)});
}

TEST_F(SchedulerTest, CountdownEndingWhileAClosedWindowAwaitsRemovalComesBackOneTickLater)
{
    settings().warning = false;
    const NoteEntry *put = addNote(0);
    const NoteEntry *other = addNote(0);
    tick();
    // A countdown of one tick, so it ends exactly on the tick where the other closed window is
    // still listed.
    notes().startCountdown(put->id(), 1);
    tick(); // takes the window away; 0 left
    closeWindowOf(other);
    sounds.played.clear();
    tick(); // the countdown ends while the closed window is still listed
    EXPECT_EQ(windowOf(put), nullptr);
    tick();
    EXPECT_NE(windowOf(put), nullptr) << "the reminder is not lost";
    EXPECT_EQ(sounds.played.count(eventSound(RemindSound)), 1);
}

// A date note put away shortly before midnight is late at the day change;
// while its countdown runs it is neither shown nor sounded, so the late
// sound does not play every second until the countdown ends.
TEST_F(SchedulerTest, DateNotePutAwayBeforeMidnightStaysSilentUntilItsCountdownEnds)
{
    clock.set(2014, 12, 22, 23, 59, 0);
    // Put away at 23:59:00 with a countdown of 300 ticks, the day changes on the 60th tick and the
    // note becomes late while it is still counting down.
    settings().remindInterval = 5 * 60 * 1000;
    const NoteEntry *node = addNote(3, [](Note &note) { note.alarmDate = encodeDate(2014, 12, 22); });
    tick();
    ASSERT_NE(windowOf(node), nullptr);
    windowOf(node)->putAway();
    sounds.played.clear();

    tick(300); // across midnight, where the note becomes late
    EXPECT_EQ(windowOf(node), nullptr);
    EXPECT_TRUE(sounds.played.isEmpty()) << sounds.played.join(u' ').toStdString();
    tick();
    EXPECT_NE(windowOf(node), nullptr);
    EXPECT_EQ(sounds.played, QStringList{eventSound(RemindSound)});
}

class ShortRemindIntervalTest : public AppFixture, public ::testing::WithParamInterface<int>
{
};

// An interval below one tick (from a hand-edited notes.cfg) still puts the
// note away for one tick and brings it back: it is never hidden for good.
TEST_P(ShortRemindIntervalTest, PutAwayNoteComesBackAfterATick)
{
    // Every value, from zero and negative up to 1999 ms, gives a countdown of one tick; 1999 ms is
    // truncated to one second rather than rounded to two.
    settings().remindInterval = GetParam();
    const NoteEntry *node = addNote(0);
    tick();
    windowOf(node)->putAway();
    EXPECT_EQ(node->record.remindCountdown, 1);
    tick();
    EXPECT_EQ(windowOf(node), nullptr);
    tick();
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_TRUE(windowOf(node)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Intervals, ShortRemindIntervalTest, ::testing::Values(0, -60000, 5, 999, 1999));

// --- the window pass and hover

TEST_F(SchedulerTest, VipNoteFlashesEveryTickAndNeverFades)
{
    const NoteEntry *node = addNote(0, [](Note &note) {
        note.vip = 1;
        note.left = 100;
        note.top = 100;
    });
    tick();
    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    // The pointer stands at (150, 150), inside the note, then leaves on the fifth tick; the
    // flashing and the Solid state must not depend on it.
    movePointer(QPoint(150, 150));
    sounds.played.clear();
    const Rgb before = window->face().backgrColor;
    for (int second = 1; second <= 8; ++second) {
        if (second == 5)
            movePointer(awayFromNotes());
        tick();
        // Each tick swaps the colours, so they differ on odd ticks and match again on even ones.
        EXPECT_EQ(window->face().backgrColor == before, second % 2 == 0) << "tick " << second;
        EXPECT_EQ(entryOf(node)->fadeState, FadeState::Solid);
    }
    // One VIP sound per tick: eight in eight ticks.
    EXPECT_EQ(sounds.played.count(eventSound(VipSound)), 8);
    EXPECT_FALSE(program->desk().fader().isRunning());
}

// The window pass removes closed windows and flashes VIP notes in one walk
// over the shown notes: after a removal nothing may be passed over, and no
// VIP note takes two flash steps (its colours would swap back). The
// layout lists the notes on the desktop in order: 'c' a window closed in
// this second, 'v' a VIP note.
class WindowPassTest : public AppFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(WindowPassTest, NoEntryIsPassedOverAfterARemovedWindow)
{
    settings().warning = false;
    const QString layout = QString::fromLatin1(GetParam());
    QList<const NoteEntry *> nodes;
    for (QChar kind : layout)
        nodes.append(addNote(0, [kind](Note &note) { note.vip = kind == u'v' ? 1 : 0; }));
    tick();
    QList<Rgb> colours;
    for (qsizetype i = 0; i < layout.size(); ++i) {
        ASSERT_NE(windowOf(nodes[i]), nullptr);
        colours.append(windowOf(nodes[i])->face().backgrColor);
        // Colours are recorded before the close so that each VIP note's flash can be seen after
        // the single tick.
        if (layout[i] == u'c')
            closeWindowOf(nodes[i]);
    }
    sounds.played.clear();
    tick();
    for (qsizetype i = 0; i < layout.size(); ++i) {
        if (layout[i] == u'c')
            EXPECT_EQ(entryOf(nodes[i]), nullptr) << "closed window " << i << " lingers";
        else
            EXPECT_NE(windowOf(nodes[i])->face().backgrColor, colours[i]) << "VIP note " << i << " missed its flash";
    }
    // One VIP sound per VIP note shows that none of them took two flash steps.
    EXPECT_EQ(sounds.played.count(eventSound(VipSound)), layout.count(u'v'));
}

// Covers a closed window first, two in a row, one after a VIP note, and alternation.
INSTANTIATE_TEST_SUITE_P(Layouts, WindowPassTest, ::testing::Values("cv", "ccv", "vc", "cvcv"));

// The hover check follows the pointer through the windows' enter and leave
// events; where the pointer is is never asked for (the fixed position
// below is ignored).
TEST_F(SchedulerTest, NoteFadesThreeTicksAfterTheMouseLeftAndIsSolidUnderIt)
{
    const NoteEntry *node = addNote(0, [](Note &note) {
        note.left = 100;
        note.top = 100;
    });
    cursor.set(QPoint(150, 150));
    tick(); // the first hover check counts it
    ShownNote *entry = entryOf(node);
    ASSERT_NE(entry, nullptr);
    // The default size code gives 256 by 204 on the 1280 by 1024 test screen, so the last pixel
    // inside is (355, 303).
    ASSERT_EQ(entry->window->geometry(), QRect(100, 100, 256, 204));
    tick();
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    tick();
    // The fixed cursor position is never read, so this counts as the third tick off the note and
    // the fade starts.
    EXPECT_EQ(entry->fadeState, FadeState::Fading) << "fading after three ticks off";
    program->desk().fader().runPass();

    movePointer(QPoint(100 + 255, 100 + 203)); // the note's last pixel
    // Enter and leave events are only acted on by the hover check of the next tick.
    EXPECT_EQ(entry->fadeState, FadeState::Fading) << "not before the tick";
    tick();
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_EQ(entry->offTicks, 0);
    EXPECT_FLOAT_EQ(entry->window->alpha(), 255);
    EXPECT_TRUE(entry->window->isOpaque());
    tick(10);
    EXPECT_EQ(entry->fadeState, FadeState::Solid) << "no fade while the mouse stays over the note";

    // x = 356 is the first column outside, so the note counts as left from here.
    movePointer(QPoint(100 + 256, 100 + 203)); // one pixel right of the note
    tick(2);
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    tick();
    EXPECT_EQ(entry->fadeState, FadeState::Fading) << "three ticks after the mouse left";
}

// Over the note, any move of the mouse makes it solid at once.
TEST_F(SchedulerTest, AMouseMoveOverAFadingNoteMakesItSolidAtOnce)
{
    const NoteEntry *node = addNote(0, [](Note &note) {
        note.left = 100;
        note.top = 100;
    });
    tick(3);
    ShownNote *entry = entryOf(node);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->fadeState, FadeState::Fading);
    program->desk().fader().runPass();

    QWidget *body = entry->window->findChild<QWidget *>(QStringLiteral("noteBody"));
    ASSERT_NE(body, nullptr);
    // Sent straight to the note body at local (20, 20), global (122, 122); the note turns solid
    // without any tick.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), QPointF(122, 122), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(body, &move);

    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_TRUE(entry->window->isPointerInside());
    tick(5);
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
}

TEST_F(SchedulerTest, DraggedNoteIsNeitherMadeSolidNorFaded)
{
    const NoteEntry *node = addNote(0, [](Note &note) {
        note.left = 100;
        note.top = 100;
    });
    tick();
    ShownNote *entry = entryOf(node);
    ASSERT_NE(entry, nullptr);
    movePointer(QPoint(150, 150));
    {
        // During the drag the entry is forced into a faded-out, translucent state to show that the
        // hover check leaves it as it is.
        entry->window->startDrag(Qt::LeftButton);
        entry->fadeState = FadeState::FadedOut;
        entry->window->setAlpha(100);
        entry->window->setOpaque(false);
    }
    tick(2);
    EXPECT_EQ(entry->fadeState, FadeState::FadedOut);
    EXPECT_FLOAT_EQ(entry->window->alpha(), 100);

    // Solid with the pointer gone, yet five ticks must not start a fade while the drag lasts.
    entry->fadeState = FadeState::Solid;
    movePointer(awayFromNotes());
    tick(5);
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_FALSE(program->desk().fader().isRunning());
}

struct FadeCase
{
    int width, height;
    float sizeFactor;
};

class FadeSpeedTest : public AppFixture, public ::testing::WithParamInterface<FadeCase>
{
};

TEST_P(FadeSpeedTest, LargerNotesFadeFaster)
{
    const FadeCase c = GetParam();
    const NoteEntry *node = addNote(0, [&](Note &note) {
        note.width = c.width;
        note.height = c.height;
    });
    tick(3);
    ShownNote *entry = entryOf(node);
    ASSERT_NE(entry, nullptr);
    // For example 400 by 300 gives 120000 / 1310720, about 0.0916, and a size factor of 1.5, so
    // the fade step is 1.55 * 2 * 1.5 = 4.65.
    EXPECT_FLOAT_EQ(entry->areaRatio, float(c.width * c.height) / (1280.0f * 1024.0f));
    EXPECT_FLOAT_EQ(entry->sizeFactor, c.sizeFactor);
    EXPECT_FLOAT_EQ(entry->fadeStep, 1.55f * 2.0f * c.sizeFactor);
}

INSTANTIATE_TEST_SUITE_P(Areas, FadeSpeedTest,
                         ::testing::Values(FadeCase{200, 200, 1.0f}, FadeCase{256, 204, 1.0f},
                                           FadeCase{320, 256, 1.2f}, FadeCase{400, 300, 1.5f},
                                           FadeCase{640, 512, 2.0f}, FadeCase{800, 700, 2.5f}));

TEST_F(SchedulerTest, FadeStepNeverDropsBelowATenth)
{
    // This speed gives a step below a tenth, which is raised to 0.1.
    settings().alphaSpeed = 0.01f;
    const NoteEntry *node = addNote(0);
    tick(3);
    EXPECT_FLOAT_EQ(entryOf(node)->fadeStep, 0.1f);
}

TEST_F(SchedulerTest, NothingFadesWithoutTransparency)
{
    // Without transparency even the count of ticks off the note stays at zero.
    settings().useAlpha = false;
    const NoteEntry *node = addNote(0);
    tick(6);
    EXPECT_EQ(entryOf(node)->fadeState, FadeState::Solid);
    EXPECT_EQ(entryOf(node)->offTicks, 0);
}

// --- showing and closing windows

struct SizeCase
{
    int width, height; // stored: a size code while height < 3
    QSize screen;
    QSize shown;
};

class NoteSizeTest : public AppFixture, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(NoteSizeTest, SizeCodesAreAShareOfTheScreenAtLeastTheMinimum)
{
    const SizeCase c = GetParam();
    // The fixed screen size holds while this object lives, so the size code is measured against
    // it.
    FixedScreen smaller(c.screen, QRect(QPoint(0, 0), c.screen));
    const NoteEntry *node = addNote(0, [&](Note &note) {
        note.width = c.width;
        note.height = c.height;
    });
    tick();
    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QSize(window->face().width, window->face().height), c.shown);
}

// On 1280 by 1024, code 0 is a fifth (256 by 204), code 1 a quarter (320 by 256) and code 2 a
// third (426 by 341). On 640 by 480 a fifth would be 128 by 96, so the minimum of 150 by 120
// applies. A negative height falls back to code 0, and a height of 3 or more is kept as stored.
INSTANTIATE_TEST_SUITE_P(Codes, NoteSizeTest,
                         ::testing::Values(SizeCase{0, 0, {1280, 1024}, {256, 204}},
                                           SizeCase{1, 1, {1280, 1024}, {320, 256}},
                                           SizeCase{2, 2, {1280, 1024}, {426, 341}},
                                           SizeCase{0, 0, {640, 480}, {150, 120}},
                                           SizeCase{2, -5, {1280, 1024}, {256, 204}},
                                           SizeCase{500, 3, {1280, 1024}, {500, 3}}));

TEST_F(SchedulerTest, ShownNoteTakesTheProgramFontsAndPlaysItsOwnSound)
{
    settings().headerFont.name = QStringLiteral("Courier");
    settings().headerFont.size = 20;
    settings().headerFont.style.bold = true;
    settings().textFont.size = 7;
    const NoteEntry *node = addNote(0, [](Note &note) {
        note.playSound = 1;
        note.soundFile = QStringLiteral("/no/such/ding.wav");
    });
    tick();
    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    const QFont header = window->findChild<NoteLabel *>(QStringLiteral("headerLabel"))->font();
    EXPECT_EQ(header.family(), QStringLiteral("Courier"));
    EXPECT_EQ(header.pointSize(), 20);
    EXPECT_TRUE(header.bold());
    EXPECT_EQ(window->findChild<NoteLabel *>(QStringLiteral("textLabel"))->font().pointSize(), 7);
    // Every window shares the desk's button images rather than keeping its own.
    EXPECT_EQ(window->buttonImages(), &program->desk().buttonImages());
    // The note's own sound path is recorded even though no such file exists.
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("/no/such/ding.wav")});
}

TEST_F(SchedulerTest, ShowingAShownNoteAgainReplacesItsWindow)
{
    const NoteEntry *node = addNote(0);
    tick();
    QPointer<NoteWindow> before = windowOf(node);
    // Marked closed and then shown again puts the note in the state of one that is on the desktop
    // and has fired.
    notes().markClosed(node->id());
    notes().markShown(node->id()); // on the desktop, and fired
    program->desk().showNote(node->id());
    ASSERT_EQ(program->desk().entries().size(), 1);
    // The old window was deleted, and the single entry now holds a fresh window whose fired flag
    // is cleared.
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(noteOf(program->desk().entries()[0]->window), node);
    EXPECT_EQ(windowOf(node)->storedNote().header, node->record.header);
    EXPECT_TRUE(node->shown);
    EXPECT_FALSE(node->fired);
}

TEST_F(SchedulerTest, ClosingAWindowLeavesTheOthersOnTheirNotes)
{
    const NoteEntry *first = addNote(0);
    addNote(0);
    const NoteEntry *third = addNote(0);
    tick();
    program->desk().closeNote(first->id());
    EXPECT_EQ(entryOf(first), nullptr);
    EXPECT_FALSE(first->shown);
    EXPECT_EQ(program->desk().entries().size(), 2);
    // Removing the first entry leaves the third window bound to the third note's id, not shifted
    // onto another.
    EXPECT_EQ(windowOf(third)->noteId(), third->id());
}

TEST_F(SchedulerTest, TickWritesTheNotesFileWhenTheListChanged)
{
    addNote(7);
    ASSERT_TRUE(notes().isModified());
    tick();
    EXPECT_FALSE(notes().isModified());
    EXPECT_GT(QFileInfo(notes().fileName()).size(), 7000);
}

// A one-off reminder is spent once it came: the list is modified, the tick
// writes it, and a later start neither shows the note nor calls it late.
TEST_F(SchedulerTest, SpentOneOffReminderIsSavedAndDoesNotComeBackAtTheNextStart)
{
    // The date note's alarm lies far ahead, so only the one-off reminder at 09:00:05 can bring it
    // up.
    constexpr int KindDate = 3;
    addNote(KindDate, [](Note &note) {
        note.alarmDate = encodeDate(2030, 1, 1);
        note.setReminderActive(1);
        note.setReminderDate(encodeDate(2014, 12, 22));
        note.setReminderTime(encodeTime(9, 0, 5));
    });
    tick(); // the new note is written
    ASSERT_FALSE(notes().isModified());
    ASSERT_EQ(windowOf(nodeOf(1)), nullptr);
    tick(6);
    ASSERT_NE(windowOf(nodeOf(1)), nullptr);
    // Once shown, the reminder is spent and cleared, and the next tick writes the cleared flag.
    EXPECT_EQ(nodeOf(1)->record.reminderActive(), 0);
    tickNow();
    EXPECT_FALSE(notes().isModified());

    // Ended without its close steps, as by a kill, then started the next day.
    program.reset();
    sounds.played.clear();
    clock.set(2014, 12, 23, 10, 0, 0);
    startProgram();
    EXPECT_EQ(nodeOf(1)->record.reminderActive(), 0);
    EXPECT_EQ(windowOf(nodeOf(1)), nullptr);
    EXPECT_FALSE(sounds.played.contains(eventSound(LateSound)));
}

} // namespace
