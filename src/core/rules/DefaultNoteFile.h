#pragma once
// dnote.dat, the notes' template for new notes, travels with notes.cfg:
// the configuration's load and save reach it through its targets.

struct ConfigTargets;
class NoteStore;

// The targets read dnote.dat into notes (which takes the code page of older
// texts for notes.lst too) and write it from notes.
void carryDefaultNote(ConfigTargets &targets, NoteStore &notes);
