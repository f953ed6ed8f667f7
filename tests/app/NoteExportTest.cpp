/*
 * Checks the plain-text export of a note. NoteExportLines turns a header, a text, a date flag and
 * a modification moment into the file's lines. WriteNoteExport writes those lines, and
 * NoteExportFileName proposes a file name. The line tests need only the built-in texts loaded by
 * the fixture. The file tests write into a temporary folder and compare the raw bytes read back.
 * One of them makes SafeFileWriter fail part-way to show that the earlier file survives.
 */
#include "app/NoteExport.h"
#include "platform/SafeFile.h"
#include "settings/MLanguage.h"
#include "support/Fixtures.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class NoteExportTest : public ::testing::Test
{
protected:
    // Loads the built-in texts that NoteExportLines and NoteExportFileName are given; the expected
    // strings below, such as the date label and the product line, are written against them.
    NoteExportTest() { texts.LoadBuiltInTexts(); }

    QByteArray readFile(const QString &path) const
    {
        QFile file(path);
        // A marker no expected content equals, so an unreadable file fails the comparison instead
        // of matching an empty expectation.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    MLanguage texts{QString()};
    TempFolder folder;
};

TEST_F(NoteExportTest, HeaderAndTextWithoutDateGiveFourLines)
{
    const NoteExportContent note{QStringLiteral("Shopping"), QStringLiteral("Milk"), false, 0};
    EXPECT_THAT(NoteExportLines(note, texts),
                ElementsAre(QStringLiteral("Shopping"), QStringLiteral("Milk"), QString(), QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, EmptyHeaderOrTextLeavesNoEmptyLineInTheirPlace)
{
    // An empty header or text is dropped, not kept as a blank line, so only three lines remain:
    // the content, the empty separator and the product line.
    EXPECT_THAT(NoteExportLines({QString(), QStringLiteral("Milk"), false, 0}, texts),
                ElementsAre(QStringLiteral("Milk"), QString(), QStringLiteral("Pinvale 3.02")));
    EXPECT_THAT(NoteExportLines({QStringLiteral("Call Bob"), QString(), false, 0}, texts),
                ElementsAre(QStringLiteral("Call Bob"), QString(), QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, TextKeepsItsOwnLineBreaksIncludingATrailingOne)
{
    // The trailing newline splits "one\ntwo\n" into one, two and an empty line, so two empty lines
    // precede the product line: one from the text and one as the separator.
    EXPECT_THAT(NoteExportLines({QStringLiteral("H"), QStringLiteral("one\ntwo\n"), false, 0}, texts),
                ElementsAre(QStringLiteral("H"), QStringLiteral("one"), QStringLiteral("two"), QString(), QString(),
                            QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, ModificationDateFollowsAnEmptyLine)
{
    const TDateTime moment = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    // With the flag set, the date line sits between two empty lines and uses the same
    // DateTimeToStr formatting as the expectation.
    const QStringList lines = NoteExportLines({QStringLiteral("H"), QStringLiteral("T"), true, moment}, texts);
    EXPECT_THAT(lines, ElementsAre(QStringLiteral("H"), QStringLiteral("T"), QString(),
                                   QStringLiteral("Date Modified: ") + DateTimeToStr(moment), QString(),
                                   QStringLiteral("Pinvale 3.02")));
}

TEST_F(NoteExportTest, FileHasCrLfAfterEveryLineInUtf8WithoutByteOrderMark)
{
    const QString path = folder.file(QStringLiteral("note.txt"));
    const QStringList lines{QStringLiteral("Grüße"), QStringLiteral("Text"), QString(), QStringLiteral("Pinvale 3.02")};
    ASSERT_TRUE(WriteNoteExport(path, lines));
    // The u-umlaut and sharp s take two bytes each in UTF-8, the file begins directly with "Gr"
    // with no byte order mark, and every line, the last included, ends in CR LF.
    EXPECT_EQ(readFile(path), QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\nText\r\n\r\nPinvale 3.02\r\n"));
}

TEST_F(NoteExportTest, ExportReplacesAnExistingFile)
{
    const QString path = folder.file(QStringLiteral("note.txt"));
    ASSERT_TRUE(WriteNoteExport(path, {QStringLiteral("a much longer first version of the file")}));
    // A shorter second write must leave no tail of the longer first content behind.
    ASSERT_TRUE(WriteNoteExport(path, {QStringLiteral("short")}));
    EXPECT_EQ(readFile(path), QByteArray("short\r\n"));
}

TEST_F(NoteExportTest, FailedWriteReportsFailureAndKeepsTheOldFile)
{
    const QString path = folder.file(QStringLiteral("note.txt"));
    ASSERT_TRUE(WriteNoteExport(path, {QStringLiteral("old")}));
    // Makes the writer fail after two bytes. It is reset to -1 before any check, so a failed
    // expectation cannot leave later tests writing into a failing writer.
    SafeFileWriter::SetFailureAfterBytes(2);
    const bool written = WriteNoteExport(path, {QStringLiteral("new content")});
    SafeFileWriter::SetFailureAfterBytes(-1);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), QByteArray("old\r\n"));
    // A folder that does not exist also makes the write report failure.
    EXPECT_FALSE(WriteNoteExport(folder.file(QStringLiteral("missing/note.txt")), {QStringLiteral("x")}));
}

TEST_F(NoteExportTest, ProposedFileNameStaysInTheChosenFolder)
{
    EXPECT_EQ(NoteExportFileName(QStringLiteral("Plan"), texts), QStringLiteral("Note_Plan"));
    // The slash, which would lead into a subfolder, becomes an underscore, so the proposed name
    // stays inside the chosen folder.
    EXPECT_EQ(NoteExportFileName(QStringLiteral("a/b"), texts), QStringLiteral("Note_a_b"));
}

} // namespace
