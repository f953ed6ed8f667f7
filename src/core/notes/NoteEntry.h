#pragma once
// One note of the notes list: its stored record and its run-time state,
// which is never written to a file. Only the notes store changes an entry;
// everyone else reads it through a const reference and names the note by
// its identity (record.id).

#include "notes/StoredNote.h"

struct NoteEntry
{
    StoredNote record;
    bool shown = false;   // a note window for the note is on the desktop
    bool editing = false; // a note dialog edits the note
    bool editedInPlace = false; // its window on the desktop is being typed into
    bool fired = false;   // shown for its current occurrence; skipped until re-armed

    const NoteId &id() const { return record.id; }
    // Its place in the list, from 1; it shifts when an earlier note goes.
    int number() const { return record.number; }
    // A remind-later countdown runs (the note is put away for later).
    bool isCountingDown() const { return record.remindCountdown >= 0; }
};
