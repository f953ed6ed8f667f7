/*
 * Checks how the notes list is read from and written to its binary file, notes.lst. The file has a
 * 16-byte header (magic, version, flags, and a check word that is version XOR flags XOR a
 * constant) followed by fixed-size records. loadNotes returns 0 on success and a negative code for
 * each kind of failure. saveNotes writes a temporary file, flushes it, and only then replaces
 * notes.lst, moving the previous file to notes.lst.bak. Further tests cover background saves,
 * which write a copy of the list taken when the save starts; loadNotesOrBackup's recovery from the
 * backup or from the whole records of a damaged file; and the file rights and umask seen by
 * notes.lst, dnote.dat and notes.cfg.
 */
#include "NotesFixture.h"

#include "notes/NotesFileHeader.h"
#include "settings/Config.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class NotesFileTest : public NotesStoreTest
{
protected:
    // bak() is the notes file's name with ".bak" appended, the name every save gives the previous
    // generation.
    QString lst() const { return notes->fileName(); }
    QString bak() const { return notes->fileName() + QStringLiteral(".bak"); }
};

TEST_F(NotesFileTest, LivesInTheDataFolder)
{
    EXPECT_EQ(lst(), folder.file(QStringLiteral("notes.lst")));
}

TEST_F(NotesFileTest, MissingFileIsCreatedWithJustTheHeader)
{
    // With no notes.lst the load returns 0 and an empty, unmodified list, and it writes a file
    // holding only the header.
    EXPECT_EQ(notes->loadNotes(), 0);
    EXPECT_EQ(notes->count(), 0);
    EXPECT_FALSE(notes->isModified());
    const QByteArray bytes = readFile(lst());
    ASSERT_EQ(bytes.size(), 16);
    EXPECT_EQ(bytes.left(4), QByteArray("KT\0\0", 4));
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("\1\0\0\0", 4));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray(4, '\0'));
    // With flags zero the check word reduces to version XOR constant, here 1 ^ CheckConstant.
    const uint32_t check = 1u ^ NotesFileHeader::CheckConstant;
    EXPECT_EQ(bytes.mid(12, 4), QByteArray(reinterpret_cast<const char *>(&check), 4)); // little-endian host
}

// One damaged notes file: the name used as the test-name suffix, the code loadNotes must return
// for it, and its bytes.
struct BadFile
{
    const char *name;
    int expected;
    QByteArray bytes;
};

// Returns a valid header with one byte replaced. Index 1 or 2 breaks the magic, 13 breaks the
// check word, and 8 sets a flag that the unchanged check word does not account for.
QByteArray headerWith(int at, char value)
{
    QByteArray header = NotesStoreTest::fileHeader();
    header[at] = value;
    return header;
}

// Version -1 (0xFFFFFFFF) with a check word that matches it.
QByteArray negativeVersionHeader()
{
    QByteArray header = NotesStoreTest::fileHeader();
    // The check word is made to match, so only the negative version itself can cause the
    // rejection.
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
    writeFile(notes->fileName(), c.bytes);
    EXPECT_EQ(notes->loadNotes(), c.expected);
    // Whatever the code, the file must be byte-for-byte what was written: a failed load never
    // rewrites it.
    EXPECT_EQ(readFile(notes->fileName()), c.bytes);
}

// -1 is returned for a file shorter than the 16-byte header, including an empty one. -2 is
// returned for a header that fails the magic, check or version test, and for a text file. -3 is
// returned for whole records followed by stray bytes.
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
    EXPECT_EQ(notes->loadNotes(), -3);
    // The -3 result does not throw away the records already read: "a" and "b" stay in the list.
    EXPECT_EQ(headers(*notes), (QStringList{"a", "b"}));
}

TEST_F(NotesFileTest, HeaderWithAnotherVersionAndMatchingCheckIsAccepted)
{
    QByteArray header = fileHeader();
    // Version 7 with flags 3 and a check word that matches both loads normally; a version other
    // than 1 is not rejected on its own.
    const uint32_t check = 7u ^ 3u ^ NotesFileHeader::CheckConstant;
    header[4] = 7;
    header[8] = 3;
    header.replace(12, 4, QByteArray(reinterpret_cast<const char *>(&check), 4));
    writeFile(lst(), header + storedRecord(QStringLiteral("x")));
    EXPECT_EQ(notes->loadNotes(), 0);
    EXPECT_EQ(notes->count(), 1);
}

TEST_F(NotesFileTest, RecordsComeBackRenumberedWithoutCountdownOrFlags)
{
    StoredNote record;
    record.number = 40;
    record.remindCountdown = 250;
    record.header = QStringLiteral("first");
    QByteArray first(StoredNoteSize, '\0');
    // writeStoredNote is used directly so the file holds number 40 and a running countdown of 250.
    writeStoredNote(record, reinterpret_cast<uint8_t *>(first.data()));
    writeFile(lst(), fileHeader() + first + storedRecord(QStringLiteral("never due"), AlarmKind::Wizard));

    EXPECT_EQ(notes->loadNotes(), 0);
    // Loading renumbers the records 1, 2 in file order, so 40 becomes 1. It also resets the
    // countdown to -1, clears the shown, editing and fired flags, and turns kind Wizard into Now.
    // The list then differs from the file, so it is marked modified.
    EXPECT_EQ(numbers(*notes), (QList<int32_t>{1, 2}));
    const NoteEntry &entry = notes->entries().front();
    EXPECT_EQ(entry.record.remindCountdown, -1);
    EXPECT_FALSE(entry.shown || entry.editing || entry.fired);
    EXPECT_EQ(notes->findNumber(2)->record.alarmKind, AlarmKind::Now);
    EXPECT_TRUE(notes->isModified());
}

// A list read back as it was saved is not modified, so a start writes
// nothing; a record that the next save would write differently is a change.
struct LoadCase
{
    const char *name;
    void (*change)(StoredNote &record);
    bool modified;
};

class ModifiedAfterLoad : public NotesStoreTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(ModifiedAfterLoad, OnlyWhenASaveWouldWriteTheListDifferently)
{
    // Three records numbered 1 to 3, each with an id and no countdown, load unchanged. Only record
    // 2 gets the case's change, so the modified flag reflects that change alone.
    QByteArray file = fileHeader();
    for (int number = 1; number <= 3; ++number) {
        StoredNote record;
        record.number = number;
        record.id = NoteIds::create();
        record.remindCountdown = -1;
        record.header = QStringLiteral("note %1").arg(number);
        if (number == 2)
            GetParam().change(record);
        QByteArray bytes(StoredNoteSize, '\0');
        writeStoredNote(record, reinterpret_cast<uint8_t *>(bytes.data()));
        file += bytes;
    }
    writeFile(notes->fileName(), file);

    ASSERT_EQ(notes->loadNotes(), 0);
    EXPECT_EQ(notes->isModified(), GetParam().modified);
}

// A sound path is kept by a save only while playSound is on, so with the sound off a stored path
// counts as a change. Likewise an out-of-order number, a running countdown, kind Wizard or a
// missing id each make the loaded list differ from what a save would write.
INSTANTIATE_TEST_SUITE_P(
    Records, ModifiedAfterLoad,
    ::testing::Values(LoadCase{"AsSaved", [](StoredNote &) {}, false},
                      LoadCase{"SoundPathOfASoundThatPlays",
                               [](StoredNote &r) {
                                   r.playSound = true;
                                   r.soundFile = QStringLiteral("/x.wav");
                               },
                               false},
                      LoadCase{"NumberOutOfOrder", [](StoredNote &r) { r.number = 7; }, true},
                      LoadCase{"RunningCountdown", [](StoredNote &r) { r.remindCountdown = 250; }, true},
                      LoadCase{"KindSeven", [](StoredNote &r) { r.alarmKind = AlarmKind::Wizard; }, true},
                      LoadCase{"WithoutIdentity", [](StoredNote &r) { r.id = NoteId(); }, true},
                      LoadCase{"SoundPathOfASoundThatIsOff",
                               [](StoredNote &r) { r.soundFile = QStringLiteral("/x.wav"); }, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NotesFileTest, LoadingReplacesTheListInMemory)
{
    notes->saveNotes();
    addNote(QStringLiteral("unsaved"));
    // A load replaces the list in memory, so the unsaved note is lost and numbering starts again
    // at 1.
    EXPECT_EQ(notes->loadNotes(), 0);
    EXPECT_EQ(notes->count(), 0);
    EXPECT_EQ(addNote(QStringLiteral("after")), 1);
}

TEST_F(NotesFileTest, EmptyListSavesJustTheHeaderAndClearsModified)
{
    addNote(QStringLiteral("gone"));
    // Adding and then removing a note leaves the list empty but modified. The save must still
    // write the header, and it clears the flag.
    notes->remove(idOf(1));
    ASSERT_TRUE(notes->isModified());
    EXPECT_EQ(notes->saveNotes(), 0);
    EXPECT_EQ(readFile(lst()), fileHeader());
    EXPECT_FALSE(notes->isModified());
}

TEST_F(NotesFileTest, NotesSurviveARestartWithEveryField)
{
    Note note;
    note.assign(notes->defaultNote());
    note.header = QString::fromUtf8("Zahnarzt — Termin");
    note.text = QStringLiteral("line one\nline two");
    note.alarmKind = AlarmKind::WeeklyAtTime;
    note.setWeekDays(2);
    note.playSound = true;
    note.soundFile = QStringLiteral("/home/u/bell.wav");
    note.remindCountdown = 77;
    const NoteId id = notes->add(note);
    // Starting a countdown makes it run in memory; after the reload the record's countdown is -1.
    notes->startCountdown(id, 77);
    addNote(QStringLiteral("second"));
    ASSERT_EQ(notes->saveNotes(), 0);

    auto later = restart();
    ASSERT_EQ(later->loadNotes(), 0);
    ASSERT_EQ(later->count(), 2);
    Note back;
    storedToNote(later->findNumber(1)->record, back);
    EXPECT_EQ(back.id, id);
    EXPECT_EQ(back.header, note.header);
    EXPECT_EQ(back.text, note.text);
    EXPECT_EQ(back.alarmKind, AlarmKind::WeeklyAtTime);
    // The week days come back through months(11), the slot they share.
    EXPECT_EQ(back.months(11), 2);
    EXPECT_EQ(back.options, note.options);
    EXPECT_EQ(back.soundFile, note.soundFile);
    EXPECT_EQ(back.alarmDate, note.alarmDate);
    EXPECT_EQ(back.left, note.left);
    EXPECT_EQ(back.remindCountdown, -1); // a running countdown does not survive
}

TEST_F(NotesFileTest, SavingDropsSoundPathAndSpareTextWhoseFlagsAreOff)
{
    Note off;
    off.assign(notes->defaultNote());
    off.playSound = false;
    off.soundFile = QStringLiteral("/s/off.wav");
    off.useSpare = false;
    off.spareText4 = QStringLiteral("dropped");
    const NoteId offId = notes->add(off);
    Note on = off;
    on.playSound = true;
    on.soundFile = QStringLiteral("/s/on.wav");
    on.useSpare = true;
    on.spareText4 = QStringLiteral("kept");
    notes->add(on);
    // kept in memory until the save
    EXPECT_EQ(notes->find(offId)->record.soundFile, QStringLiteral("/s/off.wav"));

    ASSERT_EQ(notes->saveNotes(), 0);
    // The save clears the sound path and spareText4 of the note whose flags are off, both in
    // memory and on disk. The note with both flags on keeps them.
    EXPECT_TRUE(notes->find(offId)->record.soundFile.isEmpty());
    EXPECT_TRUE(notes->find(offId)->record.spareText4.isEmpty());
    auto later = restart();
    ASSERT_EQ(later->loadNotes(), 0);
    EXPECT_TRUE(later->findNumber(1)->record.soundFile.isEmpty());
    EXPECT_TRUE(later->findNumber(1)->record.spareText4.isEmpty());
    EXPECT_EQ(later->findNumber(2)->record.soundFile, QStringLiteral("/s/on.wav"));
    EXPECT_EQ(later->findNumber(2)->record.spareText4, QStringLiteral("kept"));
}

TEST_F(NotesFileTest, EachSaveKeepsThePreviousGenerationAsBak)
{
    addNote(QStringLiteral("first"));
    ASSERT_EQ(notes->saveNotes(), 0);
    // The first save has no earlier notes.lst to move aside, so no .bak is made.
    EXPECT_FALSE(QFile::exists(bak())); // nothing to keep yet
    const QByteArray generation1 = readFile(lst());
    addNote(QStringLiteral("second"));
    ASSERT_EQ(notes->saveNotes(), 0);
    const QByteArray generation2 = readFile(lst());
    EXPECT_EQ(readFile(bak()), generation1);
    // Two records after the 16-byte header; each save keeps exactly one older generation, and the
    // folder holds just the two files.
    EXPECT_EQ(generation2.size(), 16 + 2 * StoredNoteSize);
    notes->remove(idOf(1));
    ASSERT_EQ(notes->saveNotes(), 0);
    EXPECT_EQ(readFile(bak()), generation2);
    EXPECT_EQ(folderEntries(), (QStringList{"notes.lst", "notes.lst.bak"}));
}

TEST_F(NotesFileTest, SaveThatFailsHalfWayLeavesThePreviousFileWhole)
{
    addNote(QStringLiteral("kept"));
    ASSERT_EQ(notes->saveNotes(), 0);
    // A second save of the same list creates a .bak, so the test can check that a failed save
    // leaves the backup alone as well.
    ASSERT_EQ(notes->saveNotes(), 0); // so there is a .bak to keep too
    const QByteArray before = readFile(lst());
    const QByteArray backup = readFile(bak());
    for (const char *h : {"b", "c", "d"})
        addNote(QString::fromLatin1(h));
    {
        // The byte limit lets the header, one record and 100 more bytes through, so the write
        // fails partway through the four records. The save returns -2, and neither notes.lst nor
        // the .bak changes.
        DiskFullAfter full(16 + StoredNoteSize + 100);
        EXPECT_EQ(notes->saveNotes(), -2);
    }
    EXPECT_EQ(readFile(lst()), before);
    EXPECT_EQ(readFile(bak()), backup);
    EXPECT_TRUE(notes->isModified());
    EXPECT_EQ(notes->count(), 4);
    EXPECT_EQ(folderEntries(), (QStringList{"notes.lst", "notes.lst.bak"})); // no temporary left

    // The failed save left the list modified and all four notes in memory, so the next save writes
    // them all.
    EXPECT_EQ(notes->saveNotes(), 0); // the next tick succeeds
    EXPECT_EQ(readFile(lst()).size(), 16 + 4 * StoredNoteSize);
}

// A power cut just after a save must find the new file on disk or the old
// one: the new one may take the name only once it is flushed.
TEST_F(NotesFileTest, SaveWhoseFlushToDiskFailsKeepsThePreviousFile)
{
    addNote(QStringLiteral("kept"));
    ASSERT_EQ(notes->saveNotes(), 0);
    ASSERT_EQ(notes->saveNotes(), 0);
    const QByteArray before = readFile(lst());
    const QByteArray backup = readFile(bak());
    addNote(QStringLiteral("new"));
    {
        // While FlushFails is in scope, flushing the temporary file fails. The save returns -2
        // before the temporary file takes the name notes.lst, and it leaves no temporary file
        // behind.
        FlushFails failing;
        EXPECT_EQ(notes->saveNotes(), -2);
    }
    EXPECT_EQ(readFile(lst()), before);
    EXPECT_EQ(readFile(bak()), backup);
    EXPECT_TRUE(notes->isModified());
    EXPECT_EQ(folderEntries(), (QStringList{"notes.lst", "notes.lst.bak"}));
}

// A save on the writer's thread writes the list as it was when it started;
// saves started while one is under way follow it, and the last list started
// is the one on disk.
TEST_F(NotesFileTest, BackgroundSavesWriteTheirCopiesInTheOrderTheyWereTaken)
{
    addNote(QStringLiteral("a"));
    notes->startBackgroundSave();
    // Starting the save copies the list and clears modified at once; the note added afterwards
    // marks the list modified again but is not in that copy.
    EXPECT_FALSE(notes->isModified());
    addNote(QStringLiteral("after the copy"));
    ASSERT_TRUE(notes->collectBackgroundSave(true));
    auto later = restart();
    ASSERT_EQ(later->loadNotes(), 0);
    EXPECT_EQ(headers(*later), QStringList{"a"});
    EXPECT_TRUE(notes->isModified());
    // collectBackgroundSave(true) waits for the writer and reports each finished save once, so a
    // second call finds nothing to collect.
    EXPECT_FALSE(notes->collectBackgroundSave(true)) << "taken once";

    // Enough notes that each write takes a while and the next ones queue.
    for (int i = 0; i < 300; ++i)
        addNote(QStringLiteral("note %1").arg(i));
    // Each round starts a save from the current list and then changes the list, so twenty
    // different copies queue behind one another.
    for (int round = 0; round < 20; ++round) {
        notes->startBackgroundSave();
        addNote(QStringLiteral("round %1").arg(round));
        notes->remove(idOf(1));
    }
    notes->startBackgroundSave();
    ASSERT_TRUE(notes->collectBackgroundSave(true));
    EXPECT_FALSE(notes->isSavingInBackground());
    EXPECT_EQ(notes->lastSaveResult(), 0);
    EXPECT_FALSE(notes->isModified());
    // notesFileContent gives the bytes a save of the current list would write. The file matching
    // them shows the last copy taken was the last one written.
    EXPECT_EQ(readFile(lst()), notes->notesFileContent());
    // A second store opened on the .bak loads with code 0, so the rotation left a whole file there
    // rather than a partial one.
    NoteStore backup(bak(), notes->defaultNote());
    EXPECT_EQ(backup.loadNotes(), 0);
    EXPECT_EQ(folderEntries(), (QStringList{"notes.lst", "notes.lst.bak"}));
}

TEST_F(NotesFileTest, FailedBackgroundSaveLeavesTheFileAndMarksTheListModifiedAgain)
{
    addNote(QStringLiteral("kept"));
    ASSERT_EQ(notes->saveNotes(), 0);
    const QByteArray before = readFile(lst());
    addNote(QStringLiteral("new"));
    {
        // No byte can be written, so the background save fails. The list becomes modified again,
        // so the next start retries it.
        DiskFullAfter full(0);
        notes->startBackgroundSave();
        ASSERT_TRUE(notes->collectBackgroundSave(true));
    }
    EXPECT_TRUE(notes->isModified());
    EXPECT_EQ(notes->lastSaveResult(), -2);
    // lastSaveError carries the system's message for the failure, and a later successful save
    // clears it.
    EXPECT_EQ(notes->lastSaveError(), QStringLiteral("No space left on device"));
    EXPECT_EQ(readFile(lst()), before);
    // The failed save made no .bak and left no temporary file.
    EXPECT_EQ(folderEntries(), QStringList{"notes.lst"});

    notes->startBackgroundSave();
    ASSERT_TRUE(notes->collectBackgroundSave(true));
    EXPECT_EQ(notes->lastSaveResult(), 0);
    EXPECT_EQ(notes->lastSaveError(), QString());
    auto later = restart();
    ASSERT_EQ(later->loadNotes(), 0);
    EXPECT_EQ(headers(*later), (QStringList{"kept", "new"}));
}

TEST_F(NotesFileTest, SaveThatCannotWriteTheHeaderFails)
{
    addNote(QStringLiteral("x"));
    // Ten bytes is less than the 16-byte header, and no notes.lst existed before, so the save
    // returns -2 and still no file exists.
    DiskFullAfter full(10);
    EXPECT_EQ(notes->saveNotes(), -2);
    EXPECT_FALSE(QFile::exists(lst()));
    EXPECT_TRUE(notes->isModified());
}

TEST_F(NotesFileTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheFile)
{
    addNote(QStringLiteral("kept"));
    ASSERT_EQ(notes->saveNotes(), 0);
    const QByteArray before = readFile(lst());
    addNote(QStringLiteral("new"));
    ReadOnlyFolder readOnly(folder.path());
    // ReadOnlyFolder may fail to take effect, for example for a user who can write anywhere, so
    // the test skips instead of failing.
    if (!readOnly.active())
        GTEST_SKIP() << "cannot make a folder read-only here";
    // A folder where nothing can be created gives -1, unlike -2 for a write that fails partway.
    EXPECT_EQ(notes->saveNotes(), -1);
    EXPECT_EQ(readFile(lst()), before);
    EXPECT_TRUE(notes->isModified());
}

TEST_F(NotesFileTest, FileInAMissingFolderCannotBeCreated)
{
    QFile::remove(lst());
    NoteStore elsewhere(folder.file(QStringLiteral("missing-folder/notes.lst")), notes->defaultNote());
    // In a folder that does not exist, notes.lst can neither be opened nor created, and saving
    // fails with the same -1.
    EXPECT_EQ(elsewhere.loadNotes(), -1); // cannot be opened nor created
    EXPECT_EQ(elsewhere.saveNotes(), -1);
}

// One file the user may have chmod-ed: its name in the data folder and the call that saves it.
struct UserFile
{
    const char *name;
    std::function<void(NoteStore &, const Settings &)> save;
};

// Lets gtest print the parameter by its file name instead of as raw bytes.
void PrintTo(const UserFile &file, std::ostream *out)
{
    *out << file.name;
}

class SavedFileRights : public NotesStoreTest, public ::testing::WithParamInterface<UserFile>
{
};

mode_t RightsOf(const QString &path)
{
    struct stat info;
    // Masks with 07777 so the setuid, setgid and sticky bits are compared too. A failed stat gives
    // 0, which matches none of the expected modes.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A save replaces the file by a new one; the rights the user gave the old
// one (a chmod 600, 640) come along.
TEST_P(SavedFileRights, StayAsTheUserSetThem)
{
    const QString path = folder.file(QString::fromLatin1(GetParam().name));
    // 0604 is a mode no usual umask produces, so it shows the save copies the old file's mode
    // rather than applying the umask.
    for (const mode_t rights : {mode_t(0600), mode_t(0640), mode_t(0604)}) {
        writeFile(path, QByteArray("old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), rights), 0);
        addNote(QStringLiteral("changed"));
        GetParam().save(*notes, vars);
        EXPECT_NE(readFile(path), QByteArray("old")) << "the file was not saved";
        EXPECT_EQ(RightsOf(path), rights) << std::oct << rights;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notes, SavedFileRights,
    ::testing::Values(UserFile{"notes.lst", [](NoteStore &store, const Settings &) { store.saveNotes(); }},
                      UserFile{"dnote.dat",
                               [](NoteStore &store, const Settings &settings) {
                                   store.saveDefaultNoteFile(settings.dataDir + QStringLiteral("dnote.dat"));
                               }},
                      UserFile{"notes.cfg",
                               [](NoteStore &, const Settings &settings) {
                                   saveConfig(settings, settings.configPath, ConfigTargets{});
                               }}),
    [](const auto &info) { return QString::fromLatin1(info.param.name).remove(u'.').toStdString(); });

// A file that is there but cannot be read is never replaced: notes.lst is
// reported as such, with the system's reason, and dnote.dat is not written
// over with the built-in template.
TEST_F(NotesFileTest, FilesThatCannotBeReadAreNeverReplaced)
{
    const QString dnote = folder.file(QStringLiteral("dnote.dat"));
    writeFile(lst(), fileHeader() + storedRecord(QStringLiteral("mine")));
    writeFile(dnote, storedRecord(QStringLiteral("my template")));
    const QByteArray notesBefore = readFile(lst());
    const QByteArray templateBefore = readFile(dnote);
    {
        UnreadableFile unreadableNotes(lst());
        UnreadableFile unreadableTemplate(dnote);
        EXPECT_EQ(notes->loadNotes(), NoteStore::Unreadable);
        EXPECT_FALSE(notes->readError().isEmpty());
        // The store remembers that dnote.dat could not be read. The save after the scope, when the
        // file is readable again, therefore writes nothing over it.
        EXPECT_FALSE(notes->loadDefaultNoteFile(dnote));
    }
    notes->saveDefaultNoteFile(dnote);
    EXPECT_EQ(readFile(lst()), notesBefore);
    EXPECT_EQ(readFile(dnote), templateBefore);
    // No temporary, backup or corrupt copy is left either.
    EXPECT_EQ(folderEntries(), (QStringList{"dnote.dat", "notes.lst"}));
}

// A FIFO in place of notes.lst or dnote.dat would hold a plain open for
// good; one too large for a default note is not read either. Each says why
// and stays as it is.
TEST_F(NotesFileTest, FilesThatAreNoRegularFilesOrTooLargeAreNotOpenedNorReplaced)
{
    const QString dnote = folder.file(QStringLiteral("dnote.dat"));
    // A FIFO in place of notes.lst is reported as Unreadable by loadNotes and by
    // loadNotesOrBackup, instead of blocking the load.
    ASSERT_EQ(::mkfifo(QFile::encodeName(lst()).constData(), 0600), 0);
    EXPECT_EQ(notes->loadNotes(), NoteStore::Unreadable);
    EXPECT_FALSE(notes->readError().isEmpty());
    EXPECT_EQ(notes->loadNotesOrBackup().result, NoteStore::Unreadable);

    // Padded to one byte past MaxDefaultNoteFileBytes, so the file is just over the limit.
    const QByteArray hugeTemplate = storedRecord(QStringLiteral("t")).leftJustified(
        NoteStore::MaxDefaultNoteFileBytes + 1, 'x');
    for (const bool fifo : {true, false}) {
        QFile::remove(dnote);
        if (fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(dnote).constData(), 0600), 0);
        else
            writeFile(dnote, hugeTemplate);
        EXPECT_FALSE(notes->loadDefaultNoteFile(dnote));
        EXPECT_FALSE(notes->defaultNoteReadError().isEmpty());
        notes->saveDefaultNoteFile(dnote);
        // After the save a FIFO is still a FIFO, and the oversized file is still the regular file
        // written above.
        EXPECT_EQ(QFileInfo(dnote).isFile(), !fifo);
    }
    EXPECT_EQ(readFile(dnote), hugeTemplate);
    EXPECT_TRUE(QFileInfo(lst()).exists() && !QFileInfo(lst()).isFile());
    writeFile(dnote, storedRecord(QStringLiteral("t")));
    // A template within the limit loads again and clears the earlier error.
    EXPECT_TRUE(notes->loadDefaultNoteFile(dnote));
    EXPECT_TRUE(notes->defaultNoteReadError().isEmpty());
}

// A save of notes.lst and of notes.cfg alike leaves a file the user made
// read-only as it is, and says so.
struct ReadOnlyFile
{
    const char *name;
    std::function<bool(NoteStore &, const Settings &)> saveFails;
};

void PrintTo(const ReadOnlyFile &file, std::ostream *out)
{
    *out << file.name;
}

class ReadOnlyFiles : public NotesStoreTest, public ::testing::WithParamInterface<ReadOnlyFile>
{
};

TEST_P(ReadOnlyFiles, AreRespectedWithAMessage)
{
    const QString path = folder.file(QString::fromLatin1(GetParam().name));
    writeFile(path, QByteArray("old"));
    // Mode 0444 makes the file read-only to its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    addNote(QStringLiteral("changed"));
    EXPECT_TRUE(GetParam().saveFails(*notes, vars));
    EXPECT_EQ(readFile(path), QByteArray("old"));
}

INSTANTIATE_TEST_SUITE_P(
    Notes, ReadOnlyFiles,
    ::testing::Values(ReadOnlyFile{"notes.lst",
                                   [](NoteStore &store, const Settings &) {
                                       // For notes.lst the save must fail, leave a message and
                                       // keep the list modified, so a later save still tries
                                       // again.
                                       return store.saveNotes() < 0 && !store.lastSaveError().isEmpty()
                                              && store.isModified();
                                   }},
                      ReadOnlyFile{"notes.cfg",
                                   [](NoteStore &, const Settings &settings) {
                                       // saveConfig returns an error text, which is empty on
                                       // success.
                                       return !saveConfig(settings, settings.configPath, ConfigTargets{}).isEmpty();
                                   }}),
    [](const auto &info) { return QString::fromLatin1(info.param.name).remove(u'.').toStdString(); });

// Files made new one after another get the usual rights of the umask, and
// the umask is the process's own again after each.
TEST_F(NotesFileTest, NewFilesGetTheUmasksRightsAndLeaveTheUmaskAsItWas)
{
    // Sets a known umask of 022. Files created under it should get 0666 & ~022, that is 0644.
    const mode_t previous = ::umask(022);
    const QString dnote = folder.file(QStringLiteral("dnote.dat"));
    QFile::remove(lst());
    addNote(QStringLiteral("new"));
    ASSERT_EQ(notes->saveNotes(), 0);
    notes->saveDefaultNoteFile(dnote);
    ASSERT_EQ(saveConfig(vars, vars.configPath, ConfigTargets{}), QString());
    // Restoring the previous umask returns the current one, which must still be 022, so none of
    // the three saves left its own umask in place.
    const mode_t after = ::umask(previous);
    EXPECT_EQ(after, mode_t(022));
    for (const QString &path : {lst(), dnote, vars.configPath})
        EXPECT_EQ(RightsOf(path), mode_t(0644)) << qPrintable(path);
}

TEST_F(NotesFileTest, CorruptFileIsCopiedAsideWithoutOverwritingAnEarlierCopy)
{
    writeFile(lst(), QByteArray("first corrupt"));
    // The first copy goes to ".corrupt". The second goes to ".corrupt.1" because that name is
    // taken, and the notes file itself is left in place.
    EXPECT_EQ(notes->keepCorruptCopy(), lst() + QStringLiteral(".corrupt"));
    writeFile(lst(), QByteArray("second corrupt"));
    EXPECT_EQ(notes->keepCorruptCopy(), lst() + QStringLiteral(".corrupt.1"));
    EXPECT_EQ(readFile(lst()), QByteArray("second corrupt"));
    EXPECT_EQ(readFile(lst() + QStringLiteral(".corrupt")), QByteArray("first corrupt"));
    EXPECT_EQ(readFile(lst() + QStringLiteral(".corrupt.1")), QByteArray("second corrupt"));
}

// A damaged notes.lst, with or without a whole backup beside it.
struct Damage
{
    const char *name;
    QByteArray bytes;
    // One damaged notes.lst, with the headers of the whole records that precede the damage.
    QStringList wholeNotes; // the whole records before the damage
};

class NotesRecovery : public NotesFileTest, public ::testing::WithParamInterface<Damage>
{
protected:
    // Two generations: the backup holds "a", the notes file "a" and "b".
    void saveTwoGenerations()
    {
        addNote(QStringLiteral("a"));
        ASSERT_EQ(notes->saveNotes(), 0);
        addNote(QStringLiteral("b"));
        ASSERT_EQ(notes->saveNotes(), 0);
    }
};

// The notes that come back are on disk before the load returns, and the
// backup stays as it was: the next start, and its first save, find them.
TEST_P(NotesRecovery, DamagedFileIsKeptAndTheBackupsNotesAreWrittenInItsPlace)
{
    // The backup must hold "a" and notes.lst "a" and "b", so a successful restore brings back only
    // "a".
    saveTwoGenerations();
    const QByteArray backup = readFile(bak());
    writeFile(lst(), GetParam().bytes);

    auto later = restart();
    const NoteStore::LoadReport report = later->loadNotesOrBackup();
    // The damaged file is moved aside to ".corrupt", and the backup's bytes become the new
    // notes.lst, so the list is not modified. The .bak itself stays unchanged.
    EXPECT_EQ(report.outcome, NoteStore::LoadOutcome::RestoredFromBackup);
    EXPECT_EQ(report.setAsideAs, lst() + QStringLiteral(".corrupt"));
    EXPECT_EQ(report.restoredNotes, 1);
    EXPECT_EQ(headers(*later), QStringList{"a"});
    EXPECT_FALSE(later->isModified());
    EXPECT_EQ(readFile(lst() + QStringLiteral(".corrupt")), GetParam().bytes);
    EXPECT_EQ(readFile(bak()), backup);
    EXPECT_EQ(readFile(lst()), backup);

    auto third = restart();
    // On the next start the restored file loads directly, without another recovery.
    EXPECT_EQ(third->loadNotesOrBackup().outcome, NoteStore::LoadOutcome::Loaded);
    EXPECT_EQ(headers(*third), QStringList{"a"});
}

// Without a whole backup the whole records before the damage come back,
// written in the damaged file's place, which is kept aside.
TEST_P(NotesRecovery, WithoutAWholeBackupTheWholeRecordsAreSalvaged)
{
    // A header followed by 100 stray bytes: a backup that is not whole and gives no notes.
    const QByteArray damagedBackup = fileHeader() + QByteArray(100, 'x');
    for (const QByteArray &backup : {QByteArray(), damagedBackup}) {
        SCOPED_TRACE(backup.isNull() ? "no backup" : "damaged backup");
        // The folder is emptied on each pass so the two backup cases do not see each other's
        // files.
        for (const QString &name : folderEntries())
            QFile::remove(folder.file(name));
        writeFile(lst(), GetParam().bytes);
        if (!backup.isNull())
            writeFile(bak(), backup);
        auto later = restart();
        const NoteStore::LoadReport report = later->loadNotesOrBackup();
        EXPECT_EQ(report.outcome, NoteStore::LoadOutcome::Salvaged);
        EXPECT_EQ(report.restoredNotes, GetParam().wholeNotes.size());
        EXPECT_EQ(headers(*later), GetParam().wholeNotes);
        EXPECT_FALSE(later->isModified());
        // The damaged bytes are kept under setAsideAs, and notes.lst now holds exactly what a save
        // of the salvaged list would write.
        EXPECT_EQ(readFile(report.setAsideAs), GetParam().bytes);
        EXPECT_EQ(readFile(lst()), later->notesFileContent());
        if (!backup.isNull()) {
            EXPECT_EQ(readFile(bak()), backup);
        }
    }
}

// A text file and a header followed by junk have no whole record, so salvage gives an empty list;
// the third case keeps "x" and "y".
INSTANTIATE_TEST_SUITE_P(
    Notes, NotesRecovery,
    ::testing::Values(Damage{"NotANotesFile", QByteArray("[Notes]\nfirst=1\n"), {}},
                      Damage{"TruncatedRecord", NotesStoreTest::fileHeader() + QByteArray(100, 'x'), {}},
                      Damage{"WholeRecordsThenATornOne",
                             NotesStoreTest::fileHeader() + NotesStoreTest::storedRecord(QStringLiteral("x")) +
                                 NotesStoreTest::storedRecord(QStringLiteral("y")) + QByteArray(100, 'x'),
                             {"x", "y"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A file too short for a header holds no note: the list starts empty, as
// it does for a new file, unless the backup has notes to give back.
TEST_F(NotesFileTest, FileTooShortForAHeaderStartsEmptyWithoutABackup)
{
    writeFile(lst(), QByteArray("KT"));
    auto later = restart();
    const NoteStore::LoadReport report = later->loadNotesOrBackup();
    // With no backup, two bytes count as a new, empty list rather than damage, and the file is not
    // rewritten.
    EXPECT_EQ(report.outcome, NoteStore::LoadOutcome::Loaded);
    EXPECT_EQ(later->count(), 0);
    EXPECT_EQ(readFile(lst()), QByteArray("KT"));
}

// A notes.lst that is gone while its backup is whole: the backup's notes
// come back, and a load that does not bring them back makes no empty file
// that the next save would turn into the backup.
TEST_F(NotesFileTest, MissingFileNextToAWholeBackupGetsTheBackupsNotes)
{
    addNote(QStringLiteral("a"));
    ASSERT_EQ(notes->saveNotes(), 0);
    ASSERT_EQ(notes->saveNotes(), 0);
    const QByteArray backup = readFile(bak());
    QFile::remove(lst());

    // Unlike a fresh folder, where a missing notes.lst is created, a plain load next to a whole
    // backup returns 0 but creates no empty notes.lst.
    EXPECT_EQ(restart()->loadNotes(), 0);
    EXPECT_FALSE(QFile::exists(lst()));

    auto later = restart();
    const NoteStore::LoadReport report = later->loadNotesOrBackup();
    EXPECT_EQ(report.outcome, NoteStore::LoadOutcome::RestoredFromBackup);
    // Nothing needed to be set aside, because the notes file was missing rather than damaged.
    EXPECT_TRUE(report.setAsideAs.isEmpty());
    EXPECT_EQ(report.restoredNotes, 1);
    EXPECT_EQ(readFile(lst()), backup);
    EXPECT_EQ(readFile(bak()), backup);
}

TEST_F(NotesFileTest, DamagedFileThatCannotBeKeptAsideIsNotReplaced)
{
    addNote(QStringLiteral("a"));
    ASSERT_EQ(notes->saveNotes(), 0);
    ASSERT_EQ(notes->saveNotes(), 0);
    writeFile(lst(), QByteArray("damaged, and the folder is read-only"));
    auto later = restart();
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.active())
        GTEST_SKIP() << "cannot make a folder read-only here";
    // The damaged file cannot be copied aside in a read-only folder, so it is not replaced either:
    // the outcome is Corrupt with an empty list.
    EXPECT_EQ(later->loadNotesOrBackup().outcome, NoteStore::LoadOutcome::Corrupt);
    EXPECT_EQ(later->count(), 0);
    EXPECT_EQ(readFile(lst()), QByteArray("damaged, and the folder is read-only"));
}

TEST_F(NotesFileTest, LoadingClearsTheTemporaryFilesOfAKilledSave)
{
    addNote(QStringLiteral("a"));
    ASSERT_EQ(notes->saveNotes(), 0);
    // Names in the pattern a save uses for its temporary files are removed by the next load;
    // notes.lst.backup is the user's own file and stays.
    for (const char *name : {"notes.lst.saving.Ab12Cd", "notes.lst.bak.saving.link"})
        writeFile(folder.file(QString::fromLatin1(name)), QByteArray("half a save"));
    writeFile(folder.file(QStringLiteral("notes.lst.backup")), QByteArray("the user's own copy"));
    auto later = restart();
    EXPECT_EQ(later->loadNotes(), 0);
    EXPECT_EQ(folderEntries(), (QStringList{"notes.lst", "notes.lst.backup"}));
}

} // namespace
