/*
 * Checks PickerGeometry, a small rectangle over a 160 by 120 picture of the screen that places and
 * sizes a note, along with the size box limits and the painting of that picture. Tests set the
 * rectangle's fields directly, drive it with mouseDown and mouseMove, moveBy, choosePreset or
 * sizeBoxesChanged, then read the rectangle or the screen place storedPlace turns it into.
 * loadPlace and storedPlace convert between screen pixels and picture pixels, and the place tests
 * require that a rectangle the user never moved gives back exactly the place it was loaded with,
 * however often that is repeated.
 */
#include "rules/PickerGeometry.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A 1024 by 768 screen, scaled into the picture by 160/1024 across and 120/768 down.
const QSize Screen1024(1024, 768);

// Only the rectangle is set; every other field keeps its default, so no drag is in progress.
PickerGeometry Rectangle(int left, int top, int width, int height)
{
    PickerGeometry picker;
    picker.miniLeft = left;
    picker.miniTop = top;
    picker.miniWidth = width;
    picker.miniHeight = height;
    return picker;
}

// Press inside the rectangle at (x, y) and move to each point.
PickerGeometry Drag(PickerGeometry picker, QPoint from, std::initializer_list<QPoint> path)
{
    // The press decides whether the moves that follow drag anything, so it has to come first.
    picker.mouseDown(from.x(), from.y());
    for (QPoint to : path)
        picker.mouseMove(to.x(), to.y());
    return picker;
}

TEST(PickerDrag, StopsWithItsRightAndBottomEdgeOnThePicturesEdge)
{
    // The press is 10 pixels into the rectangle on each axis. The last move would put the left
    // edge at 149, but the drag stops it at 128, leaving the right edge on the picture's edge at
    // 160.
    const PickerGeometry picker = Drag(Rectangle(50, 40, 32, 24), {60, 50}, {{120, 90}, {150, 115}, {159, 119}});
    EXPECT_EQ(picker.miniLeft, 160 - 32);
    EXPECT_EQ(picker.miniTop, 120 - 24);
    EXPECT_TRUE(picker.dragging);
}

TEST(PickerDrag, StopsAtOneWhenPushedPastTheLeftAndTopEdge)
{
    // The stop is at 1, not 0.
    const PickerGeometry picker = Drag(Rectangle(50, 40, 32, 24), {60, 50}, {{20, 20}, {5, 3}, {0, 0}});
    EXPECT_EQ(picker.miniLeft, 1);
    EXPECT_EQ(picker.miniTop, 1);
}

TEST(PickerDrag, SlidesUnderThePointerAfterAnEdgeStoppedIt)
{
    // Pushed against the right edge, then pulled back left: the hold moved
    // with the edge, so the rectangle follows at once.
    const PickerGeometry picker = Drag(Rectangle(50, 40, 32, 24), {60, 50}, {{155, 50}, {150, 50}});
    // Pushing to 155 stops the left edge at 128 and leaves the pointer 27 pixels into the
    // rectangle. Pulling back to 150 then gives 150 - 27 = 123 at once.
    EXPECT_EQ(picker.miniLeft, 128 - 5);
}

TEST(PickerDrag, PressOutsideDoesNotMoveAndLeavingThePictureEndsTheDrag)
{
    // A press at 10, 10 misses the rectangle, which spans 50 to 81 across, so the later move
    // changes nothing.
    PickerGeometry outside = Drag(Rectangle(50, 40, 32, 24), {10, 10}, {{100, 100}});
    EXPECT_EQ(outside.miniLeft, 50);
    EXPECT_FALSE(outside.pressed);

    // The move to 161 lies past the 160-pixel picture and ends the drag, so the move back to 70
    // finds nothing to drag.
    PickerGeometry left = Drag(Rectangle(50, 40, 32, 24), {50, 40}, {{161, 50}, {70, 50}});
    EXPECT_FALSE(left.dragging);
    EXPECT_EQ(left.miniLeft, 50) << "the move past the picture's edge only ended the drag";
}

TEST(PickerDrag, AMoveThatDoesNotMoveAsksForNoDrawing)
{
    PickerGeometry picker = Rectangle(50, 40, 32, 24);
    picker.mouseDown(60, 50);
    // mouseMove reports whether anything must be redrawn, and a move to the point already held
    // needs nothing.
    EXPECT_FALSE(picker.mouseMove(60, 50));
    EXPECT_TRUE(picker.mouseMove(61, 50));
}

TEST(PickerPlace, AnUnmovedRectangleGivesTheLoadedPlaceBackEveryTime)
{
    const QSize screen1280(1280, 1024);
    // The places include a negative x and a y below the screen, and each one must survive seven
    // load and store rounds without drifting.
    for (const QPoint place : {QPoint(100, 100), QPoint(37, 59), QPoint(600, 471), QPoint(-20, 1000)}) {
        SCOPED_TRACE(testing::Message() << place.x() << "," << place.y());
        QPoint stored = place;
        for (int edit = 0; edit < 7; ++edit) {
            PickerGeometry picker;
            picker.loadPlace(stored.x(), stored.y(), screen1280);
            stored = picker.storedPlace(screen1280);
        }
        EXPECT_EQ(stored, place);
    }
}

TEST(PickerPlace, AMovedRectangleSnapsToPickerPixelsOnTheAxisItMovedOn)
{
    PickerGeometry picker;
    picker.loadPlace(100, 100, Screen1024);
    // 100 screen pixels become 100 × 160 / 1024 = 15.6 across and 100 × 120 / 768 = 15.6 down,
    // both kept as 15.
    EXPECT_EQ(picker.miniLeft, 15);
    EXPECT_EQ(picker.miniTop, 15);
    ASSERT_TRUE(picker.moveBy(1, 0));
    // One picture pixel to the right, 16, is stored as 16 × 1024 / 160 = 102.4, which is 102; y
    // was not moved and keeps its loaded 100.
    EXPECT_EQ(picker.storedPlace(Screen1024), QPoint(102, 100));
    ASSERT_TRUE(picker.moveBy(-1, 1));
    // With x back on its loaded pixel, the loaded 100 comes back. y has now moved and snaps to
    // 102.
    EXPECT_EQ(picker.storedPlace(Screen1024), QPoint(100, 102));
}

// A note partly below the picture's edge is fitted into it when the dialog
// opens: no move of the user's, so the note keeps its place.
TEST(PickerPlace, FittingTheRectangleIntoThePictureKeepsThePlace)
{
    const QSize screen1280(1280, 1024);
    PickerGeometry picker;
    picker.loadPlace(600, 471, screen1280);
    // Size boxes of 400 by 560 on a 1024-high screen no longer fit below y 471, so the rectangle
    // is moved up to 54.
    picker.sizeBoxesChanged(400, 560, screen1280);
    ASSERT_EQ(picker.miniTop, 54); // moved up to fit
    // holdLoadedPlace makes that fitting count as no move of the user's, so storedPlace still
    // returns the loaded place.
    picker.holdLoadedPlace();
    EXPECT_EQ(picker.storedPlace(screen1280), QPoint(600, 471));
}

TEST(PickerPlace, HugePlacesFromAFileDoNotOverflow)
{
    PickerGeometry picker;
    // The extreme integers must keep their signs through both conversions, so neither conversion
    // wraps.
    picker.loadPlace(INT32_MAX, INT32_MIN, Screen1024);
    EXPECT_GT(picker.miniLeft, 0);
    EXPECT_LT(picker.miniTop, 0);
    const QPoint back = picker.storedPlace(Screen1024);
    EXPECT_GT(back.x(), 0);
    EXPECT_LT(back.y(), 0);
}

TEST(PickerSize, PresetsAndSizeBoxesKeepTheRectangleInside)
{
    PickerGeometry preset = Rectangle(150, 110, 10, 10);
    // Preset 3 gives 53 by 40 and pulls the rectangle back until it ends one pixel inside the
    // right and bottom edges: 160 - 53 - 1 = 106.
    preset.choosePreset(3);
    EXPECT_EQ(preset.miniWidth, 53);
    EXPECT_EQ(preset.miniHeight, 40);
    EXPECT_EQ(preset.miniLeft, 160 - 53 - 1);
    EXPECT_EQ(preset.miniTop, 120 - 40 - 1);

    PickerGeometry boxes = Rectangle(10, 10, 10, 10);
    boxes.sizeBoxesChanged(100, 50, Screen1024); // raised to 150 x 120 for the rectangle only
    // The rectangle takes the raised 150 by 120 scaled into the picture: 150 × 160 / 1024 = 23 and
    // 120 × 120 / 768 = 18.
    EXPECT_EQ(boxes.miniWidth, 150 * 160 / 1024);
    EXPECT_EQ(boxes.miniHeight, 120 * 120 / 768);
}

TEST(SizeBoxes, LimitsAndStoredSize)
{
    // The largest size is the work area less 4 pixels each way.
    EXPECT_EQ(SizeBoxRules::maximum(QRect(0, 0, 1280, 994)), QSize(1276, 990));
    EXPECT_EQ(SizeBoxRules::raisedToMinimum(QSize(100, 50)), QSize(150, 120));
    EXPECT_EQ(SizeBoxRules::raisedToMinimum(QSize(400, 300)), QSize(400, 300));
    EXPECT_TRUE(SizeBoxRules::isPixelSize(3));
    EXPECT_FALSE(SizeBoxRules::isPixelSize(2));
    EXPECT_EQ(SizeBoxRules::sizeCode(2), 2);
    // A negative code read from a file is held at 0.
    EXPECT_EQ(SizeBoxRules::sizeCode(-5), 0) << "a damaged record must not index past the divisors";
}

TEST(PickerPainting, DrawsTheNoteAsWritten)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    const QColor desktop(1, 2, 3);
    const PickerColors colors{rgbColor(255, 0, 0), rgbColor(0, 255, 0), rgbColor(0, 0, 255)};
    // The rectangle at 10, 20, 40 by 30 covers x 10 to 49 and y 20 to 49. The header line on row
    // 22 runs from x 14 and stops before 46.
    paintPicker(picture, desktop, true, QRect(10, 20, 40, 30), colors);
    const auto at = [&picture](int x, int y) { return picture.pixelColor(x, y); };
    EXPECT_EQ(at(9, 20), desktop);
    EXPECT_EQ(at(10, 21), toQColor(colors.background));
    EXPECT_EQ(at(50, 20), desktop) << "right edge excluded";
    EXPECT_EQ(at(10, 50), desktop) << "bottom edge excluded";
    EXPECT_EQ(at(14, 22), toQColor(colors.header));
    EXPECT_EQ(at(45, 22), toQColor(colors.header));
    EXPECT_EQ(at(46, 22), toQColor(colors.background)) << "a line leaves out its end point";
    // Text lines for i = 4 .. height / 2 - 5: rows top + 10, + 12, ... + 22.
    EXPECT_EQ(at(12, 30), toQColor(colors.text));
    EXPECT_EQ(at(47, 42), toQColor(colors.text));
    EXPECT_EQ(at(12, 44), toQColor(colors.background)) << "i = 11 is not below 30 / 2 - 4";
    // Row 29 lies just above the first text line at row 30.
    EXPECT_EQ(at(12, 29), toQColor(colors.background));

    paintPicker(picture, desktop, false, QRect(10, 20, 40, 30), colors);
    // With the flag false, only the desktop colour is painted, so a point inside the old rectangle
    // shows the desktop.
    EXPECT_EQ(at(20, 30), desktop);
}

} // namespace
