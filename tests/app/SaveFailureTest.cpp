// Saves that fail while the program runs: a full disk and a folder made
// read-only, as real file-system conditions where the test can make them (a
// small tmpfs needs root) and as an injected fault. The user is told once,
// not at every tick that tries again; the files on disk stay whole; and
// once the condition is lifted the next tick writes every note.

#include "ProgramObjects.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/SafeFile.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The four ways a save is made to fail: a fault injected into the file writer, a private tmpfs
// filled to its last block, that tmpfs remounted read-only, and the data folder with its owner
// write bit cleared. The two tmpfs cases run only as root and are skipped otherwise.
enum class Condition { InjectedFullDisk, FullTmpfs, ReadOnlyTmpfs, ReadOnlyFolder };

struct SaveFailureCase
{
    const char *name;
    Condition condition;
    // Matched as a substring of the single message shown, so it must be the system's wording for
    // the condition.
    const char *reason; // what the message says of the cause
};

// Lets gtest name a parameter by its case name in failure output and test listings.
void PrintTo(const SaveFailureCase &c, std::ostream *out)
{
    *out << c.name;
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty one.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveFailureTest : public AppFixture, public ::testing::WithParamInterface<SaveFailureCase>
{
protected:
    // Every skip is decided before AppFixture::SetUp, so a skipped case never starts the program,
    // and the tmpfs is mounted over the data folder first so that every file the program writes
    // lands on it.
    void SetUp() override
    {
        if (needsTmpfs()) {
            if (::geteuid() != 0)
                GTEST_SKIP() << "a tmpfs of our own needs root";
            const QByteArray folder = QFile::encodeName(dataFolder.path());
            if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=512k,mode=0700") != 0)
                GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
            // Recorded so that TearDown unmounts only a tmpfs this fixture mounted.
            m_mounted = true;
        } else if (GetParam().condition == Condition::ReadOnlyFolder && ::geteuid() == 0) {
            GTEST_SKIP() << "root writes into a folder without write permission; the tmpfs case covers it";
        }
        AppFixture::SetUp();
    }

    void TearDown() override
    {
        // The condition is lifted first so that the fixture's own teardown can write and remove
        // files in the data folder again.
        lift();
        AppFixture::TearDown();
        // The program is gone before the unmount, so none of its files stay open on the tmpfs.
        program.reset();
        if (m_mounted)
            ::umount(QFile::encodeName(dataFolder.path()).constData());
    }

    bool needsTmpfs() const
    {
        return GetParam().condition == Condition::FullTmpfs || GetParam().condition == Condition::ReadOnlyTmpfs;
    }

    void apply()
    {
        const QByteArray folder = QFile::encodeName(dataFolder.path());
        switch (GetParam().condition) {
        case Condition::InjectedFullDisk:
            // The injected fault strikes after zero bytes; lift passes -1 to clear it.
            SafeFileWriter::setFailureAfterBytes(0);
            break;
        case Condition::FullTmpfs: {
            QFile filler(dataFolder.file(QStringLiteral("filler")));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // Writes 4 KiB blocks until a write comes up short or a flush fails, which leaves the
            // tmpfs without room for any save.
            while (filler.write(block) == block.size() && filler.flush()) {}
            break;
        }
        case Condition::ReadOnlyTmpfs:
            // An ASSERT here returns from apply before m_applied is set, so lift will not try to
            // undo a remount that never happened.
            ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
            break;
        case Condition::ReadOnlyFolder:
            // Read and search are kept but write is removed, so the folder can be listed but no
            // file can be created or renamed in it.
            ASSERT_TRUE(QFile::setPermissions(dataFolder.path(), QFile::ReadOwner | QFile::ExeOwner));
            break;
        }
        m_applied = true;
    }

    void lift()
    {
        // lift is run by the test and again by TearDown; the flag makes the second call do
        // nothing.
        if (!m_applied)
            return;
        m_applied = false;
        const QByteArray folder = QFile::encodeName(dataFolder.path());
        switch (GetParam().condition) {
        case Condition::InjectedFullDisk:
            SafeFileWriter::setFailureAfterBytes(-1);
            break;
        case Condition::FullTmpfs:
            QFile::remove(dataFolder.file(QStringLiteral("filler")));
            break;
        case Condition::ReadOnlyTmpfs:
            ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT, "size=512k,mode=0700");
            break;
        case Condition::ReadOnlyFolder:
            QFile::setPermissions(dataFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            break;
        }
    }

    QStringList headersOnDisk() const
    {
        // A second NoteStore loads the file afresh, so the headers come from the bytes on disk and
        // not from the running program's list.
        NoteStore reread(appNotes()->fileName, appNotes()->defaultNote);
        EXPECT_EQ(reread.loadNotes(), 0);
        QStringList headers;
        for (const NoteEntry *node = reread.head; node; node = node->next)
            headers.append(node->record.header);
        return headers;
    }

    QStringList leftovers() const
    {
        // Temporary save files, hidden ones included; a failed save must leave none of them
        // behind.
        return QDir(dataFolder.path()).entryList({QStringLiteral("*.saving.*")}, QDir::Files | QDir::Hidden);
    }

    QString notesFile() const { return appNotes()->fileName; }

    bool m_mounted = false;
    bool m_applied = false;
};

TEST_P(SaveFailureTest, TheUserIsToldOnceAndTheNextSaveAfterwardsWritesEveryNote)
{
    addNote(0, [](Note &note) { note.header = QStringLiteral("first"); });
    tick();
    addNote(0, [](Note &note) { note.header = QStringLiteral("second"); });
    tick();
    // Both files are read before the failure so the test can show later that neither was touched,
    // byte for byte.
    const QByteArray notesBefore = ReadFile(notesFile());
    const QByteArray backupBefore = ReadFile(notesFile() + QStringLiteral(".bak"));
    ASSERT_EQ(headersOnDisk(), (QStringList{"first", "second"}));
    // Only messages caused by the failure are counted from here on.
    messages.clear();

    apply();
    addNote(0, [](Note &note) { note.header = QStringLiteral("while failing"); });
    // Five ticks each see the list modified and try again, yet exactly one message may come of
    // them.
    tick(5);
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].contains(notesFile())) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromLatin1(GetParam().reason))) << messages[0].toStdString();
    EXPECT_TRUE(appNotes()->modified);
    EXPECT_EQ(ReadFile(notesFile()), notesBefore);
    EXPECT_EQ(ReadFile(notesFile() + QStringLiteral(".bak")), backupBefore);
    EXPECT_EQ(leftovers(), QStringList());

    lift();
    // A single tick after the condition is lifted must write all three notes and clear the
    // modified flag, with no further message.
    tick();
    EXPECT_FALSE(appNotes()->modified);
    EXPECT_EQ(headersOnDisk(), (QStringList{"first", "second", "while failing"}));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(messages.size(), 1);

    // A later failure is a new one: the user hears of it again.
    apply();
    addNote(0);
    tick(3);
    EXPECT_EQ(messages.size(), 2);
}

// Each instance takes its case name, so a failing run reads as, for example,
// Conditions/SaveFailureTest.TheUserIsToldOnceAndTheNextSaveAfterwardsWritesEveryNote/FullTmpfs.
INSTANTIATE_TEST_SUITE_P(
    Conditions, SaveFailureTest,
    ::testing::Values(SaveFailureCase{"InjectedFullDisk", Condition::InjectedFullDisk, "No space left on device"},
                      SaveFailureCase{"FullTmpfs", Condition::FullTmpfs, "No space left on device"},
                      SaveFailureCase{"ReadOnlyTmpfs", Condition::ReadOnlyTmpfs, "Read-only file system"},
                      SaveFailureCase{"ReadOnlyFolder", Condition::ReadOnlyFolder, "Permission denied"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
