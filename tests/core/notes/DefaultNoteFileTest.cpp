/*
 * Checks loading and saving the default-note file dnote.dat, which holds one stored note record of
 * StoredNoteSize bytes. Loading replaces the default note but keeps its fonts, while a short or
 * missing file leaves the built-in default in place. Saving writes exactly one record that a
 * restarted store can read, and a failed save leaves the old file as it was.
 */
#include "NotesFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class DefaultNoteFileTest : public NotesStoreTest
{
protected:
    QString dnote() const { return folder.file(QStringLiteral("dnote.dat")); }

    // A template as the options dialog would store it.
    static QByteArray storedTemplate()
    {
        StoredNote record;
        record.header = QStringLiteral("Template");
        record.backgrColor = rgbColor(1, 2, 3);
        record.alarmKind = AlarmKind::Wizard;
        record.width = 444;
        record.height = 333;
        // The record is written into a zero-filled buffer of exactly StoredNoteSize bytes.
        QByteArray bytes(StoredNoteSize, '\0');
        writeStoredNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
        return bytes;
    }
};

TEST_F(DefaultNoteFileTest, WholeRecordReplacesTheDefaultNoteButNotItsFonts)
{
    Note withFont;
    withFont.assign(notes->defaultNote());
    // A font size set before the load must survive it.
    withFont.textFont.size = 21;
    notes->setDefaultNote(withFont);
    writeFile(dnote(), storedTemplate());
    EXPECT_TRUE(notes->loadDefaultNoteFile(dnote()));
    const Note &note = notes->defaultNote();
    EXPECT_EQ(note.header, QStringLiteral("Template"));
    EXPECT_EQ(note.backgrColor, rgbColor(1, 2, 3));
    EXPECT_EQ(note.width, 444);
    EXPECT_EQ(note.alarmKind, AlarmKind::Wizard); // taken as stored
    EXPECT_EQ(note.textFont.size, 21);
}

TEST_F(DefaultNoteFileTest, ShortOrMissingFileLeavesTheBuiltInDefault)
{
    // A file one byte short is refused, just like a missing file.
    writeFile(dnote(), storedTemplate().left(StoredNoteSize - 1));
    EXPECT_FALSE(notes->loadDefaultNoteFile(dnote()));
    EXPECT_FALSE(notes->loadDefaultNoteFile(folder.file(QStringLiteral("absent.dat"))));
    EXPECT_TRUE(notes->defaultNote().header.isEmpty());
    EXPECT_EQ(notes->defaultNote().width, 0);
    EXPECT_TRUE(notes->defaultNote().onTop);
}

TEST_F(DefaultNoteFileTest, LongerFileIsReadUpToOneRecord)
{
    // Bytes after the first record are ignored.
    writeFile(dnote(), storedTemplate() + QByteArray(500, 'z'));
    EXPECT_TRUE(notes->loadDefaultNoteFile(dnote()));
    EXPECT_EQ(notes->defaultNote().header, QStringLiteral("Template"));
}

TEST_F(DefaultNoteFileTest, SavedTemplateLoadsIntoTheNextRun)
{
    Note saved;
    saved.assign(notes->defaultNote());
    saved.header = QStringLiteral("Saved template");
    saved.setTextAlign(3);
    notes->setDefaultNote(saved);
    notes->saveDefaultNoteFile(dnote());
    EXPECT_EQ(readFile(dnote()).size(), StoredNoteSize);

    auto later = restart();
    EXPECT_TRUE(later->loadDefaultNoteFile(dnote()));
    EXPECT_EQ(later->defaultNote().header, QStringLiteral("Saved template"));
    EXPECT_EQ(later->defaultNote().textAlign(), 3);
}

TEST_F(DefaultNoteFileTest, FailedSaveLeavesTheOldFile)
{
    writeFile(dnote(), storedTemplate());
    {
        // DiskFullAfter is confined to this block, so the reads that follow run without it.
        DiskFullAfter full(100);
        notes->saveDefaultNoteFile(dnote());
    }
    EXPECT_EQ(readFile(dnote()), storedTemplate());
    // Only dnote.dat remains, with its old bytes, so the failed save left no other file behind.
    EXPECT_EQ(folderEntries(), QStringList{"dnote.dat"});
}

} // namespace
