#pragma once
// Reads one of the user's files whole, safely: only a regular file is read
// (a FIFO or a device put in its place would block the program, or feed it
// without end), it is opened without waiting, and a file larger than the
// caller's limit is refused unread. What went wrong is said in words that
// name no file, for the caller to put beside the file's name.

#include <QByteArray>
#include <QString>
#include <cstdint>

struct FileReadResult
{
    enum class Status {
        Read,       // bytes holds the whole file
        Missing,    // nothing at the path (or a folder above is missing)
        NotRegular, // a folder, a FIFO, a device or a socket
        TooLarge,   // larger than the limit; not read
        Unreadable, // there, but opening or reading it failed
    };
    Status status = Status::Missing;
    QByteArray bytes;
    // Why it was not read (empty when Read or Missing).
    QString error;

    bool isRead() const { return status == Status::Read; }
};

namespace FileRead {

// No limit on the size.
constexpr int64_t Unlimited = -1;

FileReadResult readWhole(const QString &path, int64_t maxBytes = Unlimited);

// Whether path is a regular file (following links); false when it is
// missing.
bool isRegularFile(const QString &path);

} // namespace FileRead
