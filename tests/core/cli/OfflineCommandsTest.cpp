/*
 * Runs script commands through OfflineCommands directly against a temporary folder, with no
 * running program, and checks both the replies and the notes.lst file left behind. Each run call
 * is a separate command, so anything one command sees from an earlier one must come from the file.
 * The tests cover adding, listing and deleting notes, a damaged file, a write that fails for lack
 * of space, and the commands that need the running program.
 */
#include "cli/OfflineCommands.h"
#include "notes/NoteStore.h"
#include "platform/SafeFile.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

class OfflineCommandsTest : public ::testing::Test
{
protected:
    // Sends one command and uses the text both as the new note's text and as the note name, so a
    // delete takes its target from the same argument. The folder is passed as both paths.
    Channel::Reply run(ScriptCommand command, const QString &text = QString())
    {
        ScriptRequest request;
        request.command = command;
        request.note.text = text;
        request.noteName = text;
        return OfflineCommands::run(request, folder.path(), folder.path());
    }

    // Reads notes.lst with a fresh store, so it sees only what was written to disk.
    QStringList headersOnDisk() const
    {
        NoteStore notes(folder.file(QStringLiteral("notes.lst")), Note());
        notes.loadNotes();
        QStringList headers;
        for (const NoteEntry &note : notes.entries())
            headers.append(note.record.header);
        return headers;
    }

    // Returns the raw bytes of notes.lst, or empty bytes when the file cannot be opened. This lets
    // a test show that the file was left untouched or never created.
    QByteArray notesFile() const
    {
        QFile file(folder.file(QStringLiteral("notes.lst")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FixedClock clock{2014, 12, 22, 9, 0, 0};
    FixedScreen screen;
    TempFolder folder;
};

TEST_F(OfflineCommandsTest, ANewNoteIsInTheNotesFileWhenTheReplyComes)
{
    const Channel::Reply first = run(ScriptCommand::NewNote, QStringLiteral("Buy milk"));
    ASSERT_TRUE(first.done) << first.problem.toStdString();
    EXPECT_EQ(first.noteNumber, 1);
    // The first line of the script text becomes the header and the rest becomes the text. Numbers
    // keep rising across separate runs because each run starts from the file.
    const Channel::Reply second = run(ScriptCommand::NewNote, QStringLiteral("Call Anna\nabout Friday"));
    ASSERT_TRUE(second.done);
    EXPECT_EQ(second.noteNumber, 2);

    NoteStore notes(folder.file(QStringLiteral("notes.lst")), Note());
    ASSERT_EQ(notes.loadNotes(), 0);
    ASSERT_EQ(notes.count(), 2);
    EXPECT_EQ(notes.findNumber(1)->record.header, QStringLiteral("Buy milk"));
    EXPECT_EQ(notes.findNumber(2)->record.text, QStringLiteral("about Friday"));
}

TEST_F(OfflineCommandsTest, ListShowsTheNotesOfTheFile)
{
    run(ScriptCommand::NewNote, QStringLiteral("Buy milk"));
    const Channel::Reply list = run(ScriptCommand::List);
    ASSERT_TRUE(list.done);
    ASSERT_EQ(list.notes.size(), 1);
    EXPECT_EQ(list.notes[0].number, 1);
    EXPECT_EQ(list.notes[0].kind, QStringLiteral("now"));
    EXPECT_EQ(list.notes[0].kindLabel, QStringLiteral("Now!"));
    EXPECT_EQ(list.notes[0].status, QStringLiteral("scheduled"));
    EXPECT_EQ(list.notes[0].statusLabel, QStringLiteral("OK"));
    EXPECT_EQ(list.notes[0].header, QStringLiteral("Buy milk"));
    NoteStore notes(folder.file(QStringLiteral("notes.lst")), Note());
    ASSERT_EQ(notes.loadNotes(), 0);
    // The listed id must equal the stored identity in text form, read from a store loaded from the
    // file.
    EXPECT_EQ(list.notes[0].id, NoteIds::toText(notes.findNumber(1)->id()));
}

TEST_F(OfflineCommandsTest, AWizardNoteIsStoredWithItsRuleAndListedWithItsNextMoment)
{
    ScriptRequest request;
    request.command = ScriptCommand::NewNote;
    request.note.text = QStringLiteral("Rent");
    request.note.alarm = AlarmKind::Wizard;
    // The rule starts on 1 December 2014 at 17:00 and repeats on the last day of each month. Seen
    // from Now, 22 December, the next moment is 31 December at 17:00.
    request.note.wizardRule = QStringLiteral("DTSTART:20141201T170000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1");
    ASSERT_TRUE(OfflineCommands::run(request, folder.path(), folder.path()).done);

    const Channel::Reply list = run(ScriptCommand::List);
    ASSERT_TRUE(list.done);
    ASSERT_EQ(list.notes.size(), 1);
    EXPECT_EQ(list.notes[0].kind, QStringLiteral("wizard"));
    EXPECT_EQ(list.notes[0].kindLabel, QStringLiteral("Alarm Wizard"));
    // The listed rrule holds only the RRULE value, without the DTSTART line.
    EXPECT_EQ(list.notes[0].rrule, QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=-1"));
    EXPECT_EQ(list.notes[0].due, QStringLiteral("2014-12-31T17:00:00"));
}

// A note is named by its identity, which stays with it, or by its number.
TEST_F(OfflineCommandsTest, DeleteTakesTheNoteANameGivesFromTheFile)
{
    for (const char *header : {"first", "second", "third"})
        run(ScriptCommand::NewNote, QString::fromLatin1(header));
    // Deletes by the number 1 first, then by the third note's identity as the listing gave it.
    const QString thirdId = run(ScriptCommand::List).notes.at(2).id;

    EXPECT_TRUE(run(ScriptCommand::DeleteNote, QStringLiteral("1")).done);
    EXPECT_EQ(headersOnDisk(), (QStringList{"second", "third"}));
    EXPECT_TRUE(run(ScriptCommand::DeleteNote, thirdId).done);
    EXPECT_EQ(headersOnDisk(), QStringList{"second"});

    const QByteArray before = notesFile();
    // With one note left, both the deleted identity and the number 2 name nothing. Each reply
    // fails and names what was asked for, and the file bytes stay the same.
    for (const QString &name : {thirdId, QStringLiteral("2")}) {
        const Channel::Reply reply = run(ScriptCommand::DeleteNote, name);
        EXPECT_FALSE(reply.done);
        EXPECT_TRUE(reply.problem.contains(name)) << reply.problem.toStdString();
    }
    EXPECT_EQ(notesFile(), before);
}

TEST_F(OfflineCommandsTest, ADamagedNotesFileIsNeitherChangedNorWrittenOver)
{
    QFile file(folder.file(QStringLiteral("notes.lst")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One hundred bytes of x make a file that cannot be read as notes.
    file.write(QByteArray(100, 'x'));
    file.close();
    // Every command, including the listing, fails and names the file. Afterwards the bytes are
    // unchanged and no notes.lst.bak exists.
    for (ScriptCommand command : {ScriptCommand::NewNote, ScriptCommand::List, ScriptCommand::DeleteNote}) {
        const Channel::Reply reply = run(command, QStringLiteral("1"));
        EXPECT_FALSE(reply.done);
        EXPECT_TRUE(reply.problem.contains(QStringLiteral("notes.lst"))) << reply.problem.toStdString();
    }
    EXPECT_EQ(notesFile(), QByteArray(100, 'x'));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("notes.lst.bak"))));
}

// A script cannot look at a message box: the one line it gets names the
// file and the system's reason.
TEST_F(OfflineCommandsTest, AFullDiskIsNamedWithTheSystemsReason)
{
    run(ScriptCommand::NewNote, QStringLiteral("first"));
    // The failure setting belongs to SafeFileWriter itself, not to one file. It is set back with
    // -1 right after the two commands so it does not reach later code.
    SafeFileWriter::setFailureAfterBytes(0);
    const Channel::Reply added = run(ScriptCommand::NewNote, QStringLiteral("second"));
    const Channel::Reply deleted = run(ScriptCommand::DeleteNote, QStringLiteral("1"));
    SafeFileWriter::setFailureAfterBytes(-1);
    // The expected reason is the system's own message for ENOSPC.
    const QString reason = QString::fromStdString(std::generic_category().message(ENOSPC));
    for (const Channel::Reply &reply : {added, deleted}) {
        EXPECT_FALSE(reply.done);
        EXPECT_TRUE(reply.problem.contains(QStringLiteral("notes.lst"))) << reply.problem.toStdString();
        EXPECT_TRUE(reply.problem.contains(reason)) << reply.problem.toStdString();
    }
    // Neither the add nor the delete reached the disk, so only the first note remains.
    EXPECT_EQ(headersOnDisk(), QStringList{"first"});
}

TEST_F(OfflineCommandsTest, CommandsForTheRunningCopySayItIsNotRunning)
{
    // These commands need the running program. Each one fails with the same fixed problem text,
    // and no notes file is created.
    for (ScriptCommand command : {ScriptCommand::ShowAll, ScriptCommand::HideAll, ScriptCommand::Scheduled,
                                  ScriptCommand::Quit, ScriptCommand::ShowNote}) {
        const Channel::Reply reply = run(command);
        EXPECT_FALSE(reply.done);
        EXPECT_EQ(reply.problem, QStringLiteral("Pinvale is not running"));
    }
    EXPECT_TRUE(notesFile().isEmpty());
}

} // namespace
