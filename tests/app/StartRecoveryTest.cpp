#include "app/Autostart.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/SafeFile.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class StartRecoveryTest : public AppFixture
{
protected:
    QString lst() const { return dataFolder.file(QStringLiteral("notes.lst")); }

    // Two generations on disk: the backup holds "older", notes.lst "older"
    // and "newer".
    void saveTwoGenerations()
    {
        addNote(0, [](Note &note) { note.header = QStringLiteral("older"); });
        ASSERT_EQ(notes().saveNotes(), 0);
        addNote(0, [](Note &note) { note.header = QStringLiteral("newer"); });
        closeProgram();
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The user may end the program during the message (a kill, the session's
// end): the notes it announces are on disk by then.
TEST_F(StartRecoveryTest, ADamagedNotesFileGivesWayToItsBackupBeforeTheMessage)
{
    saveTwoGenerations();
    const QByteArray backup = readFile(lst() + QStringLiteral(".bak"));
    SafeFile::writeAtomically(lst(), QByteArray("damaged"));
    QByteArray onDiskAtTheMessage;
    MessageBox::setResponder([&](const QString &text) {
        messages.append(text);
        onDiskAtTheMessage = readFile(lst());
        return messageAnswer;
    });

    startProgram();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(lst() + QStringLiteral(".corrupt"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral(" 1 "))) << messages[0].toStdString();
    EXPECT_EQ(onDiskAtTheMessage, backup);
    ASSERT_EQ(notes().count(), 1);
    EXPECT_EQ(nodeOf(1)->record.header, QStringLiteral("older"));
}

// Without a whole backup the whole notes before the damage come back, and
// the message names the file, its kept copy and how many came back.
TEST_F(StartRecoveryTest, ADamagedNotesFileWithoutABackupGivesBackItsWholeNotes)
{
    saveTwoGenerations();
    QFile::remove(lst() + QStringLiteral(".bak"));
    const QByteArray whole = readFile(lst());
    SafeFile::writeAtomically(lst(), whole.left(whole.size() - 100));

    startProgram();
    ASSERT_EQ(messages.size(), 1);
    for (const QString &part : {lst() + QStringLiteral(" "), lst() + QStringLiteral(".corrupt"), QStringLiteral(" 1 ")})
        EXPECT_TRUE(messages[0].contains(part)) << messages[0].toStdString();
    ASSERT_EQ(notes().count(), 1);
    EXPECT_EQ(nodeOf(1)->record.header, QStringLiteral("older"));
}

// A FIFO in place of a file the start reads does not hold the start: each
// is named in a message, and the program runs on without it.
TEST_F(StartRecoveryTest, FifosInPlaceOfTheFilesReadAtTheStartAreNamed)
{
    closeProgram(); // with notes.cfg unread, autostart is on, as by default
    const QString entry = autostartFolder.file(QStringLiteral("pinvale.desktop"));
    for (const QString &path : {dataFolder.file(QStringLiteral("notes.cfg")), dataFolder.file(QStringLiteral("dnote.dat")), entry}) {
        QFile::remove(path);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << qPrintable(path);
    }
    messages.clear();

    startProgram();
    ASSERT_EQ(messages.size(), 3) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].contains(dataFolder.file(QStringLiteral("notes.cfg")))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(dataFolder.file(QStringLiteral("dnote.dat")))) << messages[1].toStdString();
    EXPECT_TRUE(messages[2].contains(entry)) << messages[2].toStdString();
}

// A FIFO in place of notes.lst ends the start with a message that names
// it, and the FIFO stays.
TEST_F(StartRecoveryTest, AFifoInPlaceOfTheNotesFileIsNamedAndLeftAlone)
{
    closeProgram();
    QFile::remove(lst());
    ASSERT_EQ(::mkfifo(QFile::encodeName(lst()).constData(), 0600), 0);
    messages.clear();

    const ProgramFolders folders{QStringLiteral(PINVALE_RESOURCE_DIR "/"), dataFolder.path(),
                                 autostartFolder.path(), QStringLiteral("/usr/bin/pinvale")};
    program = std::make_unique<PinvaleApp>(folders);
    EXPECT_FALSE(program->start());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(lst())) << messages[0].toStdString();
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(lst()).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
