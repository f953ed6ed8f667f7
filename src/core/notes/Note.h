#pragma once
// One note as the program works with it in memory: in a dialog, in a note
// window, or as the template for new notes. The notes list keeps the stored
// form, StoredNote; the two conversions below move a note between them.

#include "notes/StoredNote.h"
#include "platform/Font.h"

class Note : public NoteFields
{
public:
    Note() { remindCountdown = -1; } // -1: no countdown

    // Copies every field of source; of the fonts only style, name and size,
    // so this record's font colours and character sets stay. Assigning a
    // record to itself does nothing.
    Note &assign(const Note &source);

    FontSpec headerFont;
    FontSpec textFont;
};

// Fills the stored form; texts are cut to what their stored fields hold, so
// the record equals what a save and a load give back. Fonts are not stored.
void noteToStored(const Note &note, StoredNote &record);
// The reverse; the note's fonts are left as they are.
void storedToNote(const StoredNote &record, Note &note);
