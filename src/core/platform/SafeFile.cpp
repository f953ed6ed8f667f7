/*
 * Carries out the atomic save with POSIX calls. open() makes a mkostemp temporary beside the
 * target and gives it the target's rights, and write() loops over ::write. commit() fsyncs and
 * closes the temporary, optionally links the old file to a backup name, renames the temporary over
 * the target and fsyncs the folder. A failing step records errno in m_error and calls discard(),
 * which closes and unlinks the temporary, so a failed save leaves the target as it was. Two
 * process-wide atomics let tests cut writes short or fail the flush for every writer at once.
 */
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes still allowed, summed over all writers, before the injected full disk; negative means no
// limit. allowance() takes from it.
std::atomic<int64_t> failureBudget{-1};
// When set, each commit treats its fsync as failed and reports EIO.
std::atomic<bool> flushFails{false};

// Every temporary and staging name is the target name, this infix and a suffix, which is the
// pattern removeLeftovers() matches.
const QString LeftoverInfix = QStringLiteral(".saving.");

// Consumes up to size bytes of the injected budget; returns what may be written.
int64_t allowance(int64_t size)
{
    // On a lost race compare_exchange_weak reloads budget and the loop retries, so two writers are
    // never granted the same bytes. Example: budget 100 and size 150 grant 100 and leave 0, so the
    // next write is granted 0.
    int64_t budget = failureBudget.load();
    while (budget >= 0) {
        const int64_t granted = std::min(size, budget);
        if (failureBudget.compare_exchange_weak(budget, budget - granted))
            return granted;
    }
    // Reached only once the budget is negative, that is, with no injected failure.
    return size;
}

void syncFolderOf(const QString &path)
{
    // Syncing the folder makes the new directory entry from the rename durable, not only the
    // file's content.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Makes backupPath a second name of the current file (or a copy where hard
// links are not possible), then renames it into place atomically.
bool keepBackup(const QString &path, const QString &backupPath)
{
    const QByteArray current = QFile::encodeName(path);
    if (::access(current.constData(), F_OK) != 0)
        return true; // nothing to keep yet
    // The backup is staged under a leftover name and then renamed, so the backup name never holds
    // a half-made copy, and a crash leaves only a name that removeLeftovers() clears.
    const QString staging = backupPath + LeftoverInfix + QStringLiteral("link");
    const QByteArray stagingName = QFile::encodeName(staging);
    ::unlink(stagingName.constData());
    // A hard link shares the old content without copying it; QFile::copy is used when linking
    // fails.
    if (::link(current.constData(), stagingName.constData()) != 0) {
        if (!QFile::copy(path, staging))
            return false;
    }
    // rename replaces any earlier backup in one step.
    return ::rename(stagingName.constData(), QFile::encodeName(backupPath).constData()) == 0;
}

// mkostemp creates 0600. A file that replaces another keeps the rights the
// user gave the old one (a chmod 600 stays); a new file gets the usual umask
// rights.
mode_t modeForReplacement(const QString &path)
{
    struct stat old;
    // Keeps the permission bits and the setuid, setgid and sticky bits of the file being replaced.
    if (::stat(QFile::encodeName(path).constData(), &old) == 0)
        return old.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and put straight back. Example:
    // umask 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

SafeFileWriter::SafeFileWriter(QString path) : target(std::move(path)) {}

SafeFileWriter::~SafeFileWriter()
{
    // An uncommitted temporary is removed, so a writer dropped on an error path leaves no file
    // behind.
    discard();
}

void SafeFileWriter::setFailureAfterBytes(int64_t bytes)
{
    failureBudget = bytes;
}

void SafeFileWriter::setFlushFailure(bool fail)
{
    flushFails = fail;
}

bool SafeFileWriter::open()
{
    // Opening again first drops any earlier unfinished temporary.
    discard();
    QByteArray pattern = QFile::encodeName(target + LeftoverInfix + QStringLiteral("XXXXXX"));
    // mkostemp fills in the six X's in place, so pattern then holds the real name kept in
    // temporary.
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    temporary = QFile::decodeName(pattern);
    ::fchmod(fd, modeForReplacement(target));
    return true;
}

int64_t SafeFileWriter::write(const void *data, int64_t size)
{
    // A writer that is not open, or a negative size, writes nothing.
    if (fd < 0 || size < 0)
        return 0;
    const int64_t permitted = allowance(size);
    const char *bytes = static_cast<const char *>(data);
    int64_t done = 0;
    // Writes only what the budget permits; after a short ::write it goes on from where it stopped,
    // and EINTR retries.
    while (done < permitted) {
        const ssize_t n = ::write(fd, bytes + done, static_cast<size_t>(permitted - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a full disk.
        if (n <= 0) {
            m_error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    // When the budget cut the write short without a real error, ENOSPC is reported, so callers
    // that compare the count with size see the failure.
    if (done < size && m_error == 0)
        m_error = ENOSPC; // the injected full disk
    return done;
}

bool SafeFileWriter::commit(const QString &backupPath)
{
    if (fd < 0)
        return false;
    // With the injected failure, fsync is not called at all.
    const bool synced = !flushFails && ::fsync(fd) == 0;
    m_error = synced ? 0 : (flushFails ? EIO : errno);
    // The descriptor is closed even after a failed sync. fd is then set to -1 so discard() does
    // not close it a second time.
    const bool closed = ::close(fd) == 0;
    if (synced && !closed)
        m_error = errno;
    fd = -1;
    if (!synced || !closed) {
        discard();
        return false;
    }
    // The backup is made before the rename, so at every moment the target name holds a complete
    // file.
    if (!backupPath.isEmpty() && !keepBackup(target, backupPath)) {
        m_error = errno;
        discard();
        return false;
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        m_error = errno;
        discard();
        return false;
    }
    // After the rename the temporary name no longer exists, so clearing it leaves discard()
    // nothing to unlink.
    temporary.clear();
    syncFolderOf(target);
    return true;
}

void SafeFileWriter::discard()
{
    // discard() may be called any number of times; each part runs only while there is something to
    // drop.
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temporary.isEmpty()) {
        ::unlink(QFile::encodeName(temporary).constData());
        temporary.clear();
    }
}

namespace SafeFile {

bool writeAtomically(const QString &path, const QByteArray &data)
{
    SafeFileWriter writer(path);
    if (!writer.open())
        return false;
    // On a short write, the writer's destructor discards the temporary.
    if (writer.write(data.constData(), data.size()) != data.size())
        return false;
    return writer.commit();
}

bool acceptsWrites(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (file.permissions() & anyWrite) && file.isWritable();
}

void removeLeftovers(const QString &path)
{
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    // Matches the file name, '.saving.' and anything after it, hidden files included: the names
    // open() and keepBackup() create.
    const QStringList names = folder.entryList(QStringList{info.fileName() + LeftoverInfix + u'*'},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        folder.remove(name);
}

} // namespace SafeFile
