/*
 * Tests FileRead::readWhole, which reads a whole file up to a byte limit and reports a Status with
 * an error text, and how IniFile behaves on top of it. The fixture makes files and FIFOs in a
 * TempFolder. The cases cover regular files, FIFOs, folders, devices, missing paths, the size
 * limit and missing read rights, and an IniFile that must neither read nor overwrite what it
 * cannot load.
 */
#include "platform/FileRead.h"
#include "platform/IniFile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Status = FileReadResult::Status;

class FileReadTest : public ::testing::Test
{
protected:
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = folder.file(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Makes a named pipe with owner-only rights; mkfifo returns 0 once it is made.
    QString fifo(const char *name)
    {
        const QString path = folder.file(QString::fromLatin1(name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }

    TempFolder folder;
};

// A FIFO nobody writes to would hang a plain open; a device such as
// /dev/zero would never end.
TEST_F(FileReadTest, ReadsOnlyRegularFilesWithoutWaiting)
{
    struct Case
    {
        QString path;
        Status expected;
    };
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
    // Both a missing file and a missing parent folder count as Missing rather than as an error.
    const Case cases[] = {
        {write("notes.cfg", "[General]\n"), Status::Read},
        {fifo("fifo.cfg"), Status::NotRegular},
        {folder.file(QStringLiteral("folder")), Status::NotRegular},
        {QStringLiteral("/dev/zero"), Status::NotRegular},
        {folder.file(QStringLiteral("none.cfg")), Status::Missing},
        {folder.file(QStringLiteral("none/notes.cfg")), Status::Missing},
    };
    for (const Case &c : cases) {
        const FileReadResult result = FileRead::readWhole(c.path, 1024);
        EXPECT_EQ(result.status, c.expected) << qPrintable(c.path);
        // Only Read and Missing come with an empty error text; every refusal says why.
        EXPECT_EQ(result.error.isEmpty(), c.expected == Status::Read || c.expected == Status::Missing)
            << qPrintable(c.path);
    }
    // With no limit argument the default still admits this small file.
    EXPECT_EQ(FileRead::readWhole(cases[0].path).bytes, "[General]\n");
}

TEST_F(FileReadTest, RefusesAFileOverTheLimitUnreadAndTakesOneAtIt)
{
    const QString path = write("big.txt", QByteArray(2048, 'x'));
    // The limit is inclusive: 2048 bytes are refused at 2047 and read at 2048.
    EXPECT_EQ(FileRead::readWhole(path, 2047).status, Status::TooLarge);
    EXPECT_EQ(FileRead::readWhole(path, 2048).bytes.size(), 2048);
    EXPECT_EQ(FileRead::readWhole(path).bytes.size(), 2048);
}

TEST_F(FileReadTest, SaysWhyAFileThatIsThereCannotBeRead)
{
    // A root user can open the file despite mode 0, so the Unreadable case could not arise.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files without read rights";
    const QString path = write("secret.cfg", "x");
    ::chmod(QFile::encodeName(path).constData(), 0);
    const FileReadResult result = FileRead::readWhole(path);
    EXPECT_EQ(result.status, Status::Unreadable);
    EXPECT_FALSE(result.error.isEmpty());
}

// A configuration file that is a FIFO or far too large is neither read nor
// written over, and says why.
TEST_F(FileReadTest, AnIniFileRefusesWhatItCannotReadAndKeepsIt)
{
    // One byte over IniFile::MaxFileBytes.
    const QString paths[] = {fifo("notes.cfg"), write("huge.cfg", QByteArray(IniFile::MaxFileBytes + 1, ';'))};
    for (const QString &path : paths) {
        IniFile ini(path);
        EXPECT_FALSE(ini.readError().isEmpty()) << qPrintable(path);
        // The write is refused as well; the size check below shows the large file kept whole.
        EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    }
    EXPECT_EQ(QFileInfo(paths[1]).size(), IniFile::MaxFileBytes + 1);
    // A missing file is not a read error: it reads as empty.
    EXPECT_TRUE(IniFile(folder.file(QStringLiteral("missing.cfg"))).readError().isEmpty());
}

} // namespace
