/*
 * Tests IniFile, which reads and edits an INI-style settings file while keeping every line it does
 * not change. The IniFileTest fixture writes raw bytes to notes.cfg in a fresh TempFolder and
 * opens an IniFile on them. Tests then check either the values read back or the exact bytes left
 * in the file. Reading covers stripping of blanks and quotes, integer, boolean, float and hex
 * parsing, case-insensitive names, duplicates and code pages. Writing covers in-place replacement,
 * where new keys and sections go, line ends, failed and refused writes, and batching with
 * beginUpdate and endUpdate.
 */
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <climits>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// An ASSERT inside a void helper only returns from the helper, so the calling test goes on even if
// the write failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Gives an empty array for a file that cannot be opened, so a missing file compares equal to empty
// content.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's decimal separator in place of '.'.
QString localised(const char *number)
{
    // Replaces every '.', which is enough for the plain numbers passed here.
    return QString::fromLatin1(number).replace(u'.', QLocale::system().decimalPoint());
}

class IniFileTest : public ::testing::Test
{
protected:
    // An IniFile over notes.cfg in the test's own folder, holding these bytes.
    IniFile fileWith(const QByteArray &bytes, int codePage = Codepage::Utf8)
    {
        // Each call overwrites the same notes.cfg.
        writeBytes(path, bytes);
        return IniFile(path, codePage);
    }

    TempFolder folder;
    // Declared after folder so that the folder exists when path is built from it; members are
    // initialised in declaration order.
    QString path = folder.file(QStringLiteral("notes.cfg"));
};

// ---- Reading values ----

struct StringCase
{
    const char *name;
    QByteArray stored;
    QString expected;
};

// Joins the fixture with the parameter interface so that each table row gets its own folder and
// file.
class IniStringValueTest : public IniFileTest, public ::testing::WithParamInterface<StringCase>
{
};

TEST_P(IniStringValueTest, ReadsValueWithBlanksAndOnePairOfQuotesRemoved)
{
    // Each stored text becomes the whole value of one key, between "Key=" and a line end.
    const IniFile ini = fileWith("[S]\nKey=" + GetParam().stored + "\n");
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("Key"), QStringLiteral("default")),
              GetParam().expected);
}

// Reading trims blanks, then removes one pair of matching quotes, so blanks inside quotes stay; a
// value over 2047 characters is cut to 2047.
INSTANTIATE_TEST_SUITE_P(
    Values, IniStringValueTest,
    ::testing::Values(StringCase{"Plain", "Comic Sans MS", QStringLiteral("Comic Sans MS")},
                      StringCase{"Blanks", " \t spaced out \t ", QStringLiteral("spaced out")},
                      StringCase{"DoubleQuotes", "\"quoted\"", QStringLiteral("quoted")},
                      StringCase{"SingleQuotes", "'quoted'", QStringLiteral("quoted")},
                      StringCase{"BlanksInsideQuotesKept", "  \"  inner  \"  ", QStringLiteral("  inner  ")},
                      StringCase{"OnlyOnePairRemoved", "\"\"twice\"\"", QStringLiteral("\"twice\"")},
                      StringCase{"MismatchedQuotesKept", "\"mixed'", QStringLiteral("\"mixed'")},
                      StringCase{"LoneQuoteKept", "\"", QStringLiteral("\"")},
                      StringCase{"EmptyQuotes", "\"\"", QString()},
                      StringCase{"Empty", "", QString()},
                      StringCase{"EqualsInValue", "a=b", QStringLiteral("a=b")},
                      StringCase{"CutAt2047", QByteArray(3000, 'x'), QString(2047, u'x')}),
    [](const ::testing::TestParamInfo<StringCase> &info) { return std::string(info.param.name); });

struct IntegerCase
{
    const char *name;
    QString text;
    bool valid;
    int value;
};

class IniIntegerRuleTest : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(IniIntegerRuleTest, ParsesDecimalAndHexadecimalIntegers)
{
    const IntegerCase &c = GetParam();
    // Starts from a value no case expects; only valid results are compared, so what parseInteger
    // leaves on failure is not checked.
    int value = 12345;
    EXPECT_EQ(IniFile::parseInteger(c.text, value), c.valid);
    if (c.valid) {
        EXPECT_EQ(value, c.value);
    }
}

// Hex is read as 32 bits and then taken as signed, so 0xFFFFFFFF is -1 and $80000000 is INT_MIN,
// while decimal must fit in int, so 2147483648 fails. Blanks around the number are allowed but not
// inside it, and the whole text must be used.
INSTANTIATE_TEST_SUITE_P(
    Values, IniIntegerRuleTest,
    ::testing::Values(IntegerCase{"Decimal", QStringLiteral("900000"), true, 900000},
                      IntegerCase{"Negative", QStringLiteral("-42"), true, -42},
                      IntegerCase{"Plus", QStringLiteral("+7"), true, 7},
                      IntegerCase{"Blanks", QStringLiteral(" \t12 "), true, 12},
                      IntegerCase{"LeadingZeros", QStringLiteral("007"), true, 7},
                      IntegerCase{"Hex0x", QStringLiteral("0x1F"), true, 31},
                      IntegerCase{"Hex0X", QStringLiteral("0XdBbA00"), true, 0xDBBA00},
                      IntegerCase{"HexDollar", QStringLiteral("$ff"), true, 255},
                      IntegerCase{"HexWrapsToNegative", QStringLiteral("0xFFFFFFFF"), true, -1},
                      IntegerCase{"HexHighBit", QStringLiteral("$80000000"), true, INT_MIN},
                      IntegerCase{"Largest", QStringLiteral("2147483647"), true, INT_MAX},
                      IntegerCase{"Smallest", QStringLiteral("-2147483648"), true, INT_MIN},
                      IntegerCase{"ZeroXAlone", QStringLiteral("0x"), false, 0},
                      IntegerCase{"DollarAlone", QStringLiteral("$"), false, 0},
                      IntegerCase{"Letters", QStringLiteral("abc"), false, 0},
                      IntegerCase{"Empty", QString(), false, 0},
                      IntegerCase{"SignAlone", QStringLiteral("-"), false, 0},
                      IntegerCase{"TrailingText", QStringLiteral("12abc"), false, 0},
                      IntegerCase{"InnerBlank", QStringLiteral("1 2"), false, 0},
                      IntegerCase{"BadHexDigit", QStringLiteral("0x1G"), false, 0},
                      IntegerCase{"DecimalOverflow", QStringLiteral("2147483648"), false, 0},
                      IntegerCase{"NegativeOverflow", QStringLiteral("-2147483649"), false, 0},
                      IntegerCase{"HexOverflow", QStringLiteral("0x100000000"), false, 0},
                      IntegerCase{"Float", QStringLiteral("2.5"), false, 0}),
    [](const ::testing::TestParamInfo<IntegerCase> &info) { return std::string(info.param.name); });

TEST_F(IniFileTest, TypedReadsFallBackToTheirDefaultsOnUnreadableValues)
{
    const IniFile ini = fileWith("[General]\n"
                                 "Remind Interval=0x1F\n"
                                 "Bad Interval=abc\n"
                                 "UseAlpha=2\n"
                                 "Yes=yes\n"
                                 "Zero=0\n"
                                 "Speed=2.5\n"
                                 "BadSpeed=fast\n"
                                 "Infinite=inf\n");
    const QString s = QStringLiteral("General");
    // 0x1F gives 31; an unparseable value such as abc returns the default, just as a missing key
    // does.
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Remind Interval"), 900000), 31);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Bad Interval"), 900000), 900000);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Missing"), -5), -5);
    // readBool takes any integer other than 0 as true, so 2 is true; yes is not an integer and
    // gives the default, whichever it is.
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("UseAlpha"), false));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Yes"), true));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Yes"), false));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Zero"), true));
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("Speed"), 2.0), 2.5);
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("BadSpeed"), 2.0), 2.0);
    // inf is refused like text, so the default stays.
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("Infinite"), 2.0), 2.0);
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("Missing"), 3.0), 3.0);
}

TEST(IniFloatTest, FormatsWithFifteenDigitsAndNoTrailingZeros)
{
    // Fifteen significant digits, with trailing zeros and a bare decimal point dropped: 0.1+0.2 is
    // 0.30000000000000004, which at fifteen digits is 0.300000000000000 and trims to 0.3.
    EXPECT_EQ(IniFile::formatFloat(2.0), QStringLiteral("2"));
    EXPECT_EQ(IniFile::formatFloat(2.5), localised("2.5"));
    EXPECT_EQ(IniFile::formatFloat(0.1 + 0.2), localised("0.3"));
    EXPECT_EQ(IniFile::formatFloat(1.0 / 3.0), localised("0.333333333333333"));
    EXPECT_EQ(IniFile::formatFloat(1234567.25), localised("1234567.25")); // no group separators
}

TEST(IniFloatTest, ParsesNumbersAndRejectsTextAndNonFiniteValues)
{
    double value = 0;
    // Blanks around the number, '.' and the system's decimal separator are all accepted.
    EXPECT_TRUE(IniFile::parseFloat(QStringLiteral(" 2.5 "), value));
    EXPECT_DOUBLE_EQ(value, 2.5);
    EXPECT_TRUE(IniFile::parseFloat(localised("0.125"), value));
    EXPECT_DOUBLE_EQ(value, 0.125);
    EXPECT_TRUE(IniFile::parseFloat(IniFile::formatFloat(-1234.5678), value));
    EXPECT_DOUBLE_EQ(value, -1234.5678);
    EXPECT_TRUE(IniFile::parseFloat(QStringLiteral("-1e3"), value));
    EXPECT_DOUBLE_EQ(value, -1000.0);
    // 1e999 overflows to infinity and is refused along with inf and nan; a group separator makes
    // 1,000.5 text.
    for (const char *bad : {"", "abc", "2.5x", "inf", "-inf", "nan", "1e999", "1,000.5"})
        EXPECT_FALSE(IniFile::parseFloat(QString::fromLatin1(bad), value)) << bad;
}

TEST_F(IniFileTest, MatchesSectionsAndKeysWithoutRegardToCaseOrBlanks)
{
    // Blanks around section and key names are ignored but inner ones count, and case folding
    // covers non-ASCII letters such as Ä and Ü.
    const IniFile ini = fileWith("[ header FONT ]\n"
                                 "  NAME  = Arial\n"
                                 "[Ärger]\n"
                                 "Grüße=1\n");
    EXPECT_EQ(ini.readString(QStringLiteral("Header Font"), QStringLiteral("name"), QString()),
              QStringLiteral("Arial"));
    EXPECT_TRUE(ini.hasKey(QStringLiteral(u"ärger"), QStringLiteral(u"GRÜßE")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Header Font"), QStringLiteral("Size")));
}

TEST_F(IniFileTest, FirstSectionAndFirstKeyWinWhenRepeated)
{
    // A key before any section belongs to no section, not even the empty name; lines starting with
    // ';' are comments; only the first [A] and its first Key are read.
    IniFile ini = fileWith("Orphan=before any section\n"
                           "; Key=commented out\n"
                           "[A]\n"
                           "; Key=commented out\n"
                           "Key=first\n"
                           "Key=second\n"
                           "[A]\n"
                           "Key=third\n"
                           "Other=only in the second\n");
    const QString a = QStringLiteral("A");
    EXPECT_EQ(ini.readString(a, QStringLiteral("Key"), QString()), QStringLiteral("first"));
    EXPECT_FALSE(ini.hasKey(a, QStringLiteral("Other")));
    EXPECT_FALSE(ini.hasKey(QString(), QStringLiteral("Orphan")));
    // The write edits the line that was read, the first Key, and leaves the duplicates and the
    // second [A] as they were.
    ASSERT_TRUE(ini.writeString(a, QStringLiteral("Key"), QStringLiteral("new")));
    EXPECT_EQ(readBytes(path), QByteArray("Orphan=before any section\n"
                                          "; Key=commented out\n"
                                          "[A]\n"
                                          "; Key=commented out\n"
                                          "Key=new\n"
                                          "Key=second\n"
                                          "[A]\n"
                                          "Key=third\n"
                                          "Other=only in the second\n"));
}

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
    // A missing file is no error: every read returns its default, and readHexBytes returns an
    // empty array.
    const IniFile ini(folder.file(QStringLiteral("absent.cfg")));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_TRUE(ini.readHexBytes(QStringLiteral("A"), QStringLiteral("B")).isEmpty());
}

// ---- Writing ----

TEST_F(IniFileTest, ReplacesValueInPlaceKeepingEveryOtherByte)
{
    // CRLF line ends, blanks around '=', a line with no '=', blank lines and a last line with no
    // line end, all of which must survive.
    const QByteArray before = "; settings\r\n"
                              "\r\n"
                              "[General]\r\n"
                              "Remind Interval = 900000\r\n"
                              "odd line without equals\r\n"
                              "Warning=1\r\n"
                              "\r\n"
                              "[Alpha]\r\n"
                              "Speed=2";
    IniFile ini = fileWith(before);
    // Names match without regard to case; only the text after '= ' is replaced, so '= 900000'
    // becomes '= 60000'.
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("general"), QStringLiteral("REMIND INTERVAL"), 60000));
    ASSERT_TRUE(ini.writeFloat(QStringLiteral("Alpha"), QStringLiteral("Speed"), 2.5));
    QByteArray expected = before;
    expected.replace("= 900000", "= 60000");
    // The float is written with the system's decimal separator.
    expected.replace("Speed=2", "Speed=" + localised("2.5").toUtf8());
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(ini.readInteger(QStringLiteral("General"), QStringLiteral("Remind Interval"), 0), 60000);
}

TEST_F(IniFileTest, AddsNewKeyAfterTheLastKeyOfItsSection)
{
    IniFile ini = fileWith("[A]\r\n"
                           "x=1\r\n"
                           "; trailing comment\r\n"
                           "\r\n"
                           "[B]\r\n"
                           "y=2\r\n"
                           "[Empty]\r\n");
    // The new key goes right after x=1, the last key of [A], ahead of the comment and blank line
    // that close the section; in [Empty], the last section, it follows the header.
    ASSERT_TRUE(ini.writeString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("Empty"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\n"
                                          "x=1\r\n"
                                          "z=3\r\n"
                                          "; trailing comment\r\n"
                                          "\r\n"
                                          "[B]\r\n"
                                          "y=2\r\n"
                                          "[Empty]\r\n"
                                          "k=v\r\n"));
}

TEST_F(IniFileTest, AddsNewSectionAtTheEndInTheFilesLineEnds)
{
    // The missing line end after x=1 is added first, as CRLF like the rest of the file, then a
    // blank line and the new section.
    IniFile ini = fileWith("[A]\r\nx=1"); // last line without a line end
    ASSERT_TRUE(ini.writeString(QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"));
}

TEST_F(IniFileTest, FileWrittenFromNothingListsSectionsInOrderOfFirstWrite)
{
    {
        // No file yet: the first write creates it with '\n' line ends and a blank line between
        // sections; each section is placed at its first write, and later keys join it.
        IniFile ini(path);
        ASSERT_TRUE(ini.writeString(QStringLiteral("Header Font"), QStringLiteral("Name"), QStringLiteral("Arial")));
        ASSERT_TRUE(ini.writeBool(QStringLiteral("General"), QStringLiteral("Warning"), true));
        ASSERT_TRUE(ini.writeInteger(QStringLiteral("Header Font"), QStringLiteral("Size"), 12));
        // Booleans are written as 1 and 0.
        ASSERT_TRUE(ini.writeBool(QStringLiteral("General"), QStringLiteral("Use AutoRun"), false));
    }
    EXPECT_EQ(readBytes(path), QByteArray("[Header Font]\nName=Arial\nSize=12\n\n[General]\nWarning=1\nUse AutoRun=0\n"));
    const IniFile reread(path);
    EXPECT_EQ(reread.readInteger(QStringLiteral("Header Font"), QStringLiteral("Size"), 0), 12);
    EXPECT_FALSE(reread.readBool(QStringLiteral("General"), QStringLiteral("Use AutoRun"), true));
}

TEST_F(IniFileTest, WrittenValuesReadBackExactlyAndNeverSplitTheirLine)
{
    // Values that reading would strip of blanks or quotes, non-ASCII text and an empty string must
    // all come back unchanged from a fresh read.
    const QStringList values = {QStringLiteral("  blanks at the ends\t"), QStringLiteral("\"quoted\""),
                                QStringLiteral("'single'"), QStringLiteral("Русский 中文"), QString()};
    {
        IniFile ini(path);
        for (int i = 0; i < values.size(); ++i)
            ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QString::number(i), values[i]));
        // Each CR and each LF in a value becomes a space, so this reads back as "one  two three"
        // and the next key keeps its own line.
        ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("Broken"), QStringLiteral("one\r\ntwo\nthree")));
        ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("After"), QStringLiteral("intact")));
    }
    const IniFile reread(path);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread.readString(QStringLiteral("S"), QString::number(i), QStringLiteral("dflt")), values[i]);
    EXPECT_EQ(reread.readString(QStringLiteral("S"), QStringLiteral("Broken"), QString()),
              QStringLiteral("one  two three"));
    EXPECT_EQ(reread.readString(QStringLiteral("S"), QStringLiteral("After"), QString()), QStringLiteral("intact"));
    // Five numbered keys, Broken, After and the [S] header make eight lines, values.size() + 3.
    EXPECT_EQ(readBytes(path).count('\n'), values.size() + 3);
}

TEST_F(IniFileTest, FailedWriteReturnsFalseAndChangesNothing)
{
    const QByteArray before = "[A]\nx=1\n";
    IniFile ini = fileWith(before);
    // A test hook that makes the writer fail after 3 bytes; it stays set until it is reset to -1
    // below, so both writes fail.
    SafeFileWriter::setFailureAfterBytes(3); // the disk fills up mid-write
    EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_FALSE(ini.writeString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("3")));
    SafeFileWriter::setFailureAfterBytes(-1);
    // The file keeps its old bytes, the values in memory stay as read, and no partly written file
    // is left in the folder.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("B"), QStringLiteral("y")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes.cfg")});
    // The next write starts from the unchanged lines.
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("4")));
    // z=4 follows x=1, so the failed x=2 was dropped rather than kept in memory.
    EXPECT_EQ(readBytes(path), QByteArray("[A]\nx=1\nz=4\n"));
}

TEST_F(IniFileTest, ReadOnlyFolderRefusesTheWriteAndKeepsTheFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray before = "[A]\nx=1\n";
    IniFile ini = fileWith(before);
    // Read and search rights only; the file itself stays writable, so the refusal comes from the
    // folder alone.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    // Rights are given back before the checks so the folder can be removed at the end.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
}

TEST_F(IniFileTest, WriteIntoMissingFolderFails)
{
    // The folder does not exist; the write fails and the key is not kept in memory either.
    IniFile ini(folder.file(QStringLiteral("no such folder/notes.cfg")));
    EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("A"), QStringLiteral("x")));
}

TEST_F(IniFileTest, NeverReplacesAFileItCouldNotRead)
{
    // A folder sits at the file's path: it is there but cannot be read as a file, so IniFile
    // refuses to write over it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("notes.cfg"))); // exists, but cannot be read as a file
    IniFile ini(path);
    EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// ---- Hex bytes ----

TEST_F(IniFileTest, HexBytesRoundTripAsUpperCaseDigitPairs)
{
    // The length 12 is given because the data starts with a zero byte, which would end a C string
    // at once.
    const QByteArray bytes("\x00\xAB\x7F\xFF Pinvale", 12);
    {
        IniFile ini(path);
        ASSERT_TRUE(ini.writeHexBytes(QStringLiteral("Printer"), QStringLiteral("Sign"), bytes));
        ASSERT_TRUE(ini.writeHexBytes(QStringLiteral("Printer"), QStringLiteral("Empty"), QByteArray()));
    }
    // Each byte becomes two upper-case digits, so 12 bytes give 24; an empty array writes an empty
    // value.
    EXPECT_EQ(readBytes(path), QByteArray("[Printer]\nSign=00AB7FFF2050696E76616C65\nEmpty=\n"));
    const IniFile reread(path);
    EXPECT_EQ(reread.readHexBytes(QStringLiteral("Printer"), QStringLiteral("Sign")), bytes);
    EXPECT_TRUE(reread.readHexBytes(QStringLiteral("Printer"), QStringLiteral("Empty")).isEmpty());
}

TEST_F(IniFileTest, HexBytesTakeHalfTheLengthWithZeroForNonHexPairs)
{
    const IniFile ini = fileWith("[P]\nOdd=4142x\nBad=ZZ41G1\nLower=abcd\n");
    // The length is halved and rounded down, so 4142x yields two bytes and drops the lone x; each
    // pair that is not hex gives 0, and lower case is read.
    EXPECT_EQ(ini.readHexBytes(QStringLiteral("P"), QStringLiteral("Odd")), QByteArray("AB"));
    EXPECT_EQ(ini.readHexBytes(QStringLiteral("P"), QStringLiteral("Bad")), QByteArray("\0A\0", 3));
    EXPECT_EQ(ini.readHexBytes(QStringLiteral("P"), QStringLiteral("Lower")), QByteArray("\xAB\xCD"));
}

// ---- Code pages ----

TEST_F(IniFileTest, LegacyFileDecodesInItsCodePageAndUtf8FileAsUtf8)
{
    // Starts with the UTF-8 byte-order mark, which reading skips, so [Program] still matches.
    const QByteArray header = "\xEF\xBB\xBF[Program]\r\nName=Pinvale\r\n";
    // Not valid UTF-8, so the value is decoded in the page given.
    const IniFile russian = fileWith(header + "Language=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n", Codepage::Windows1251);
    EXPECT_EQ(russian.readString(QStringLiteral("Program"), QStringLiteral("Name"), QString()),
              QStringLiteral("Pinvale"));
    EXPECT_EQ(russian.readString(QStringLiteral("Program"), QStringLiteral("Language"), QString()),
              QStringLiteral(u"Русский"));
    const IniFile chinese = fileWith("[Program]\nLanguage=\xD6\xD0\xCE\xC4\n", Codepage::Gbk);
    EXPECT_EQ(chinese.readString(QStringLiteral("Program"), QStringLiteral("Language"), QString()),
              QStringLiteral(u"中文"));
    // Valid UTF-8 wins over the code page given.
    const IniFile utf8 = fileWith(header + QStringLiteral(u"Language=Français\r\n").toUtf8(), Codepage::Windows1251);
    EXPECT_EQ(utf8.readString(QStringLiteral("Program"), QStringLiteral("Language"), QString()),
              QStringLiteral(u"Français"));
}

TEST_F(IniFileTest, ByteOrderMarkSurvivesAWrite)
{
    // The file is written back with the mark still first, followed by its other bytes.
    IniFile ini = fileWith("\xEF\xBB\xBF[A]\nx=1\n");
    ASSERT_TRUE(ini.writeString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF[A]\nx=2\n"));
}

} // namespace

TEST_F(IniFileTest, AnUpdateReachesTheFileOnlyAtItsEndAndWhole)
{
    IniFile ini = fileWith("[A]\nx=1\n");
    // Between beginUpdate and endUpdate, writes change only the values in memory, which reads
    // already see; the file stays untouched until endUpdate writes it in one go.
    ini.beginUpdate();
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("A"), QStringLiteral("x"), 2));
    ASSERT_TRUE(ini.writeString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("new")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 2);
    EXPECT_EQ(readBytes(path), QByteArray("[A]\nx=1\n"));
    ASSERT_TRUE(ini.endUpdate());
    // Both writes land at once: x is replaced in place, and [B] is appended after a blank line.
    EXPECT_EQ(readBytes(path), QByteArray("[A]\nx=2\n\n[B]\ny=new\n"));

    // A failed update leaves the file and the values read as they were.
    ini.beginUpdate();
    // The result is not checked here; during an update the write only changes memory, and the
    // failure is set to strike in endUpdate.
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("x"), 3);
    SafeFileWriter::setFailureAfterBytes(4);
    // The failed end throws away the pending x=3, so reads give the last written 2 again and the
    // file is unchanged.
    EXPECT_FALSE(ini.endUpdate());
    SafeFileWriter::setFailureAfterBytes(-1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 2);
    EXPECT_EQ(readBytes(path), QByteArray("[A]\nx=2\n\n[B]\ny=new\n"));
}

TEST_F(IniFileTest, ReadsEveryKeyOfALargeSection)
{
    // A Count key plus 4096 numbered keys, each on its own line.
    QByteArray content = "[Captions]\nCount=4096\n";
    for (int i = 0; i < 4096; ++i)
        content += QByteArray::number(i) + "=row " + QByteArray::number(i) + "\n";
    IniFile ini = fileWith(content);
    // ASSERT stops at the first miss instead of reporting thousands; the lower-case section name
    // also checks case-insensitive lookup.
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(ini.readString(QStringLiteral("captions"), QString::number(i), QString()),
                  QStringLiteral("row %1").arg(i));
}
