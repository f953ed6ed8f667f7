// Feeds arbitrary bytes to the dnote.dat reader. Checked:
//  - only a file of at least one whole record replaces the default note;
//    a shorter one leaves it exactly as built;
//  - the default note's fonts never change;
//  - a template that loaded saves as one record, and loading that record
//    gives the same template back, the second time unchanged.

#include "notes/StoredNote.h"
#include "FuzzSupport.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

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
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = FuzzFolder() + QStringLiteral("dnote.dat");
    WriteFile(path, bytes);

    NoteStore notes(FuzzSettings());
    Note built;
    built.assign(notes.defaultNote);
    const bool loaded = notes.loadDefaultNoteFile(path);
    Check(loaded == (bytes.size() >= StoredNoteSize));
    Check(SameFonts(notes.defaultNote, built));
    if (!loaded) {
        Check(SameNote(notes.defaultNote, built));
        return 0;
    }

    notes.saveDefaultNoteFile(path);
    Check(ReadFile(path).size() == StoredNoteSize);
    NoteStore again(FuzzSettings());
    Check(again.loadDefaultNoteFile(path));
    Check(SameNote(again.defaultNote, notes.defaultNote));
    return 0;
}
