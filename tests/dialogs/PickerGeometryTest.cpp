/*
 * Checks PickerGeometry, the small rectangle dragged and sized over a 160 x 120 picture of the
 * screen, through free functions and plain value copies. Drag tests press, move and read the
 * rectangle's place and flags. Place tests map a stored screen point to picker pixels and back.
 * Size tests cover presets, the size boxes and SizeBoxRules. Paint tests read single pixels that
 * PaintPicker wrote.
 */
#include "dialogs/PickerGeometry.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Maps to the 160 x 120 picture: a screen x is scaled by 160 / 1024 and a y by 120 / 768.
const QSize Screen1024(1024, 768);

// Sets only the rectangle's fields, so each test starts from a known place with no press or drag
// under way.
PickerGeometry Rectangle(int left, int top, int width, int height)
{
    PickerGeometry picker;
    picker.MiniLeft = left;
    picker.MiniTop = top;
    picker.MiniWidth = width;
    picker.MiniHeight = height;
    return picker;
}

// Press inside the rectangle at (x, y) and move to each point.
PickerGeometry Drag(PickerGeometry picker, QPoint from, std::initializer_list<QPoint> path)
{
    // MouseDown comes first; without it the moves are not part of a drag.
    picker.MouseDown(from.x(), from.y());
    for (QPoint to : path)
        picker.MouseMove(to.x(), to.y());
    return picker;
}

TEST(PickerDrag, StopsWithItsRightAndBottomEdgeOnThePicturesEdge)
{
    // The press is 10 pixels inside on each axis, so a move to (120, 90) places the rectangle at
    // (110, 80). The move to (150, 115) would put it at (140, 105); it is held with its right edge
    // on x 160 and its bottom edge on y 120, at (128, 96).
    const PickerGeometry picker = Drag(Rectangle(50, 40, 32, 24), {60, 50}, {{120, 90}, {150, 115}, {159, 119}});
    EXPECT_EQ(picker.MiniLeft, 160 - 32);
    EXPECT_EQ(picker.MiniTop, 120 - 24);
    // Hitting the edge keeps the drag alive rather than ending it.
    EXPECT_TRUE(picker.Dragging);
}

TEST(PickerDrag, StopsAtOneWhenPushedPastTheLeftAndTopEdge)
{
    // Unlike the right and bottom, the left and top stop one pixel in from the edge, at 1 rather
    // than 0.
    const PickerGeometry picker = Drag(Rectangle(50, 40, 32, 24), {60, 50}, {{20, 20}, {5, 3}, {0, 0}});
    EXPECT_EQ(picker.MiniLeft, 1);
    EXPECT_EQ(picker.MiniTop, 1);
}

TEST(PickerDrag, SlidesUnderThePointerAfterAnEdgeStoppedIt)
{
    // Pushed against the right edge, then pulled back left: the hold moved
    // with the edge, so the rectangle follows at once.
    const PickerGeometry picker = Drag(Rectangle(50, 40, 32, 24), {60, 50}, {{155, 50}, {150, 50}});
    // Pressing at x 60 holds the rectangle 10 pixels in. A move to 155 is held at left 128, and
    // the hold becomes 155 - 128 = 27. The move to 150 then gives 150 - 27 = 123.
    EXPECT_EQ(picker.MiniLeft, 128 - 5);
}

TEST(PickerDrag, PressOutsideDoesNotMoveAndLeavingThePictureEndsTheDrag)
{
    // (10, 10) lies outside the rectangle at (50, 40), so nothing is pressed and the later move is
    // ignored.
    PickerGeometry outside = Drag(Rectangle(50, 40, 32, 24), {10, 10}, {{100, 100}});
    EXPECT_EQ(outside.MiniLeft, 50);
    EXPECT_FALSE(outside.Pressed);

    // The top-left corner itself counts as inside. A move to x 161, past the 160-wide picture,
    // ends the drag, so the move back to 70 changes nothing.
    PickerGeometry left = Drag(Rectangle(50, 40, 32, 24), {50, 40}, {{161, 50}, {70, 50}});
    EXPECT_FALSE(left.Dragging);
    EXPECT_EQ(left.MiniLeft, 50) << "the move past the picture's edge only ended the drag";
}

TEST(PickerDrag, AMoveThatDoesNotMoveAsksForNoDrawing)
{
    PickerGeometry picker = Rectangle(50, 40, 32, 24);
    picker.MouseDown(60, 50);
    // MouseMove returns whether the picture must be redrawn; a move to the pressed point changes
    // nothing.
    EXPECT_FALSE(picker.MouseMove(60, 50));
    EXPECT_TRUE(picker.MouseMove(61, 50));
}

TEST(PickerPlace, RoundTripSnapsToPickerPixels)
{
    PickerGeometry picker;
    picker.LoadPlace(100, 100, Screen1024);
    // 100 * 160 / 1024 = 15.6, truncated to 15.
    EXPECT_EQ(picker.MiniLeft, 15);
    EXPECT_EQ(picker.MiniTop, 15);
    // 15 * 1024 / 160 = 96, so a stored place loses whatever falls between picker pixels.
    EXPECT_EQ(picker.StoredPlace(Screen1024), QPoint(96, 96));
}

TEST(PickerPlace, HugePlacesFromAFileDoNotOverflow)
{
    PickerGeometry picker;
    // The scaling must not overflow int; the test checks only that each sign survives both ways.
    picker.LoadPlace(INT32_MAX, INT32_MIN, Screen1024);
    EXPECT_GT(picker.MiniLeft, 0);
    EXPECT_LT(picker.MiniTop, 0);
    const QPoint back = picker.StoredPlace(Screen1024);
    EXPECT_GT(back.x(), 0);
    EXPECT_LT(back.y(), 0);
}

TEST(PickerSize, PresetsAndSizeBoxesKeepTheRectangleInside)
{
    PickerGeometry preset = Rectangle(150, 110, 10, 10);
    preset.ChoosePreset(3);
    // Preset 3 gives 160 / 3 = 53 by 120 / 3 = 40.
    EXPECT_EQ(preset.MiniWidth, 53);
    EXPECT_EQ(preset.MiniHeight, 40);
    // At 150 the new width would cross the picture's edge, so the rectangle is moved back until it
    // ends one pixel inside.
    EXPECT_EQ(preset.MiniLeft, 160 - 53 - 1);
    EXPECT_EQ(preset.MiniTop, 120 - 40 - 1);

    PickerGeometry boxes = Rectangle(10, 10, 10, 10);
    boxes.SizeBoxesChanged(100, 50, Screen1024); // raised to 150 x 120 for the rectangle only
    // 150 * 160 / 1024 = 23 and 120 * 120 / 768 = 18, with truncating integer division.
    EXPECT_EQ(boxes.MiniWidth, 150 * 160 / 1024);
    EXPECT_EQ(boxes.MiniHeight, 120 * 120 / 768);
}

TEST(SizeBoxes, LimitsAndStoredSize)
{
    // The maximum is the given area less four pixels on each axis.
    EXPECT_EQ(SizeBoxRules::Maximum(QRect(0, 0, 1280, 994)), QSize(1276, 990));
    EXPECT_EQ(SizeBoxRules::RaisedToMinimum(QSize(100, 50)), QSize(150, 120));
    EXPECT_EQ(SizeBoxRules::RaisedToMinimum(QSize(400, 300)), QSize(400, 300));
    EXPECT_TRUE(SizeBoxRules::IsPixelSize(3));
    EXPECT_FALSE(SizeBoxRules::IsPixelSize(2));
    EXPECT_EQ(SizeBoxRules::SizeCode(2), 2);
    // A negative stored code falls back to 0.
    EXPECT_EQ(SizeBoxRules::SizeCode(-5), 0) << "a damaged record must not index past the divisors";
}

TEST(PickerPainting, DrawsTheNoteAsWritten)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    const QColor desktop(1, 2, 3);
    const PickerColors colors{RGBColor(255, 0, 0), RGBColor(0, 255, 0), RGBColor(0, 0, 255)};
    // true draws the note; the rectangle covers x 10 to 49 and y 20 to 49.
    PaintPicker(picture, desktop, true, QRect(10, 20, 40, 30), colors);
    const auto at = [&picture](int x, int y) { return picture.pixelColor(x, y); };
    EXPECT_EQ(at(9, 20), desktop);
    EXPECT_EQ(at(10, 21), ToQColor(colors.Background));
    EXPECT_EQ(at(50, 20), desktop) << "right edge excluded";
    EXPECT_EQ(at(10, 50), desktop) << "bottom edge excluded";
    // The header line runs along row top + 2, from x 14 to 45.
    EXPECT_EQ(at(14, 22), ToQColor(colors.Header));
    EXPECT_EQ(at(45, 22), ToQColor(colors.Header));
    EXPECT_EQ(at(46, 22), ToQColor(colors.Background)) << "a line leaves out its end point";
    // Text lines for i = 4 .. height / 2 - 5: rows top + 10, + 12, ... + 22.
    EXPECT_EQ(at(12, 30), ToQColor(colors.Text));
    // The text lines reach x 47, past the header's end.
    EXPECT_EQ(at(47, 42), ToQColor(colors.Text));
    EXPECT_EQ(at(12, 44), ToQColor(colors.Background)) << "i = 11 is not below 30 / 2 - 4";
    EXPECT_EQ(at(12, 29), ToQColor(colors.Background));

    PaintPicker(picture, desktop, false, QRect(10, 20, 40, 30), colors);
    // With false the rectangle is left in the desktop colour.
    EXPECT_EQ(at(20, 30), desktop);
}

} // namespace
