/*
 * Test helpers for the note store tests. The fixture's own `notes` store serves by default, and
 * `restart` builds another store on the same notes path so a test can see what a later start would
 * read. The helpers add notes and look them up by list number, collect headers and numbers in list
 * order, read and write raw files, and build raw file bytes from the file header writer and the
 * record writer. `DiskFullAfter` and `FlushFails` switch on a `SafeFileWriter` failure while they
 * live. `ReadOnlyFolder` makes a folder refuse new files while it lives, using the immutable flag
 * when the permissions alone do not stop writes.
 */
#include "NotesFixture.h"

#include "notes/NotesFileHeader.h"
#include "platform/SafeFile.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

NotesStoreTest::NotesStoreTest() = default;

std::unique_ptr<NoteStore> NotesStoreTest::restart() const
{
    // The new store is not loaded; callers run `loadNotes` or `loadNotesOrBackup` on it
    // themselves.
    return std::make_unique<NoteStore>(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
}

int32_t NotesStoreTest::addNote(const QString &header, NoteStore *store)
{
    // A null `store` means the fixture's `notes`.
    NoteStore &target = store ? *store : *notes;
    Note note;
    // Starting from the target's default note gives the note every default field; only the header
    // is set here.
    note.assign(target.defaultNote());
    note.header = header;
    const NoteId id = target.add(note);
    // Returns 0 when `add` refuses the note (null identity), else the number the store gave it.
    return id.isNull() ? 0 : target.find(id)->number();
}

NoteId NotesStoreTest::idOf(int number, const NoteStore *store) const
{
    const NoteEntry *entry = (store ? store : notes.get())->findNumber(number);
    // Gives the null identity when no entry has that number.
    return entry ? entry->id() : NoteId();
}

QStringList NotesStoreTest::headers(const NoteStore &store) const
{
    QStringList result;
    for (const NoteEntry &entry : store.entries())
        result << entry.record.header;
    return result;
}

QList<int32_t> NotesStoreTest::numbers(const NoteStore &store) const
{
    QList<int32_t> result;
    for (const NoteEntry &entry : store.entries())
        result << entry.number();
    return result;
}

QByteArray NotesStoreTest::readFile(const QString &path) const
{
    QFile file(path);
    // An unopenable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void NotesStoreTest::writeFile(const QString &path, const QByteArray &bytes) const
{
    QFile file(path);
    // In a void helper a failed ASSERT_ returns from the helper only, and the calling test goes
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList NotesStoreTest::folderEntries() const
{
    // Gives file names only, without directories, sorted by name.
    return QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray NotesStoreTest::fileHeader()
{
    uint8_t header[NotesFileHeaderSize];
    NotesFileHeader::write(header);
    return QByteArray(reinterpret_cast<const char *>(header), NotesFileHeaderSize);
}

QByteArray NotesStoreTest::storedRecord(const QString &header, AlarmKind kind)
{
    StoredNote record;
    record.header = header;
    // Each call makes a fresh identity, so two calls give distinct records, while one record's
    // bytes repeated give a clash.
    record.id = NoteIds::create();
    record.alarmKind = kind;
    QByteArray bytes(StoredNoteSize, '\0');
    writeStoredNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
    return bytes;
}

DiskFullAfter::DiskFullAfter(int64_t bytes)
{
    // The destructor passes -1 to switch the failure off, so the guard's scope bounds it.
    SafeFileWriter::setFailureAfterBytes(bytes);
}

DiskFullAfter::~DiskFullAfter()
{
    SafeFileWriter::setFailureAfterBytes(-1);
}

FlushFails::FlushFails()
{
    // Cleared again in the destructor, so only code run while the guard lives sees failing
    // flushes.
    SafeFileWriter::setFlushFailure(true);
}

FlushFails::~FlushFails()
{
    SafeFileWriter::setFlushFailure(false);
}

namespace {

bool canCreateFileIn(const QString &folder)
{
    // The name is joined without a separator, so `folder` must end in one.
    QFile probe(folder + QStringLiteral("probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    // The probe file is removed so the check leaves the folder as it found it.
    probe.remove();
    return true;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : path(folder)
{
    // Read and execute for owner and group, and no write for anyone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    // If a file can still be created despite the permissions, the immutable flag is tried;
    // `immutable` records whether it was set.
    if (canCreateFileIn(path))
        immutable = setImmutable(true);
    // `readOnly` tells whether the folder really refuses new files after both steps.
    readOnly = !canCreateFileIn(path);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The flag is cleared only if this guard set it.
    if (immutable)
        setImmutable(false);
    // Restores owner read, write and execute only, not the folder's earlier mode.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyFolder::setImmutable(bool on) const
{
    // Opening the directory read-only is enough to get a descriptor for the flag ioctls.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first so only the immutable bit changes. It gives false if the
    // open or either ioctl fails, and the descriptor is closed in both cases.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
