#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/ScriptClient.h"
#include "app/ScriptCommands.h"
#include "channel/ChannelFixture.h"
#include "notes/NoteStore.h"
#include "platform/SafeFile.h"
#include "platform/Screen.h"
#include "platform/SingleInstance.h"
#include "rules/FactoryNote.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "windows/NoteWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

const QString ResourceDir = QStringLiteral(PINVALE_RESOURCE_DIR "/");

ScriptRequest newNote(const QString &text)
{
    ScriptRequest request;
    request.command = ScriptCommand::NewNote;
    request.note.text = text;
    return request;
}

// The notes a fresh start would find on disk: their headers.
QStringList headersOnDisk(const QString &dataDir)
{
    NoteStore notes(dataDir + QStringLiteral("notes.lst"), Note());
    notes.loadNotes();
    QStringList headers;
    for (const NoteEntry &entry : notes.entries())
        headers.append(entry.record.header);
    return headers;
}

// A script run in its own guard, as a second process would: against the
// running copy when one holds the lock beside the notes in `dataDir` and
// listens in `socketFolder`, else on the files.
ScriptOutcome runScript(const QString &socketFolder, const QString &dataDir, const ScriptRequest &request,
                        int patienceMs = 20000)
{
    SingleInstance guard(QStringLiteral("Pinvale2"), dataDir, socketFolder);
    ScriptClient client(guard, ResourceDir, dataDir);
    client.setPatience(patienceMs, 10000);
    return client.run(request, false);
}

// --- with a running copy

class ScriptsWithRunningCopyTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(guard.tryLock());
        ASSERT_TRUE(guard.listen());
        guard.setHandler([this](const ScriptRequest &request) { return commands->carryOut(request); });
        commands = std::make_unique<ScriptCommands>(*program);
    }

    ScriptOutcome script(const ScriptRequest &request)
    {
        return whileServing<ScriptOutcome>([&] { return runScript(socketFolder.path(), dataFolder.path(), request); });
    }

    TempFolder socketFolder;
    SingleInstance guard{QStringLiteral("Pinvale2"), dataFolder.path(), socketFolder.path()};
    std::unique_ptr<ScriptCommands> commands;
};

TEST_F(ScriptsWithRunningCopyTest, ANewNoteIsOnDiskWhenItsNumberComesAndANowNoteIsOnTheDesktop)
{
    const ScriptOutcome outcome = script(newNote(QStringLiteral("Buy milk\nand bread")));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.problem.toStdString();
    EXPECT_EQ(outcome.output, QByteArray("1\n"));
    EXPECT_EQ(headersOnDisk(dataFolder.path()), QStringList{QStringLiteral("Buy milk")});
    const NoteEntry *node = nodeOf(1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->record.text, QStringLiteral("and bread"));
    EXPECT_NE(windowOf(node), nullptr); // at once, not at the next tick
}

TEST_F(ScriptsWithRunningCopyTest, ATimedNoteWaitsForItsTime)
{
    ScriptRequest request = newNote(QStringLiteral("Stand up"));
    request.note.alarm = AlarmKind::DateAndTime;
    request.note.alarmDate = encodeDate(2014, 12, 22);
    request.note.alarmTime = encodeTime(9, 1, 0);
    ASSERT_EQ(script(request).exitCode, 0);
    EXPECT_EQ(windowOf(nodeOf(1)), nullptr);
    clock.set(2014, 12, 22, 9, 1, 0);
    tickNow();
    EXPECT_NE(windowOf(nodeOf(1)), nullptr);
}

TEST_F(ScriptsWithRunningCopyTest, ListComesFromTheRunningCopyWithItsStatuses)
{
    addNote(0, [](Note &note) { note.header = QStringLiteral("Shown"); });
    addNote(3, [](Note &note) {
        note.header = QStringLiteral("Later");
        note.alarmDate = encodeDate(2015, 1, 5);
    });
    tickNow();
    const ScriptOutcome outcome = script({ScriptCommand::List, {}, {}});
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(outcome.output), QStringLiteral("1\tNow!\t-\tDesktop\tShown\t%1\n"
                                                                "2\tDate:\t2015-01-05\tOK\tLater\t%2\n")
                                                     .arg(NoteIds::toText(nodeOf(1)->id()),
                                                          NoteIds::toText(nodeOf(2)->id())));
}

// One note, named by its identity: onto the desktop from its countdown,
// then deleted with its window and off the disk before the answer.
TEST_F(ScriptsWithRunningCopyTest, OneNoteIsShownAndDeletedByItsIdentity)
{
    const NoteEntry *later = addNote(3, [](Note &note) {
        note.header = QStringLiteral("Later");
        note.alarmDate = encodeDate(2015, 1, 5);
    });
    addNote(3, [](Note &note) { note.alarmDate = encodeDate(2015, 1, 6); });
    const QString id = NoteIds::toText(later->id());
    tickNow();
    ASSERT_EQ(windowOf(later), nullptr);

    EXPECT_EQ(script({ScriptCommand::ShowNote, {}, id}).exitCode, 0);
    ASSERT_NE(windowOf(later), nullptr);
    EXPECT_TRUE(windowOf(later)->isVisible());

    EXPECT_EQ(script({ScriptCommand::DeleteNote, {}, id}).exitCode, 0);
    EXPECT_EQ(notes().count(), 1);
    EXPECT_EQ(headersOnDisk(dataFolder.path()), QStringList{QStringLiteral("Note 2")});
    const ScriptOutcome again = script({ScriptCommand::ShowNote, {}, id});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.problem.contains(id)) << again.problem.toStdString();
}

// A calendar file written and read by the running copy: what it exports
// comes back as as many new notes, on disk before the report.
TEST_F(ScriptsWithRunningCopyTest, ACalendarFileIsWrittenAndReadByTheRunningCopy)
{
    addNote(0, [](Note &note) { note.header = QStringLiteral("Shown"); });
    addNote(3, [](Note &note) {
        note.header = QStringLiteral("Later");
        note.alarmDate = encodeDate(2015, 1, 5);
    });
    TempFolder files;
    ScriptRequest request;
    request.command = ScriptCommand::ExportCalendar;
    request.file = files.file(QStringLiteral("notes.ics"));
    const ScriptOutcome exported = script(request);
    ASSERT_EQ(exported.exitCode, 0) << exported.problem.toStdString();

    request.command = ScriptCommand::ImportCalendar;
    const ScriptOutcome imported = script(request);
    ASSERT_EQ(imported.exitCode, 0) << imported.problem.toStdString();
    EXPECT_EQ(imported.output, QByteArray("2 taken, 0 skipped\n"));
    EXPECT_EQ(notes().count(), 4);
    EXPECT_EQ(headersOnDisk(dataFolder.path()), (QStringList{QStringLiteral("Shown"), QStringLiteral("Later"),
                                                             QStringLiteral("Shown"), QStringLiteral("Later")}));
}

TEST_F(ScriptsWithRunningCopyTest, HideAllAndShowAllWorkOnTheDesktop)
{
    const NoteEntry *node = addNote(0);
    tickNow();
    ASSERT_NE(windowOf(node), nullptr);
    // Hide All rolls the notes up to the screen edge; Show All rolls them out.
    ASSERT_EQ(script({ScriptCommand::HideAll, {}, {}}).exitCode, 0);
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_EQ(windowOf(node)->face().collapsed, 1);
    ASSERT_EQ(script({ScriptCommand::ShowAll, {}, {}}).exitCode, 0);
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_EQ(windowOf(node)->face().collapsed, 0);
}

TEST_F(ScriptsWithRunningCopyTest, AMalformedMessageChangesNothing)
{
    addNote(0);
    ASSERT_EQ(program->notes().saveNotes(), 0);
    QFile file(dataFolder.file(QStringLiteral("notes.lst")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    bool dropped = false;
    QObject::connect(&guard, &SingleInstance::clientDropped, [&dropped] { dropped = true; });
    QByteArray request = Channel::frame(Channel::encodeRequest(newNote(QStringLiteral("Sneaky"))));
    request[request.size() - 3] = '{'; // the JSON no longer parses
    QLocalSocket socket;
    socket.connectToServer(guard.socketPath());
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(request);
    socket.waitForBytesWritten(1000);
    ASSERT_TRUE(turnEventsUntil([&] { return dropped; }));

    EXPECT_EQ(program->notes().count(), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ScriptsWithRunningCopyTest, ANoteThatCannotBeWrittenIsNotKeptAndTheScriptIsToldSo)
{
    SafeFileWriter::setFailureAfterBytes(0); // the disk is full
    const ScriptOutcome outcome = script(newNote(QStringLiteral("Lost?")));
    SafeFileWriter::setFailureAfterBytes(-1);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.problem.contains(QStringLiteral("notes.lst"))) << outcome.problem.toStdString();
    EXPECT_EQ(program->notes().count(), 0);
}

// --quit answers once the notes are on disk; when they cannot be written
// the script hears why and the program runs on with them, with no box that
// nobody at the screen would answer.
TEST_F(ScriptsWithRunningCopyTest, QuitAnswersOnceTheNotesAreOnDiskAndSaysWhenTheyCannotBe)
{
    addNote(3, [](Note &note) { note.header = QStringLiteral("Unsaved"); });
    ASSERT_TRUE(notes().isModified());
    SafeFileWriter::setFailureAfterBytes(0); // the disk is full
    const ScriptOutcome full = script({ScriptCommand::Quit, {}, {}});
    SafeFileWriter::setFailureAfterBytes(-1);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.problem.contains(QStringLiteral("notes.lst"))) << full.problem.toStdString();
    EXPECT_TRUE(full.problem.contains(QString::fromStdString(std::generic_category().message(ENOSPC))))
        << full.problem.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(notes().isModified());
    EXPECT_EQ(script({ScriptCommand::List, {}, {}}).exitCode, 0); // still running

    const ScriptOutcome done = script({ScriptCommand::Quit, {}, {}});
    EXPECT_EQ(done.exitCode, 0) << done.problem.toStdString();
    EXPECT_EQ(headersOnDisk(dataFolder.path()), QStringList{QStringLiteral("Unsaved")});
}

TEST_F(ScriptsWithRunningCopyTest, QuitSaysWhenTheConfigurationCannotBeWritten)
{
    // A file where notes.cfg's folder should be: writing it fails for root too.
    QFile blocker(dataFolder.file(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    program->openNotesEditor(); // its closing writes its place to notes.cfg
    ASSERT_NE(program->notesEditor(), nullptr);
    program->settings().configPath = blocker.fileName() + QStringLiteral("/notes.cfg");

    const ScriptOutcome outcome = script({ScriptCommand::Quit, {}, {}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(outcome.problem.isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(script({ScriptCommand::List, {}, {}}).exitCode, 0);
}

TEST_F(ScriptsWithRunningCopyTest, AScriptThatCannotReachTheRunningCopyLeavesItsFilesAlone)
{
    // A cron job whose runtime folder is not the desktop session's: it finds
    // the lock beside the notes, cannot reach the copy, and writes nothing.
    TempFolder otherRuntime;
    const ScriptOutcome outcome =
        whileServing<ScriptOutcome>([&] { return runScript(otherRuntime.path(), dataFolder.path(), newNote(QStringLiteral("Cron")), 500); });
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.problem.contains(QStringLiteral("try again"))) << outcome.problem.toStdString();
    EXPECT_EQ(program->notes().count(), 0);
    EXPECT_TRUE(headersOnDisk(dataFolder.path()).isEmpty());
}

// --- without a running copy

class ScriptsWithoutRunningCopyTest : public ::testing::Test
{
protected:
    FixedClock clock{2014, 12, 22, 9, 0, 0};
    FixedScreen screen;
    TempFolder socketFolder;
    TempFolder dataFolder;
};

TEST_F(ScriptsWithoutRunningCopyTest, NewWritesTheFileUnderTheLockAndLetsGoOfIt)
{
    const ScriptOutcome outcome = runScript(socketFolder.path(), dataFolder.path(), newNote(QStringLiteral("Cron")));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.problem.toStdString();
    EXPECT_EQ(outcome.output, QByteArray("1\n"));
    EXPECT_EQ(headersOnDisk(dataFolder.path()), QStringList{QStringLiteral("Cron")});
    SingleInstance next(QStringLiteral("Pinvale2"), dataFolder.path(), socketFolder.path());
    EXPECT_TRUE(next.tryLock()); // the program can start now
}

TEST_F(ScriptsWithoutRunningCopyTest, TwoNewNotesAtTheSameMomentBothLand)
{
    ScriptOutcome first, second;
    std::thread a([&] { first = runScript(socketFolder.path(), dataFolder.path(), newNote(QStringLiteral("A"))); });
    std::thread b([&] { second = runScript(socketFolder.path(), dataFolder.path(), newNote(QStringLiteral("B"))); });
    a.join();
    b.join();
    ASSERT_EQ(first.exitCode, 0) << first.problem.toStdString();
    ASSERT_EQ(second.exitCode, 0) << second.problem.toStdString();
    EXPECT_EQ(QSet<QByteArray>({first.output, second.output}), QSet<QByteArray>({"1\n", "2\n"}));
    QStringList headers = headersOnDisk(dataFolder.path());
    headers.sort();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// Where the lock can never be had, the script says why at once instead of
// waiting for a copy that is "starting or busy".
TEST_F(ScriptsWithoutRunningCopyTest, ALockThatCannotBeHadIsNamedAtOnce)
{
    ASSERT_TRUE(QDir().mkdir(dataFolder.file(QStringLiteral("Pinvale2.lock"))));
    QElapsedTimer timer;
    timer.start();
    const ScriptOutcome outcome = runScript(socketFolder.path(), dataFolder.path(), newNote(QStringLiteral("x")));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.problem.contains(QStringLiteral("Pinvale2.lock"))) << outcome.problem.toStdString();
    EXPECT_FALSE(outcome.problem.contains(QStringLiteral("busy"))) << outcome.problem.toStdString();
}

// A copy runs (it holds the lock) but the channel's folder is not the
// user's alone: the script names that folder, not a busy copy.
TEST_F(ScriptsWithoutRunningCopyTest, ARunningCopyWithoutAChannelIsNamedWithTheCause)
{
    SingleInstance running(QStringLiteral("Pinvale2"), dataFolder.path(), socketFolder.path());
    ASSERT_TRUE(running.tryLock());
    TempFolder shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                         | QFileDevice::ExeOther));
    const ScriptOutcome outcome = runScript(shared.path(), dataFolder.path(), {ScriptCommand::List, {}, {}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.problem.contains(shared.path().chopped(1))) << outcome.problem.toStdString();
    EXPECT_FALSE(outcome.problem.contains(QStringLiteral("busy"))) << outcome.problem.toStdString();
}

TEST_F(ScriptsWithoutRunningCopyTest, CommandsForTheRunningCopySayItIsNotRunning)
{
    const ScriptOutcome outcome = runScript(socketFolder.path(), dataFolder.path(), {ScriptCommand::HideAll, {}, {}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.problem, QStringLiteral("pinvale: Pinvale is not running"));
}

} // namespace
