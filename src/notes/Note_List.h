#pragma once
// One node of the notes list: the stored record and its run-time flags,
// which are never written to a file. Nodes are created and freed by TNote
// only; other code walks the list from TNote::Head along Next.

#include "notes/File_Note.h"

#include <cstdint>

struct Note_List
{
    uint8_t Shown = 0;   // a note window for the note is on the desktop
    uint8_t Editing = 0; // a note dialog or the Notes Editor edits the note
    uint8_t Fired = 0;   // shown for its current occurrence; skipped until re-armed
    File_Note Note;
    Note_List *Next = nullptr;
};
