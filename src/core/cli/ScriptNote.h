#pragma once
// A note for a script's request, made as the New note command and the note
// dialog make one: a copy of the default note (its colours, size, sound and
// flags), with the random scheme and place and the cascade the settings ask
// for, then the script's text, alarm and choices.

#include "notes/NoteRange.h"
#include "cli/ScriptRequest.h"

#include <QRect>
#include <QSize>

class Note;
class Settings;
struct NoteEntry;

namespace ScriptNote {

// request must have passed ScriptRequests::checkNewNote. notes: the notes
// list, whose notes on the desktop the new note keeps clear of where there
// is room (or else cascades from), as of keepClear (the panel).
Note make(const NewNoteRequest &request, const Note &defaultNote, const Settings &vars,
          NoteRange notes, QSize screen, QRect workArea, DateTime now, QRect keepClear = QRect());

// The header and text of `text` as the note dialog splits its box: the first
// line (as much as the header holds), then the rest. Line breaks of any
// kind are taken; nothing is cut here.
void setText(Note &note, const QString &text);

} // namespace ScriptNote
