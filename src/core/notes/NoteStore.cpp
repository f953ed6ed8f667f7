#include "notes/NoteStore.h"

#include "notes/NotesFileHeader.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>
#include <sys/stat.h>

namespace {

// Records gathered before each write of a save.
constexpr int RecordsPerWrite = 64;

// Reads until size bytes came or the file ends; returns how many came.
qint64 readFully(QIODevice &device, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device.read(data + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

// Nothing stands at path: neither a file nor a link, nor the folders above.
bool isMissing(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

// Before each save, texts whose feature is off are dropped from the note.
void dropDisabledTexts(StoredNote &note)
{
    if (note.useSpare == 0 && !note.spareText4.isEmpty())
        note.spareText4.clear();
    if (note.playSound == 0 && !note.soundFile.isEmpty())
        note.soundFile.clear();
}

// The header and every record, a batch of records per call of sink.
bool writeNotesBytes(const std::vector<StoredNote> &records,
                     const std::function<bool(const uint8_t *, int64_t)> &sink)
{
    uint8_t header[NotesFileHeaderSize];
    NotesFileHeader::write(header);
    if (!sink(header, NotesFileHeaderSize))
        return false;
    // A list of a few notes, the usual case, does not need the whole block.
    const size_t bufferRecords = std::min(records.size(), static_cast<size_t>(RecordsPerWrite));
    std::vector<uint8_t> buffer(bufferRecords * StoredNoteSize);
    int pending = 0;
    auto flush = [&] {
        const int64_t size = static_cast<int64_t>(pending) * StoredNoteSize;
        pending = 0;
        return sink(buffer.data(), size);
    };
    for (const StoredNote &record : records) {
        writeStoredNote(record, buffer.data() + static_cast<size_t>(pending) * StoredNoteSize);
        if (++pending == RecordsPerWrite && !flush())
            return false;
    }
    return pending == 0 || flush();
}

} // namespace

// Touches nothing but its arguments: it runs on the GUI thread or on a
// thread of its own.
BackgroundWriter::Outcome NoteStore::writeNotesFile(const QString &fileName, const std::vector<StoredNote> &records)
{
    SafeFileWriter writer(fileName);
    if (!writer.open())
        return {-1, writer.error()};
    const auto sink = [&writer](const uint8_t *data, int64_t size) { return writer.write(data, size) == size; };
    if (!writeNotesBytes(records, sink) || !writer.commit(fileName + QStringLiteral(".bak")))
        return {-2, writer.error()};
    return {0, 0};
}

NoteStore::NoteStore(QString fileName, const Note &startingNote) : fileName(std::move(fileName))
{
    defaultNote.assign(startingNote);
    skins = builtInSkins();
}

NoteStore::~NoteStore()
{
    deleteAllNodes();
}

int NoteStore::count() const
{
    int count = 0;
    for (const NoteEntry *node = head; node; node = node->next)
        ++count;
    return count;
}

NoteEntry *NoteStore::last() const
{
    if (!head)
        return nullptr;
    if (!tail || tail->next)
        for (tail = head; tail->next; tail = tail->next) {}
    return tail;
}

NoteEntry *NoteStore::findNote(int32_t number) const
{
    for (NoteEntry *node = head; node; node = node->next)
        if (node->record.number == number)
            return node;
    return nullptr;
}

int NoteStore::addNote(Note &note, bool flag)
{
    StoredNote record;
    noteToStored(note, record);
    if (!appendNode(record, flag))
        return -1;
    note.number = record.number;
    return 0;
}

int NoteStore::addStoredNote(StoredNote &record, bool flag)
{
    if (record.kindBit0 && record.kindBit1 && record.kindBit2)
        record.kindBit0 = record.kindBit1 = record.kindBit2 = 0;
    return appendNode(record, flag) ? 0 : -1;
}

NoteEntry *NoteStore::appendNode(StoredNote &record, bool flag)
{
    auto *node = new (std::nothrow) NoteEntry;
    if (!node)
        return nullptr;
    node->shown = node->editing = node->fired = flag;
    NoteEntry *previous = last();
    record.number = previous ? previous->record.number + 1 : 1;
    node->record = record;
    (previous ? previous->next : head) = node;
    tail = node;
    modified = true;
    return node;
}

int NoteStore::deleteNote(int32_t number)
{
    if (!head)
        return -2;
    NoteEntry *previous = nullptr;
    NoteEntry *node = head;
    while (node && node->record.number != number) {
        previous = node;
        node = node->next;
    }
    if (node) {
        (previous ? previous->next : head) = node->next;
        for (NoteEntry *after = node->next; after; after = after->next)
            --after->record.number;
        if (tail == node)
            tail = previous;
        delete node;
    }
    modified = true;
    return 0;
}

int NoteStore::replaceNote(int32_t number, const Note &note)
{
    if (NoteEntry *node = findNote(number)) {
        noteToStored(note, node->record);
        node->record.number = number; // the list's numbering wins over a stale copy
        node->fired = false;
        modified = true;
    }
    return 0;
}

void NoteStore::deleteAllNodes()
{
    while (head) {
        NoteEntry *next = head->next;
        delete head;
        head = next;
        modified = true;
    }
    tail = nullptr;
}

int NoteStore::createEmptyFile()
{
    uint8_t header[NotesFileHeaderSize];
    NotesFileHeader::write(header);
    const QByteArray bytes(reinterpret_cast<const char *>(header), NotesFileHeaderSize);
    return SafeFile::writeAtomically(fileName, bytes) ? 0 : -1;
}

int NoteStore::loadNotes()
{
    collectBackgroundSave(true);
    deleteAllNodes();
    readError.clear();
    SafeFile::removeLeftovers(fileName);
    SafeFile::removeLeftovers(fileName + QStringLiteral(".bak"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a file that is not there is created; one that is there but
        // cannot be read (its rights, a link to nowhere) is left alone, and
        // the caller must not replace it with an empty list.
        if (!isMissing(fileName)) {
            readError = file.errorString();
            return Unreadable;
        }
        return createEmptyFile();
    }
    return readNotes(file);
}

int NoteStore::readNotes(QIODevice &device)
{
    deleteAllNodes();
    uint8_t header[NotesFileHeaderSize];
    if (readFully(device, reinterpret_cast<char *>(header), NotesFileHeaderSize) < NotesFileHeaderSize)
        return -1;
    if (!NotesFileHeader::isValid(header))
        return -2;
    return readRecords(device);
}

int NoteStore::readRecords(QIODevice &device)
{
    std::vector<uint8_t> buffer(StoredNoteSize);
    std::vector<uint8_t> asSaved(StoredNoteSize);
    bool changed = false;
    for (;;) {
        const qint64 got = readFully(device, reinterpret_cast<char *>(buffer.data()), StoredNoteSize);
        if (got == 0) {
            // Only a list that the next save would write differently is
            // modified: a start that changes no note writes nothing.
            modified = changed;
            return 0;
        }
        if (got < StoredNoteSize)
            return -3;
        StoredNote record;
        readStoredNote(buffer.data(), record, legacyCodePage);
        record.remindCountdown = -1;
        if (addStoredNote(record, false) < 0)
            return -3;
        if (!changed) {
            StoredNote saved = last()->record;
            dropDisabledTexts(saved);
            writeStoredNote(saved, asSaved.data());
            changed = asSaved != buffer;
        }
    }
}

NoteStore::LoadReport NoteStore::loadNotesOrBackup()
{
    LoadReport report;
    report.result = loadNotes();
    // A file shorter than a header that can be opened is damaged as well;
    // -1 otherwise means there is no file to read.
    const bool damaged = report.result == -2 || report.result == -3
                         || (report.result == -1 && QFile(fileName).open(QIODevice::ReadOnly));
    if (!damaged)
        return report;
    const bool reported = report.result != -1; // a short file alone is no report
    const auto withoutBackup = [&] {
        deleteAllNodes();
        modified = false;
        report.outcome = reported ? LoadOutcome::Corrupt : LoadOutcome::Loaded;
        return report;
    };
    QFile backup(fileName + QStringLiteral(".bak"));
    if (!backup.open(QIODevice::ReadOnly) || readNotes(backup) != 0)
        return withoutBackup();
    // With the damaged file in place, the next save would make it the
    // backup: the backup's notes are taken only once it is out of the way.
    report.setAsideAs = setCorruptFileAside();
    if (report.setAsideAs.isEmpty())
        return withoutBackup();
    report.outcome = LoadOutcome::RestoredFromBackup;
    report.restoredNotes = count();
    modified = true;
    return report;
}

int NoteStore::saveNotes()
{
    collectBackgroundSave(true);
    const BackgroundWriter::Outcome outcome = writeNotesFile(fileName, snapshot());
    takeSaveResult(outcome);
    if (outcome.result == 0)
        modified = false;
    return outcome.result;
}

void NoteStore::startBackgroundSave()
{
    collectBackgroundSave(false);
    m_writer.write(fileName, snapshot());
    modified = false;
}

bool NoteStore::collectBackgroundSave(bool wait)
{
    const std::optional<BackgroundWriter::Outcome> outcome = m_writer.takeOutcome(wait);
    if (!outcome)
        return false;
    takeSaveResult(*outcome);
    if (outcome->result != 0)
        modified = true; // the changes the copies held are not on disk
    return true;
}

bool NoteStore::isSavingInBackground() const
{
    return m_writer.isWriting();
}

void NoteStore::takeSaveResult(const BackgroundWriter::Outcome &outcome)
{
    m_lastSaveResult = outcome.result;
    m_lastSaveError =
        outcome.result == 0 ? QString() : QString::fromStdString(std::generic_category().message(outcome.error));
}

// The records as a save writes them, texts whose feature is off dropped from
// the list itself as well. A copy shares its texts with the list (Qt's
// implicit sharing), so it is quick to take and safe to read elsewhere.
std::vector<StoredNote> NoteStore::snapshot()
{
    std::vector<StoredNote> records;
    records.reserve(static_cast<size_t>(count()));
    for (NoteEntry *node = head; node; node = node->next) {
        dropDisabledTexts(node->record);
        records.push_back(node->record);
    }
    return records;
}

QByteArray NoteStore::notesFileContent()
{
    QByteArray bytes;
    writeNotesBytes(snapshot(), [&bytes](const uint8_t *data, int64_t size) {
        bytes.append(reinterpret_cast<const char *>(data), qsizetype(size));
        return true;
    });
    return bytes;
}

QString NoteStore::setCorruptFileAside()
{
    const QString base = fileName + QStringLiteral(".corrupt");
    for (int i = 0; i < 10000; ++i) {
        const QString candidate = i == 0 ? base : base + QLatin1Char('.') + QString::number(i);
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            continue;
        // QFile::rename never replaces an existing file.
        return QFile::rename(fileName, candidate) ? candidate : QString();
    }
    return QString();
}

bool NoteStore::loadDefaultNoteFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_defaultNoteFileUnreadable = !isMissing(path);
        return false;
    }
    m_defaultNoteFileUnreadable = false;
    QByteArray bytes(StoredNoteSize, '\0');
    bytes.truncate(readFully(file, bytes.data(), StoredNoteSize));
    return readDefaultNote(bytes);
}

bool NoteStore::readDefaultNote(const QByteArray &bytes)
{
    if (bytes.size() < StoredNoteSize)
        return false;
    StoredNote record;
    readStoredNote(reinterpret_cast<const uint8_t *>(bytes.constData()), record, legacyCodePage);
    storedToNote(record, defaultNote);
    return true;
}

void NoteStore::saveDefaultNoteFile(const QString &path) const
{
    if (m_defaultNoteFileUnreadable)
        return; // a file we could not read is never replaced unseen
    SafeFile::writeAtomically(path, defaultNoteContent());
}

QByteArray NoteStore::defaultNoteContent() const
{
    StoredNote record;
    noteToStored(defaultNote, record);
    QByteArray bytes(StoredNoteSize, '\0');
    writeStoredNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
    return bytes;
}
