// Feeds arbitrary bytes to LoadNotes as notes.lst. Checked:
//  - the result follows from the size and the header alone: -1 shorter than
//    a header, -2 not a notes file, -3 a truncated last record, else 0;
//  - every whole record is in the list, numbered 1..n, with no kind 7 and
//    no running countdown;
//  - loading never changes the file;
//  - a list that loaded saves and loads again, and from the second save on
//    the file no longer changes (old code-page text settles as UTF-8).

#include "notes/NotesFileHeader.h"
#include "FuzzSupport.h"
#include "notes/TNote.h"
#include "settings/MVARS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

int ExpectedResult(const QByteArray &bytes)
{
    if (bytes.size() < NotesFileHeaderSize)
        return -1;
    if (!NotesFileHeader::IsValid(reinterpret_cast<const uint8_t *>(bytes.constData())))
        return -2;
    return (bytes.size() - NotesFileHeaderSize) % FileNoteSize == 0 ? 0 : -3;
}

void CheckList(const TNote &notes, qsizetype records)
{
    int32_t number = 0;
    for (const Note_List *node = notes.Head; node; node = node->Next) {
        Check(node->Note.Number == ++number);
        Check(node->Note.AlarmKind() != 7);
        Check(node->Note.RemindCountdown == -1);
        Check(!node->Shown && !node->Editing && !node->Fired);
    }
    Check(number == records);
    Check(notes.Modified == (records > 0 ? 1 : 0));
}

// Saves the list and loads it into a fresh database; returns the file.
QByteArray SaveAndReload(TNote &notes, std::unique_ptr<TNote> &reloaded)
{
    Check(notes.SaveNotes() == 0);
    Check(notes.Modified == 0);
    const QByteArray saved = ReadFile(notes.FileName);
    reloaded = std::make_unique<TNote>(FuzzSettings());
    Check(reloaded->LoadNotes() == 0);
    Check(reloaded->Count() == notes.Count());
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const MVARS &vars = FuzzSettings();
    TNote notes(vars);
    QFile::remove(notes.FileName + QStringLiteral(".bak"));
    WriteFile(notes.FileName, bytes);

    const int result = notes.LoadNotes();
    Check(result == ExpectedResult(bytes));
    Check(ReadFile(notes.FileName) == bytes);
    const qsizetype records = result == -1 || result == -2 ? 0 : (bytes.size() - NotesFileHeaderSize) / FileNoteSize;
    CheckList(notes, records);
    if (result != 0)
        return 0;

    std::unique_ptr<TNote> second, third;
    const QByteArray first = SaveAndReload(notes, second);
    Check(ReadFile(notes.FileName + QStringLiteral(".bak")) == bytes);
    const QByteArray settled = SaveAndReload(*second, third);
    std::unique_ptr<TNote> fourth;
    Check(SaveAndReload(*third, fourth) == settled);
    Check(first.size() == settled.size());
    return 0;
}
