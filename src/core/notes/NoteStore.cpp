#include "notes/NoteStore.h"

#include "notes/NotesFileHeader.h"
#include "platform/FileRead.h"
#include "platform/Recurrence.h"
#include "platform/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void(NoteStore::RecoveryStep)> recoveryStepHook;

void reachRecoveryStep(NoteStore::RecoveryStep step)
{
    if (recoveryStepHook)
        recoveryStepHook(step);
}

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

bool writeWhole(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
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
    return writeNotes(fileName, records, fileName + QStringLiteral(".bak"));
}

// backupPath empty: the file in place is replaced without becoming the backup.
BackgroundWriter::Outcome NoteStore::writeNotes(const QString &fileName, const std::vector<StoredNote> &records,
                                                const QString &backupPath)
{
    // A notes file the user made read-only is respected, as notes.cfg is.
    if (!SafeFile::acceptsWrites(fileName))
        return {-1, ::access(QFile::encodeName(fileName).constData(), W_OK) == 0 ? EACCES : errno};
    SafeFileWriter writer(fileName);
    if (!writer.open())
        return {-1, writer.error()};
    const auto sink = [&writer](const uint8_t *data, int64_t size) { return writer.write(data, size) == size; };
    if (!writeNotesBytes(records, sink) || !writer.commit(backupPath))
        return {-2, writer.error()};
    return {0, 0};
}

void NoteStore::setRecoveryStepHook(std::function<void(RecoveryStep)> hook)
{
    recoveryStepHook = std::move(hook);
}

NoteStore::NoteStore(QString fileName, const Note &defaultNote, QObject *parent)
    : QObject(parent), m_skins(builtInSkins()), m_fileName(std::move(fileName))
{
    m_defaultNote.assign(defaultNote);
    m_defaultNote.id = NoteId();
}

NoteStore::~NoteStore() = default;

const NoteEntry *NoteStore::find(const NoteId &id) const
{
    const auto place = m_index.constFind(id);
    return place == m_index.cend() ? nullptr : m_entries[*place].get();
}

NoteEntry *NoteStore::entryOf(const NoteId &id)
{
    return const_cast<NoteEntry *>(std::as_const(*this).find(id));
}

QList<NoteId> NoteStore::ids() const
{
    QList<NoteId> ids;
    ids.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const auto &entry : m_entries)
        ids.append(entry->id());
    return ids;
}

const NoteEntry *NoteStore::findNumber(int number) const
{
    if (number < 1 || number > count())
        return nullptr;
    return m_entries[static_cast<size_t>(number - 1)].get();
}

void NoteStore::clear()
{
    if (!m_entries.empty())
        m_modified = true;
    m_entries.clear();
    m_index.clear();
}

// The record's number is its place; a record without a free identity gets
// a new one.
bool NoteStore::append(StoredNote record)
{
    if (record.id.isNull() || m_index.contains(record.id))
        record.id = NoteIds::create();
    record.number = count() + 1;
    try {
        auto entry = std::make_unique<NoteEntry>();
        entry->record = std::move(record);
        m_entries.push_back(std::move(entry));
        m_index.insert(m_entries.back()->id(), m_entries.size() - 1);
    } catch (const std::bad_alloc &) {
        if (m_entries.size() > static_cast<size_t>(m_index.size()))
            m_entries.pop_back();
        return false;
    }
    m_modified = true;
    return true;
}

void NoteStore::reindex()
{
    m_index.clear();
    for (size_t place = 0; place < m_entries.size(); ++place) {
        m_entries[place]->record.number = static_cast<int32_t>(place + 1);
        m_index.insert(m_entries[place]->id(), place);
    }
}

NoteId NoteStore::add(const Note &note)
{
    StoredNote record;
    noteToStored(note, record);
    record.id = NoteId(); // always a note of its own, even made from a copy
    if (!append(std::move(record)))
        return NoteId();
    const NoteId id = m_entries.back()->id();
    emit noteAdded(id);
    return id;
}

bool NoteStore::replace(const NoteId &id, const Note &note)
{
    NoteEntry *entry = entryOf(id);
    if (!entry)
        return false;
    const int32_t number = entry->record.number;
    const int32_t countdown = entry->record.remindCountdown;
    noteToStored(note, entry->record);
    entry->record.id = id;
    entry->record.number = number;
    entry->record.remindCountdown = countdown;
    entry->fired = false;
    m_modified = true;
    emit noteChanged(id);
    return true;
}

// The identity is copied first: callers often pass a reference into the very
// entry that goes.
bool NoteStore::remove(const NoteId &id)
{
    const NoteId removed = id;
    const auto place = m_index.constFind(removed);
    if (place == m_index.cend())
        return false;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*place));
    reindex();
    m_modified = true;
    emit noteRemoved(removed);
    return true;
}

// A change that leaves the record as it was marks nothing and says nothing.
void NoteStore::changeRecord(const NoteId &id, const std::function<bool(StoredNote &)> &change)
{
    NoteEntry *entry = entryOf(id);
    if (!entry || !change(entry->record))
        return;
    m_modified = true;
    emit noteChanged(id);
}

template <typename Field, typename Value>
static bool assignIfDifferent(Field &field, const Value &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void NoteStore::setGeometry(const NoteId &id, const QRect &geometry)
{
    changeRecord(id, [&](StoredNote &record) {
        bool changed = assignIfDifferent(record.left, geometry.x());
        changed = assignIfDifferent(record.top, geometry.y()) || changed;
        changed = assignIfDifferent(record.width, geometry.width()) || changed;
        return assignIfDifferent(record.height, geometry.height()) || changed;
    });
}

void NoteStore::setPosition(const NoteId &id, QPoint topLeft)
{
    changeRecord(id, [&](StoredNote &record) {
        const bool changed = assignIfDifferent(record.left, topLeft.x());
        return assignIfDifferent(record.top, topLeft.y()) || changed;
    });
}

void NoteStore::setCollapsed(const NoteId &id, bool collapsed)
{
    changeRecord(id, [&](StoredNote &record) { return assignIfDifferent(record.collapsed, collapsed); });
}

void NoteStore::setOnTop(const NoteId &id, bool onTop)
{
    changeRecord(id, [&](StoredNote &record) { return assignIfDifferent(record.onTop, onTop); });
}

void NoteStore::setColors(const NoteId &id, const NoteColors &colors)
{
    changeRecord(id, [&](StoredNote &record) {
        bool changed = assignIfDifferent(record.backgrColor, colors.backgr);
        changed = assignIfDifferent(record.headColor, colors.head) || changed;
        changed = assignIfDifferent(record.textColor, colors.text) || changed;
        if (record.useSkin() != 0) {
            record.setUseSkin(0);
            changed = true;
        }
        return changed;
    });
}

void NoteStore::setTexts(const NoteId &id, const QString &header, const QString &text, DateTime changedAt)
{
    changeRecord(id, [&](StoredNote &record) {
        bool changed = assignIfDifferent(record.header, header);
        changed = assignIfDifferent(record.text, text) || changed;
        if (changed && record.addModDate() != 0)
            record.setModDate(changedAt);
        return changed;
    });
}

void NoteStore::spendReminder(const NoteId &id)
{
    changeRecord(id, [](StoredNote &record) {
        if (record.reminderActive() == 0)
            return false;
        record.setReminderActive(0);
        return true;
    });
}

void NoteStore::seeOccurrencesThrough(const NoteId &id, DateTime moment)
{
    changeRecord(id, [moment](StoredNote &record) {
        if (record.alarmKind != AlarmKind::Wizard || record.alarmDate >= moment)
            return false;
        record.alarmDate = moment;
        return true;
    });
}

void NoteStore::remindAt(const NoteId &id, DateTime moment)
{
    const DateTime day = std::floor(moment);
    changeRecord(id, [&](StoredNote &record) {
        const bool changed = record.reminderActive() != 1 || record.reminderDate() != day
                             || record.reminderTime() != moment - day;
        record.setReminderActive(1);
        record.setReminderDate(day);
        record.setReminderTime(moment - day);
        return changed;
    });
    putAwayUntilDue(id);
}

SoundFileChange NoteStore::replaceSoundFile(const QString &oldPath, const QString &newPath)
{
    SoundFileChange result;
    const bool fits = fitsSoundField(newPath);
    QList<NoteId> changed;
    for (const auto &entry : m_entries) {
        StoredNote &record = entry->record;
        if (!record.playSound || record.soundFile != oldPath)
            continue;
        if (!fits) {
            ++result.kept;
            continue;
        }
        record.soundFile = newPath;
        changed.append(entry->id());
    }
    result.changed = static_cast<int>(changed.size());
    if (!changed.isEmpty())
        m_modified = true;
    for (const NoteId &id : std::as_const(changed))
        emit noteChanged(id);
    return result;
}

void NoteStore::setDefaultNote(const Note &note)
{
    m_defaultNote.assign(note);
    m_defaultNote.id = NoteId();
}

// --- run-time state

void NoteStore::changeState(const NoteId &id, const std::function<void(NoteEntry &)> &change)
{
    NoteEntry *entry = entryOf(id);
    if (!entry)
        return;
    const NoteEntry before = *entry;
    change(*entry);
    if (entry->shown != before.shown || entry->editing != before.editing || entry->fired != before.fired
        || entry->editedInPlace != before.editedInPlace
        || entry->record.remindCountdown != before.record.remindCountdown)
        emit noteStateChanged(id);
}

void NoteStore::markShown(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) { entry.shown = true; });
}

void NoteStore::markOffDesktop(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) {
        entry.shown = false;
        entry.editing = false;
        entry.editedInPlace = false;
    });
}

void NoteStore::markClosed(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) {
        entry.shown = false;
        entry.editing = false;
        entry.editedInPlace = false;
        entry.fired = true;
    });
}

void NoteStore::beginEditing(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) {
        entry.editing = true;
        entry.shown = false;
    });
}

void NoteStore::endEditing(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) {
        entry.shown = false;
        entry.editing = false;
        entry.fired = false;
    });
}

void NoteStore::beginEditingInPlace(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) { entry.editedInPlace = true; });
}

void NoteStore::endEditingInPlace(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) { entry.editedInPlace = false; });
}

void NoteStore::arm(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) { entry.fired = false; });
}

void NoteStore::putAwayUntilDue(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) {
        entry.shown = false;
        entry.editing = false;
        entry.fired = false;
        entry.record.remindCountdown = -1;
    });
}

void NoteStore::startCountdown(const NoteId &id, int ticks)
{
    changeState(id, [ticks](NoteEntry &entry) {
        entry.record.remindCountdown = ticks;
        entry.fired = true;
    });
}

void NoteStore::cancelCountdown(const NoteId &id)
{
    changeState(id, [](NoteEntry &entry) { entry.record.remindCountdown = -1; });
}

// Runs every second for every put-away note: only the countdown's end is
// announced (the note is no longer put away once it reaches -1).
int NoteStore::countDown(const NoteId &id)
{
    NoteEntry *entry = entryOf(id);
    if (!entry || entry->record.remindCountdown < 0)
        return -1;
    if (--entry->record.remindCountdown < 0)
        emit noteStateChanged(id);
    return entry->record.remindCountdown;
}

int NoteStore::createEmptyFile()
{
    uint8_t header[NotesFileHeaderSize];
    NotesFileHeader::write(header);
    const QByteArray bytes(reinterpret_cast<const char *>(header), NotesFileHeaderSize);
    return SafeFile::writeAtomically(m_fileName, bytes) ? 0 : -1;
}

int NoteStore::loadNotes()
{
    collectBackgroundSave(true);
    clear();
    m_readError.clear();
    SafeFile::removeLeftovers(m_fileName);
    SafeFile::removeLeftovers(backupName());
    FileReadResult file = FileRead::readWhole(m_fileName);
    if (file.status == FileReadResult::Status::Missing && !isMissing(m_fileName)) {
        file.status = FileReadResult::Status::Unreadable; // a link to nowhere
        file.error = QString::fromLocal8Bit(std::strerror(ENOENT));
    }
    if (file.status == FileReadResult::Status::Missing) {
        emit notesReplaced();
        // An empty file here would become the backup at the first save.
        return QFileInfo::exists(backupName()) ? 0 : createEmptyFile();
    }
    if (!file.isRead()) {
        // A file that is there but cannot be read (its rights, a FIFO, a
        // link to nowhere) is left alone, and the caller must not replace
        // it with an empty list.
        m_readError = file.error;
        emit notesReplaced();
        return Unreadable;
    }
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    return readNotes(buffer);
}

int NoteStore::readNotes(QIODevice &device)
{
    clear();
    const int result = [&] {
        uint8_t header[NotesFileHeaderSize];
        if (readFully(device, reinterpret_cast<char *>(header), NotesFileHeaderSize) < NotesFileHeaderSize)
            return -1;
        if (!NotesFileHeader::isValid(header))
            return -2;
        return readRecords(device);
    }();
    emit notesReplaced();
    return result;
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
            m_modified = changed;
            return 0;
        }
        if (got < StoredNoteSize)
            return -3;
        StoredNote record;
        readStoredNote(buffer.data(), record, m_legacyCodePage);
        record.remindCountdown = -1;
        // A wizard note comes due only by a rule it can read.
        if (record.alarmKind == AlarmKind::Wizard && !Recurrence::parse(wizardRuleOf(record)))
            record.alarmKind = AlarmKind::Now;
        if (!append(std::move(record)))
            return -3;
        if (!changed) {
            StoredNote saved = m_entries.back()->record;
            dropDisabledTexts(saved);
            writeStoredNote(saved, asSaved.data());
            changed = asSaved != buffer;
        }
    }
}

NoteStore::LoadReport NoteStore::loadNotesOrBackup()
{
    LoadReport report;
    const bool missing = isMissing(m_fileName);
    report.result = loadNotes();
    if (missing) {
        if (!QFileInfo::exists(backupName()))
            return report;
        if (!readBackup()) {
            dropList();
            return report;
        }
        report.outcome = LoadOutcome::RestoredFromBackup;
        return putListInPlace(report, false);
    }
    // -1 here is a file too short for a header.
    if (report.result != -1 && report.result != -2 && report.result != -3)
        return report;
    if (readBackup()) {
        report.outcome = LoadOutcome::RestoredFromBackup;
    } else if (report.result == -1) {
        dropList(); // it holds no note to salvage: the list starts empty
        return report;
    } else {
        loadNotes(); // the whole records before the damage, once more
        report.outcome = LoadOutcome::Salvaged;
    }
    return putListInPlace(report, true);
}

// The backup's notes, when it loads whole.
bool NoteStore::readBackup()
{
    FileReadResult backup = FileRead::readWhole(backupName());
    if (!backup.isRead())
        return false;
    QBuffer buffer(&backup.bytes);
    buffer.open(QIODevice::ReadOnly);
    return readNotes(buffer) == 0;
}

void NoteStore::dropList()
{
    clear();
    m_modified = false;
    emit notesReplaced();
}

// The damaged file is copied first and replaced only then, in one rename:
// whenever the process ends, notes.lst is either the damaged file, which
// the next start puts right again, or the notes chosen. The backup is not
// touched: it stays the last generation that loaded whole.
NoteStore::LoadReport NoteStore::putListInPlace(LoadReport report, bool keepDamaged)
{
    reachRecoveryStep(RecoveryStep::ListChosen);
    if (keepDamaged) {
        report.setAsideAs = keepCorruptCopy();
        if (report.setAsideAs.isEmpty()) {
            dropList();
            report.outcome = LoadOutcome::Corrupt;
            return report;
        }
        reachRecoveryStep(RecoveryStep::DamagedFileKept);
    }
    const BackgroundWriter::Outcome written = writeNotes(m_fileName, snapshot(), QString());
    takeSaveResult(written);
    if (written.result != 0) {
        dropList();
        report.outcome = LoadOutcome::Corrupt;
        return report;
    }
    reachRecoveryStep(RecoveryStep::NotesWritten);
    m_modified = false;
    report.restoredNotes = count();
    return report;
}

int NoteStore::saveNotes()
{
    collectBackgroundSave(true);
    const BackgroundWriter::Outcome outcome = writeNotesFile(m_fileName, snapshot());
    takeSaveResult(outcome);
    if (outcome.result == 0)
        m_modified = false;
    return outcome.result;
}

void NoteStore::startBackgroundSave()
{
    collectBackgroundSave(false);
    m_writer.write(m_fileName, snapshot());
    m_modified = false;
}

void NoteStore::saveInBackgroundIfModified()
{
    if (m_modified)
        startBackgroundSave();
}

bool NoteStore::collectBackgroundSave(bool wait)
{
    const std::optional<BackgroundWriter::Outcome> outcome = m_writer.takeOutcome(wait);
    if (!outcome)
        return false;
    takeSaveResult(*outcome);
    if (outcome->result != 0)
        m_modified = true; // the changes the copies held are not on disk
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
    records.reserve(m_entries.size());
    for (const auto &entry : m_entries) {
        dropDisabledTexts(entry->record);
        records.push_back(entry->record);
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

// The copy is made new (O_EXCL never replaces a file) and flushed to disk
// before anything replaces notes.lst: a process ended half way leaves the
// damaged file in place, which the next start copies again.
QString NoteStore::keepCorruptCopy()
{
    const FileReadResult damaged = FileRead::readWhole(m_fileName);
    if (!damaged.isRead())
        return QString();
    const QString base = m_fileName + QStringLiteral(".corrupt");
    for (int i = 0; i < 10000; ++i) {
        const QString candidate = i == 0 ? base : base + QLatin1Char('.') + QString::number(i);
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return QString();
        const bool written = writeWhole(fd, damaged.bytes) && ::fsync(fd) == 0;
        if (::close(fd) == 0 && written)
            return candidate;
        ::unlink(QFile::encodeName(candidate).constData());
        return QString();
    }
    return QString();
}

bool NoteStore::loadDefaultNoteFile(const QString &path)
{
    const FileReadResult file = FileRead::readWhole(path, MaxDefaultNoteFileBytes);
    m_defaultNoteFileUnreadable = !file.isRead() && file.status != FileReadResult::Status::Missing;
    m_defaultNoteReadError = file.error;
    return file.isRead() && readDefaultNote(file.bytes.left(StoredNoteSize));
}

bool NoteStore::readDefaultNote(const QByteArray &bytes)
{
    if (bytes.size() < StoredNoteSize)
        return false;
    StoredNote record;
    readStoredNote(reinterpret_cast<const uint8_t *>(bytes.constData()), record, m_legacyCodePage);
    storedToNote(record, m_defaultNote);
    m_defaultNote.id = NoteId(); // a template, not a note of the list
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
    noteToStored(m_defaultNote, record);
    QByteArray bytes(StoredNoteSize, '\0');
    writeStoredNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
    return bytes;
}
