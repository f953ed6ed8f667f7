#include "app/Globals.h"
#include "rules/NewNotePlacement.h"
#include "app/PinvaleApp.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "support/AppFixture.h"
#include "windows/ShownNote.h"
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
        vars.customColorBackgr = rgbColor(1, 2, 3);
        vars.customColorHead = rgbColor(4, 5, 6);
        vars.customColorText = rgbColor(7, 8, 9);
        rng().seed(20240305);
    }

    int schemeIndexOf(const Note &note) const
    {
        for (int i = 0; i <= 8; ++i) {
            const ColorScheme s = schemeOf(vars, i);
            if (s.backgrColor == note.backgrColor && s.headColor == note.headColor && s.textColor == note.textColor)
                return i;
        }
        return -1;
    }

    TempFolder folder;
    Settings vars{folder.path(), folder.path()};
};

TEST_F(NewNotePlacementTest, RandomSchemeDrawsAllNineIncludingTheCustomColours)
{
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        Note note;
        takeRandomScheme(note, vars);
        const int scheme = schemeIndexOf(note);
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
        Note note;
        note.width = c.width;
        note.height = c.height;
        takeRandomPlace(note, vars, QSize(1280, 1024), QSize(1280, 994));
        ASSERT_GE(note.top, c.topLow);
        ASSERT_LT(note.top, c.topHigh);
        ASSERT_GE(note.left, c.leftLow);
        ASSERT_LT(note.left, c.leftHigh);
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

class PanelTest : public AppFixture
{
protected:
    // A note on the desktop at a known place, of a kind that never comes by itself.
    NoteEntry *ShowNote(int left, int top, int kind = KindNever)
    {
        NoteEntry *node = addNote(kind, [=](Note &note) {
            note.left = left;
            note.top = top;
            note.width = 300;
            note.height = 200;
        });
        form->showNoteWindow(form.get(), node);
        return node;
    }

    bool OnScreen(const NoteEntry *node) const
    {
        const NoteWindow *window = WindowOf(node);
        return window && window->isVisible();
    }
};

TEST_F(PanelTest, TenNewNotesMadeWithoutMovingThemCascadeUntilTheWorkAreaEdge)
{
    Vars->randomColor = false;
    Vars->randomPosition = false;
    Notes->defaultNote.setAlarmKind(KindNever);
    Notes->defaultNote.left = 320;
    Notes->defaultNote.top = 248;
    Notes->defaultNote.width = 300;
    Notes->defaultNote.height = 650; // 344 + 650 crosses 994 - 4: the seventh note stops there
    for (int k = 0; k < 10; ++k) {
        form->newNoteExecute();
        ASSERT_NE(form->newNoteDialog, nullptr);
        Note proposal;
        proposal.assign(form->newNoteDialog->workNote);
        const int steps = std::min(k, 6);
        EXPECT_EQ(QPoint(proposal.left, proposal.top), QPoint(320 + 16 * steps, 248 + 16 * steps)) << "note " << k;
        delete form->newNoteDialog; // the user takes it as proposed
        ASSERT_EQ(Notes->addNote(proposal, 0), 0);
    }
}

TEST_F(PanelTest, NewNoteTakesTheCustomColoursAmongTheRandomSchemes)
{
    Vars->randomColor = true;
    Vars->customColorBackgr = rgbColor(1, 2, 3);
    rng().seed(7);
    bool custom = false;
    for (int i = 0; i < 60 && !custom; ++i) {
        form->newNoteExecute();
        custom = form->newNoteDialog->workNote.backgrColor == rgbColor(1, 2, 3);
        delete form->newNoteDialog;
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
    Vars->classicShowAll = GetParam().classic;
    NoteEntry *node = ShowNote(100, 100);
    form->remindLater(5, entryOf(node));
    ASSERT_FALSE(OnScreen(node));
    if (GetParam().windowTakenAway) {
        Tick();
        ASSERT_EQ(WindowOf(node), nullptr);
    }
    form->showAllExecute();
    EXPECT_EQ(node->record.remindCountdown, -1);
    EXPECT_TRUE(OnScreen(node));
    Tick(3);
    EXPECT_TRUE(OnScreen(node)) << "nothing takes it away again";
}

INSTANTIATE_TEST_SUITE_P(Forms, ShowAllTest,
                         ::testing::Values(ShowAllCase{false, false}, ShowAllCase{false, true},
                                           ShowAllCase{true, false}, ShowAllCase{true, true}));

TEST_F(PanelTest, ShowAllShowsEveryNoteWhateverItsAlarmAndRollsOutRolledUpOnes)
{
    NoteEntry *never = addNote(KindNever);
    NoteEntry *rolledUp = ShowNote(100, 100);
    WindowOf(rolledUp)->toggleCollapsed();
    ASSERT_EQ(WindowOf(rolledUp)->note.left, 10 - 300);
    form->showAllExecute();
    EXPECT_TRUE(OnScreen(never));
    EXPECT_EQ(WindowOf(rolledUp)->note.collapsed, 0);
    EXPECT_EQ(WindowOf(rolledUp)->note.left, 100);
    EXPECT_EQ(rolledUp->record.collapsed, 0);
}

TEST_F(PanelTest, ClassicHideAllTakesTheWindowsAwayAsFired)
{
    Vars->classicHideAll = true;
    NoteEntry *first = ShowNote(100, 100, KindNow);
    NoteEntry *second = ShowNote(700, 100, KindNow);
    form->hideAllExecute();
    EXPECT_TRUE(form->shownWindows.isEmpty());
    for (const NoteEntry *node : {first, second}) {
        EXPECT_EQ(node->shown, 0);
        EXPECT_EQ(node->fired, 1);
    }
    Tick(2);
    EXPECT_TRUE(form->shownWindows.isEmpty()) << "due notes stay away until re-armed";
}

TEST_F(PanelTest, HideAllRollsTheNotesUpToTheNearestScreenEdge)
{
    Vars->classicHideAll = false;
    NoteEntry *left = ShowNote(100, 100);
    NoteEntry *right = ShowNote(700, 100);
    form->hideAllExecute();
    ASSERT_EQ(form->shownWindows.size(), 2);
    EXPECT_EQ(WindowOf(left)->note.left, 10 - 300);
    EXPECT_EQ(WindowOf(right)->note.left, 1280 - 10);
    for (const NoteEntry *node : {left, right}) {
        EXPECT_EQ(WindowOf(node)->note.collapsed, 1);
        EXPECT_EQ(node->record.collapsed, 1);
    }
    EXPECT_EQ(left->record.left, 100) << "the stored place stays the one before rolling up";
    EXPECT_EQ(right->record.left, 700);
}

TEST_F(PanelTest, ScheduledRearmsFiredDueNotesAndBringsBackNotesPutAway)
{
    Vars->warning = false; // a "Now!" note is only closed, not deleted
    NoteEntry *closed = ShowNote(100, 100, KindNow);
    CloseWindowOf(closed);
    Tick();
    ASSERT_EQ(WindowOf(closed), nullptr);
    NoteEntry *putAway = ShowNote(700, 100);
    form->remindLater(30, entryOf(putAway));

    form->scheduledExecute();
    EXPECT_TRUE(OnScreen(closed));
    EXPECT_TRUE(OnScreen(putAway));
    EXPECT_EQ(putAway->record.remindCountdown, -1);
}

TEST_F(PanelTest, DraggingThePanelStoresItsNewPlaceAtOnce)
{
    form->move(1000, 900);
    const auto send = [this](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(global - form->pos()), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(form->image1, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(1060, 910), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(900, 800), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(760, 710), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(760, 710), Qt::NoButton);
    EXPECT_EQ(form->pos(), QPoint(700, 700));
    const IniFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    EXPECT_EQ(config.readInteger(QStringLiteral("Others"), QStringLiteral("Panel X"), -1), 700);
    EXPECT_EQ(config.readInteger(QStringLiteral("Others"), QStringLiteral("Panel Y"), -1), 700);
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
        form->systemTrayAvailable = [] { return trayThere; };
        form->notifyTray(PinvaleApp::NIM_ADD);
        form->notifyTray(PinvaleApp::NIM_MODIFY);
        form->pRestoreExecute();
    }

    bool PanelIsTheFloatingPanel() const
    {
        return form->windowType() == Qt::Tool && form->isVisible() && !form->isMinimized() && form->panelVisible;
    }
};

TEST_F(PanelTrayTest, WithATrayThePanelHidesAndTheTrayClickTogglesIt)
{
    EXPECT_EQ(form->trayIcon->toolTip(), QStringLiteral("Pinvale v 3.02"));
    form->pMinimizeExecute();
    EXPECT_FALSE(form->panelVisible);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->panelIconified);
    form->trayMessage(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(PanelIsTheFloatingPanel());
    form->trayMessage(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(form->isVisible());
    form->trayMessage(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PanelTrayTest, WithoutATrayThePanelIsMinimisedToTheTaskbarAndComesBack)
{
    trayThere = false;
    form->checkTrayIcon();
    EXPECT_TRUE(form->trayLost);
    form->pMinimizeExecute();
    EXPECT_FALSE(form->panelVisible);
    EXPECT_TRUE(form->panelIconified);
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
    ASSERT_FALSE(form->panelIconified);
    trayThere = false;
    form->checkTrayIcon();
    EXPECT_TRUE(form->panelIconified);
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(PanelTrayTest, TrayIconComesBackWhenTheTrayReturns)
{
    trayThere = false;
    form->checkTrayIcon();
    EXPECT_TRUE(form->trayLost);
    EXPECT_TRUE(form->trayNeedsAdd);
    trayThere = true;
    form->checkTrayIcon();
    EXPECT_FALSE(form->trayNeedsAdd);
    EXPECT_TRUE(form->trayIcon->isVisible());
    EXPECT_EQ(form->trayIcon->toolTip(), QStringLiteral("Pinvale v 3.02"));
    EXPECT_TRUE(PanelIsTheFloatingPanel());
}

TEST_F(PanelTest, TrayOnStartupWithoutATrayStartsMinimisedToTheTaskbar)
{
    QFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[General]\r\nTray on startup=1\r\n");
    config.close();
    RestartForm(clock.moment());
    EXPECT_FALSE(form->panelVisible);
    EXPECT_TRUE(form->panelIconified);
    EXPECT_TRUE(form->isMinimized());
}

} // namespace
