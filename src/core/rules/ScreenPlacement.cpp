#include "rules/ScreenPlacement.h"

namespace {

// The far edges as positions one past the last pixel, as the stored places
// and sizes add up.
int rightOf(const QRect &area)
{
    return area.x() + area.width();
}

int bottomOf(const QRect &area)
{
    return area.y() + area.height();
}

// One coordinate brought back over an edge: first the far edge, then the
// near one, so a window larger than the area starts at its near edge.
int keptOn(int start, int length, int areaStart, int areaEnd, int farMargin, int nearMargin)
{
    if (start + length > areaEnd)
        start = areaEnd - length - farMargin;
    if (start < areaStart)
        start = areaStart + nearMargin;
    return start;
}

} // namespace

namespace ScreenPlacement {

QPoint keepNote(const QRect &note, const QRect &area, bool rolledUp)
{
    const int left = rolledUp ? note.x() : keptOn(note.x(), note.width(), area.x(), rightOf(area), 1, 0);
    const int top = keptOn(note.y(), note.height(), area.y(), bottomOf(area), 1, 0);
    return QPoint(left, top);
}

int rolledUpLeft(const QRect &note, const QRect &area)
{
    if (area.x() + area.width() / 2 > note.x() + note.width() / 2)
        return area.x() + 10 - note.width();
    return rightOf(area) - 10;
}

QPoint keepPanel(const QRect &panel, const QRect &area)
{
    return QPoint(keptOn(panel.x(), panel.width(), area.x(), rightOf(area), 4, 4),
                  keptOn(panel.y(), panel.height(), area.y(), bottomOf(area), 4, 4));
}

} // namespace ScreenPlacement
