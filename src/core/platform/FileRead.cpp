/*
 * Reads a whole file, refusing anything but a regular file and anything above a size limit. The
 * path is opened without blocking, and fstat on that same descriptor decides whether it is read,
 * so the checks apply to the file that is actually read. readAll then reads to end of file, and
 * failure builds each non-read result with a message from the system error. The descriptor is
 * closed on every path once it has been opened.
 */
#include "platform/FileRead.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    // The system's message for the error, decoded from the local 8-bit encoding.
    return QString::fromLocal8Bit(std::strerror(error));
}

FileReadResult failure(FileReadResult::Status status, QString error)
{
    // A failed result keeps its bytes empty.
    FileReadResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

QString sizeLimitText(int64_t maxBytes)
{
    // The C locale keeps the text the same under every user locale; e.g. 1048576 gives "larger
    // than 1 MiB".
    return QStringLiteral("larger than %1").arg(QLocale::c().formattedDataSize(maxBytes, 0));
}

// Reads until the end; false with errno set on a failure.
bool readAll(int fd, int64_t expected, QByteArray &bytes)
{
    // The file size is only a reservation hint; reading goes on to end of file whether the file
    // has grown or shrunk.
    bytes.reserve(static_cast<qsizetype>(expected));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            // A read cut short by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(buffer, got);
    }
}

} // namespace

namespace FileRead {

FileReadResult readWhole(const QString &path, int64_t maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer that never comes.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved at once, before later calls can overwrite it.
        const int error = errno;
        // A missing path or missing folder is reported without a message.
        if (error == ENOENT || error == ENOTDIR)
            return failure(FileReadResult::Status::Missing, QString());
        return failure(FileReadResult::Status::Unreadable, systemError(error));
    }
    FileReadResult result;
    struct stat info;
    // Examining the descriptor rather than the path means a file swapped in after open is not
    // checked in its place.
    if (::fstat(fd, &info) != 0) {
        result = failure(FileReadResult::Status::Unreadable, systemError(errno));
    } else if (!S_ISREG(info.st_mode)) {
        result = failure(FileReadResult::Status::NotRegular, QStringLiteral("not a regular file"));
    } else if (maxBytes >= 0 && info.st_size > maxBytes) {
        result = failure(FileReadResult::Status::TooLarge, sizeLimitText(maxBytes));
    } else {
        // A regular file never blocks, but reads are plain again for the
        // rest of it all the same.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        result.status = FileReadResult::Status::Read;
        // errno is read straight after readAll fails, before close can change it.
        if (!readAll(fd, info.st_size, result.bytes))
            result = failure(FileReadResult::Status::Unreadable, systemError(errno));
        else if (maxBytes >= 0 && result.bytes.size() > maxBytes) // it grew meanwhile
            result = failure(FileReadResult::Status::TooLarge, sizeLimitText(maxBytes));
    }
    ::close(fd);
    return result;
}

bool isRegularFile(const QString &path)
{
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace FileRead
