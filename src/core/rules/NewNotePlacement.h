#pragma once
// Where and in which colours a new note starts: the choices the New note
// command makes before the note dialog opens.

#include "notes/NoteRange.h"
#include "settings/Settings.h"

#include <QRect>
#include <QSize>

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
