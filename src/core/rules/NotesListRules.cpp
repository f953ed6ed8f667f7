/*
 * Rules for the Notes Editor that need no window. They pick the row kept selected after a rebuild
 * and colour a row by matching its status text against the current texts. Two placements follow:
 * keepOnWorkArea pulls a remembered rectangle back onto the work area one axis at a time, and
 * placeBeside finds where a dialog can open without covering a given window.
 */
#include "rules/NotesListRules.h"

#include "texts/UiTexts.h"

#include <algorithm>

namespace NotesListRules {

namespace {

constexpr Rgb Navy = rgbColor(0, 0, 128);
constexpr Rgb Green = rgbColor(0, 128, 0);
constexpr Rgb Blue = rgbColor(0, 0, 255);
constexpr Rgb Teal = rgbColor(0, 128, 128);
constexpr Rgb Red = rgbColor(255, 0, 0);

// One side of the place: start and length along it, against the work
// area's start and end.
void keepOnAxis(int &start, int &length, int minimum, int areaStart, int areaEnd)
{
    start = std::max(start, areaStart);
    length = std::max(length, minimum);
    // Worked example: a work area from 0 to 1000 gives a limit of 992. A place starting at 700 and
    // 400 long is cut to 292. That is below the minimum of 350, so it becomes 350 long and starts
    // at 642.
    const int limit = areaEnd - WorkAreaMargin;
    if (start + length <= limit)
        return;
    length = limit - start;
    if (length < minimum) {
        length = minimum;
        // The max keeps the start from going before the area's start when the area is smaller than
        // the minimum plus the margin. The window then reaches past the limit rather than leaving
        // the area at its start.
        start = std::max(areaStart, limit - length);
    }
}

} // namespace

int rowAfterRefresh(int selectedRow, int rowCount)
{
    if (selectedRow < 0)
        return -1;
    // An empty list gives rowCount - 1, which is -1: no row, the same as when nothing was
    // selected.
    return selectedRow < rowCount ? selectedRow : rowCount - 1;
}

Rgb statusColor(const QString &statusText, const UiTexts &texts)
{
    if (statusText == texts.text(DialogText::StatusWaiting))
        return Navy;
    if (statusText == texts.text(DialogText::StatusOnDesktop))
        return Green;
    if (statusText == texts.text(DialogText::StatusEditing))
        return Blue;
    if (statusText == texts.text(DialogText::StatusShowLater))
        return Teal;
    return Red;
}

QRect keepOnWorkArea(const QRect &place, const QRect &workArea, const QSize &minimum)
{
    int left = place.x();
    int top = place.y();
    int width = place.width();
    int height = place.height();
    keepOnAxis(left, width, minimum.width(), workArea.x(), workArea.x() + workArea.width());
    keepOnAxis(top, height, minimum.height(), workArea.y(), workArea.y() + workArea.height());
    return QRect(left, top, width, height);
}

QPoint placeBeside(const QSize &size, const QRect &keepInSight, const QRect &workArea)
{
    constexpr int gap = 8;
    const QPoint centred = workArea.center() - QPoint(size.width() / 2, size.height() / 2);
    if (!QRect(centred, size).intersects(keepInSight))
        return centred;
    // Along the side the dialog is placed against, it is centred on the window to keep in sight.
    const int acrossX = keepInSight.center().x() - size.width() / 2;
    const int acrossY = keepInSight.center().y() - size.height() / 2;
    const QPoint candidates[] = {
        {acrossX, keepInSight.bottom() + 1 + gap},
        {acrossX, keepInSight.top() - gap - size.height()},
        {keepInSight.right() + 1 + gap, acrossY},
        {keepInSight.left() - gap - size.width(), acrossY},
    };
    for (QPoint place : candidates) {
        // Slid along the window's side to stay on the work area.
        place.setX(std::clamp(place.x(), workArea.left(), std::max(workArea.left(), workArea.right() + 1 - size.width())));
        place.setY(std::clamp(place.y(), workArea.top(), std::max(workArea.top(), workArea.bottom() + 1 - size.height())));
        const QRect rect(place, size);
        if (workArea.contains(rect) && !rect.intersects(keepInSight))
            return place;
    }
    // When no side fits, the dialog is centred even though it covers the window.
    return centred;
}

} // namespace NotesListRules
