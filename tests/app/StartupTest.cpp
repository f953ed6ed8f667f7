// The program's start and end on their unhappy paths: a notes file that is
// corrupt or cannot be read, a save that fails at the close, a second start,
// the autostart entry and the message boxes' title.

#include "app/PinvaleApp.h"
#include "app/ScriptCommands.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/SingleInstance.h"
#include "support/AppFixture.h"
#include "texts/UiTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {


QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

ino_t InodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

class StartupTest : public AppFixture
{
protected:
    void SetUp() override {} // each test starts the program itself

    QString notesFile() const { return dataFolder.file(QStringLiteral("notes.lst")); }
    QStringList dataFiles() const
    {
        return QDir(dataFolder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The program's start as main() runs it; false: it ends at once.
    bool start()
    {
        const ProgramFolders folders{QStringLiteral(PINVALE_RESOURCE_DIR "/"), dataFolder.path(),
                                     autostartFolder.path(), QStringLiteral("/usr/bin/pinvale")};
        program = std::make_unique<PinvaleApp>(folders);
        const bool started = program->start();
        if (started)
            program->scheduler().stop();
        return started;
    }
};

// A corrupt notes file without a backup: one message names the file, the
// copy kept whole under a free name and the notes that could be read (none
// here), and the program runs on with them.
TEST_F(StartupTest, ACorruptNotesFileIsReportedAndKeptWholeAndTheProgramRunsOn)
{
    const QByteArray corrupt("KT\0\0 this is no notes file", 26);
    WriteFile(notesFile(), corrupt);

    EXPECT_TRUE(start());
    program.reset();

    ASSERT_EQ(messages.size(), 1);
    for (const QString &part : {notesFile() + u' ', notesFile() + QStringLiteral(".corrupt"), QStringLiteral(" 0 ")})
        EXPECT_TRUE(messages[0].contains(part)) << messages[0].toStdString();
    EXPECT_TRUE(dataFiles().contains(QStringLiteral("notes.lst")));
    EXPECT_EQ(ReadFile(notesFile() + QStringLiteral(".corrupt")), corrupt);
}

// A notes file that is there but cannot be read (its rights): a message
// naming the file and why, and the program ends without touching it: no
// empty list saved over it, no backup made of it.
TEST_F(StartupTest, AnUnreadableNotesFileIsReportedAndLeftAlone)
{
    const QByteArray notes = ReadFile(notesFile()) + "some notes";
    WriteFile(notesFile(), notes);
    {
        UnreadableFile unreadable(notesFile());
        EXPECT_FALSE(start());
        program.reset();
    }

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Notes file ") + notesFile() + QStringLiteral(" cannot be read: ")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Permission denied"))) << messages[0].toStdString();
    EXPECT_EQ(dataFiles(), QStringList{"notes.lst"});
    EXPECT_EQ(ReadFile(notesFile()), notes);
}

// A save that fails at the close says NotesWriteError with the error number;
// the notes file stays as the last good save left it.
TEST_F(StartupTest, AFailedSaveAtTheCloseIsReportedAndTheFileIsUntouched)
{
    ASSERT_TRUE(start());
    addNote(7);
    ASSERT_EQ(notes().saveNotes(), 0);
    const QByteArray saved = ReadFile(notesFile());
    addNote(7);
    SafeFileWriter::setFailureAfterBytes(0);
    closeProgram();
    SafeFileWriter::setFailureAfterBytes(-1);

    EXPECT_EQ(messages, QStringList{QStringLiteral("Error writing to file! (Internal error 2) -2")});
    EXPECT_EQ(ReadFile(notesFile()), saved);
}

// A second start hands its request to the running copy, whose panel comes
// forward (also when it was put away to the tray), and ends with 0 having
// written nothing.
TEST_F(StartupTest, ASecondStartBringsThePanelForwardAndEndsWithZero)
{
    WriteFile(dataFolder.file(QStringLiteral("notes.cfg")), "[General]\nTray on startup=1\n");
    ASSERT_TRUE(start());
    ASSERT_FALSE(program->panel().isWanted());
    // The running copy's guard, as main() sets it up: its lock beside the
    // notes of the user the second start runs as, its socket in the
    // runtime folder of that user's session.
    TempFolder home;
    TempFolder runtime;
    const QString notesOfTheUser = home.file(QStringLiteral("pinvale"));
    ASSERT_TRUE(QDir().mkpath(notesOfTheUser));
    SingleInstance running(QStringLiteral("Pinvale2"), notesOfTheUser, runtime.path());
    ASSERT_TRUE(running.tryLock());
    ASSERT_TRUE(running.listen());
    ScriptCommands commands(*program);
    running.setHandler([&commands](const ScriptRequest &request) { return commands.carryOut(request); });
    const QStringList filesBefore = QDir(notesOfTheUser).entryList(QDir::Files | QDir::Hidden);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path().chopped(1));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path().chopped(1));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path().chopped(1));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(PINVALE_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(5000));
    QElapsedTimer waited;
    waited.start();
    while ((second.state() != QProcess::NotRunning || !program->panel().isWanted()) && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        second.waitForFinished(10);
    }
    running.setHandler({});

    EXPECT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(program->panel().isWanted());
    EXPECT_TRUE(program->panel().isVisible());
    EXPECT_FALSE(program->panel().isMinimized());
    EXPECT_EQ(QDir(notesOfTheUser).entryList(QDir::Files | QDir::Hidden), filesBefore) << "the second copy wrote files";
    EXPECT_FALSE(QDir(home.file(QStringLiteral("autostart"))).exists()) << "the second copy wrote an autostart entry";
}

// A lock that can never be had (here a folder in the lock file's place)
// is no running copy to hand over to: the start ends at once, not with 0,
// and says why.
TEST_F(StartupTest, AStartThatCannotHaveTheLockEndsWithItsReason)
{
    TempFolder home;
    TempFolder runtime;
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("pinvale/Pinvale2.lock"))));
    QProcess start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path().chopped(1));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path().chopped(1));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path().chopped(1));
    start.setProcessEnvironment(environment);
    start.start(QStringLiteral(PINVALE_PROGRAM), {});
    ASSERT_TRUE(start.waitForFinished(20000));
    EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(start.exitCode(), 1);
    EXPECT_TRUE(start.readAllStandardError().contains("Pinvale2.lock"));
}

// A script's arguments are checked as the bytes they are, and a moment
// gone by is taken with a word on standard error.
TEST_F(StartupTest, ScriptArgumentsAreTakenAsBytesAndAPassedMomentIsWarnedOf)
{
    TempFolder home;
    TempFolder runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path().chopped(1));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path().chopped(1));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path().chopped(1));
    const auto run = [&](const QString &shellCommand, QByteArray &errors) {
        QProcess script;
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), shellCommand, QStringLiteral(PINVALE_PROGRAM)});
        EXPECT_TRUE(script.waitForFinished(20000));
        errors = script.readAllStandardError();
        return script.exitCode();
    };
    QByteArray errors;
    EXPECT_EQ(run(QStringLiteral("exec \"$0\" --new \"$(printf 'caf\\351')\""), errors), 2);
    EXPECT_TRUE(errors.contains("UTF-8")) << errors.toStdString();
    EXPECT_EQ(run(QStringLiteral("exec \"$0\" --new late --at '2010-01-01 10:00'"), errors), 0);
    EXPECT_TRUE(errors.contains("2010-01-01 10:00 has passed")) << errors.toStdString();
}

// The desktop switched the entry off (Hidden=true); a start keeps that, and
// writes the entry only when its content changes: once with a new path,
// never again after.
TEST_F(StartupTest, AStartKeepsTheDesktopsAutostartChoiceAndWritesOnlyWhatChanged)
{
    const QString entry = autostartFolder.file(QStringLiteral("pinvale.desktop"));
    WriteFile(entry, "[Desktop Entry]\nType=Application\nExec=\"/old/pinvale\"\nHidden=true\n");
    ASSERT_TRUE(start());
    const QByteArray written = ReadFile(entry);
    EXPECT_EQ(written, "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/pinvale\"\nHidden=true\n");
    const ino_t inode = InodeOf(entry);

    closeProgram();
    ASSERT_TRUE(start());
    EXPECT_EQ(InodeOf(entry), inode) << "an entry that needed no change was written again";
    EXPECT_EQ(ReadFile(entry), written);
}

// Message boxes carry the program's name and version in the current
// language as their title.
TEST_F(StartupTest, MessageBoxesCarryTheProgramsTitleInItsLanguage)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(MessageBox::applicationTitle(), QStringLiteral("Pinvale 3.02"));
    program->texts().captions[static_cast<int>(CaptionText::ProductName)] = QStringLiteral("Pinvale 3.02 (autre)");
    program->retranslateUi();
    EXPECT_EQ(MessageBox::applicationTitle(), QStringLiteral("Pinvale 3.02 (autre)"));
}

} // namespace
