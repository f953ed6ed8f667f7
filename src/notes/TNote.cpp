/*
 * Keeps the notes as a singly linked list of stored records and loads them from, and saves them
 * to, FileName. appendNode numbers each new node one past the last, and DeleteNote renumbers the
 * nodes after a removed one, so Numbers follow list order from 1. A cached tail pointer speeds up
 * Last and is checked again before each use. LoadNotes clears the list, checks the header and adds
 * fixed-size records until the file ends. SaveNotes writes the header and every record through
 * SafeFileWriter, then commits.
 */
#include "notes/TNote.h"

#include "notes/NotesFileHeader.h"
#include "platform/DateTime.h"
#include "platform/SafeFile.h"
#include "platform/Screen.h"
#include "settings/MVARS.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

// Records gathered before each write of a save.
constexpr int RecordsPerWrite = 64;

// Reads until size bytes came or the file ends; returns how many came.
qint64 readFully(QFile &file, char *data, qint64 size)
{
    // A single QFile::read may return fewer bytes than asked. Both end of file (0) and error (-1)
    // stop the loop, and the caller compares the count it gets back.
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(data + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

// Before each save, texts whose feature is off are dropped from the note.
void dropDisabledTexts(File_Note &note)
{
    // This edits the record inside the list, so the dropped texts are gone from memory as well as
    // from the file.
    if (note.UseSpare == 0 && !note.SpareText4.isEmpty())
        note.SpareText4.clear();
    if (note.PlaySound == 0 && !note.SoundFile.isEmpty())
        note.SoundFile.clear();
}

} // namespace

TNote::TNote(const MVARS &vars)
{
    FileName = vars.DataDir + QStringLiteral("notes.lst");
    Modified = 0;
    buildDefaultNote(vars);
    Skins = BuiltInSkins();
}

TNote::~TNote()
{
    deleteAllNodes();
}

void TNote::buildDefaultNote(const MVARS &vars)
{
    One_Note &note = DefaultNote;
    note.Number = 0;
    note.BackgrColor = vars.ColorSchemes[0].BackgrColor;
    note.HeadColor = vars.ColorSchemes[0].HeadColor;
    note.TextColor = vars.ColorSchemes[0].TextColor;
    // The default note starts a quarter of the way into the work area; a 1920-pixel-wide work area
    // gives Left 480.
    note.Left = Screen::WorkWidth() / 4;
    note.Top = Screen::WorkHeight() / 4;
    // Because Height 0 is below 3, Width 0 is read as a size code rather than as pixels.
    note.Width = note.Height = 0;
    note.OnTop = 1;
    note.PlaySound = note.Vip = note.UseSpare = note.Collapsed = 0;
    note.AlarmDate = note.AlarmTime = Now();
    note.SetAlarmKind(0);
    // Options is cleared before the four setters run.
    note.Options.fill(0);
    note.setAddModDate(1);
    note.setAlignSet(1);
    note.setHeadAlign(2);
    note.setTextAlign(1);
    note.HeaderFont.Name = note.TextFont.Name = QStringLiteral("Comic Sans MS");
    note.HeaderFont.Size = 12;
    note.TextFont.Size = 10;
    note.HeaderFont.Style = note.TextFont.Style = FontStyle{};
    note.RemindCountdown = -1;
}

int TNote::Count() const
{
    int count = 0;
    for (const Note_List *node = Head; node; node = node->Next)
        ++count;
    return count;
}

Note_List *TNote::Last() const
{
    if (!Head)
        return nullptr;
    // The cache is trusted only when it is set and has no successor; otherwise the list is walked
    // again from Head.
    if (!tail || tail->Next)
        for (tail = Head; tail->Next; tail = tail->Next) {}
    return tail;
}

Note_List *TNote::FindNote(int32_t number) const
{
    for (Note_List *node = Head; node; node = node->Next)
        if (node->Note.Number == number)
            return node;
    return nullptr;
}

int TNote::AddNote(One_Note &note, uint8_t flag)
{
    File_Note record;
    NoteToFileNote(note, record);
    if (!appendNode(record, flag))
        return -1;
    note.Number = record.Number;
    return 0;
}

int TNote::AddFileNote(File_Note &record, uint8_t flag)
{
    if (record.KindBit0 && record.KindBit1 && record.KindBit2)
        record.KindBit0 = record.KindBit1 = record.KindBit2 = 0;
    return appendNode(record, flag) ? 0 : -1;
}

Note_List *TNote::appendNode(File_Note &record, uint8_t flag)
{
    // With nothrow new, a failed allocation reaches the caller as -1 instead of an exception.
    auto *node = new (std::nothrow) Note_List;
    if (!node)
        return nullptr;
    // One flag value sets all three run-time flags at once.
    node->Shown = node->Editing = node->Fired = flag;
    Note_List *last = Last();
    // If the last note is 5 the new one becomes 6; an empty list starts at 1. record is a
    // reference, so the number reaches the caller.
    record.Number = last ? last->Note.Number + 1 : 1;
    node->Note = record;
    (last ? last->Next : Head) = node;
    tail = node;
    Modified = 1;
    return node;
}

int TNote::DeleteNote(int32_t number)
{
    if (!Head)
        return -2;
    Note_List *previous = nullptr;
    Note_List *node = Head;
    while (node && node->Note.Number != number) {
        previous = node;
        node = node->Next;
    }
    if (node) {
        (previous ? previous->Next : Head) = node->Next;
        // Removing 3 from notes 1 to 5 turns 4 and 5 into 3 and 4.
        for (Note_List *after = node->Next; after; after = after->Next)
            --after->Note.Number;
        if (tail == node)
            tail = previous;
        delete node;
    }
    Modified = 1;
    return 0;
}

int TNote::ReplaceNote(int32_t number, const One_Note &note)
{
    if (Note_List *node = FindNote(number)) {
        NoteToFileNote(note, node->Note);
        node->Note.Number = number; // the list's numbering wins over a stale copy
        // Clearing Fired re-arms the note, so its alarm can fire again.
        node->Fired = 0;
        Modified = 1;
    }
    return 0;
}

void TNote::deleteAllNodes()
{
    while (Head) {
        Note_List *next = Head->Next;
        delete Head;
        Head = next;
        // Modified is set only when a node was actually freed; clearing an empty list leaves it
        // unchanged.
        Modified = 1;
    }
    tail = nullptr;
}

int TNote::createEmptyFile()
{
    uint8_t header[NotesFileHeaderSize];
    NotesFileHeader::Write(header);
    const QByteArray bytes(reinterpret_cast<const char *>(header), NotesFileHeaderSize);
    return SafeFile::WriteAtomically(FileName, bytes) ? 0 : -1;
}

int TNote::LoadNotes()
{
    // The list is emptied first. On -3, the records read before the truncated one stay in the
    // list.
    deleteAllNodes();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a file that is not there is created; one that exists but
        // cannot be read is left alone.
        const QFileInfo info(FileName);
        // isSymLink also catches a dangling link, for which exists() reports false, so no file is
        // created through it.
        if (info.exists() || info.isSymLink())
            return -1;
        return createEmptyFile();
    }
    uint8_t header[NotesFileHeaderSize];
    if (readFully(file, reinterpret_cast<char *>(header), NotesFileHeaderSize) < NotesFileHeaderSize)
        return -1;
    if (!NotesFileHeader::IsValid(header))
        return -2;
    return readRecords(file);
}

int TNote::readRecords(QFile &file)
{
    std::vector<uint8_t> buffer(FileNoteSize);
    for (;;) {
        const qint64 got = readFully(file, reinterpret_cast<char *>(buffer.data()), FileNoteSize);
        // Zero bytes at a record boundary is a clean end; a partial record is -3.
        if (got == 0)
            return 0;
        if (got < FileNoteSize)
            return -3;
        File_Note record;
        ReadFileNote(buffer.data(), record);
        // The countdown is not stored; a loaded note starts with none.
        record.RemindCountdown = -1;
        // appendNode renumbers the record by its position, so the stored Number is not kept.
        if (AddFileNote(record, 0) < 0)
            return -3;
    }
}

int TNote::SaveNotes()
{
    SafeFileWriter writer(FileName);
    if (!writer.open())
        return -1;
    uint8_t header[NotesFileHeaderSize];
    NotesFileHeader::Write(header);
    if (writer.write(header, NotesFileHeaderSize) != NotesFileHeaderSize)
        return -2;
    if (writeRecords(writer) < 0)
        return -2;
    if (!writer.commit(FileName + QStringLiteral(".bak")))
        return -2;
    // Modified is cleared only after the commit succeeds.
    Modified = 0;
    return 0;
}

int TNote::writeRecords(SafeFileWriter &writer)
{
    // Up to 64 records are gathered per write. 150 notes give two writes of 64 and a final one of
    // 22.
    std::vector<uint8_t> buffer(static_cast<size_t>(RecordsPerWrite) * FileNoteSize);
    int pending = 0;
    // pending is reset before writing, so the next record goes to the start of the buffer.
    auto flush = [&] {
        const int64_t size = static_cast<int64_t>(pending) * FileNoteSize;
        pending = 0;
        return writer.write(buffer.data(), size) == size;
    };
    for (Note_List *node = Head; node; node = node->Next) {
        dropDisabledTexts(node->Note);
        WriteFileNote(node->Note, buffer.data() + static_cast<size_t>(pending) * FileNoteSize);
        if (++pending == RecordsPerWrite && !flush())
            return -1;
    }
    // The remainder is flushed only if it is not empty; a count that is a multiple of 64 needs no
    // final write.
    return pending == 0 || flush() ? 0 : -1;
}

QString TNote::SetCorruptFileAside()
{
    const QString base = FileName + QStringLiteral(".corrupt");
    for (int i = 0; i < 10000; ++i) {
        const QString candidate = i == 0 ? base : base + QLatin1Char('.') + QString::number(i);
        // A dangling link counts as taken, even though exists() is false for it.
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            continue;
        // QFile::rename never replaces an existing file.
        return QFile::rename(FileName, candidate) ? candidate : QString();
    }
    // All 10000 names are taken.
    return QString();
}

bool TNote::LoadDefaultNoteFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<uint8_t> buffer(FileNoteSize);
    // A file shorter than one record leaves DefaultNote unchanged; only the first record of a
    // longer file is read.
    if (readFully(file, reinterpret_cast<char *>(buffer.data()), FileNoteSize) != FileNoteSize)
        return false;
    File_Note record;
    ReadFileNote(buffer.data(), record);
    FileNoteToNote(record, DefaultNote);
    return true;
}

void TNote::SaveDefaultNoteFile(const QString &path) const
{
    File_Note record;
    NoteToFileNote(DefaultNote, record);
    QByteArray bytes(FileNoteSize, '\0');
    WriteFileNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
    // The result of the write is ignored.
    SafeFile::WriteAtomically(path, bytes);
}
