/*
 * Checks the Codepage helpers that turn the bytes of legacy language and settings texts into
 * QString and back. One parameterised table of bytes, code page and expected text drives both
 * decode and the round trip through encode, so each row tests both directions unless it is UTF-8
 * or holds a replacement character. Separate tests cover encode refusals, the strict UTF-8 check,
 * decodeStoredText, which takes valid UTF-8 first and otherwise a legacy page, and a long run of
 * undefined bytes.
 */
#include "platform/Codepage.h"

#include <gtest/gtest.h>

namespace {

// U+FFFD, which decode puts in place of each byte or sequence the code page cannot map; the
// round-trip test skips any row that holds it, because those bytes cannot be rebuilt.
const QChar Replacement(0xFFFD);

// One row of the table; name becomes the gtest case name, so it must be unique and usable as an
// identifier.
struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    int codePage;
    QString expected;
};

class CodepageDecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(CodepageDecodeTest, DecodesTheCodePagesOfLanguageFiles)
{
    const DecodeCase &c = GetParam();
    // Compared as whole strings, so a replacement in the wrong place or an extra character fails
    // the row.
    EXPECT_EQ(Codepage::decode(c.bytes, c.codePage), c.expected);
}

// The last argument names each instance by DecodeCase::name instead of an index, so a failure
// points at its row.
INSTANTIATE_TEST_SUITE_P(
    Pages, CodepageDecodeTest,
    ::testing::Values(
        DecodeCase{"Russian1251", QByteArray("\xD0\xF3\xF1\xF1\xEA\xE8\xE9 (Russian)"), Codepage::Windows1251,
                   QStringLiteral(u"Русский (Russian)")},
        DecodeCase{"French1252", QByteArray("Fran\xE7" "ais"), Codepage::Windows1252, QStringLiteral(u"Français")},
        DecodeCase{"EuroIn1252", QByteArray("5 \x80"), Codepage::Windows1252, QStringLiteral(u"5 €")},
        DecodeCase{"ChineseGbk", QByteArray("\xD6\xD0\xCE\xC4 (Chinese)"), Codepage::Gbk,
                   QStringLiteral(u"中文 (Chinese)")},
        DecodeCase{"Utf8", QByteArray("\xC3\xA9t\xC3\xA9"), Codepage::Utf8, QStringLiteral(u"été")},
        DecodeCase{"Ascii", QByteArray("plain text"), Codepage::Gbk, QStringLiteral("plain text")},
        DecodeCase{"Empty", QByteArray(), Codepage::Windows1251, QString()},
        // Bytes the code page leaves undefined are replaced, the rest kept.
        DecodeCase{"Undefined1252Byte", QByteArray("a\x81" "b\xE9"), Codepage::Windows1252,
                   QStringLiteral(u"a\uFFFDbé")},
        DecodeCase{"TruncatedGbk", QByteArray("\xD6\xD0\xCE"), Codepage::Gbk, QStringLiteral(u"中\uFFFD")},
        DecodeCase{"GbkLeadBeforeAscii", QByteArray("\xD6 ab\xCE\xC4"), Codepage::Gbk,
                   QStringLiteral(u"\uFFFD ab文")}),
    [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

// An edited legacy text may go back into its code page: what decodes
// encodes back to the same bytes, and a character the page lacks refuses.
TEST_P(CodepageDecodeTest, EncodesBackWhatItDecoded)
{
    const DecodeCase &c = GetParam();
    // UTF-8 rows are skipped because encode accepts only ASCII for that page, and rows with U+FFFD
    // because their bytes are lost; the Ascii row under Gbk and the Empty row still run, the
    // latter expecting an empty array from an empty string.
    if (c.codePage == Codepage::Utf8 || c.expected.contains(Replacement))
        GTEST_SKIP() << "not a text of a legacy code page";
    EXPECT_EQ(Codepage::encode(c.expected, c.codePage), c.bytes);
}

TEST(CodepageTest, EncodingRefusesCharactersTheCodePageLacks)
{
    // A single character outside the page makes the whole result std::nullopt; nothing is
    // substituted.
    EXPECT_EQ(Codepage::encode(QStringLiteral(u"Français 中"), Codepage::Windows1252), std::nullopt);
    EXPECT_EQ(Codepage::encode(QStringLiteral(u"Русский é"), Codepage::Windows1251), std::nullopt);
    EXPECT_EQ(Codepage::encode(QStringLiteral(u"\U0001F600"), Codepage::Gbk), std::nullopt);
    // Under Utf8, encode takes only pure ASCII text, as the next line shows; any other text is
    // refused.
    EXPECT_EQ(Codepage::encode(QStringLiteral(u"Français"), Codepage::Utf8), std::nullopt) << "not a legacy page";
    EXPECT_EQ(Codepage::encode(QStringLiteral("ascii"), Codepage::Utf8), QByteArray("ascii"));
}

TEST(CodepageTest, RecognisesWellFormedUtf8Only)
{
    // An empty array counts as valid.
    EXPECT_TRUE(Codepage::isValidUtf8(QByteArray()));
    EXPECT_TRUE(Codepage::isValidUtf8(QByteArray("ascii only, longer than one word")));
    EXPECT_TRUE(Codepage::isValidUtf8(QStringLiteral(u"Русский 中文 😀").toUtf8()));
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("Fran\xE7" "ais")));
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xC0\xAF")));         // overlong '/'
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xE0\x80\xAF")));     // overlong '/' in three bytes
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xE0\x9F\xBF")));     // overlong U+07FF
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xF0\x80\x80\xAF"))); // overlong '/' in four bytes
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xF0\x8F\xBF\xBF"))); // overlong U+FFFF
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xED\xA0\x80")));     // surrogate
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xF4\x90\x80\x80"))); // past U+10FFFF
    EXPECT_TRUE(Codepage::isValidUtf8(QByteArray("\xF4\x8F\xBF\xBF")));  // U+10FFFF, the last
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xF5\x80\x80\x80"))); // lead bytes past U+10FFFF
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("\xF7\xBF\xBF\xBF")));
    EXPECT_FALSE(Codepage::isValidUtf8(QByteArray("abcdefgh\xE4\xB8")));  // cut short
}

TEST(CodepageTest, StoredTextIsUtf8WhenValidElseTheLegacyCodePage)
{
    const QByteArray utf8 = QStringLiteral(u"Grüße").toUtf8();
    // Well-formed UTF-8 decodes as UTF-8 whatever page is passed, as the next call with
    // Windows1251 shows.
    EXPECT_EQ(Codepage::decodeStoredText(utf8.constData(), utf8.size()), QStringLiteral(u"Grüße"));
    EXPECT_EQ(Codepage::decodeStoredText(utf8.constData(), utf8.size(), Codepage::Windows1251),
              QStringLiteral(u"Grüße"));
    // Not valid UTF-8, so with no page given it decodes as Windows-1252, as ü and ß show, and the
    // undefined last byte becomes one U+FFFD.
    const QByteArray ansi("Gr\xFC\xDF" "e \x81");
    EXPECT_EQ(Codepage::decodeStoredText(ansi.constData(), ansi.size()), QStringLiteral(u"Grüße ") + Replacement);
    const QByteArray russian("\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(Codepage::decodeStoredText(russian.constData(), russian.size(), Codepage::Windows1251),
              QStringLiteral(u"Привет"));
    // Takes a pointer and a length rather than a QByteArray; plain ASCII is valid UTF-8 and comes
    // back unchanged.
    EXPECT_EQ(Codepage::decodeStoredText("abc", 3), QStringLiteral("abc"));
    // Windows-1252 letters that happen to form an overlong UTF-8 sequence.
    const QByteArray overlongLooking("\xE0\x80\xA9 5");
    // The first three bytes are refused as an overlong sequence, so the whole text falls back to
    // Windows-1252, one character per byte.
    EXPECT_EQ(Codepage::decodeStoredText(overlongLooking.constData(), overlongLooking.size()),
              QStringLiteral(u"à€© 5"));
}

TEST(CodepageTest, DecodesLongLegacyTextWithManyUndefinedBytes)
{
    // Every byte undefined: the output needs three bytes of UTF-8 per input byte.
    const QByteArray bytes(5000, '\x81');
    // Each of the 5000 bytes must become exactly one U+FFFD: 5000 characters, which take 15000
    // bytes when held as UTF-8.
    const QString text = Codepage::decode(bytes, Codepage::Windows1252);
    // ASSERT ends the test on a wrong length before the count is taken.
    ASSERT_EQ(text.size(), bytes.size());
    EXPECT_EQ(text.count(Replacement), bytes.size());
}

} // namespace
