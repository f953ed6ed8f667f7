#include "notes/Note.h"
#include "notes/NoteEntry.h"
#include "rules/NewNotePlacement.h"
#include "settings/Settings.h"

#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A new note at (320, 248) of 300 x 200 among one other note; where the
// cascade leaves it.
struct CascadeCase
{
    const char *name;
    QPoint other;
    QPoint expected;
};

class CascadeTest : public ::testing::TestWithParam<CascadeCase>
{
};

TEST_P(CascadeTest, MovesTheNewNoteOnlyOffANoteThatIsCloseInBothDirections)
{
    const CascadeCase &c = GetParam();
    NoteRange::Nodes list;
    list.push_back(std::make_unique<NoteEntry>());
    list.back()->record.left = c.other.x();
    list.back()->record.top = c.other.y();
    Note note;
    note.left = 320;
    note.top = 248;
    note.width = 300;
    note.height = 200;
    cascadeNewNote(note, NoteRange(list), QRect(0, 0, 1280, 994));
    EXPECT_EQ(QPoint(note.left, note.top), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, CascadeTest,
    ::testing::Values(CascadeCase{"SamePlace", {320, 248}, {336, 264}},
                      CascadeCase{"WithinSixteenBothWays", {335, 233}, {336, 264}},
                      CascadeCase{"SixteenAwayInEachDirection", {304, 264}, {320, 248}},
                      CascadeCase{"SameRowFarAway", {900, 248}, {320, 248}},
                      CascadeCase{"SameColumnFarAway", {320, 700}, {320, 248}}),
    [](const auto &info) { return std::string(info.param.name); });

// A work area of 1280 x 994 at the origin, and a second screen's to its right.
const QRect Area(0, 0, 1280, 994);
const QRect SecondArea(1280, 0, 1920, 1050);
const QSize NoteSize(300, 200);

// Rectangles of notes filling the area row by row, 4 pixels apart.
std::vector<QRect> filledArea(const QRect &area)
{
    std::vector<QRect> notes;
    for (int y = area.top() + 16; y + 200 <= area.bottom(); y += 204) {
        for (int x = area.left() + 16; x + 300 <= area.right(); x += 304)
            notes.emplace_back(x, y, 300, 200);
    }
    return notes;
}

TEST(FreePlaceTest, TakesTheFirstPlaceRowByRowThatCoversNoNoteAndNotThePanel)
{
    const QRect topLeftPanel(0, 0, 180, 44);
    const QRect topRightPanel(1100, 0, 180, 44);
    const QRect bottomLeftPanel(0, 950, 180, 44);
    const QRect bottomRightPanel(1100, 950, 180, 44);
    // The top row taken up to the right edge but for a gap the bottom-right
    // panel's column leaves free at the bottom.
    std::vector<QRect> topRow;
    for (int x = 16; x + 300 <= 1276; x += 304)
        topRow.emplace_back(x, 16, 300, 200);
    std::vector<QRect> fullButLastCorner = filledArea(Area);
    const QRect lastCorner = fullButLastCorner.back();
    fullButLastCorner.pop_back();

    struct Case
    {
        const char *name;
        QRect workArea;
        std::vector<QRect> occupied;
        std::optional<QPoint> place;
    };
    const Case cases[] = {
        {"empty work area", Area, {}, QPoint(16, 16)},
        {"panel top left", Area, {topLeftPanel}, QPoint(184, 16)},
        {"panel top right", Area, {topRightPanel}, QPoint(16, 16)},
        {"panel bottom left", Area, {bottomLeftPanel}, QPoint(16, 16)},
        {"panel bottom right", Area, {bottomRightPanel}, QPoint(16, 16)},
        {"top row taken", Area, topRow, QPoint(16, 220)},
        {"full", Area, filledArea(Area), std::nullopt},
        {"one place left", Area, fullButLastCorner, lastCorner.topLeft()},
        {"second screen", SecondArea, filledArea(Area), QPoint(1296, 16)},
        {"second screen's own notes", SecondArea, {QRect(1296, 16, 300, 200)}, QPoint(1600, 16)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QPoint> place = findFreePlace(NoteSize, c.occupied, c.workArea);
        EXPECT_EQ(place, c.place);
        if (!place)
            continue;
        const QRect taken(*place, NoteSize);
        EXPECT_TRUE(c.workArea.contains(taken));
        for (const QRect &other : c.occupied)
            EXPECT_FALSE(taken.intersects(other));
    }
}

// Only notes on the desktop (or still to come) count; with no free place
// the cascade of old applies.
TEST(FreePlaceTest, ANewNoteAvoidsTheNotesOnTheDesktopOrElseCascades)
{
    Settings vars{QString(), QString()};
    vars.randomPosition = false;
    NoteRange::Nodes list;
    const auto addShown = [&list](QRect place, bool shown) { // not shown: closed
        list.push_back(std::make_unique<NoteEntry>());
        list.back()->record.left = place.x();
        list.back()->record.top = place.y();
        list.back()->record.width = place.width();
        list.back()->record.height = place.height();
        list.back()->shown = shown;
        list.back()->fired = !shown;
    };
    addShown(QRect(16, 16, 300, 200), true);
    addShown(QRect(320, 16, 300, 200), false); // closed: its place is free
    Note note;
    note.left = 16;
    note.top = 16;
    note.width = 300;
    note.height = 200;
    placeNewNote(note, NoteRange(list), vars, QSize(1280, 1024), Area, QRect(0, 950, 180, 44));
    EXPECT_EQ(QPoint(note.left, note.top), QPoint(320, 16));

    list.clear();
    for (const QRect &place : filledArea(Area))
        addShown(place, true);
    note.left = 16;
    note.top = 16;
    placeNewNote(note, NoteRange(list), vars, QSize(1280, 1024), Area);
    EXPECT_EQ(QPoint(note.left, note.top), QPoint(32, 32)) << "cascaded off the note at the top left";
}

TEST(ArrangeTest, LaysNotesOutInRowsAroundThePanelAndStartsOverWhenFull)
{
    // Four notes of 300 x 200 fit in a row of 1280 (16 + 4 * 304 = 1232).
    const std::vector<QSize> five(5, NoteSize);
    EXPECT_EQ(arrangeInRows(five, Area),
              (std::vector<QPoint>{{16, 16}, {320, 16}, {624, 16}, {928, 16}, {16, 220}}));

    // A panel in the top left corner: the first row starts right of it.
    const std::vector<QPoint> besidePanel = arrangeInRows(five, Area, QRect(0, 0, 180, 44));
    EXPECT_EQ(besidePanel.front(), QPoint(184, 16));
    EXPECT_EQ(besidePanel[3], QPoint(16, 220)) << "only three fit beside the panel";

    // A panel at the bottom right: no note covers it.
    const QRect panel(1100, 950, 180, 44);
    const std::vector<QSize> many(40, QSize(200, 150));
    const std::vector<QPoint> places = arrangeInRows(many, Area, panel);
    ASSERT_EQ(places.size(), many.size());
    int overlappingFirst36 = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const QRect note(places[i], many[i]);
        EXPECT_TRUE(Area.contains(note)) << i;
        EXPECT_FALSE(note.intersects(panel)) << i;
        for (size_t j = 0; j < i && i < 36; ++j)
            overlappingFirst36 += note.intersects(QRect(places[j], many[j])) ? 1 : 0;
    }
    EXPECT_EQ(overlappingFirst36, 0);
    // 6 rows of 6 fit without overlap; the rest start over at the top,
    // shifted.
    EXPECT_EQ(places[35], QPoint(1036, 786));
    EXPECT_EQ(places[36], QPoint(32, 32));

    // A note larger than the work area still gets a place.
    EXPECT_EQ(arrangeInRows({QSize(2000, 2000)}, Area).size(), 1u);
}

} // namespace
