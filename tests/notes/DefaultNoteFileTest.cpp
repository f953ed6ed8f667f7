/*
 * Tests loading and saving the default-note template file `dnote.dat`, which holds exactly one
 * stored note record. The fixture builds that record with the same `WriteFileNote` the program
 * uses. Loading takes the record's fields into `DefaultNote` but keeps its fonts. A file shorter
 * than one record, or a missing file, leaves the built-in default in place. A failed save must
 * leave the old file byte for byte, with no temporary file left in the folder.
 */
#include "NotesFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class DefaultNoteFileTest : public NotesStoreTest
{
protected:
    // The template file's path inside the fixture's temporary folder.
    QString dnote() const { return folder.file(QStringLiteral("dnote.dat")); }

    // A template as the options dialog would store it.
    static QByteArray storedTemplate()
    {
        File_Note record;
        record.Header = QStringLiteral("Template");
        record.BackgrColor = RGBColor(1, 2, 3);
        record.SetAlarmKind(7);
        record.Width = 444;
        record.Height = 333;
        // The buffer is zero-filled and exactly one record long, so the file written from it is a
        // complete record.
        QByteArray bytes(FileNoteSize, '\0');
        WriteFileNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
        return bytes;
    }
};

TEST_F(DefaultNoteFileTest, WholeRecordReplacesTheDefaultNoteButNotItsFonts)
{
    // The font size is set before the load and checked after it, so the test shows that loading
    // does not take fonts from the record.
    notes->DefaultNote.TextFont.Size = 21;
    writeFile(dnote(), storedTemplate());
    EXPECT_TRUE(notes->LoadDefaultNoteFile(dnote()));
    const One_Note &note = notes->DefaultNote;
    EXPECT_EQ(note.Header, QStringLiteral("Template"));
    EXPECT_EQ(note.BackgrColor, RGBColor(1, 2, 3));
    EXPECT_EQ(note.Width, 444);
    // Kind 7 is the kind that adding a stored note to the list turns into 0; the default note
    // keeps it as stored.
    EXPECT_EQ(note.AlarmKind(), 7); // taken as stored
    EXPECT_EQ(note.TextFont.Size, 21);
}

TEST_F(DefaultNoteFileTest, ShortOrMissingFileLeavesTheBuiltInDefault)
{
    // One byte short of a full record, which the load must reject.
    writeFile(dnote(), storedTemplate().left(FileNoteSize - 1));
    EXPECT_FALSE(notes->LoadDefaultNoteFile(dnote()));
    EXPECT_FALSE(notes->LoadDefaultNoteFile(folder.file(QStringLiteral("absent.dat"))));
    // Empty header, width 0 and OnTop 1 are what the built-in default holds when neither load took
    // effect.
    EXPECT_TRUE(notes->DefaultNote.Header.isEmpty());
    EXPECT_EQ(notes->DefaultNote.Width, 0);
    EXPECT_EQ(notes->DefaultNote.OnTop, 1);
}

TEST_F(DefaultNoteFileTest, LongerFileIsReadUpToOneRecord)
{
    // 500 extra bytes after the record are ignored rather than rejected.
    writeFile(dnote(), storedTemplate() + QByteArray(500, 'z'));
    EXPECT_TRUE(notes->LoadDefaultNoteFile(dnote()));
    EXPECT_EQ(notes->DefaultNote.Header, QStringLiteral("Template"));
}

TEST_F(DefaultNoteFileTest, SavedTemplateLoadsIntoTheNextRun)
{
    notes->DefaultNote.Header = QStringLiteral("Saved template");
    notes->DefaultNote.setTextAlign(3);
    notes->SaveDefaultNoteFile(dnote());
    EXPECT_EQ(readFile(dnote()).size(), FileNoteSize);

    // A new store over the same folder, so only what reached the file carries over.
    auto later = restart();
    EXPECT_TRUE(later->LoadDefaultNoteFile(dnote()));
    EXPECT_EQ(later->DefaultNote.Header, QStringLiteral("Saved template"));
    EXPECT_EQ(later->DefaultNote.TextAlign(), 3);
}

TEST_F(DefaultNoteFileTest, FailedSaveLeavesTheOldFile)
{
    writeFile(dnote(), storedTemplate());
    {
        // Writes fail once 100 bytes are written, which is less than one record; the limit is
        // lifted when `full` goes out of scope.
        DiskFullAfter full(100);
        notes->SaveDefaultNoteFile(dnote());
    }
    EXPECT_EQ(readFile(dnote()), storedTemplate());
    EXPECT_EQ(folderEntries(), QStringList{"dnote.dat"});
}

} // namespace
