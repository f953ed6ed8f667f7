#pragma once
// The values a note record starts from when nothing else is known: the
// Options dialog's "Reset To Default Settings" gives them to the template
// for new notes, and the About page's tips are drawn from such a record.

#include <QSize>

class Note;
class Settings;

// Scheme 0, a quarter of the work area from its top left corner, the
// smallest size code, On Top, no sound, no text, the alarm "Now!" at the
// current moment, every option byte cleared but the modification date on,
// and the fonts "Comic Sans MS" 12 and 10 without style.
void setFactoryValues(Note &note, const Settings &vars, QSize workArea);

// The template for new notes of a program that has no dnote.dat: the
// factory values with the header centred and the text left-aligned.
Note startingDefaultNote(const Settings &vars, QSize workArea);
