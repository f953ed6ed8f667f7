/*
 * Tests the toolbar panel and the commands it starts. The first group calls the placement rules
 * for a new note directly, with its own Settings in a temporary folder and a seeded random source.
 * It covers random schemes and random places on a 1280 by 1024 screen whose work area ends at 994.
 * The rest run the whole program: the New note proposal, Show All, Hide All and Scheduled, and
 * dragging, storing and restoring the panel's place in notes.cfg. They also cover accessible
 * button names and hiding the panel to the system tray, or to the taskbar when the tray check
 * finds none.
 */
#include "rules/NewNotePlacement.h"
#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PanelBackground.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/IniFile.h"
#include "platform/Random.h"
#include "support/AppFixture.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <gmock/gmock.h>
#include <set>

namespace {

// --- choices of the New note command, without a program

class NewNotePlacementTest : public ::testing::Test
{
protected:
    // Seeds the random source so that every run draws the same sequence.
    NewNotePlacementTest()
    {
        // A custom scheme that is none of the built-in ones, so it can be told apart.
        vars.customColorBackgr = rgbColor(1, 2, 3);
        vars.customColorHead = rgbColor(4, 5, 6);
        vars.customColorText = rgbColor(7, 8, 9);
        rng().seed(20240305);
    }

    // Returns the first index from 0 to 8 whose scheme matches all three of the note's colours, or
    // -1 when none does.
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
    // Two hundred draws from nine schemes, with a fixed seed, so the set seen is the same on every
    // run.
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
    // Three hundred draws, each of which must land in the half-open ranges of the case.
    for (int i = 0; i < 300; ++i) {
        Note note;
        note.width = c.width;
        note.height = c.height;
        // The note's size comes from the 1280 by 1024 screen, but its room ends at the 994-pixel
        // work area.
        takeRandomPlace(note, vars, QSize(1280, 1024), QRect(0, 0, 1280, 994));
        ASSERT_GE(note.top, c.topLow);
        ASSERT_LT(note.top, c.topHigh);
        ASSERT_GE(note.left, c.leftLow);
        ASSERT_LT(note.left, c.leftHigh);
    }
}

// The bounds keep a 16-pixel margin at the top and left and a 4-pixel one at the bottom and right.
// Code 0 is a fifth of the screen, 256 by 204, so the top lies in [16, 786) and the left in [16,
// 1020). A 1270 by 990 note leaves negative room, so the bounds swap and only [0, 16) and [6, 16)
// remain. Height -7 is below 3, so width 5 is read as a code and placed as code 0 is.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RandomPlaceTest,
    ::testing::Values(PlaceCase{0, 0, 16, 994 - 1024 / 5 - 4, 16, 1280 - 1280 / 5 - 4},  // 1/25 of the screen
                      PlaceCase{2, 2, 16, 994 - 1024 / 3 - 4, 16, 1280 - 1280 / 3 - 4},  // 1/9
                      PlaceCase{300, 200, 16, 994 - 200 - 4, 16, 1280 - 300 - 4},       // pixels
                      PlaceCase{1270, 990, 0, 16, 6, 16},                                // larger than the room: bounds swap
                      PlaceCase{5, -7, 16, 994 - 1024 / 5 - 4, 16, 1280 - 1280 / 5 - 4})); // damaged size code

// --- the panel's commands on a running program

constexpr int KindNever = 7;
// Kind 0 is the "Now!" kind, due as soon as it is considered.
constexpr int KindNow = 0;

class PanelTest : public AppFixture
{
protected:
    // A note on the desktop at a known place, of a kind that never comes by itself.
    const NoteEntry *ShowNote(int left, int top, int kind = KindNever)
    {
        const NoteEntry *node = addNote(kind, [=](Note &note) {
            note.left = left;
            note.top = top;
            note.width = 300;
            note.height = 200;
        });
        program->desk().showNote(node->id());
        return node;
    }

    // True only while a window exists and is visible. A note put away for later can have a window
    // that is hidden.
    bool OnScreen(const NoteEntry *node) const
    {
        const NoteWindow *window = windowOf(node);
        return window && window->isVisible();
    }
};

TEST_F(PanelTest, TenNewNotesMadeWithoutMovingThemTakeTheFreePlacesThenCascadeUntilTheWorkAreaEdge)
{
    // Fixed colours and no random place, so every proposal starts from the default note changed
    // below.
    settings().randomColor = false;
    settings().randomPosition = false;
    changeDefaultNote([](Note &note) {
        note.alarmKind = AlarmKinds::fromCode(KindNever);
        note.left = 320;
        note.top = 248;
        note.width = 300;
        note.height = 650; // 344 + 650 crosses 994 - 4: the seventh note stops there
    });
    for (int k = 0; k < 10; ++k) {
        program->newNote();
        ASSERT_NE(program->newNoteDialog(), nullptr);
        Note proposal;
        proposal.assign(program->newNoteDialog()->note());
        // Its own place while free, then the free places along the top of the
        // work area; only when none is left do they cascade from their own.
        const QPoint freePlaces[] = {{320, 248}, {16, 16}, {624, 16}, {928, 16}};
        // From the fifth note on the proposals cascade by 16 pixels per note from the default
        // place. k = 4 gives (336, 264) and k = 9 gives (416, 344).
        const int steps = std::min(k - 3, 6);
        const QPoint expected = k < 4 ? freePlaces[k] : QPoint(320 + 16 * steps, 248 + 16 * steps);
        EXPECT_EQ(QPoint(proposal.left, proposal.top), expected) << "note " << k;
        delete program->newNoteDialog(); // the user takes it as proposed
        // Adding the proposal takes its place, so the next proposal must find another.
        ASSERT_FALSE(notes().add(proposal).isNull());
    }
}

TEST_F(PanelTest, NewNoteTakesTheCustomColoursAmongTheRandomSchemes)
{
    settings().randomColor = true;
    settings().customColorBackgr = rgbColor(1, 2, 3);
    // With this seed, up to sixty proposals are drawn until one takes the custom background.
    rng().seed(7);
    bool custom = false;
    for (int i = 0; i < 60 && !custom; ++i) {
        program->newNote();
        custom = program->newNoteDialog()->note().backgrColor == rgbColor(1, 2, 3);
        delete program->newNoteDialog();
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
    settings().classicShowAll = GetParam().classic;
    const NoteEntry *node = ShowNote(100, 100);
    // Puts the note away for five minutes. The window is hidden at once and taken away by the next
    // tick.
    entryOf(node)->window->remindLater(5);
    ASSERT_FALSE(OnScreen(node));
    if (GetParam().windowTakenAway) {
        tick();
        ASSERT_EQ(windowOf(node), nullptr);
    }
    program->showAll();
    // Show All cancels the delay, and the countdown is back to -1.
    EXPECT_EQ(node->record.remindCountdown, -1);
    EXPECT_TRUE(OnScreen(node));
    tick(3);
    EXPECT_TRUE(OnScreen(node)) << "nothing takes it away again";
}

INSTANTIATE_TEST_SUITE_P(Forms, ShowAllTest,
                         ::testing::Values(ShowAllCase{false, false}, ShowAllCase{false, true},
                                           ShowAllCase{true, false}, ShowAllCase{true, true}));

TEST_F(PanelTest, ShowAllShowsEveryNoteWhateverItsAlarmAndRollsOutRolledUpOnes)
{
    const NoteEntry *never = addNote(KindNever);
    const NoteEntry *rolledUp = ShowNote(100, 100);
    // Rolling up leaves 10 pixels of the 300-wide note at the left edge, so its face moves to 10 -
    // 300 = -290.
    windowOf(rolledUp)->toggleCollapsed();
    ASSERT_EQ(windowOf(rolledUp)->face().left, 10 - 300);
    program->showAll();
    EXPECT_TRUE(OnScreen(never));
    EXPECT_EQ(windowOf(rolledUp)->face().collapsed, 0);
    EXPECT_EQ(windowOf(rolledUp)->face().left, 100);
    // The record must be rolled out as well, or the next start would roll the note up again.
    EXPECT_EQ(rolledUp->record.collapsed, 0);
}

// The edit gave the rolled-up note its full height back for the dialog;
// Show All rolling the hidden window out as well added it a second time.
TEST_F(PanelTest, ShowAllWhileARolledUpNoteIsEditedBringsItBackAtItsSizeAfterCancel)
{
    const NoteEntry *node = ShowNote(100, 100);
    windowOf(node)->toggleCollapsed();
    windowOf(node)->editNote();
    QPointer<NoteDialog> dialog = dialogEditing(noteOf(windowOf(node)));
    ASSERT_TRUE(dialog);

    program->showAll();
    // Cancelling after Show All, then running the deferred deletes and a tick, lets the dialog and
    // its changes settle.
    dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tick();

    // The record holds the full height of 200, not 200 given back twice.
    EXPECT_EQ(node->record.height, 200);
    EXPECT_EQ(node->record.left, 100);
    program->showAll();
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_EQ(windowOf(node)->face().height, 200);
    EXPECT_EQ(windowOf(node)->face().left, 100);
}

TEST_F(PanelTest, ClassicHideAllTakesTheWindowsAwayAsFired)
{
    settings().classicHideAll = true;
    const NoteEntry *first = ShowNote(100, 100, KindNow);
    const NoteEntry *second = ShowNote(700, 100, KindNow);
    program->hideAll();
    EXPECT_TRUE(program->desk().entries().isEmpty());
    for (const NoteEntry *node : {first, second}) {
        // Each note is taken away as fired, not merely closed.
        EXPECT_EQ(node->shown, 0);
        EXPECT_EQ(node->fired, 1);
    }
    tick(2);
    EXPECT_TRUE(program->desk().entries().isEmpty()) << "due notes stay away until re-armed";
}

TEST_F(PanelTest, HideAllRollsTheNotesUpToTheNearestScreenEdge)
{
    settings().classicHideAll = false;
    const NoteEntry *left = ShowNote(100, 100);
    const NoteEntry *right = ShowNote(700, 100);
    program->hideAll();
    ASSERT_EQ(program->desk().entries().size(), 2);
    // The note at 100 is nearer the left edge and keeps 10 pixels there. The one at 700 ends at
    // 1000, only 280 from the right edge, so it moves to 1280 - 10.
    EXPECT_EQ(windowOf(left)->face().left, 10 - 300);
    EXPECT_EQ(windowOf(right)->face().left, 1280 - 10);
    for (const NoteEntry *node : {left, right}) {
        EXPECT_EQ(windowOf(node)->face().collapsed, 1);
        EXPECT_EQ(node->record.collapsed, 1);
    }
    EXPECT_EQ(left->record.left, 100) << "the stored place stays the one before rolling up";
    EXPECT_EQ(right->record.left, 700);
}

TEST_F(PanelTest, ScheduledRearmsFiredDueNotesAndBringsBackNotesPutAway)
{
    settings().warning = false; // a "Now!" note is only closed, not deleted
    const NoteEntry *closed = ShowNote(100, 100, KindNow);
    closeWindowOf(closed);
    tick();
    ASSERT_EQ(windowOf(closed), nullptr);
    const NoteEntry *putAway = ShowNote(700, 100);
    // Puts the second note away for 30 minutes.
    entryOf(putAway)->window->remindLater(30);

    // Scheduled re-arms the closed "Now!" note and ends the delay of the one put away.
    program->bringScheduledForward();
    EXPECT_TRUE(OnScreen(closed));
    EXPECT_TRUE(OnScreen(putAway));
    EXPECT_EQ(putAway->record.remindCountdown, -1);
}

TEST_F(PanelTest, DraggingThePanelStoresItsNewPlaceAtOnce)
{
    program->panel().move(1000, 900);
    const auto send = [this](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        // Local positions are worked out from the panel's place at the time each event is sent, as
        // a real drag would deliver them.
        QMouseEvent event(type, QPointF(global - program->panel().pos()), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(program->panel().findChild<PanelBackground *>(), &event);
    };
    // Pressed 60 by 10 inside the panel at (1000, 900) and released at (760, 710), so the panel
    // ends at (700, 700).
    send(QEvent::MouseButtonPress, QPoint(1060, 910), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(900, 800), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(760, 710), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(760, 710), Qt::NoButton);
    EXPECT_EQ(program->panel().pos(), QPoint(700, 700));
    // Read back from notes.cfg, so the place must be written as the drag ends, not only when the
    // program closes.
    const IniFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    EXPECT_EQ(config.readInteger(QStringLiteral("Others"), QStringLiteral("Panel X"), -1), 700);
    EXPECT_EQ(config.readInteger(QStringLiteral("Others"), QStringLiteral("Panel Y"), -1), 700);
    EXPECT_TRUE(messages.isEmpty());
}

// Dropped half under the taskbar (the work area ends at 994 of 1024) or past
// a screen edge, the panel comes back whole onto the work area.
TEST_F(PanelTest, APanelDroppedOffTheWorkAreaIsPulledBackOntoIt)
{
    const struct
    {
        // The panel is 181 by 46. Dropped at y 980 its bottom would reach 1026, so y becomes 994 -
        // 46. At x -60 it goes to 0, and at (1200, -20) to (1099, 0). Here no 4-pixel margin is
        // kept.
        QPoint dropped, kept;
    } cases[] = {
        {{500, 980}, {500, 994 - 46}},
        {{-60, 300}, {0, 300}},
        {{1200, -20}, {1280 - 181, 0}},
        {{500, 500}, {500, 500}},
    };
    for (const auto &c : cases) {
        program->panel().move(600, 600);
        // Grabbed 10 pixels inside the panel, so each drop point plus (10, 10) puts the panel's
        // corner at the dropped place.
        program->panel().dragStart(QPoint(610, 610));
        program->panel().dragMove(c.dropped + QPoint(10, 10));
        program->panel().dragEnd();
        EXPECT_EQ(program->panel().pos(), c.kept);
        const IniFile config(dataFolder.file(QStringLiteral("notes.cfg")));
        EXPECT_EQ(config.readInteger(QStringLiteral("Others"), QStringLiteral("Panel Y"), -1), c.kept.y());
    }
}

struct StoredPanelCase
{
    const char *stored; // the [Others] keys of notes.cfg
    QPoint expected;
};

class StoredPanelPlaceTest : public PanelTest, public ::testing::WithParamInterface<StoredPanelCase>
{
protected:
    void SetUp() override {} // each case starts the program on its own notes.cfg
};

// Without a stored place the panel starts at the bottom-right corner of the
// work area; a stored place comes back inside the edges of the work area.
TEST_P(StoredPanelPlaceTest, ThePanelStartsInsideTheEdgesOfTheWorkArea)
{
    QFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // Written before the program starts, so these are the only keys it finds.
    config.write(QByteArray("[Others]\n") + GetParam().stored);
    config.close();
    startProgram();
    EXPECT_EQ(program->panel().pos(), GetParam().expected) << GetParam().stored;
}

// Without keys the panel starts 4 pixels in from the work area's bottom-right, at (1095, 944). A
// place that touches both edges, (1099, 948), is kept, but one pixel further it is pulled back to
// the margin. A missing Panel X is placed as if no place were stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPanelPlaceTest,
    ::testing::Values(StoredPanelCase{"", {1280 - 181 - 4, 994 - 46 - 4}},
                      StoredPanelCase{"Panel X=300\nPanel Y=200\n", {300, 200}},
                      StoredPanelCase{"Panel X=2400\nPanel Y=200\n", {1280 - 181 - 4, 200}},
                      StoredPanelCase{"Panel X=1099\nPanel Y=948\n", {1099, 948}}, // touching both edges
                      StoredPanelCase{"Panel X=1100\nPanel Y=949\n", {1095, 944}},
                      StoredPanelCase{"Panel X=300\nPanel Y=1500\n", {300, 994 - 46 - 4}},
                      StoredPanelCase{"Panel X=-400\nPanel Y=-30\n", {4, 4}}, // on no screen: onto the nearest
                      StoredPanelCase{"Panel X=-20\nPanel Y=100\n", {4, 100}},
                      StoredPanelCase{"Panel Y=10\n", {1095, 10}}));

TEST_F(PanelTest, EveryPanelButtonHasAName)
{
    for (const QToolButton *button : program->panel().findChildren<QToolButton *>()) {
        // Each tool button must report a non-empty accessible name, as a screen reader would read
        // it.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QToolButton *>(button));
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << button->objectName().toStdString();
    }
    const auto *minimize = program->panel().findChild<QToolButton *>(QStringLiteral("minimizeButton"));
    ASSERT_NE(minimize, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QToolButton *>(minimize))->text(QAccessible::Name),
              QStringLiteral("Minimize To Tray"));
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
        // Tray availability is read from trayThere, so a test can make the tray vanish or return
        // and then call check(). The panel then starts restored.
        program->tray().setAvailabilityCheck([] { return trayThere; });
        program->tray().addIcon();
        program->tray().updateIcon();
        program->panel().restore();
    }

    bool PanelIsTheFloatingPanel() const
    {
        // The panel counts as floating only when it is a visible tool window that is not minimised
        // and is wanted.
        return program->panel().windowType() == Qt::Tool && program->panel().isVisible() && !program->panel().isMinimized() && program->panel().isWanted();
    }
};

TEST_F(PanelTrayTest, WithATrayThePanelHidesAndTheTrayClickTogglesIt)
{
    EXPECT_EQ(program->tray().icon()->toolTip(), QStringLiteral("Pinvale v 3.02"));
    program->panel().minimizeToTray();
    EXPECT_FALSE(program->panel().isWanted());
    EXPECT_FALSE(program->panel().isVisible());
    EXPECT_FALSE(program->panel().isIconified());
    // One click shows the panel and a second one hides it, while a double click leaves it hidden.
    program->tray().handleActivation(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(PanelIsTheFloatingPanel());
    program->tray().handleActivation(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(program->panel().isVisible());
    program->tray().handleActivation(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(program->panel().isVisible());
}

TEST_F(PanelTrayTest, WithoutATrayThePanelIsMinimisedToTheTaskbarAndComesBack)
{
    trayThere = false;
    // With the tray gone, minimising turns the panel into an ordinary minimised window.
    program->tray().check();
    EXPECT_TRUE(program->tray().isLost());
    program->panel().minimizeToTray();
    EXPECT_FALSE(program->panel().isWanted());
    EXPECT_TRUE(program->panel().isIconified());
    EXPECT_EQ(program->panel().windowType(), Qt::Window) << "an ordinary window has a taskbar entry";
    EXPECT_TRUE(program->panel().isMinimized());

    // The user restores it from the taskbar.
    program->panel().setWindowState(Qt::WindowNoState);
    // The state change reaches the panel through the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(PanelIsTheFloatingPanel());

    // A second start brings it back the same way.
    program->panel().minimizeToTray();
    program->panel().restore();
    EXPECT_TRUE(PanelIsTheFloatingPanel());
}

TEST_F(PanelTrayTest, PanelHiddenToATrayThatGoesAwayBecomesReachable)
{
    program->panel().minimizeToTray();
    ASSERT_FALSE(program->panel().isIconified());
    trayThere = false;
    // The tray disappears after the panel was hidden into it. The check turns the hidden panel
    // into a minimised taskbar window, so the user can still reach it.
    program->tray().check();
    EXPECT_TRUE(program->panel().isIconified());
    EXPECT_TRUE(program->panel().isMinimized());
}

TEST_F(PanelTrayTest, TrayIconComesBackWhenTheTrayReturns)
{
    trayThere = false;
    program->tray().check();
    EXPECT_TRUE(program->tray().isLost());
    EXPECT_TRUE(program->tray().needsAdding());
    trayThere = true;
    // When the tray returns the icon is added again with its tooltip, and the panel floats once
    // more.
    program->tray().check();
    EXPECT_FALSE(program->tray().needsAdding());
    EXPECT_TRUE(program->tray().icon()->isVisible());
    EXPECT_EQ(program->tray().icon()->toolTip(), QStringLiteral("Pinvale v 3.02"));
    EXPECT_TRUE(PanelIsTheFloatingPanel());
}

TEST_F(PanelTest, TrayOnStartupWithoutATrayStartsMinimisedToTheTaskbar)
{
    QFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The plain fixture sets no tray availability check, and this start is expected to find no
    // tray.
    config.write("[General]\r\nTray on startup=1\r\n");
    config.close();
    // The restart at the current moment makes the program read the new notes.cfg.
    restartProgram(clock.moment());
    EXPECT_FALSE(program->panel().isWanted());
    EXPECT_TRUE(program->panel().isIconified());
    EXPECT_TRUE(program->panel().isMinimized());
}

} // namespace
