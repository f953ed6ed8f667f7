#pragma once
// One node of the notes list: the stored record and its run-time flags,
// which are never written to a file. Nodes are created and freed by NoteStore
// only; other code walks the list from NoteStore::Head along Next.

#include "notes/StoredNote.h"

#include <cstdint>

struct NoteEntry
{
    uint8_t shown = 0;   // a note window for the note is on the desktop
    uint8_t editing = 0; // a note dialog or the Notes Editor edits the note
    uint8_t fired = 0;   // shown for its current occurrence; skipped until re-armed
    StoredNote record;
    NoteEntry *next = nullptr;
};
