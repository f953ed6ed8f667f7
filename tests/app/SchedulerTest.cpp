#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "support/AppFixture.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using SchedulerTest = AppFixture;

// --- when notes appear

struct StartCase
{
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
    AddTimeNote(9, 30, 0);
    RestartForm(encodeDateTime(2014, 12, 22, c.hour, c.minute, c.second));
    EXPECT_EQ(WindowOf(NodeOf(1)) != nullptr, c.shown);
}

INSTANTIATE_TEST_SUITE_P(StartMoments, TimeNoteAtStartTest,
                         ::testing::Values(StartCase{9, 29, 59, false}, StartCase{9, 30, 0, true},
                                           StartCase{9, 31, 30, true}, StartCase{9, 31, 59, true},
                                           StartCase{9, 32, 0, false}));

TEST_F(SchedulerTest, TimeNoteComesOnceADayAndAgainTheNextDay)
{
    clock.set(2014, 12, 22, 9, 29, 58);
    NoteEntry *node = AddTimeNote(9, 30, 0);
    Tick(2);
    EXPECT_EQ(WindowOf(node), nullptr);
    Tick(); // 09:30:00
    ASSERT_NE(WindowOf(node), nullptr);

    CloseWindowOf(node);
    EXPECT_TRUE(messages.isEmpty()) << "a daily note is not deleted on close";
    const auto notShownFor = [&](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            TickNow();
            ASSERT_EQ(WindowOf(node), nullptr) << "shown again at " << dateTimeToStr(clock.moment()).toStdString();
            clock.advanceSeconds(1);
        }
    };
    notShownFor(5 * 60); // through the rest of its due window and beyond
    clock.set(2014, 12, 22, 23, 59, 58);
    notShownFor(4); // over midnight
    clock.set(2014, 12, 23, 9, 29, 58);
    notShownFor(2);
    TickNow(); // Tuesday 09:30:00
    EXPECT_NE(WindowOf(node), nullptr);
}

struct LateCase
{
    const char *name;
    int kind;
    int daysAgo;
    int hour, minute; // the alarm time
    bool late;
};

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
    clock.set(2014, 12, 22, 0, 0, 0);
    addNote(c.kind, [&](Note &note) {
        note.alarmDate = encodeDate(2014, 12, 22) - c.daysAgo;
        note.alarmTime = encodeTime(c.hour, c.minute, 0);
    });
    CloseForm();
    sounds.played.clear();
    clock.set(2014, 12, 22, 12, 0, 0);
    StartForm();
    ASSERT_NE(WindowOf(NodeOf(1)), nullptr);
    EXPECT_EQ(sounds.played.contains(EventSound(seLate)), c.late);
    EXPECT_FALSE(sounds.played.contains(EventSound(seRemind)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LateNoteTest,
                         ::testing::Values(LateCase{"DateTimeEarlierDay", 1, 3, 18, 0, true},
                                           LateCase{"DateTimeEarlierToday", 1, 0, 8, 15, true},
                                           LateCase{"DateEarlierDay", 3, 1, 0, 0, true},
                                           LateCase{"DateToday", 3, 0, 0, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, WeeklyNoteFollowsTheMonthThatOwnsTheWeek)
{
    // January and Monday: due on Monday 29 December 2014 (its week is
    // January's) and on Monday 22 December (December's entry is the week-day
    // byte); never on a Tuesday.
    NoteEntry *node = addNote(6, [](Note &note) {
        note.setCalendarSet(1);
        note.setMonthly(0);
        note.setMonths(0, 1);
        note.setWeekDays(1 << 2);
    });
    TickNow(); // Monday 22 December
    EXPECT_NE(WindowOf(node), nullptr);
    CloseWindowOf(node);
    clock.set(2014, 12, 23, 10, 0, 0);
    Tick(2);
    EXPECT_EQ(WindowOf(node), nullptr);
    clock.set(2014, 12, 29, 10, 0, 0);
    Tick();
    EXPECT_NE(WindowOf(node), nullptr);
}

TEST_F(SchedulerTest, EveryStartupNoteWaitsForTheNextStartWhileOthersComeBackNextDay)
{
    Vars->warning = false;
    NoteEntry *now = addNote(0);
    NoteEntry *startup = addNote(4);
    Tick();
    CloseWindowOf(now);
    CloseWindowOf(startup);
    Tick(2);
    EXPECT_EQ(WindowOf(now), nullptr);
    EXPECT_EQ(WindowOf(startup), nullptr);

    clock.set(2014, 12, 23, 0, 0, 1);
    Tick();
    EXPECT_NE(WindowOf(now), nullptr);
    EXPECT_EQ(WindowOf(startup), nullptr);

    RestartForm(encodeDateTime(2014, 12, 23, 8, 0, 0));
    EXPECT_NE(WindowOf(NodeOf(2)), nullptr);
}

TEST_F(SchedulerTest, NotesDueAtTheSameTickAreShownInListOrder)
{
    NoteEntry *first = addNote(0);
    NoteEntry *second = addNote(0);
    Tick();
    ASSERT_EQ(form->shownWindows.size(), 2);
    EXPECT_EQ(form->shownWindows[0]->window->listNode, first);
    EXPECT_EQ(form->shownWindows[1]->window->listNode, second);
}

TEST_F(SchedulerTest, ClosedWindowAwaitingRemovalDelaysTheNextShowByOneTick)
{
    Vars->warning = false;
    NoteEntry *closed = addNote(0);
    Tick();
    CloseWindowOf(closed);
    NoteEntry *next = addNote(0);
    Tick();
    EXPECT_EQ(entryOf(closed), nullptr) << "removed by the tick";
    EXPECT_EQ(WindowOf(next), nullptr) << "not shown while the closed window awaited removal";
    Tick();
    EXPECT_NE(WindowOf(next), nullptr);
}

// --- remind later

TEST_F(SchedulerTest, PutAwayNoteLeavesAtTheNextTickAndReturns301TicksAfterTheCommand)
{
    Vars->remindInterval = 5 * 60 * 1000;
    NoteEntry *node = addNote(0);
    Tick();
    WindowOf(node)->putAway();
    ASSERT_EQ(node->record.remindCountdown, 300);
    sounds.played.clear();

    Tick();
    EXPECT_EQ(entryOf(node), nullptr);
    EXPECT_FALSE(node->shown);
    Tick(299);
    EXPECT_EQ(entryOf(node), nullptr);
    EXPECT_TRUE(sounds.played.isEmpty());
    Tick(); // the 301st
    EXPECT_NE(WindowOf(node), nullptr);
    EXPECT_EQ(node->record.remindCountdown, -1);
    EXPECT_EQ(sounds.played, QStringList{EventSound(seRemind)});
}

TEST_F(SchedulerTest, CountdownEndingWhileAClosedWindowAwaitsRemovalComesBackOneTickLater)
{
    Vars->warning = false;
    NoteEntry *put = addNote(0);
    NoteEntry *other = addNote(0);
    Tick();
    put->record.remindCountdown = 1;
    put->fired = 1;
    Tick(); // takes the window away; 0 left
    CloseWindowOf(other);
    sounds.played.clear();
    Tick(); // the countdown ends while the closed window is still listed
    EXPECT_EQ(WindowOf(put), nullptr);
    Tick();
    EXPECT_NE(WindowOf(put), nullptr) << "the reminder is not lost";
    EXPECT_EQ(sounds.played.count(EventSound(seRemind)), 1);
}

// --- the window pass and hover

TEST_F(SchedulerTest, VipNoteFlashesEveryTickAndNeverFades)
{
    NoteEntry *node = addNote(0, [](Note &note) {
        note.vip = 1;
        note.left = 100;
        note.top = 100;
    });
    Tick();
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    cursor.set(QPoint(150, 150));
    sounds.played.clear();
    const Rgb before = window->note.backgrColor;
    for (int tick = 1; tick <= 8; ++tick) {
        if (tick == 5)
            cursor.set(QPoint(-1, -1));
        Tick();
        EXPECT_EQ(window->note.backgrColor == before, tick % 2 == 0) << "tick " << tick;
        std::lock_guard<std::recursive_mutex> lock(form->mainLock);
        EXPECT_EQ(entryOf(node)->fadeState, 1);
    }
    EXPECT_EQ(sounds.played.count(EventSound(seVIP)), 8);
    EXPECT_FALSE(Vars->fadePending);
}

TEST_F(SchedulerTest, NoteFadesThreeTicksAfterTheMouseLeftAndIsSolidUnderIt)
{
    NoteEntry *node = addNote(0, [](Note &note) {
        note.left = 100;
        note.top = 100;
    });
    Tick(); // the first hover check counts it
    ShownNote *entry = entryOf(node);
    ASSERT_NE(entry, nullptr);
    Tick();
    EXPECT_EQ(entry->fadeState, 1);
    Tick();
    {
        std::lock_guard<std::recursive_mutex> lock(form->mainLock);
        EXPECT_NE(entry->fadeState, 1) << "fading after three ticks off";
    }
    cursor.set(QPoint(100 + 256, 100 + 204)); // the corner belongs to the window
    Tick();
    std::lock_guard<std::recursive_mutex> lock(form->mainLock);
    EXPECT_EQ(entry->fadeState, 1);
    EXPECT_EQ(entry->offTicks, 0);
    EXPECT_FLOAT_EQ(entry->window->alpha, 255);
    EXPECT_TRUE(entry->window->opaque);
}

TEST_F(SchedulerTest, DraggedNoteIsNeitherMadeSolidNorFaded)
{
    NoteEntry *node = addNote(0, [](Note &note) {
        note.left = 100;
        note.top = 100;
    });
    Tick();
    ShownNote *entry = entryOf(node);
    ASSERT_NE(entry, nullptr);
    {
        std::lock_guard<std::recursive_mutex> lock(form->mainLock);
        entry->window->dragging = true;
        entry->fadeState = 0;
        entry->window->alpha = 100;
        entry->window->opaque = false;
    }
    cursor.set(QPoint(150, 150));
    Tick(2);
    EXPECT_EQ(entry->fadeState, 0);
    EXPECT_FLOAT_EQ(entry->window->alpha, 100);

    entry->fadeState = 1;
    cursor.set(QPoint(-1, -1));
    Tick(5);
    EXPECT_EQ(entry->fadeState, 1);
    EXPECT_FALSE(Vars->fadePending);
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
    NoteEntry *node = addNote(0, [&](Note &note) {
        note.width = c.width;
        note.height = c.height;
    });
    Tick(3);
    std::lock_guard<std::recursive_mutex> lock(form->mainLock);
    ShownNote *entry = entryOf(node);
    ASSERT_NE(entry, nullptr);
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
    Vars->alphaSpeed = 0.01f;
    NoteEntry *node = addNote(0);
    Tick(3);
    std::lock_guard<std::recursive_mutex> lock(form->mainLock);
    EXPECT_FLOAT_EQ(entryOf(node)->fadeStep, 0.1f);
}

TEST_F(SchedulerTest, NothingFadesWithoutTransparency)
{
    Vars->useAlpha = false;
    NoteEntry *node = addNote(0);
    Tick(6);
    EXPECT_EQ(entryOf(node)->fadeState, 1);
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
    FixedScreen smaller(c.screen, QRect(QPoint(0, 0), c.screen));
    NoteEntry *node = addNote(0, [&](Note &note) {
        note.width = c.width;
        note.height = c.height;
    });
    Tick();
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QSize(window->note.width, window->note.height), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Codes, NoteSizeTest,
                         ::testing::Values(SizeCase{0, 0, {1280, 1024}, {256, 204}},
                                           SizeCase{1, 1, {1280, 1024}, {320, 256}},
                                           SizeCase{2, 2, {1280, 1024}, {426, 341}},
                                           SizeCase{0, 0, {640, 480}, {150, 120}},
                                           SizeCase{2, -5, {1280, 1024}, {256, 204}},
                                           SizeCase{500, 3, {1280, 1024}, {500, 3}}));

TEST_F(SchedulerTest, ShownNoteTakesTheProgramFontsAndPlaysItsOwnSound)
{
    Vars->headerFont.name = QStringLiteral("Courier");
    Vars->headerFont.size = 20;
    Vars->headerFont.style.bold = true;
    Vars->textFont.size = 7;
    NoteEntry *node = addNote(0, [](Note &note) {
        note.playSound = 1;
        note.soundFile = QStringLiteral("/no/such/ding.wav");
    });
    Tick();
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->note.headerFont.name, QStringLiteral("Courier"));
    EXPECT_EQ(window->note.headerFont.size, 20);
    EXPECT_TRUE(window->note.headerFont.style.bold);
    EXPECT_EQ(window->note.textFont.size, 7);
    EXPECT_EQ(window->images, &form->imageList2);
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("/no/such/ding.wav")});
}

TEST_F(SchedulerTest, ShowingAShownNoteAgainReplacesItsWindow)
{
    NoteEntry *node = addNote(0);
    Tick();
    WindowOf(node)->note.header = QStringLiteral("stale");
    node->fired = 1;
    form->showNoteWindow(form.get(), node);
    ASSERT_EQ(form->shownWindows.size(), 1);
    EXPECT_EQ(form->shownWindows[0]->window->listNode, node);
    EXPECT_EQ(WindowOf(node)->note.header, node->record.header);
    EXPECT_TRUE(node->shown);
    EXPECT_FALSE(node->fired);
}

TEST_F(SchedulerTest, ClosingAWindowRenumbersTheOthersFromTheirNotes)
{
    NoteEntry *first = addNote(0);
    addNote(0);
    NoteEntry *third = addNote(0);
    Tick();
    WindowOf(third)->note.number = 7; // a stale number
    form->closeNoteWindow(1);
    EXPECT_EQ(entryOf(first), nullptr);
    EXPECT_FALSE(first->shown);
    EXPECT_EQ(form->shownWindows.size(), 2);
    EXPECT_EQ(WindowOf(third)->note.number, 3);
}

TEST_F(SchedulerTest, TickWritesTheNotesFileWhenTheListChanged)
{
    addNote(7);
    ASSERT_TRUE(Notes->modified);
    Tick();
    EXPECT_FALSE(Notes->modified);
    EXPECT_GT(QFileInfo(Notes->fileName).size(), 7000);
}

} // namespace
