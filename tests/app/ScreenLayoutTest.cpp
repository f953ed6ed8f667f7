// Notes and the toolbar panel on fixed screen layouts: each stays on the work
// area of the screen it is on (a panel strip at the top or left included),
// what lies on no screen comes onto the nearest, and a change of the layout
// while the program runs pulls back what it left outside.

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "windows/NoteWindow.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr int KindNow = 0;
const QSize PanelSize(181, 46);

ScreenArea Plain(QRect geometry)
{
    return {geometry, geometry};
}

// The primary 1280 x 1024 screen with a 30-pixel panel strip at the bottom.
const ScreenArea Primary{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 994)};
const ScreenArea PrimaryTopStrip{QRect(0, 0, 1280, 1024), QRect(0, 30, 1280, 994)};
const ScreenArea PrimaryLeftStrip{QRect(0, 0, 1280, 1024), QRect(48, 0, 1232, 1024)};
const ScreenArea RightOfPrimary = Plain(QRect(1280, 0, 1280, 1024));
const ScreenArea LeftOfPrimary = Plain(QRect(-1280, 0, 1280, 1024));

struct LayoutCase
{
    const char *name;
    QList<ScreenArea> atStart;
    QList<ScreenArea> later; // the layout after the start; empty: none
    QRect note;              // as stored
    QPoint panel;            // as stored
    QPoint noteAfter;
    QPoint panelAfter;
};

void PrintTo(const LayoutCase &c, std::ostream *out)
{
    *out << c.name;
}

class ScreenLayoutTest : public AppFixture, public ::testing::WithParamInterface<LayoutCase>
{
protected:
    void SetUp() override {} // each case starts the program on its own layout

    void StartOn(const QList<ScreenArea> &screens, const QRect &note, QPoint panel)
    {
        Screen::fix(screens);
        QFile config(dataFolder.file(QStringLiteral("notes.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[Others]\nPanel X=%1\nPanel Y=%2\n").arg(panel.x()).arg(panel.y()).toUtf8());
        config.close();
        startProgram();
        addNote(KindNow, [&](Note &stored) {
            stored.left = note.x();
            stored.top = note.y();
            stored.width = note.width();
            stored.height = note.height();
        });
        ASSERT_EQ(notes().saveNotes(), 0);
        restartProgram(clock.moment()); // the note comes with the start pass
    }
};

TEST_P(ScreenLayoutTest, NotesAndThePanelStayOnTheWorkAreaOfTheirScreen)
{
    const LayoutCase &c = GetParam();
    StartOn(c.atStart, c.note, c.panel);
    if (!c.later.isEmpty())
        Screen::fix(c.later);

    const NoteEntry *node = nodeOf(1);
    ASSERT_NE(windowOf(node), nullptr);
    const NoteFace &shown = windowOf(node)->face();
    EXPECT_EQ(QPoint(shown.left, shown.top), c.noteAfter);
    EXPECT_EQ(QPoint(node->record.left, node->record.top), c.noteAfter) << "the place is stored";
    EXPECT_EQ(windowOf(node)->geometry().topLeft(), c.noteAfter);
    EXPECT_EQ(program->panel().pos(), c.panelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScreenLayoutTest,
    ::testing::Values(
        LayoutCase{"OneScreenAsItWas", {Primary}, {}, QRect(1100, 900, 300, 200), QPoint(2400, 200),
                   QPoint(1280 - 300 - 1, 994 - 200 - 1), QPoint(1280 - 181 - 4, 200)},
        LayoutCase{"TopPanelStrip", {PrimaryTopStrip}, {}, QRect(100, 5, 300, 200), QPoint(600, 0), QPoint(100, 30),
                   QPoint(600, 34)},
        LayoutCase{"TopPanelStripAtTheBottomEdge", {PrimaryTopStrip}, {}, QRect(100, 900, 300, 200),
                   QPoint(600, 990), QPoint(100, 1024 - 200 - 1), QPoint(600, 1024 - 46 - 4)},
        LayoutCase{"LeftPanelStrip", {PrimaryLeftStrip}, {}, QRect(10, 100, 300, 200), QPoint(0, 500),
                   QPoint(48, 100), QPoint(52, 500)},
        LayoutCase{"SecondScreenOnTheRight", {Primary, RightOfPrimary}, {}, QRect(1500, 100, 300, 200),
                   QPoint(2300, 900), QPoint(1500, 100), QPoint(2300, 900)},
        LayoutCase{"PastTheFarEdgeOfTheSecondScreen", {Primary, RightOfPrimary}, {}, QRect(2400, 900, 300, 200),
                   QPoint(2500, 1000), QPoint(2560 - 300 - 1, 1024 - 200 - 1), QPoint(2560 - 181 - 4, 1024 - 46 - 4)},
        LayoutCase{"SecondScreenOnTheLeft", {Primary, LeftOfPrimary}, {}, QRect(-1000, 50, 300, 200),
                   QPoint(-600, 10), QPoint(-1000, 50), QPoint(-600, 10)},
        LayoutCase{"StoredOnAScreenThatIsGone", {Primary}, {}, QRect(1500, 100, 300, 200), QPoint(2300, 900),
                   QPoint(1280 - 300 - 1, 100), QPoint(1280 - 181 - 4, 900)},
        LayoutCase{"ScreenUnpluggedWhileRunning", {Primary, RightOfPrimary}, {Primary}, QRect(1500, 100, 300, 200),
                   QPoint(2300, 900), QPoint(1280 - 300 - 1, 100), QPoint(1280 - 181 - 4, 900)},
        LayoutCase{"PanelStripReservedAfterTheStart", {Plain(QRect(0, 0, 1280, 1024))}, {Primary},
                   QRect(100, 820, 300, 200), QPoint(1095, 974), QPoint(100, 994 - 200 - 1), QPoint(1095, 944)},
        LayoutCase{"ScreenPluggedInWhileRunning", {Primary}, {Primary, RightOfPrimary}, QRect(500, 300, 300, 200),
                   QPoint(600, 500), QPoint(500, 300), QPoint(600, 500)}),
    [](const auto &info) { return std::string(info.param.name); });

// A note rolled up at the right edge of the second screen is parked again
// at the edge of the screen it comes onto when its own is unplugged; the
// Notes Editor's stored place comes along.
TEST_F(ScreenLayoutTest, ARolledUpNoteAndTheEditorsPlaceFollowWhenAScreenGoes)
{
    StartOn({Primary, RightOfPrimary}, QRect(2000, 100, 300, 200), QPoint(600, 500));
    NoteWindow *window = windowOf(nodeOf(1));
    ASSERT_NE(window, nullptr);
    window->toggleCollapsed();
    ASSERT_EQ(window->face().left, 2560 - 10);
    settings().editorLeft = 2000;

    Screen::fix({Primary});
    EXPECT_EQ(window->face().left, 1280 - 10);
    EXPECT_EQ(settings().editorLeft, 1280 - 8 - 350) << "on the primary screen, its smallest";
    window->hoverMove(); // rolls it out
    EXPECT_EQ(window->face().left, 1280 - 300 - 1);
    EXPECT_EQ(window->face().collapsed, 0);
}

} // namespace
