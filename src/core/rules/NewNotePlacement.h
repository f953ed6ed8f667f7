#pragma once
// Where and in which colours a new note starts: the choices the New note
// command makes before the note dialog opens.

#include "notes/NoteRange.h"
#include "settings/Settings.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class Note;
struct NoteEntry;

// The colours of the menu's and the dialog's scheme number: 0..7 the
// built-in schemes, 8 the custom colours.
ColorScheme schemeOf(const Settings &vars, int scheme);

// Gives the note the colours of one of the nine schemes, drawn at random.
void takeRandomScheme(Note &note, const Settings &vars);

// Puts the note at a random place at least 16 pixels from the work area's
// top left corner whose far edges stay 4 pixels inside the work area.
void takeRandomPlace(Note &note, const Settings &vars, QSize screen, const QRect &workArea);

// Moves the note 16 pixels down and right while a note of the list sits
// within 16 pixels of its place, and while it stays 4 pixels inside the
// work area, so new notes made without moving them do not hide each other.
void cascadeNewNote(Note &note, NoteRange notes, const QRect &workArea);

// The pixels a note takes on the screen: a size code (a share of the
// screen) turned into pixels, a pixel size as it is.
QRect noteRectOf(const NoteFields &note, const Settings &vars, QSize screen);

// The first place, row by row from the top left of the work area, where a
// window of this size lies 16 pixels from the top and left and 4 pixels
// inside the other edges and covers none of the occupied rectangles (notes
// on the desktop, the panel); nothing when no such place is left.
std::optional<QPoint> findFreePlace(QSize size, const std::vector<QRect> &occupied, const QRect &workArea);

// A new note where it covers no note on the desktop (nor one still to come
// onto it) and not keepClear (the panel): its own place when that is free,
// else the first free place of its work area; only when none is left does
// it cascade as cascadeNewNote does. A place drawn at random (Random
// Position) is kept.
void placeNewNote(Note &note, NoteRange notes, const Settings &vars, QSize screen, const QRect &workArea,
                  const QRect &keepClear = QRect());

// "Arrange notes": the notes' places, in their order, laid out in rows from
// the top left of the work area (16 pixels from its top and left, 4 pixels
// between notes), around keepClear; a note that fits nowhere without
// overlap goes where the next rows would start again at the top, shifted.
std::vector<QPoint> arrangeInRows(const std::vector<QSize> &sizes, const QRect &workArea,
                                  const QRect &keepClear = QRect());
