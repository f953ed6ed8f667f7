/*
 * Keeps the position picker's rectangle in picker pixels and converts places and sizes to and from
 * screen pixels by the ratio of picture to screen. A size comes from a preset's divisor or from
 * pixel sizes, and each change the user makes is followed by KeepInside, which pulls the rectangle
 * back from the right and bottom edges. A press inside the rectangle records a grab offset, and
 * moves shift the rectangle by it until release or until the pointer leaves the picture.
 * PaintPicker then draws the rectangle as a small note on the desktop colour.
 */
#include "dialogs/PickerGeometry.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {

// value * numerator / denominator in integer arithmetic, as wide as it needs:
// a record from a file may hold any 32-bit place or size.
int Scale(int value, int numerator, int denominator)
{
    // Multiplies in 64 bits before dividing, so a large place times a screen size cannot overflow;
    // a zero or negative denominator divides by 1. Example: left 960 on a 1920-wide screen and a
    // 160-wide picture gives 960 * 160 / 1920 = 80.
    const long long scaled = static_cast<long long>(value) * numerator / std::max(1, denominator);
    // Clamping to half the int range keeps the sum of two scaled values, such as MiniLeft +
    // MiniWidth, within int.
    return static_cast<int>(std::clamp<long long>(scaled, INT32_MIN / 2, INT32_MAX / 2));
}

} // namespace

PickerGeometry::PickerGeometry(int imageWidth, int imageHeight) : ImageWidth(imageWidth), ImageHeight(imageHeight) {}

void PickerGeometry::Prepare()
{
    Pressed = false;
    Dragging = false;
}

void PickerGeometry::LoadPlace(int left, int top, QSize screen)
{
    MiniTop = Scale(top, ImageHeight, screen.height());
    MiniLeft = Scale(left, ImageWidth, screen.width());
}

void PickerGeometry::SetSizeFromPixels(int width, int height, QSize screen)
{
    MiniWidth = Scale(width, ImageWidth, screen.width());
    MiniHeight = Scale(height, ImageHeight, screen.height());
}

void PickerGeometry::SetSizeFromDivisor(int divisor)
{
    // A divisor below 1 counts as 1, so a preset is at most the whole picture; divisor 4 on 160 by
    // 120 gives 40 by 30.
    divisor = std::max(1, divisor);
    MiniWidth = ImageWidth / divisor;
    MiniHeight = ImageHeight / divisor;
}

void PickerGeometry::ChoosePreset(int divisor)
{
    SetSizeFromDivisor(divisor);
    KeepInside();
}

void PickerGeometry::SizeBoxesChanged(int widthBox, int heightBox, QSize screen)
{
    SetSizeFromPixels(std::max(widthBox, SizeBoxRules::MinNoteWidth), std::max(heightBox, SizeBoxRules::MinNoteHeight),
                      screen);
    KeepInside();
}

void PickerGeometry::KeepInside()
{
    // Only the right and bottom edges are checked, and the rectangle ends one pixel inside: width
    // 40 in a 160-wide picture puts MiniLeft at 119 at most.
    if (ImageWidth < MiniWidth + MiniLeft + 1)
        MiniLeft = ImageWidth - MiniWidth - 1;
    if (ImageHeight < MiniHeight + MiniTop + 1)
        MiniTop = ImageHeight - MiniHeight - 1;
}

bool PickerGeometry::Inside(int x, int y) const
{
    return MiniLeft <= x && x <= MiniLeft + MiniWidth && MiniTop <= y && y <= MiniTop + MiniHeight;
}

void PickerGeometry::MouseDown(int x, int y)
{
    // A press outside the rectangle leaves both flags false, so moves do nothing until the next
    // press inside it.
    Dragging = false;
    Pressed = Inside(x, y);
    if (!Pressed)
        return;
    Dragging = true;
    // The grab offset keeps the pointer on the same point of the rectangle while it moves.
    GrabX = x - MiniLeft;
    GrabY = y - MiniTop;
}

bool PickerGeometry::MouseMove(int x, int y)
{
    // Leaving the picture ends the drag as a release would; a later return does not resume it.
    if (x < 0 || x > ImageWidth || y < 0 || y > ImageHeight) {
        Pressed = false;
        Dragging = false;
    }
    if (!Dragging)
        return false;
    // The pointer keeps its hold on the rectangle until an edge stops it:
    // the right or bottom edge on the picture's edge, the left or top at 1.
    if (x - GrabX + MiniWidth >= ImageWidth)
        GrabX = x + MiniWidth - ImageWidth;
    if (y - GrabY + MiniHeight >= ImageHeight)
        GrabY = y + MiniHeight - ImageHeight;
    // With GrabX 10 and x 5, x - GrabX is -5, so GrabX becomes 4 and MiniLeft becomes 1.
    if (x - GrabX < 0)
        GrabX = x - 1;
    if (y - GrabY < 0)
        GrabY = y - 1;
    // No change of place returns false, so the caller redraws only when the rectangle really
    // moved.
    if (x - GrabX == MiniLeft && y - GrabY == MiniTop)
        return false;
    MiniLeft = x - GrabX;
    MiniTop = y - GrabY;
    return true;
}

void PickerGeometry::MouseUp()
{
    Pressed = false;
    Dragging = false;
}

QPoint PickerGeometry::StoredPlace(QSize screen) const
{
    // The reverse of LoadPlace; integer division rounds toward zero both ways, so left 961 becomes
    // 80 and comes back as 960.
    return QPoint(Scale(MiniLeft, screen.width(), ImageWidth), Scale(MiniTop, screen.height(), ImageHeight));
}

namespace SizeBoxRules {

QSize Maximum(const QRect &workArea)
{
    return QSize(workArea.width() - 4, workArea.height() - 4);
}

int SizeCode(int storedHeight)
{
    return storedHeight >= 0 && storedHeight < CustomItem ? storedHeight : 0;
}

bool IsPixelSize(int storedHeight)
{
    return storedHeight >= CustomItem;
}

QSize RaisedToMinimum(QSize boxes)
{
    return QSize(std::max(boxes.width(), MinNoteWidth), std::max(boxes.height(), MinNoteHeight));
}

} // namespace SizeBoxRules

namespace {

// One pixel high, from x1 towards x2 with the end point left out.
void HorizontalLine(QPainter &painter, int x1, int x2, int y, const QColor &color)
{
    // Both directions fill the same pixels except the excluded end: from 10 to 5 fills 6 to 10.
    if (x2 > x1)
        painter.fillRect(QRect(x1, y, x2 - x1, 1), color);
    else if (x2 < x1)
        painter.fillRect(QRect(x2 + 1, y, x1 - x2, 1), color);
}

} // namespace

void PaintPicker(QImage &picture, const QColor &desktop, bool draw, const QRect &mini, const PickerColors &colors)
{
    // The desktop colour covers the whole picture first, so with draw false the picture is plain.
    picture.fill(desktop);
    if (!draw)
        return;
    QPainter painter(&picture);
    const int left = mini.x(), top = mini.y(), width = mini.width(), height = mini.height();
    if (width > 0 && height > 0)
        painter.fillRect(QRect(left, top, width, height), ToQColor(colors.Background));
    HorizontalLine(painter, left + 4, left + width - 4, top + 2, ToQColor(colors.Header));
    // Text lines sit on every second row from top + 10, inset 2 pixels each side; with height 30,
    // i runs 4 to 10, giving rows top + 10 to top + 22.
    for (int i = 4; i < height / 2 - 4; ++i)
        HorizontalLine(painter, left + 2, left + width - 2, top + 2 * i + 2, ToQColor(colors.Text));
}
