#pragma once
// One node of the notes list: the stored record and its run-time flags,
// which are never written to a file. Nodes are created and freed by NoteStore
// only; other code walks the list from NoteStore::Head along Next.

#include "notes/StoredNote.h"

#include <cstdint>

struct NoteEntry
{
    bool shown = false;   // a note window for the note is on the desktop
    bool editing = false; // a note dialog or the Notes Editor edits the note
    bool fired = false;   // shown for its current occurrence; skipped until re-armed
    StoredNote record;
    NoteEntry *next = nullptr;
};
