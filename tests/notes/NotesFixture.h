#pragma once
// A notes database in its own temporary folder, with a known clock and
// screen, plus helpers to look at the files it writes.

#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class NotesStoreTest : public ::testing::Test
{
public:
    // A valid notes.lst header, and a stored record with the given header.
    static QByteArray fileHeader();
    static QByteArray storedRecord(const QString &header, int kind = 0);

protected:
    NotesStoreTest();

    // A fresh database over the same folder, as after a restart.
    std::unique_ptr<NoteStore> restart() const;
    // Appends a note whose header is `header`; returns its number.
    int32_t addNote(const QString &header, NoteStore *store = nullptr);
    QStringList headers(const NoteStore &store) const;
    QList<int32_t> numbers(const NoteStore &store) const;

    QByteArray readFile(const QString &path) const;
    void writeFile(const QString &path, const QByteArray &bytes) const;
    QStringList folderEntries() const;

    FixedScreen screen; // work area 1280 x 994
    FixedClock clock{2024, 5, 17, 9, 31, 30};
    TempFolder folder;
    Settings vars{folder.path(), folder.path()};
    std::unique_ptr<NoteStore> notes = restart();
};

// Makes every write of SafeFileWriter fail once `bytes` have been written,
// for the lifetime of the object.
class DiskFullAfter
{
public:
    explicit DiskFullAfter(int64_t bytes);
    ~DiskFullAfter();
};

// Makes the flush to disk of every SafeFileWriter commit fail, for the
// lifetime of the object.
class FlushFails
{
public:
    FlushFails();
    ~FlushFails();
};

// Makes a folder refuse new files, also for root (through the immutable
// attribute where plain permissions do not stop it). `active()` is false
// when neither works on this file system.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    bool active() const { return readOnly; }

private:
    bool setImmutable(bool on) const;
    QString path;
    bool readOnly = false;
    bool immutable = false;
};
