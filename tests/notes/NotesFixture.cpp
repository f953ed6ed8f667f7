/*
 * Implements the shared fixture for the notes tests. `restart()` builds each store from the same
 * `Settings` over the temporary folder, so stores share files but no memory. The helpers walk a
 * store's linked list, read and write raw files, and build header and record bytes with the
 * program's own writers. `DiskFullAfter` sets the failure limit in `SafeFileWriter` for its
 * lifetime. `ReadOnlyFolder` removes write permission and, where the folder still takes new files,
 * sets the Linux immutable attribute on it.
 */
#include "NotesFixture.h"

#include "notes/NotesFileHeader.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

NotesStoreTest::NotesStoreTest() = default;

std::unique_ptr<TNote> NotesStoreTest::restart() const
{
    // Each call yields a separate store over the same settings and folder.
    return std::make_unique<TNote>(vars);
}

int32_t NotesStoreTest::addNote(const QString &header, TNote *store)
{
    One_Note note;
    // The new note starts as a copy of the default note of the given store, or of the fixture's
    // own store.
    note.Assign((store ? store : notes.get())->DefaultNote);
    note.Header = header;
    (store ? store : notes.get())->AddNote(note, 0);
    // The number is read from `note` after `AddNote`, so the result depends on `AddNote` setting
    // it in the caller's object.
    return note.Number;
}

QStringList NotesStoreTest::headers(const TNote &store) const
{
    QStringList result;
    // Walks the singly linked list from `Head` through `Next` until it reaches null.
    for (const Note_List *node = store.Head; node; node = node->Next)
        result << node->Note.Header;
    return result;
}

QList<int32_t> NotesStoreTest::numbers(const TNote &store) const
{
    QList<int32_t> result;
    for (const Note_List *node = store.Head; node; node = node->Next)
        result << node->Note.Number;
    return result;
}

QByteArray NotesStoreTest::readFile(const QString &path) const
{
    QFile file(path);
    // A file that is missing or can't be opened yields an empty array, the same as an empty file;
    // tests use `QFile::exists` to tell them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void NotesStoreTest::writeFile(const QString &path, const QByteArray &bytes) const
{
    QFile file(path);
    // `Truncate` drops whatever the file held before.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList NotesStoreTest::folderEntries() const
{
    // Only files, sorted by name, so tests can compare against a fixed list.
    return QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray NotesStoreTest::fileHeader()
{
    uint8_t header[NotesFileHeaderSize];
    // Written by `NotesFileHeader::Write`, so the expected header follows the program's own header
    // code.
    NotesFileHeader::Write(header);
    return QByteArray(reinterpret_cast<const char *>(header), NotesFileHeaderSize);
}

QByteArray NotesStoreTest::storedRecord(const QString &header, int kind)
{
    File_Note record;
    record.Header = header;
    record.SetAlarmKind(kind);
    QByteArray bytes(FileNoteSize, '\0');
    WriteFileNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
    return bytes;
}

// The failure limit stays set until the destructor resets it to -1.
DiskFullAfter::DiskFullAfter(int64_t bytes)
{
    SafeFileWriter::SetFailureAfterBytes(bytes);
}

DiskFullAfter::~DiskFullAfter()
{
    SafeFileWriter::SetFailureAfterBytes(-1);
}

namespace {

bool canCreateFileIn(const QString &folder)
{
    // On success, removes the probe again, so the check leaves nothing in the folder.
    QFile probe(folder + QStringLiteral("probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : path(folder)
{
    // Removes every write bit from the folder's permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    // Write permission removal alone may not stop file creation, as for root, so the immutable
    // attribute is tried as well.
    if (canCreateFileIn(path))
        immutable = setImmutable(true);
    // Active only if, after both steps, a new file can no longer be created.
    readOnly = !canCreateFileIn(path);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Clears the immutable attribute only if this object set it.
    if (immutable)
        setImmutable(false);
    // Gives the owner write access again, so the folder's contents can be changed and removed
    // after the test.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyFolder::setImmutable(bool on) const
{
    // Opens the folder itself; the `ioctl` calls read and write the inode flags through this
    // descriptor.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // Reads the current flags first, so only `FS_IMMUTABLE_FL` is changed. The result is false if
    // the open or either `ioctl` fails.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
