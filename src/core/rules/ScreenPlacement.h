#pragma once
// Where notes and the panel go so they stay on the work area of the screen
// they are on (its origin included: a panel at the top or left of the screen
// takes its strip there too). The caller picks the work area with
// Screen::workAreaFor; a window on no screen thereby comes onto the nearest.

#include <QPoint>
#include <QRect>

namespace ScreenPlacement {

// A note's place: past the right or bottom edge it ends one pixel inside;
// past the left or top edge it starts at that edge. A rolled-up note keeps
// its left, for it is parked at the side edge on purpose.
QPoint keepNote(const QRect &note, const QRect &area, bool rolledUp);

// Where a note rolled up is parked: at the side edge of the work area
// nearer to its middle, with ten pixels of it showing.
int rolledUpLeft(const QRect &note, const QRect &area);

// The toolbar panel: where it crosses an edge of the work area it comes
// back 4 pixels inside it.
QPoint keepPanel(const QRect &panel, const QRect &area);

} // namespace ScreenPlacement
