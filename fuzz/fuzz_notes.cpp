// Feeds arbitrary bytes to the notes.lst reader. Checked:
//  - the result follows from the size and the header alone: -1 shorter than
//    a header, -2 not a notes file, -3 a truncated last record, else 0;
//  - every whole record is in the list, numbered 1..n, with an identity of
//    its own, no kind 7 and no running countdown; a whole list is modified
//    exactly when a save would write its records differently;
//  - a list that loaded saves and loads again, and from the second save on
//    the bytes no longer change (old code-page text settles as UTF-8).
// Everything happens in memory; the file operations have tests of their own.

#include "notes/NotesFileHeader.h"
#include "FuzzSupport.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"

#include <QBuffer>
#include <QSet>

#include <cstdint>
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

int Read(NoteStore &notes, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    Check(buffer.open(QIODevice::ReadOnly));
    return notes.readNotes(buffer);
}

void checkList(NoteStore &notes, qsizetype records, int result, const QByteArray &bytes)
{
    int32_t number = 0;
    QSet<NoteId> identities;
    for (const NoteEntry &note : notes.entries()) {
        Check(note.number() == ++number);
        Check(!note.id().isNull() && !identities.contains(note.id()));
        identities.insert(note.id());
        Check(notes.find(note.id()) == &note);
        Check(note.record.alarmKind != AlarmKind::Wizard);
        Check(note.record.remindCountdown == -1);
        Check(!note.shown && !note.editing && !note.fired);
    }
    Check(number == records);
    if (result != 0) {
        Check(notes.isModified() == (records > 0));
        return;
    }
    // A whole list is modified exactly when a save would write its records
    // differently, so a start that changes nothing writes nothing.
    const bool modified = notes.isModified();
    Check(modified == (notes.notesFileContent().mid(NotesFileHeaderSize) != bytes.mid(NotesFileHeaderSize)));
}

// Saves the list and reads it into a fresh database; returns the bytes.
QByteArray SaveAndReload(NoteStore &notes, std::unique_ptr<NoteStore> &reloaded)
{
    const QByteArray saved = notes.notesFileContent();
    reloaded = std::make_unique<NoteStore>(FuzzSettings().notesPath, FuzzStartingNote());
    Check(Read(*reloaded, saved) == 0);
    Check(reloaded->count() == notes.count());
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    NoteStore notes(FuzzSettings().notesPath, FuzzStartingNote());

    const int result = Read(notes, bytes);
    Check(result == ExpectedResult(bytes));
    const qsizetype records = result == -1 || result == -2 ? 0 : (bytes.size() - NotesFileHeaderSize) / StoredNoteSize;
    checkList(notes, records, result, bytes);
    if (result != 0)
        return 0;

    std::unique_ptr<NoteStore> second, third, fourth;
    const QByteArray first = SaveAndReload(notes, second);
    const QByteArray settled = SaveAndReload(*second, third);
    Check(SaveAndReload(*third, fourth) == settled);
    Check(first.size() == settled.size());
    return 0;
}
