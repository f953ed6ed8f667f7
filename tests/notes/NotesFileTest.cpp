/*
 * Tests the `notes.lst` file that holds the notes list. The file starts with a 16-byte header:
 * magic, version, flags and a check word equal to version ^ flags ^ `CheckConstant`. Whole records
 * follow. `LoadNotes` returns 0 on success, -1 when the file can't be opened or is shorter than
 * the header, -2 for a bad header, and -3 for trailing bytes that are not a whole record.
 * `SaveNotes` keeps the previous file as `.bak`; a save that fails must leave `notes.lst`, the
 * backup and the list in memory unchanged. `restart()` builds a new store over the same folder to
 * stand for the next run.
 */
#include "NotesFixture.h"

#include "notes/NotesFileHeader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class NotesFileTest : public NotesStoreTest
{
protected:
    QString lst() const { return notes->FileName; }
    // The backup sits next to the list, with ".bak" appended to the list's name.
    QString bak() const { return notes->FileName + QStringLiteral(".bak"); }
};

TEST_F(NotesFileTest, LivesInTheDataFolder)
{
    EXPECT_EQ(lst(), folder.file(QStringLiteral("notes.lst")));
}

TEST_F(NotesFileTest, MissingFileIsCreatedWithJustTheHeader)
{
    // Loading a missing file is not an error: it yields an empty list and writes a new file.
    EXPECT_EQ(notes->LoadNotes(), 0);
    EXPECT_EQ(notes->Head, nullptr);
    EXPECT_EQ(notes->Modified, 0);
    const QByteArray bytes = readFile(lst());
    // Bytes 0–3 are "KT\0\0", 4–7 version 1, 8–11 flags 0, and 12–15 the check word, here 1 ^ 0 ^
    // CheckConstant.
    ASSERT_EQ(bytes.size(), 16);
    EXPECT_EQ(bytes.left(4), QByteArray("KT\0\0", 4));
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("\1\0\0\0", 4));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray(4, '\0'));
    const uint32_t check = 1u ^ NotesFileHeader::CheckConstant;
    EXPECT_EQ(bytes.mid(12, 4), QByteArray(reinterpret_cast<const char *>(&check), 4)); // little-endian host
}

struct BadFile
{
    const char *name;
    int expected;
    QByteArray bytes;
};

QByteArray headerWith(int at, char value)
{
    // A valid header with one byte changed, so each case breaks exactly one rule.
    QByteArray header = NotesStoreTest::fileHeader();
    header[at] = value;
    return header;
}

// Version -1 (0xFFFFFFFF) with a check word that matches it.
QByteArray negativeVersionHeader()
{
    QByteArray header = NotesStoreTest::fileHeader();
    // The check word matches, so the test shows a negative version is rejected on its own.
    const uint32_t check = 0xFFFFFFFFu ^ NotesFileHeader::CheckConstant;
    header.replace(4, 4, QByteArray(4, '\xFF'));
    header.replace(12, 4, QByteArray(reinterpret_cast<const char *>(&check), 4));
    return header;
}

class NotesFileFaults : public NotesStoreTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(NotesFileFaults, AreReportedAndTheFileIsLeftAsItWas)
{
    const BadFile &c = GetParam();
    writeFile(notes->FileName, c.bytes);
    EXPECT_EQ(notes->LoadNotes(), c.expected);
    // A failed load must not rewrite or create anything in place of the bad file.
    EXPECT_EQ(readFile(notes->FileName), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, NotesFileFaults,
    ::testing::Values(BadFile{"Empty", -1, QByteArray()},
                      BadFile{"ShorterThanHeader", -1, NotesStoreTest::fileHeader().left(15)},
                      BadFile{"BadMagic", -2, headerWith(1, 'X')},
                      BadFile{"MagicWithoutZero", -2, headerWith(2, 'Z')},
                      BadFile{"CheckWordMismatch", -2, headerWith(13, '\x13')},
                      BadFile{"FlagsNotInCheckWord", -2, headerWith(8, '\x01')},
                      BadFile{"NegativeVersion", -2, negativeVersionHeader()},
                      BadFile{"TextFile", -2, QByteArray("[Notes]\nfirst=1\n")},
                      BadFile{"TwoRecordsAndStrayBytes", -3,
                              NotesStoreTest::fileHeader() + NotesStoreTest::storedRecord(QStringLiteral("a")) +
                                  NotesStoreTest::storedRecord(QStringLiteral("b")) + QByteArray(100, 'x')}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NotesFileTest, TruncatedFileKeepsTheWholeRecordsRead)
{
    writeFile(lst(), fileHeader() + storedRecord(QStringLiteral("a")) + storedRecord(QStringLiteral("b")) +
                         QByteArray(100, 'x'));
    // The -3 result still keeps the two complete records read before the stray bytes.
    EXPECT_EQ(notes->LoadNotes(), -3);
    EXPECT_EQ(headers(*notes), (QStringList{"a", "b"}));
}

TEST_F(NotesFileTest, HeaderWithAnotherVersionAndMatchingCheckIsAccepted)
{
    QByteArray header = fileHeader();
    // Any version is accepted as long as the check word matches: 7 ^ 3 = 4, then XOR with the
    // constant.
    const uint32_t check = 7u ^ 3u ^ NotesFileHeader::CheckConstant;
    header[4] = 7;
    header[8] = 3;
    header.replace(12, 4, QByteArray(reinterpret_cast<const char *>(&check), 4));
    writeFile(lst(), header + storedRecord(QStringLiteral("x")));
    EXPECT_EQ(notes->LoadNotes(), 0);
    EXPECT_EQ(notes->Count(), 1);
}

TEST_F(NotesFileTest, RecordsComeBackRenumberedWithoutCountdownOrFlags)
{
    File_Note record;
    record.Number = 40;
    record.RemindCountdown = 250;
    record.Header = QStringLiteral("first");
    QByteArray first(FileNoteSize, '\0');
    WriteFileNote(record, reinterpret_cast<uint8_t *>(first.data()));
    // The first record has number 40 and countdown 250; the second is stored with kind 7.
    writeFile(lst(), fileHeader() + first + storedRecord(QStringLiteral("never due"), 7));

    EXPECT_EQ(notes->LoadNotes(), 0);
    // Records are renumbered by position, so 40 becomes 1.
    EXPECT_EQ(numbers(*notes), (QList<int32_t>{1, 2}));
    EXPECT_EQ(notes->Head->Note.RemindCountdown, -1);
    EXPECT_EQ(notes->Head->Shown + notes->Head->Editing + notes->Head->Fired, 0);
    // Kind 7 becomes 0 on load.
    EXPECT_EQ(notes->Last()->Note.AlarmKind(), 0);
    // This load of records leaves `Modified` at 1, unlike the empty load above, which left it at
    // 0.
    EXPECT_EQ(notes->Modified, 1);
}

TEST_F(NotesFileTest, LoadingReplacesTheListInMemory)
{
    notes->SaveNotes();
    addNote(QStringLiteral("unsaved"));
    // The saved file holds no notes, so the unsaved note is dropped and numbering starts again at
    // 1.
    EXPECT_EQ(notes->LoadNotes(), 0);
    EXPECT_EQ(notes->Head, nullptr);
    EXPECT_EQ(addNote(QStringLiteral("after")), 1);
}

TEST_F(NotesFileTest, EmptyListSavesJustTheHeaderAndClearsModified)
{
    notes->Modified = 1;
    EXPECT_EQ(notes->SaveNotes(), 0);
    EXPECT_EQ(readFile(lst()), fileHeader());
    EXPECT_EQ(notes->Modified, 0);
}

TEST_F(NotesFileTest, NotesSurviveARestartWithEveryField)
{
    One_Note note;
    note.Assign(notes->DefaultNote);
    note.Header = QString::fromUtf8("Zahnarzt — Termin");
    note.Text = QStringLiteral("line one\nline two");
    note.SetAlarmKind(5);
    // `WeekDays` shares a byte with December, so `Months(11)` reads back 2.
    note.setWeekDays(2);
    note.PlaySound = 1;
    note.SoundFile = QStringLiteral("/home/u/bell.wav");
    note.RemindCountdown = 77;
    notes->AddNote(note, 0);
    addNote(QStringLiteral("second"));
    ASSERT_EQ(notes->SaveNotes(), 0);

    auto later = restart();
    ASSERT_EQ(later->LoadNotes(), 0);
    ASSERT_EQ(later->Count(), 2);
    One_Note back;
    // Converts the loaded record back to a `One_Note`, so fields are compared in the same form
    // they were set in.
    FileNoteToNote(later->Head->Note, back);
    EXPECT_EQ(back.Header, note.Header);
    EXPECT_EQ(back.Text, note.Text);
    EXPECT_EQ(back.AlarmKind(), 5);
    EXPECT_EQ(back.Months(11), 2);
    EXPECT_EQ(back.Options, note.Options);
    EXPECT_EQ(back.SoundFile, note.SoundFile);
    EXPECT_EQ(back.AlarmDate, note.AlarmDate);
    EXPECT_EQ(back.Left, note.Left);
    EXPECT_EQ(back.RemindCountdown, -1); // a running countdown does not survive
}

TEST_F(NotesFileTest, SavingDropsSoundPathAndSpareTextWhoseFlagsAreOff)
{
    addNote(QStringLiteral("off"));
    addNote(QStringLiteral("on"));
    // References into the list nodes; the checks after the save show that it clears fields in
    // these same in-memory records.
    File_Note &off = notes->Head->Note;
    off.PlaySound = 0;
    off.SoundFile = QStringLiteral("/s/off.wav");
    off.UseSpare = 0;
    off.SpareText4 = QStringLiteral("dropped");
    File_Note &on = notes->Last()->Note;
    on.PlaySound = 1;
    on.SoundFile = QStringLiteral("/s/on.wav");
    on.UseSpare = 1;
    on.SpareText4 = QStringLiteral("kept");
    EXPECT_EQ(off.SoundFile, QStringLiteral("/s/off.wav")); // kept in memory until the save

    ASSERT_EQ(notes->SaveNotes(), 0);
    EXPECT_TRUE(off.SoundFile.isEmpty());
    EXPECT_TRUE(off.SpareText4.isEmpty());
    auto later = restart();
    ASSERT_EQ(later->LoadNotes(), 0);
    EXPECT_TRUE(later->Head->Note.SoundFile.isEmpty());
    EXPECT_TRUE(later->Head->Note.SpareText4.isEmpty());
    EXPECT_EQ(later->Last()->Note.SoundFile, QStringLiteral("/s/on.wav"));
    EXPECT_EQ(later->Last()->Note.SpareText4, QStringLiteral("kept"));
}

TEST_F(NotesFileTest, EachSaveKeepsThePreviousGenerationAsBak)
{
    addNote(QStringLiteral("first"));
    ASSERT_EQ(notes->SaveNotes(), 0);
    // The first save has no earlier file to move aside.
    EXPECT_FALSE(QFile::exists(bak())); // nothing to keep yet
    const QByteArray generation1 = readFile(lst());
    addNote(QStringLiteral("second"));
    ASSERT_EQ(notes->SaveNotes(), 0);
    const QByteArray generation2 = readFile(lst());
    EXPECT_EQ(readFile(bak()), generation1);
    // The 16-byte header plus two whole records.
    EXPECT_EQ(generation2.size(), 16 + 2 * FileNoteSize);
    notes->DeleteNote(1);
    ASSERT_EQ(notes->SaveNotes(), 0);
    // Each save moves the file it replaces into `.bak`, so the backup is always one generation
    // behind.
    EXPECT_EQ(readFile(bak()), generation2);
    EXPECT_EQ(folderEntries(), (QStringList{"notes.lst", "notes.lst.bak"}));
}

TEST_F(NotesFileTest, SaveThatFailsHalfWayLeavesThePreviousFileWhole)
{
    addNote(QStringLiteral("kept"));
    ASSERT_EQ(notes->SaveNotes(), 0);
    // A second save of the same list, so that a `.bak` exists to check.
    ASSERT_EQ(notes->SaveNotes(), 0); // so there is a .bak to keep too
    const QByteArray before = readFile(lst());
    const QByteArray backup = readFile(bak());
    for (const char *h : {"b", "c", "d"})
        addNote(QString::fromLatin1(h));
    {
        // The limit lets through the header, the first record and 100 bytes, so the write fails
        // partway through the second of four records.
        DiskFullAfter full(16 + FileNoteSize + 100);
        EXPECT_EQ(notes->SaveNotes(), -2);
    }
    EXPECT_EQ(readFile(lst()), before);
    EXPECT_EQ(readFile(bak()), backup);
    // The list stays marked modified and keeps all four notes, so a later save can still write
    // them.
    EXPECT_EQ(notes->Modified, 1);
    EXPECT_EQ(notes->Count(), 4);
    EXPECT_EQ(folderEntries(), (QStringList{"notes.lst", "notes.lst.bak"})); // no temporary left

    EXPECT_EQ(notes->SaveNotes(), 0); // the next tick succeeds
    EXPECT_EQ(readFile(lst()).size(), 16 + 4 * FileNoteSize);
}

TEST_F(NotesFileTest, SaveThatCannotWriteTheHeaderFails)
{
    addNote(QStringLiteral("x"));
    // The limit falls within the 16-byte header; no list file existed before, so none may appear.
    DiskFullAfter full(10);
    EXPECT_EQ(notes->SaveNotes(), -2);
    EXPECT_FALSE(QFile::exists(lst()));
    EXPECT_EQ(notes->Modified, 1);
}

TEST_F(NotesFileTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheFile)
{
    addNote(QStringLiteral("kept"));
    ASSERT_EQ(notes->SaveNotes(), 0);
    const QByteArray before = readFile(lst());
    addNote(QStringLiteral("new"));
    ReadOnlyFolder readOnly(folder.path());
    // Skipped where neither permissions nor the immutable attribute can stop file creation.
    if (!readOnly.active())
        GTEST_SKIP() << "cannot make a folder read-only here";
    // -1 is returned when the file cannot be written at all, unlike -2 for a write that fails
    // partway.
    EXPECT_EQ(notes->SaveNotes(), -1);
    EXPECT_EQ(readFile(lst()), before);
    EXPECT_EQ(notes->Modified, 1);
}

TEST_F(NotesFileTest, UnreadableFileIsNotReplaced)
{
    QFile::remove(lst());
    // A path inside a folder that does not exist, so the file can be neither opened nor created.
    notes->FileName = folder.file(QStringLiteral("missing-folder/notes.lst"));
    EXPECT_EQ(notes->LoadNotes(), -1); // cannot be opened nor created
    EXPECT_EQ(notes->SaveNotes(), -1);
}

TEST_F(NotesFileTest, CorruptFileIsSetAsideWithoutOverwritingAnEarlierOne)
{
    writeFile(lst(), QByteArray("first corrupt"));
    // Renames the list to ".corrupt" and returns the new path; when that name is taken, it tries
    // ".corrupt.1".
    EXPECT_EQ(notes->SetCorruptFileAside(), lst() + QStringLiteral(".corrupt"));
    writeFile(lst(), QByteArray("second corrupt"));
    EXPECT_EQ(notes->SetCorruptFileAside(), lst() + QStringLiteral(".corrupt.1"));
    EXPECT_FALSE(QFile::exists(lst()));
    EXPECT_EQ(readFile(lst() + QStringLiteral(".corrupt")), QByteArray("first corrupt"));
    EXPECT_EQ(readFile(lst() + QStringLiteral(".corrupt.1")), QByteArray("second corrupt"));
    // An empty string means there was no list file to move.
    EXPECT_EQ(notes->SetCorruptFileAside(), QString()); // nothing left to move

    // With the list moved aside, a load starts empty and writes a fresh 16-byte file.
    EXPECT_EQ(notes->LoadNotes(), 0); // the next start begins empty
    EXPECT_EQ(readFile(lst()).size(), 16);
}

} // namespace
