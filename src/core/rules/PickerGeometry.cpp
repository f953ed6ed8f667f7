/*
 * Keeps the position picker's rectangle in picker pixels and converts it to and from screen pixels
 * by integer scaling. A showing calls prepare, loadPlace and one of the size setters, then
 * holdLoadedPlace once the size is applied and kept inside. mouseDown, mouseMove and mouseUp share
 * pressed, dragging and the grab offset; moveBy is the keyboard's path. storedPlace converts back,
 * returning the loaded screen place on each axis not moved since.
 */
#include "rules/PickerGeometry.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {

// value * numerator / denominator in integer arithmetic, as wide as it needs:
// a record from a file may hold any 32-bit place or size.
int scale(int value, int numerator, int denominator)
{
    // The product is taken in 64 bits, and a zero or negative denominator counts as 1; e.g. 800 *
    // 160 / 1024 gives 125.
    const long long scaled = static_cast<long long>(value) * numerator / std::max(1, denominator);
    // Half the int range, so adding two such results cannot overflow an int.
    return static_cast<int>(std::clamp<long long>(scaled, INT32_MIN / 2, INT32_MAX / 2));
}

} // namespace

PickerGeometry::PickerGeometry(int imageWidth, int imageHeight) : imageWidth(imageWidth), imageHeight(imageHeight) {}

void PickerGeometry::prepare()
{
    pressed = false;
    dragging = false;
}

void PickerGeometry::loadPlace(int left, int top, QSize screen)
{
    // Example: top 600 on a 1080-high screen in a 120-high picture gives 600 * 120 / 1080 = 66,
    // rounded down from 66.67.
    miniTop = scale(top, imageHeight, screen.height());
    miniLeft = scale(left, imageWidth, screen.width());
    // The screen place is kept so storedPlace can return it exactly instead of rescaling the
    // rounded picker place.
    m_loadedPlace = QPoint(left, top);
    holdLoadedPlace();
}

void PickerGeometry::holdLoadedPlace()
{
    m_loadedMiniPlace = QPoint(miniLeft, miniTop);
}

void PickerGeometry::setSizeFromPixels(int width, int height, QSize screen)
{
    miniWidth = scale(width, imageWidth, screen.width());
    miniHeight = scale(height, imageHeight, screen.height());
}

void PickerGeometry::setSizeFromDivisor(int divisor)
{
    // A divisor below 1 gives the whole picture; divisor 4 on 160 x 120 gives 40 x 30.
    divisor = std::max(1, divisor);
    miniWidth = imageWidth / divisor;
    miniHeight = imageHeight / divisor;
}

void PickerGeometry::choosePreset(int divisor)
{
    setSizeFromDivisor(divisor);
    keepInside();
}

void PickerGeometry::sizeBoxesChanged(int widthBox, int heightBox, QSize screen)
{
    setSizeFromPixels(std::max(widthBox, SizeBoxRules::MinNoteWidth), std::max(heightBox, SizeBoxRules::MinNoteHeight),
                      screen);
    keepInside();
}

void PickerGeometry::keepInside()
{
    // The rectangle ends one pixel before the far edge: width 160 and miniWidth 40 pull a left
    // above 119 back to 119. Only the far edges are checked, so a rectangle wider than the picture
    // gets a negative left.
    if (imageWidth < miniWidth + miniLeft + 1)
        miniLeft = imageWidth - miniWidth - 1;
    if (imageHeight < miniHeight + miniTop + 1)
        miniTop = imageHeight - miniHeight - 1;
}

bool PickerGeometry::inside(int x, int y) const
{
    return miniLeft <= x && x <= miniLeft + miniWidth && miniTop <= y && y <= miniTop + miniHeight;
}

void PickerGeometry::mouseDown(int x, int y)
{
    dragging = false;
    // The grab offset keeps the pointer's place within the rectangle, so a drag moves it without a
    // jump.
    pressed = inside(x, y);
    if (!pressed)
        return;
    dragging = true;
    grabX = x - miniLeft;
    grabY = y - miniTop;
}

bool PickerGeometry::mouseMove(int x, int y)
{
    // Leaving the picture ends the drag; later moves do nothing until the next press.
    if (x < 0 || x > imageWidth || y < 0 || y > imageHeight) {
        pressed = false;
        dragging = false;
    }
    if (!dragging)
        return false;
    // The pointer keeps its hold on the rectangle until an edge stops it:
    // the right or bottom edge on the picture's edge, the left or top at 1.
    if (x - grabX + miniWidth >= imageWidth)
        grabX = x + miniWidth - imageWidth;
    if (y - grabY + miniHeight >= imageHeight)
        grabY = y + miniHeight - imageHeight;
    if (x - grabX < 0)
        grabX = x - 1;
    if (y - grabY < 0)
        grabY = y - 1;
    if (x - grabX == miniLeft && y - grabY == miniTop)
        return false;
    miniLeft = x - grabX;
    miniTop = y - grabY;
    return true;
}

void PickerGeometry::mouseUp()
{
    pressed = false;
    dragging = false;
}

bool PickerGeometry::moveBy(int dx, int dy)
{
    // Unlike keepInside and dragging, the keyboard lets the rectangle reach 0 and the far edge
    // itself; one larger than the picture stays at 0.
    const int left = std::clamp(miniLeft + dx, 0, std::max(0, imageWidth - miniWidth));
    const int top = std::clamp(miniTop + dy, 0, std::max(0, imageHeight - miniHeight));
    if (left == miniLeft && top == miniTop)
        return false;
    miniLeft = left;
    miniTop = top;
    return true;
}

// Scaling to picker pixels and back rounds down: stored unmoved, a place
// would creep up and left by a few pixels with every edit.
QPoint PickerGeometry::storedPlace(QSize screen) const
{
    // Example: loaded at left 1000 on a 1920-wide screen, the mini left is 83; unmoved, 1000 comes
    // back rather than 83 * 1920 / 160 = 996.
    const int left = miniLeft == m_loadedMiniPlace.x() ? m_loadedPlace.x() : scale(miniLeft, screen.width(), imageWidth);
    const int top = miniTop == m_loadedMiniPlace.y() ? m_loadedPlace.y() : scale(miniTop, screen.height(), imageHeight);
    return QPoint(left, top);
}

namespace SizeBoxRules {

QSize maximum(const QRect &workArea)
{
    return QSize(workArea.width() - 4, workArea.height() - 4);
}

int sizeCode(int storedHeight)
{
    // Negative heights and pixel heights both read as code 0.
    return storedHeight >= 0 && storedHeight < CustomItem ? storedHeight : 0;
}

bool isPixelSize(int storedHeight)
{
    return storedHeight >= CustomItem;
}

QSize raisedToMinimum(QSize boxes)
{
    return QSize(std::max(boxes.width(), MinNoteWidth), std::max(boxes.height(), MinNoteHeight));
}

} // namespace SizeBoxRules

namespace {

// One pixel high, from x1 towards x2 with the end point left out.
void horizontalLine(QPainter &painter, int x1, int x2, int y, const QColor &color)
{
    // Equal ends draw nothing; leftwards the line covers x2 + 1 through x1.
    if (x2 > x1)
        painter.fillRect(QRect(x1, y, x2 - x1, 1), color);
    else if (x2 < x1)
        painter.fillRect(QRect(x2 + 1, y, x1 - x2, 1), color);
}

} // namespace

void paintPicker(QImage &picture, const QColor &desktop, bool draw, const QRect &mini, const PickerColors &colors)
{
    picture.fill(desktop);
    if (!draw)
        return;
    QPainter painter(&picture);
    const int left = mini.x(), top = mini.y(), width = mini.width(), height = mini.height();
    if (width > 0 && height > 0)
        painter.fillRect(QRect(left, top, width, height), toQColor(colors.background));
    horizontalLine(painter, left + 4, left + width - 4, top + 2, toQColor(colors.header));
    // Text lines go on every second row from top + 10 while i < height / 2 - 4; height 30 gives i
    // 4..10, rows top + 10 to top + 22.
    for (int i = 4; i < height / 2 - 4; ++i)
        horizontalLine(painter, left + 2, left + width - 2, top + 2 * i + 2, toQColor(colors.text));
}
