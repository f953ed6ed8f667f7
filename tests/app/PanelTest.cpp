#include "app/Globals.h"
#include "app/NewNotePlacement.h"
#include "app/TForm1.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "support/FormFixture.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <gmock/gmock.h>
#include <set>

namespace {

// --- choices of the New note command, without a form

class NewNotePlacementTest : public ::testing::Test
{
protected:
    NewNotePlacementTest()
    {
        // A custom scheme that is none of the built-in ones, so it can be told apart.
        vars.CustomColorBackgr = RGBColor(1, 2, 3);
        vars.CustomColorHead = RGBColor(4, 5, 6);
        vars.CustomColorText = RGBColor(7, 8, 9);
        Rng().Seed(20240305);
    }

    int schemeOf(const One_Note &note) const
    {
        for (int i = 0; i <= 8; ++i) {
            const ColorScheme s = SchemeOf(vars, i);
            if (s.BackgrColor == note.BackgrColor && s.HeadColor == note.HeadColor && s.TextColor == note.TextColor)
                return i;
        }
        return -1;
    }

    TempFolder folder;
    MVARS vars{folder.path(), folder.path()};
};

TEST_F(NewNotePlacementTest, RandomSchemeDrawsAllNineIncludingTheCustomColours)
{
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        One_Note note;
        TakeRandomScheme(note, vars);
        const int scheme = schemeOf(note);
        ASSERT_NE(scheme, -1);
        seen.insert(scheme);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

struct PlaceCase
{
    int width, height;   // stored size: a size code while height < 3
    int topLow, topHigh; // the top lies in [topLow, topHigh)
    int leftLow, leftHigh;
};

class RandomPlaceTest : public NewNotePlacementTest, public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(RandomPlaceTest, RandomPlaceKeepsTheNoteInsideTheWorkArea)
{
    const PlaceCase c = GetParam();
    for (int i = 0; i < 300; ++i) {
        One_Note note;
        note.Width = c.width;
        note.Height = c.height;
        TakeRandomPlace(note, vars, QSize(1280, 1024), QSize(1280, 994));
        ASSERT_GE(note.Top, c.topLow);
        ASSERT_LT(note.Top, c.topHigh);
        ASSERT_GE(note.Left, c.leftLow);
        ASSERT_LT(note.Left, c.leftHigh);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RandomPlaceTest,
    ::testing::Values(PlaceCase{0, 0, 16, 994 - 1024 / 5 - 4, 16, 1280 - 1280 / 5 - 4},  // 1/25 of the screen
                      PlaceCase{2, 2, 16, 994 - 1024 / 3 - 4, 16, 1280 - 1280 / 3 - 4},  // 1/9
                      PlaceCase{300, 200, 16, 994 - 200 - 4, 16, 1280 - 300 - 4},       // pixels
                      PlaceCase{1270, 990, 0, 16, 6, 16},                                // larger than the room: bounds swap
                      PlaceCase{5, -7, 16, 994 - 1024 / 5 - 4, 16, 1280 - 1280 / 5 - 4})); // damaged size code

// --- the panel's commands on a running form

constexpr int KindNever = 7;
constexpr int KindNow = 0;

class PanelTest : public FormFixture
{
protected:
    // A note on the desktop at a known place, of a kind that never comes by itself.
    Note_List *ShowNote(int left, int top, int kind = KindNever)
    {
        Note_List *node = AddNote(kind, [=](One_Note &note) {
            note.Left = left;
            note.Top = top;
            note.Width = 300;
            note.Height = 200;
        });
        form->ShowNoteWindow(form.get(), node);
        return node;
    }

    bool OnScreen(const Note_List *node) const
    {
        const NoteWindow *window = WindowOf(node);
        return window && window->isVisible();
    }
};

TEST_F(PanelTest, TenNewNotesMadeWithoutMovingThemCascadeUntilTheWorkAreaEdge)
{
    Vars->RandomColor = false;
    Vars->RandomPosition = false;
    Notes->DefaultNote.SetAlarmKind(KindNever);
    Notes->DefaultNote.Left = 320;
    Notes->DefaultNote.Top = 248;
    Notes->DefaultNote.Width = 300;
    Notes->DefaultNote.Height = 650; // 344 + 650 crosses 994 - 4: the seventh note stops there
    for (int k = 0; k < 10; ++k) {
        form->NewNoteExecute();
        ASSERT_NE(form->NewNoteDialog, nullptr);
        One_Note proposal;
        proposal.Assign(form->NewNoteDialog->WorkNote);
        const int steps = std::min(k, 6);
        EXPECT_EQ(QPoint(proposal.Left, proposal.Top), QPoint(320 + 16 * steps, 248 + 16 * steps)) << "note " << k;
        delete form->NewNoteDialog; // the user takes it as proposed
        ASSERT_EQ(Notes->AddNote(proposal, 0), 0);
    }
}

TEST_F(PanelTest, NewNoteTakesTheCustomColoursAmongTheRandomSchemes)
{
    Vars->RandomColor = true;
    Vars->CustomColorBackgr = RGBColor(1, 2, 3);
    Rng().Seed(7);
    bool custom = false;
    for (int i = 0; i < 60 && !custom; ++i) {
        form->NewNoteExecute();
        custom = form->NewNoteDialog->WorkNote.BackgrColor == RGBColor(1, 2, 3);
        delete form->NewNoteDialog;
    }
    EXPECT_TRUE(custom);
}

struct ShowAllCase
{
    bool classic;
    bool windowTakenAway; // a tick has run since the note was put away
};

class ShowAllTest : public PanelTest, public ::testing::WithParamInterface<ShowAllCase>
{
};

TEST_P(ShowAllTest, ShowAllShowsANotePutAwayForLaterAndCancelsTheDelay)
{
    Vars->ClassicShowAll = GetParam().classic;
    Note_List *node = ShowNote(100, 100);
    form->RemindLater(5, EntryOf(node));
    ASSERT_FALSE(OnScreen(node));
    if (GetParam().windowTakenAway) {
        Tick();
        ASSERT_EQ(WindowOf(node), nullptr);
    }
    form->ShowAllExecute();
    EXPECT_EQ(node->Note.RemindCountdown, -1);
    EXPECT_TRUE(OnScreen(node));
    Tick(3);
    EXPECT_TRUE(OnScreen(node)) << "nothing takes it away again";
}

INSTANTIATE_TEST_SUITE_P(Forms, ShowAllTest,
                         ::testing::Values(ShowAllCase{false, false}, ShowAllCase{false, true},
                                           ShowAllCase{true, false}, ShowAllCase{true, true}));

TEST_F(PanelTest, ShowAllShowsEveryNoteWhateverItsAlarmAndRollsOutRolledUpOnes)
{
    Note_List *never = AddNote(KindNever);
    Note_List *rolledUp = ShowNote(100, 100);
    WindowOf(rolledUp)->ToggleCollapsed();
    ASSERT_EQ(WindowOf(rolledUp)->Settings.Left, 10 - 300);
    form->ShowAllExecute();
    EXPECT_TRUE(OnScreen(never));
    EXPECT_EQ(WindowOf(rolledUp)->Settings.Collapsed, 0);
    EXPECT_EQ(WindowOf(rolledUp)->Settings.Left, 100);
    EXPECT_EQ(rolledUp->Note.Collapsed, 0);
}

TEST_F(PanelTest, ClassicHideAllTakesTheWindowsAwayAsFired)
{
    Vars->ClassicHideAll = true;
    Note_List *first = ShowNote(100, 100, KindNow);
    Note_List *second = ShowNote(700, 100, KindNow);
    form->HideAllExecute();
    EXPECT_TRUE(form->ShownWindows.isEmpty());
    for (const Note_List *node : {first, second}) {
        EXPECT_EQ(node->Shown, 0);
        EXPECT_EQ(node->Fired, 1);
    }
    Tick(2);
    EXPECT_TRUE(form->ShownWindows.isEmpty()) << "due notes stay away until re-armed";
}

TEST_F(PanelTest, HideAllRollsTheNotesUpToTheNearestScreenEdge)
{
    Vars->ClassicHideAll = false;
    Note_List *left = ShowNote(100, 100);
    Note_List *right = ShowNote(700, 100);
    form->HideAllExecute();
    ASSERT_EQ(form->ShownWindows.size(), 2);
    EXPECT_EQ(WindowOf(left)->Settings.Left, 10 - 300);
    EXPECT_EQ(WindowOf(right)->Settings.Left, 1280 - 10);
    for (const Note_List *node : {left, right}) {
        EXPECT_EQ(WindowOf(node)->Settings.Collapsed, 1);
        EXPECT_EQ(node->Note.Collapsed, 1);
    }
    EXPECT_EQ(left->Note.Left, 100) << "the stored place stays the one before rolling up";
    EXPECT_EQ(right->Note.Left, 700);
}

TEST_F(PanelTest, ScheduledRearmsFiredDueNotesAndBringsBackNotesPutAway)
{
    Vars->Warning = false; // a "Now!" note is only closed, not deleted
    Note_List *closed = ShowNote(100, 100, KindNow);
    CloseWindowOf(closed);
    Tick();
    ASSERT_EQ(WindowOf(closed), nullptr);
    Note_List *putAway = ShowNote(700, 100);
    form->RemindLater(30, EntryOf(putAway));

    form->ScheduledExecute();
    EXPECT_TRUE(OnScreen(closed));
    EXPECT_TRUE(OnScreen(putAway));
    EXPECT_EQ(putAway->Note.RemindCountdown, -1);
}

TEST_F(PanelTest, DraggingThePanelStoresItsNewPlaceAtOnce)
{
    form->move(1000, 900);
    const auto send = [this](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(global - form->pos()), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(form->Image1, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(1060, 910), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(900, 800), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(760, 710), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(760, 710), Qt::NoButton);
    EXPECT_EQ(form->pos(), QPoint(700, 700));
    const IniFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    EXPECT_EQ(config.ReadInteger(QStringLiteral("Others"), QStringLiteral("Panel X"), -1), 700);
    EXPECT_EQ(config.ReadInteger(QStringLiteral("Others"), QStringLiteral("Panel Y"), -1), 700);
    EXPECT_TRUE(messages.isEmpty());
}

// --- hiding the panel, with and without a system tray

bool trayThere = true;

class PanelTrayTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        trayThere = true;
        form->SystemTrayAvailable = [] { return trayThere; };
        form->NotifyTray(TForm1::NIM_ADD);
        form->NotifyTray(TForm1::NIM_MODIFY);
        form->pRestoreExecute();
    }

    bool PanelIsTheFloatingPanel() const
    {
        return form->windowType() == Qt::Tool && form->isVisible() && !form->isMinimized() && form->PanelVisible;
    }
};

TEST_F(PanelTrayTest, WithATrayThePanelHidesAndTheTrayClickTogglesIt)
{
    EXPECT_EQ(form->TrayIcon->toolTip(), QStringLiteral("Pinvale v 3.02"));
    form->pMinimizeExecute();
    EXPECT_FALSE(form->PanelVisible);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->PanelIconified);
    form->TrayMessage(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(PanelIsTheFloatingPanel());
    form->TrayMessage(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(form->isVisible());
    form->TrayMessage(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PanelTrayTest, WithoutATrayThePanelIsMinimisedToTheTaskbarAndComesBack)
{
    trayThere = false;
    form->CheckTrayIcon();
    EXPECT_TRUE(form->TrayLost);
    form->pMinimizeExecute();
    EXPECT_FALSE(form->PanelVisible);
    EXPECT_TRUE(form->PanelIconified);
    EXPECT_EQ(form->windowType(), Qt::Window) << "an ordinary window has a taskbar entry";
    EXPECT_TRUE(form->isMinimized());

    // The user restores it from the taskbar.
    form->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(PanelIsTheFloatingPanel());

    // A second start brings it back the same way.
    form->pMinimizeExecute();
    form->pRestoreExecute();
    EXPECT_TRUE(PanelIsTheFloatingPanel());
}

TEST_F(PanelTrayTest, PanelHiddenToATrayThatGoesAwayBecomesReachable)
{
    form->pMinimizeExecute();
    ASSERT_FALSE(form->PanelIconified);
    trayThere = false;
    form->CheckTrayIcon();
    EXPECT_TRUE(form->PanelIconified);
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(PanelTrayTest, TrayIconComesBackWhenTheTrayReturns)
{
    trayThere = false;
    form->CheckTrayIcon();
    EXPECT_TRUE(form->TrayLost);
    EXPECT_TRUE(form->TrayNeedsAdd);
    trayThere = true;
    form->CheckTrayIcon();
    EXPECT_FALSE(form->TrayNeedsAdd);
    EXPECT_TRUE(form->TrayIcon->isVisible());
    EXPECT_EQ(form->TrayIcon->toolTip(), QStringLiteral("Pinvale v 3.02"));
    EXPECT_TRUE(PanelIsTheFloatingPanel());
}

TEST_F(PanelTest, TrayOnStartupWithoutATrayStartsMinimisedToTheTaskbar)
{
    QFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[General]\r\nTray on startup=1\r\n");
    config.close();
    RestartForm(clock.moment());
    EXPECT_FALSE(form->PanelVisible);
    EXPECT_TRUE(form->PanelIconified);
    EXPECT_TRUE(form->isMinimized());
}

} // namespace
