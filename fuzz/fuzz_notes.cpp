// Feeds arbitrary bytes to loadNotes as notes.lst. Checked:
//  - the result follows from the size and the header alone: -1 shorter than
//    a header, -2 not a notes file, -3 a truncated last record, else 0;
//  - every whole record is in the list, numbered 1..n, with no kind 7 and
//    no running countdown;
//  - loading never changes the file;
//  - a list that loaded saves and loads again, and from the second save on
//    the file no longer changes (old code-page text settles as UTF-8).

#include "notes/NotesFileHeader.h"
#include "FuzzSupport.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"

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
    if (!NotesFileHeader::isValid(reinterpret_cast<const uint8_t *>(bytes.constData())))
        return -2;
    return (bytes.size() - NotesFileHeaderSize) % StoredNoteSize == 0 ? 0 : -3;
}

void checkList(const NoteStore &notes, qsizetype records)
{
    int32_t number = 0;
    for (const NoteEntry *node = notes.head; node; node = node->next) {
        Check(node->record.number == ++number);
        Check(node->record.alarmKind() != 7);
        Check(node->record.remindCountdown == -1);
        Check(!node->shown && !node->editing && !node->fired);
    }
    Check(number == records);
}

// Saves the list and loads it into a fresh database; returns the file.
QByteArray SaveAndReload(NoteStore &notes, std::unique_ptr<NoteStore> &reloaded)
{
    Check(notes.saveNotes() == 0);
    Check(notes.modified == false);
    const QByteArray saved = ReadFile(notes.fileName);
    reloaded = std::make_unique<NoteStore>(FuzzSettings());
    Check(reloaded->loadNotes() == 0);
    Check(reloaded->count() == notes.count());
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Settings &vars = FuzzSettings();
    NoteStore notes(vars);
    QFile::remove(notes.fileName + QStringLiteral(".bak"));
    WriteFile(notes.fileName, bytes);

    const int result = notes.loadNotes();
    Check(result == ExpectedResult(bytes));
    Check(ReadFile(notes.fileName) == bytes);
    const qsizetype records = result == -1 || result == -2 ? 0 : (bytes.size() - NotesFileHeaderSize) / StoredNoteSize;
    checkList(notes, records);
    if (result != 0)
        return 0;

    std::unique_ptr<NoteStore> second, third;
    const bool modified = notes.modified;
    const QByteArray first = SaveAndReload(notes, second);
    // A list read back unmodified is one whose notes a save writes
    // unchanged (a header the reader accepts may differ in its spare bytes).
    Check(modified || first.mid(NotesFileHeaderSize) == bytes.mid(NotesFileHeaderSize));
    Check(ReadFile(notes.fileName + QStringLiteral(".bak")) == bytes);
    const QByteArray settled = SaveAndReload(*second, third);
    std::unique_ptr<NoteStore> fourth;
    Check(SaveAndReload(*third, fourth) == settled);
    Check(first.size() == settled.size());
    return 0;
}
