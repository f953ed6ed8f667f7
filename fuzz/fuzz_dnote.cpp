// Feeds arbitrary bytes to the dnote.dat reader. Checked:
//  - only a file of at least one whole record replaces the default note;
//    a shorter one leaves it exactly as built;
//  - the default note's fonts never change;
//  - a template that loaded saves as one record, and loading that record
//    gives the same template back, the second time unchanged.

#include "notes/File_Note.h"
#include "FuzzSupport.h"
#include "notes/TNote.h"
#include "settings/MVARS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

bool SameNote(const One_Note &a, const One_Note &b)
{
    File_Note x, y;
    NoteToFileNote(a, x);
    NoteToFileNote(b, y);
    QByteArray bx(FileNoteSize, '\0'), by(FileNoteSize, '\0');
    WriteFileNote(x, reinterpret_cast<uint8_t *>(bx.data()));
    WriteFileNote(y, reinterpret_cast<uint8_t *>(by.data()));
    return bx == by;
}

bool SameFonts(const One_Note &a, const One_Note &b)
{
    return a.HeaderFont.Name == b.HeaderFont.Name && a.HeaderFont.Size == b.HeaderFont.Size &&
           a.HeaderFont.Style == b.HeaderFont.Style && a.TextFont.Name == b.TextFont.Name &&
           a.TextFont.Size == b.TextFont.Size && a.TextFont.Style == b.TextFont.Style;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = FuzzFolder() + QStringLiteral("dnote.dat");
    WriteFile(path, bytes);

    TNote notes(FuzzSettings());
    One_Note built;
    built.Assign(notes.DefaultNote);
    const bool loaded = notes.LoadDefaultNoteFile(path);
    Check(loaded == (bytes.size() >= FileNoteSize));
    Check(SameFonts(notes.DefaultNote, built));
    if (!loaded) {
        Check(SameNote(notes.DefaultNote, built));
        return 0;
    }

    notes.SaveDefaultNoteFile(path);
    Check(ReadFile(path).size() == FileNoteSize);
    TNote again(FuzzSettings());
    Check(again.LoadDefaultNoteFile(path));
    Check(SameNote(again.DefaultNote, notes.DefaultNote));
    return 0;
}
