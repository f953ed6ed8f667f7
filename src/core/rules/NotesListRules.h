#pragma once
// The rules of the Notes Editor's list that need no window: which row is
// selected after the list is rebuilt, the colour of a row by the status it
// reads, and the editor's remembered place brought back onto the work area.

#include "platform/Color.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class UiTexts;

namespace NotesListRules {

// The editor's smallest size, and the room it keeps to the work area's
// right and bottom edges when its remembered place is pulled back in.
constexpr int MinimumEditorSize = 350;
constexpr int WorkAreaMargin = 8;

// The row selected after a rebuild: the one selected before, or the last
// row when that one is gone; -1 (none) for an empty list or when no row was
// selected.
int rowAfterRefresh(int selectedRow, int rowCount);

// The row's text colour by the status text it shows, compared with the
// current texts in the order "OK", "Desktop", "Editing", "Show Later"; red
// for a text that is none of them (the language changed since the row was
// made).
Rgb statusColor(const QString &statusText, const UiTexts &texts);

// The remembered place pulled back onto the work area: a left or top edge
// before the work area's moves onto it, a window reaching past its right or
// bottom edge less the margin is made narrower or lower. No side is below
// the minimum size (the window cannot be smaller; a place with the window
// manager's frame has a larger minimum); a window that would have to be is
// moved in instead, so it is never left out of reach.
QRect keepOnWorkArea(const QRect &place, const QRect &workArea,
                     const QSize &minimum = QSize(MinimumEditorSize, MinimumEditorSize));

// Where a dialog of this size opens first: centred on the work area, unless
// it would cover the window to keep in sight (the list whose rows it
// selects); then below, above, right or left of that window, the first that
// fits on the work area; centred when none does.
QPoint placeBeside(const QSize &size, const QRect &keepInSight, const QRect &workArea);

} // namespace NotesListRules
