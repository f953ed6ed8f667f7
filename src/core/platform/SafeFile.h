#pragma once
// Writes of the user's files: the new content goes to a temporary file in the
// same folder, is flushed to disk, and only then replaces the old file by a
// rename, so a crash leaves either the old file or the new one, never half
// of one. Optionally the old generation is kept under a backup name, again
// without any moment in which the file itself is missing. Whatever a killed
// writer leaves is named path + ".saving." and something, which no reader
// takes for data and removeLeftovers() clears at the next start.

#include <QByteArray>
#include <QString>
#include <cstdint>

class SafeFileWriter
{
public:
    explicit SafeFileWriter(QString path);
    ~SafeFileWriter(); // discards an uncommitted temporary file
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    // Creates the temporary file; false when the folder is not writable.
    bool open();
    // Appends bytes; returns how many were written (fewer on failure).
    int64_t write(const void *data, int64_t size);
    // Flushes the temporary file to disk and moves it into place. With a
    // backup path, the file that was in place becomes the backup first.
    bool commit(const QString &backupPath = QString());
    // Drops the temporary file; the old file stays untouched.
    void discard();
    // The errno of the step that failed last (ENOSPC for an injected full
    // disk, EIO for an injected failed flush); 0 when none failed.
    int error() const { return m_error; }

    // Tests inject a full disk: every writer fails once this many bytes have
    // been written in total; a negative limit means no failure.
    static void setFailureAfterBytes(int64_t bytes);
    // Tests make the flush to disk of every commit fail.
    static void setFlushFailure(bool fail);

private:
    QString target;
    QString temporary;
    int fd = -1;
    int m_error = 0;
};

namespace SafeFile {
bool writeAtomically(const QString &path, const QByteArray &data);
// Whether a save may replace path. A save replaces the file by a rename,
// which the file's own rights would not stop, so a file the user made
// read-only is looked for first; one without any write permission counts as
// read-only for the superuser too. A missing file may be made.
bool acceptsWrites(const QString &path);
// Removes the temporary files of path that a writer killed in the middle of
// a save left behind. Only for start-up: a writer of this process or of
// another copy must not be at work on path.
void removeLeftovers(const QString &path);
} // namespace SafeFile
