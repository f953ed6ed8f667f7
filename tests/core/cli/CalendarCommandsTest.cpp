/*
 * Tests offline export and import of notes as an iCalendar file. Notes are made in one home folder
 * through OfflineCommands, exported to a file, imported into a second home, and then both homes'
 * notes.lst are read back through NoteStore and compared field by field; an export into a folder
 * that does not exist must fail and leave no file.
 */
#include "cli/OfflineCommands.h"
#include "notes/NoteStore.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a request and runs it offline with home as both folders; a new note gets a daily alarm at
// 7:45, scheme 3 and vip, so the round trip has non-default values to carry.
Channel::Reply run(ScriptCommand command, const QString &home, const QString &file, const QString &text = QString())
{
    ScriptRequest request;
    request.command = command;
    request.file = file;
    request.note.text = text;
    if (command == ScriptCommand::NewNote) {
        request.note.alarm = AlarmKind::Daily;
        request.note.alarmTime = encodeTime(7, 45, 0);
        request.note.colorScheme = 3;
        request.note.vip = true;
    }
    return OfflineCommands::run(request, home, home);
}

std::vector<StoredNote> notesIn(const QString &home)
{
    // Reads the notes file of that home, with a default Note, and returns the stored records in
    // the store's order.
    NoteStore notes(home + QStringLiteral("notes.lst"), Note());
    notes.loadNotes();
    std::vector<StoredNote> records;
    for (const NoteEntry &entry : notes.entries())
        records.push_back(entry.record);
    return records;
}

TEST(CalendarCommandsTest, NotesExportedAndImportedIntoAnotherHomeAreTheSameNotes)
{
    FixedClock clock(2027, 1, 5, 9, 0, 0);
    FixedScreen screen;
    TempFolder first, second, files;
    ASSERT_TRUE(run(ScriptCommand::NewNote, first.path(), {}, QStringLiteral("Stretch\nevery morning")).done);
    ASSERT_TRUE(run(ScriptCommand::NewNote, first.path(), {}, QStringLiteral("Water the plants")).done);
    const QString calendar = files.file(QStringLiteral("notes.ics"));

    const Channel::Reply exported = run(ScriptCommand::ExportCalendar, first.path(), calendar);
    ASSERT_TRUE(exported.done) << exported.problem.toStdString();
    const Channel::Reply imported = run(ScriptCommand::ImportCalendar, second.path(), calendar);
    ASSERT_TRUE(imported.done) << imported.problem.toStdString();
    // Both notes were taken and none skipped.
    EXPECT_EQ(imported.report, QStringLiteral("2 taken, 0 skipped\n"));

    const std::vector<StoredNote> before = notesIn(first.path());
    const std::vector<StoredNote> after = notesIn(second.path());
    // Compared by position, so the import must keep the export's order.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].header, before[i].header);
        EXPECT_EQ(after[i].text, before[i].text);
        EXPECT_EQ(after[i].alarmKind, AlarmKind::Daily);
        // alarmTime is a fraction of a day; times 86400 and rounded it is whole seconds, 7:45
        // giving 27900, so the times match to the second without equal doubles.
        EXPECT_EQ(std::llround(after[i].alarmTime * 86400), std::llround(before[i].alarmTime * 86400));
        EXPECT_EQ(after[i].backgrColor, before[i].backgrColor);
        EXPECT_TRUE(after[i].vip);
    }

    // A file that cannot be written leaves nothing half written and says why.
    const QString inMissingFolder = files.file(QStringLiteral("gone/notes.ics"));
    const Channel::Reply failed = run(ScriptCommand::ExportCalendar, first.path(), inMissingFolder);
    EXPECT_FALSE(failed.done);
    // The problem names the file that could not be written.
    EXPECT_TRUE(failed.problem.contains(inMissingFolder)) << failed.problem.toStdString();
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

} // namespace
