/*
 * Tests how a note becomes an export. noteExportLines builds the header, the text, an optional
 * modification-date line and a fixed closing line, with empty lines between them. writeNoteExport
 * writes those lines as UTF-8 with CR LF line ends and replaces an existing file only when the
 * whole write succeeds. noteExportFileName proposes a file name that stays in the chosen folder.
 */
#include "rules/NoteExport.h"
#include "platform/SafeFile.h"
#include "support/Fixtures.h"
#include "texts/UiTexts.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class NoteExportTest : public ::testing::Test
{
protected:
    // Loading the built-in texts gives the date label and the closing line without any text files
    // on disk.
    NoteExportTest() { texts.loadBuiltInTexts(); }

    QByteArray readFile(const QString &path) const
    {
        QFile file(path);
        // The placeholder keeps a file that cannot be opened from being mistaken for an empty one
        // in the byte comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    UiTexts texts{QString()};
    TempFolder folder;
};

TEST_F(NoteExportTest, HeaderAndTextWithoutDateGiveFourLines)
{
    const NoteExportContent note{QStringLiteral("Shopping"), QStringLiteral("Milk"), false, 0};
    EXPECT_THAT(noteExportLines(note, texts),
                ElementsAre(QStringLiteral("Shopping"), QStringLiteral("Milk"), QString(), QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, EmptyHeaderOrTextLeavesNoEmptyLineInTheirPlace)
{
    EXPECT_THAT(noteExportLines({QString(), QStringLiteral("Milk"), false, 0}, texts),
                ElementsAre(QStringLiteral("Milk"), QString(), QStringLiteral("Pinvale 3.02")));
    EXPECT_THAT(noteExportLines({QStringLiteral("Call Bob"), QString(), false, 0}, texts),
                ElementsAre(QStringLiteral("Call Bob"), QString(), QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, TextKeepsItsOwnLineBreaksIncludingATrailingOne)
{
    // The text "one\ntwo\n" gives "one", "two" and an empty line for the trailing break, then the
    // usual empty line before the closing line.
    EXPECT_THAT(noteExportLines({QStringLiteral("H"), QStringLiteral("one\ntwo\n"), false, 0}, texts),
                ElementsAre(QStringLiteral("H"), QStringLiteral("one"), QStringLiteral("two"), QString(), QString(),
                            QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, ModificationDateFollowsAnEmptyLine)
{
    const DateTime moment = encodeDateTime(2024, 3, 5, 14, 7, 9);
    const QStringList lines = noteExportLines({QStringLiteral("H"), QStringLiteral("T"), true, moment}, texts);
    // The date line is set off by an empty line on each side, between the text and the closing
    // line.
    EXPECT_THAT(lines, ElementsAre(QStringLiteral("H"), QStringLiteral("T"), QString(),
                                   QStringLiteral("Date Modified: ") + dateTimeToStr(moment), QString(),
                                   QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, FileHasCrLfAfterEveryLineInUtf8WithoutByteOrderMark)
{
    const QString path = folder.file(QStringLiteral("note.txt"));
    const QStringList lines{QStringLiteral("Grüße"), QStringLiteral("Text"), QString(), QStringLiteral("Pinvale 3.02")};
    ASSERT_TRUE(writeNoteExport(path, lines));
    // The expected bytes start straight with the UTF-8 form of the first line, with no byte order
    // mark. CR LF follows every line, the last one included.
    EXPECT_EQ(readFile(path), QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\nText\r\n\r\nPinvale 3.02\r\n"));
}

TEST_F(NoteExportTest, ExportReplacesAnExistingFile)
{
    const QString path = folder.file(QStringLiteral("note.txt"));
    ASSERT_TRUE(writeNoteExport(path, {QStringLiteral("a much longer first version of the file")}));
    ASSERT_TRUE(writeNoteExport(path, {QStringLiteral("short")}));
    // Only the new content remains, with no tail of the longer first version.
    EXPECT_EQ(readFile(path), QByteArray("short\r\n"));
}

TEST_F(NoteExportTest, FailedWriteReportsFailureAndKeepsTheOldFile)
{
    const QString path = folder.file(QStringLiteral("note.txt"));
    ASSERT_TRUE(writeNoteExport(path, {QStringLiteral("old")}));
    // This makes the writer fail after two bytes, so the failed replace can be seen. Setting it
    // back to -1 straight after lets later writes work normally.
    SafeFileWriter::setFailureAfterBytes(2);
    const bool written = writeNoteExport(path, {QStringLiteral("new content")});
    SafeFileWriter::setFailureAfterBytes(-1);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), QByteArray("old\r\n"));
    // A target folder that does not exist also makes the write report false.
    EXPECT_FALSE(writeNoteExport(folder.file(QStringLiteral("missing/note.txt")), {QStringLiteral("x")}));
}

TEST_F(NoteExportTest, ProposedFileNameStaysInTheChosenFolder)
{
    EXPECT_EQ(noteExportFileName(QStringLiteral("Plan"), texts), QStringLiteral("Note_Plan"));
    // The slash in the header becomes an underscore, so the proposed name cannot point into a
    // subfolder.
    EXPECT_EQ(noteExportFileName(QStringLiteral("a/b"), texts), QStringLiteral("Note_a_b"));
}

} // namespace
