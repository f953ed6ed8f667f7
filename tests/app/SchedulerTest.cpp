#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "support/FormFixture.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using SchedulerTest = FormFixture;

// --- when notes appear

struct StartCase
{
    int hour, minute, second;
    bool shown;
};

class TimeNoteAtStartTest : public FormFixture, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(TimeNoteAtStartTest, TimeNoteIsShownByTheStartPassOnlyInsideItsDueWindow)
{
    const StartCase c = GetParam();
    clock.set(2014, 12, 22, 7, 0, 0);
    AddTimeNote(9, 30, 0);
    RestartForm(EncodeDateTime(2014, 12, 22, c.hour, c.minute, c.second));
    EXPECT_EQ(WindowOf(NodeOf(1)) != nullptr, c.shown);
}

INSTANTIATE_TEST_SUITE_P(StartMoments, TimeNoteAtStartTest,
                         ::testing::Values(StartCase{9, 29, 59, false}, StartCase{9, 30, 0, true},
                                           StartCase{9, 31, 30, true}, StartCase{9, 31, 59, true},
                                           StartCase{9, 32, 0, false}));

TEST_F(SchedulerTest, TimeNoteComesOnceADayAndAgainTheNextDay)
{
    clock.set(2014, 12, 22, 9, 29, 58);
    Note_List *node = AddTimeNote(9, 30, 0);
    Tick(2);
    EXPECT_EQ(WindowOf(node), nullptr);
    Tick(); // 09:30:00
    ASSERT_NE(WindowOf(node), nullptr);

    CloseWindowOf(node);
    EXPECT_TRUE(messages.isEmpty()) << "a daily note is not deleted on close";
    const auto notShownFor = [&](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            TickNow();
            ASSERT_EQ(WindowOf(node), nullptr) << "shown again at " << DateTimeToStr(clock.moment()).toStdString();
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

class LateNoteTest : public FormFixture, public ::testing::WithParamInterface<LateCase>
{
};

TEST_P(LateNoteTest, NoteWhoseMomentPassedWhileNotRunningComesWithTheLateSound)
{
    const LateCase c = GetParam();
    clock.set(2014, 12, 22, 0, 0, 0);
    AddNote(c.kind, [&](One_Note &note) {
        note.AlarmDate = EncodeDate(2014, 12, 22) - c.daysAgo;
        note.AlarmTime = EncodeTime(c.hour, c.minute, 0);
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
    Note_List *node = AddNote(6, [](One_Note &note) {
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
    Vars->Warning = false;
    Note_List *now = AddNote(0);
    Note_List *startup = AddNote(4);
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

    RestartForm(EncodeDateTime(2014, 12, 23, 8, 0, 0));
    EXPECT_NE(WindowOf(NodeOf(2)), nullptr);
}

TEST_F(SchedulerTest, NotesDueAtTheSameTickAreShownInListOrder)
{
    Note_List *first = AddNote(0);
    Note_List *second = AddNote(0);
    Tick();
    ASSERT_EQ(form->ShownWindows.size(), 2);
    EXPECT_EQ(form->ShownWindows[0]->Window->ListNode, first);
    EXPECT_EQ(form->ShownWindows[1]->Window->ListNode, second);
}

TEST_F(SchedulerTest, ClosedWindowAwaitingRemovalDelaysTheNextShowByOneTick)
{
    Vars->Warning = false;
    Note_List *closed = AddNote(0);
    Tick();
    CloseWindowOf(closed);
    Note_List *next = AddNote(0);
    Tick();
    EXPECT_EQ(EntryOf(closed), nullptr) << "removed by the tick";
    EXPECT_EQ(WindowOf(next), nullptr) << "not shown while the closed window awaited removal";
    Tick();
    EXPECT_NE(WindowOf(next), nullptr);
}

// --- remind later

TEST_F(SchedulerTest, PutAwayNoteLeavesAtTheNextTickAndReturns301TicksAfterTheCommand)
{
    Vars->RemindInterval = 5 * 60 * 1000;
    Note_List *node = AddNote(0);
    Tick();
    WindowOf(node)->PutAway();
    ASSERT_EQ(node->Note.RemindCountdown, 300);
    sounds.played.clear();

    Tick();
    EXPECT_EQ(EntryOf(node), nullptr);
    EXPECT_FALSE(node->Shown);
    Tick(299);
    EXPECT_EQ(EntryOf(node), nullptr);
    EXPECT_TRUE(sounds.played.isEmpty());
    Tick(); // the 301st
    EXPECT_NE(WindowOf(node), nullptr);
    EXPECT_EQ(node->Note.RemindCountdown, -1);
    EXPECT_EQ(sounds.played, QStringList{EventSound(seRemind)});
}

TEST_F(SchedulerTest, CountdownEndingWhileAClosedWindowAwaitsRemovalComesBackOneTickLater)
{
    Vars->Warning = false;
    Note_List *put = AddNote(0);
    Note_List *other = AddNote(0);
    Tick();
    put->Note.RemindCountdown = 1;
    put->Fired = 1;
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
    Note_List *node = AddNote(0, [](One_Note &note) {
        note.Vip = 1;
        note.Left = 100;
        note.Top = 100;
    });
    Tick();
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    cursor.set(QPoint(150, 150));
    sounds.played.clear();
    const TColor before = window->Settings.BackgrColor;
    for (int tick = 1; tick <= 8; ++tick) {
        if (tick == 5)
            cursor.set(QPoint(-1, -1));
        Tick();
        EXPECT_EQ(window->Settings.BackgrColor == before, tick % 2 == 0) << "tick " << tick;
        std::lock_guard<std::recursive_mutex> lock(form->MainLock);
        EXPECT_EQ(EntryOf(node)->FadeState, 1);
    }
    EXPECT_EQ(sounds.played.count(EventSound(seVIP)), 8);
    EXPECT_FALSE(Vars->FadePending);
}

TEST_F(SchedulerTest, NoteFadesThreeTicksAfterTheMouseLeftAndIsSolidUnderIt)
{
    Note_List *node = AddNote(0, [](One_Note &note) {
        note.Left = 100;
        note.Top = 100;
    });
    Tick(); // the first hover check counts it
    AList *entry = EntryOf(node);
    ASSERT_NE(entry, nullptr);
    Tick();
    EXPECT_EQ(entry->FadeState, 1);
    Tick();
    {
        std::lock_guard<std::recursive_mutex> lock(form->MainLock);
        EXPECT_NE(entry->FadeState, 1) << "fading after three ticks off";
    }
    cursor.set(QPoint(100 + 256, 100 + 204)); // the corner belongs to the window
    Tick();
    std::lock_guard<std::recursive_mutex> lock(form->MainLock);
    EXPECT_EQ(entry->FadeState, 1);
    EXPECT_EQ(entry->OffTicks, 0);
    EXPECT_FLOAT_EQ(entry->Window->Alpha, 255);
    EXPECT_TRUE(entry->Window->Opaque);
}

TEST_F(SchedulerTest, DraggedNoteIsNeitherMadeSolidNorFaded)
{
    Note_List *node = AddNote(0, [](One_Note &note) {
        note.Left = 100;
        note.Top = 100;
    });
    Tick();
    AList *entry = EntryOf(node);
    ASSERT_NE(entry, nullptr);
    {
        std::lock_guard<std::recursive_mutex> lock(form->MainLock);
        entry->Window->Dragging = true;
        entry->FadeState = 0;
        entry->Window->Alpha = 100;
        entry->Window->Opaque = false;
    }
    cursor.set(QPoint(150, 150));
    Tick(2);
    EXPECT_EQ(entry->FadeState, 0);
    EXPECT_FLOAT_EQ(entry->Window->Alpha, 100);

    entry->FadeState = 1;
    cursor.set(QPoint(-1, -1));
    Tick(5);
    EXPECT_EQ(entry->FadeState, 1);
    EXPECT_FALSE(Vars->FadePending);
}

struct FadeCase
{
    int width, height;
    float sizeFactor;
};

class FadeSpeedTest : public FormFixture, public ::testing::WithParamInterface<FadeCase>
{
};

TEST_P(FadeSpeedTest, LargerNotesFadeFaster)
{
    const FadeCase c = GetParam();
    Note_List *node = AddNote(0, [&](One_Note &note) {
        note.Width = c.width;
        note.Height = c.height;
    });
    Tick(3);
    std::lock_guard<std::recursive_mutex> lock(form->MainLock);
    AList *entry = EntryOf(node);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->AreaRatio, float(c.width * c.height) / (1280.0f * 1024.0f));
    EXPECT_FLOAT_EQ(entry->SizeFactor, c.sizeFactor);
    EXPECT_FLOAT_EQ(entry->FadeStep, 1.55f * 2.0f * c.sizeFactor);
}

INSTANTIATE_TEST_SUITE_P(Areas, FadeSpeedTest,
                         ::testing::Values(FadeCase{200, 200, 1.0f}, FadeCase{256, 204, 1.0f},
                                           FadeCase{320, 256, 1.2f}, FadeCase{400, 300, 1.5f},
                                           FadeCase{640, 512, 2.0f}, FadeCase{800, 700, 2.5f}));

TEST_F(SchedulerTest, FadeStepNeverDropsBelowATenth)
{
    Vars->AlphaSpeed = 0.01f;
    Note_List *node = AddNote(0);
    Tick(3);
    std::lock_guard<std::recursive_mutex> lock(form->MainLock);
    EXPECT_FLOAT_EQ(EntryOf(node)->FadeStep, 0.1f);
}

TEST_F(SchedulerTest, NothingFadesWithoutTransparency)
{
    Vars->UseAlpha = false;
    Note_List *node = AddNote(0);
    Tick(6);
    EXPECT_EQ(EntryOf(node)->FadeState, 1);
    EXPECT_EQ(EntryOf(node)->OffTicks, 0);
}

// --- showing and closing windows

struct SizeCase
{
    int width, height; // stored: a size code while height < 3
    QSize screen;
    QSize shown;
};

class NoteSizeTest : public FormFixture, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(NoteSizeTest, SizeCodesAreAShareOfTheScreenAtLeastTheMinimum)
{
    const SizeCase c = GetParam();
    FixedScreen smaller(c.screen, QRect(QPoint(0, 0), c.screen));
    Note_List *node = AddNote(0, [&](One_Note &note) {
        note.Width = c.width;
        note.Height = c.height;
    });
    Tick();
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QSize(window->Settings.Width, window->Settings.Height), c.shown);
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
    Vars->HeaderFont.Name = QStringLiteral("Courier");
    Vars->HeaderFont.Size = 20;
    Vars->HeaderFont.Style.Bold = true;
    Vars->TextFont.Size = 7;
    Note_List *node = AddNote(0, [](One_Note &note) {
        note.PlaySound = 1;
        note.SoundFile = QStringLiteral("/no/such/ding.wav");
    });
    Tick();
    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Settings.HeaderFont.Name, QStringLiteral("Courier"));
    EXPECT_EQ(window->Settings.HeaderFont.Size, 20);
    EXPECT_TRUE(window->Settings.HeaderFont.Style.Bold);
    EXPECT_EQ(window->Settings.TextFont.Size, 7);
    EXPECT_EQ(window->Images, &form->ImageList2);
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("/no/such/ding.wav")});
}

TEST_F(SchedulerTest, ShowingAShownNoteAgainReplacesItsWindow)
{
    Note_List *node = AddNote(0);
    Tick();
    WindowOf(node)->Settings.Header = QStringLiteral("stale");
    node->Fired = 1;
    form->ShowNoteWindow(form.get(), node);
    ASSERT_EQ(form->ShownWindows.size(), 1);
    EXPECT_EQ(form->ShownWindows[0]->Window->ListNode, node);
    EXPECT_EQ(WindowOf(node)->Settings.Header, node->Note.Header);
    EXPECT_TRUE(node->Shown);
    EXPECT_FALSE(node->Fired);
}

TEST_F(SchedulerTest, ClosingAWindowRenumbersTheOthersFromTheirNotes)
{
    Note_List *first = AddNote(0);
    AddNote(0);
    Note_List *third = AddNote(0);
    Tick();
    WindowOf(third)->Settings.Number = 7; // a stale number
    form->CloseNoteWindow(1);
    EXPECT_EQ(EntryOf(first), nullptr);
    EXPECT_FALSE(first->Shown);
    EXPECT_EQ(form->ShownWindows.size(), 2);
    EXPECT_EQ(WindowOf(third)->Settings.Number, 3);
}

TEST_F(SchedulerTest, TickWritesTheNotesFileWhenTheListChanged)
{
    AddNote(7);
    ASSERT_TRUE(Notes->Modified);
    Tick();
    EXPECT_FALSE(Notes->Modified);
    EXPECT_GT(QFileInfo(Notes->FileName).size(), 7000);
}

} // namespace
