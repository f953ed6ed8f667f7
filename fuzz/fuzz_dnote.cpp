// Feeds arbitrary bytes to the dnote.dat reader. Checked:
//  - only at least one whole record replaces the default note; fewer bytes
//    leave it exactly as built;
//  - the default note's fonts never change;
//  - a template that loaded saves as one record, and loading that record
//    gives the same template back, the second time unchanged.
// Everything happens in memory; the file operations have tests of their own.

#include "notes/StoredNote.h"
#include "FuzzSupport.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"

#include <cstdint>

namespace {

bool SameNote(const Note &a, const Note &b)
{
    StoredNote x, y;
    noteToStored(a, x);
    noteToStored(b, y);
    QByteArray bx(StoredNoteSize, '\0'), by(StoredNoteSize, '\0');
    writeStoredNote(x, reinterpret_cast<uint8_t *>(bx.data()));
    writeStoredNote(y, reinterpret_cast<uint8_t *>(by.data()));
    return bx == by;
}

bool SameFonts(const Note &a, const Note &b)
{
    return a.headerFont.name == b.headerFont.name && a.headerFont.size == b.headerFont.size &&
           a.headerFont.style == b.headerFont.style && a.textFont.name == b.textFont.name &&
           a.textFont.size == b.textFont.size && a.textFont.style == b.textFont.style;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    NoteStore notes(FuzzSettings().notesPath, FuzzStartingNote());
    Note built;
    built.assign(notes.defaultNote());
    const bool loaded = notes.readDefaultNote(bytes);
    Check(loaded == (bytes.size() >= StoredNoteSize));
    Check(SameFonts(notes.defaultNote(), built));
    if (!loaded) {
        Check(SameNote(notes.defaultNote(), built));
        return 0;
    }

    const QByteArray saved = notes.defaultNoteContent();
    Check(saved.size() == StoredNoteSize);
    NoteStore again(FuzzSettings().notesPath, FuzzStartingNote());
    Check(again.readDefaultNote(saved));
    Check(SameNote(again.defaultNote(), notes.defaultNote()));
    return 0;
}
