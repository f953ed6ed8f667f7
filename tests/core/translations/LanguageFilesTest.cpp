/*
 * Checks the shipped language files row by row against the built-in English tables. The three
 * tables are reached through member pointers. For every file a language carries, the tests check
 * the encoding and how it loads, the row count, empty rows and markers of each row, and the title
 * and body of each tip. Separate tests check that no English row and no translated row names
 * another platform, and that French puts a no-break space before : ; ? and !.
 */
#include "rules/TipSlideshow.h"
#include "texts/BuiltInTexts.h"
#include "texts/KnownLanguages.h"
#include "texts/UiTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <ostream>

// gtest uses this to show a KnownLanguage parameter, by its file name, in failure output.
void PrintTo(const KnownLanguage &language, std::ostream *out)
{
    *out << language.fileName;
}

// The shipped language files, checked row by row against the built-in English
// tables: a lost row, a lost placeholder or a broken tip shows here before a
// user sees an empty label or a cut text.

namespace {

const QString langDir = QStringLiteral(PINVALE_RESOURCE_DIR "/Lang/");

// One text table: the UiTexts member it loads into and the function giving its English rows, so
// each test walks all three alike.
struct Table
{
    const char *name;
    QStringList UiTexts::*rows;
    QStringList (*english)();
};

const Table Tables[] = {
    {"Dialogs", &UiTexts::dialogs, BuiltInTexts::dialogs},
    {"Captions", &UiTexts::captions, BuiltInTexts::captions},
    {"Texts & Hints", &UiTexts::textsHints, BuiltInTexts::textsHints},
};

// What a translation carries over from the English row as it stands:
// placeholders ("%", "%1", "%s"), the "|" line breaks of the tips, and web
// addresses.
std::string Markers(const QString &row)
{
    static const QRegularExpression marker(QStringLiteral(R"(%\d*[a-zA-Z]?|\||https?://[A-Za-z0-9./-]*[A-Za-z0-9/])"));
    QStringList found;
    for (auto it = marker.globalMatch(row); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found.join(u' ').toStdString();
}

// Texts of the platform the program was first written for, and of another
// maker, that have no place on a Linux desktop.
void ExpectNoForeignPlatform(const QStringList &rows, const char *table)
{
    static const QRegularExpression foreign(QStringLiteral(R"(\bWin(dows)?\b|Win ?(2k|XP)|Internet Explorer|Quorral)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (qsizetype n = 0; n < rows.size(); ++n)
        EXPECT_FALSE(foreign.match(rows[n]).hasMatch()) << table << " " << n << ": " << rows[n].toStdString();
}

TEST(BuiltInTextsTest, SpeakOfTheLinuxDesktop)
{
    for (const Table &table : Tables)
        ExpectNoForeignPlatform(table.english(), table.name);
}

class ShippedLanguageFileTest : public ::testing::TestWithParam<KnownLanguage>
{
protected:
    QString fileName() const { return QString::fromUtf8(GetParam().fileName); }
    QString storedName() const { return QString::fromUtf8(GetParam().storedName); }
};

// Decodes the raw bytes as UTF-8 in one stateless pass and fails on any error. It then loads the
// file directly, expecting 0 and no reported issue. Last, it selects the language by stored name,
// as the language list does, and checks that the dialogs really changed.
TEST_P(ShippedLanguageFileTest, IsUtf8AndLoadsWhenChosenFromTheList)
{
    QFile file(langDir + fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(bytes);
    EXPECT_FALSE(utf8.hasError()) << "read in a legacy code page otherwise";

    UiTexts language(langDir);
    language.loadBuiltInTexts();
    ASSERT_EQ(language.loadLanguageFile(fileName()), 0) << "the header is refused";
    EXPECT_EQ(language.fileIssue().describe().toStdString(), "") << "a row is missing";
    // Reset to English first, so the check below sees what selectLanguage loaded, not the file
    // loaded just above.
    language.loadBuiltInTexts();
    language.selectLanguage(storedName());
    EXPECT_EQ(language.languageName, storedName());
    EXPECT_NE(language.dialogs, BuiltInTexts::dialogs()) << "fell back to English";
}

TEST_P(ShippedLanguageFileTest, KeepsTheShapeOfEveryEnglishRow)
{
    UiTexts language(langDir);
    ASSERT_EQ(language.loadLanguageFile(fileName()), 0);
    for (const Table &table : Tables) {
        const QStringList english = table.english();
        const QStringList &rows = language.*table.rows;
        // The row counts must match English. Each row must be empty exactly where English is, and
        // must hold the same sorted markers.
        ASSERT_EQ(rows.size(), english.size()) << table.name;
        for (qsizetype n = 0; n < rows.size(); ++n) {
            const std::string where = std::string(table.name) + " " + std::to_string(n) + ": " + rows[n].toStdString();
            EXPECT_EQ(rows[n].isEmpty(), english[n].isEmpty()) << where;
            EXPECT_EQ(Markers(rows[n]), Markers(english[n])) << where;
        }
        ExpectNoForeignPlatform(rows, table.name);
    }
}

// French sets a no-break space before the two-part signs, so that a line
// never starts with ":" or "?".
TEST(FrenchLanguageFileTest, PutsANoBreakSpaceBeforeTwoPartSigns)
{
    UiTexts language(langDir);
    ASSERT_EQ(language.loadLanguageFile(QStringLiteral("French.txt")), 0);
    static const QRegularExpression address(QStringLiteral(R"(https?://\S*)"));
    static const QRegularExpression sign(QStringLiteral(R"((^|[^\x{00A0}\x{202F}])[:;?!])"));
    for (const Table &table : Tables) {
        const QStringList &rows = language.*table.rows;
        for (qsizetype n = 0; n < rows.size(); ++n) {
            // Addresses are removed first, since the colon in "https:" would match otherwise.
            // After that, any of : ; ? ! at the start of a row, or after a character other than
            // U+00A0 or U+202F, fails the row.
            const QString text = QString(rows[n]).remove(address);
            EXPECT_FALSE(sign.match(text).hasMatch()) << table.name << " " << n << ": " << rows[n].toStdString();
        }
    }
}

TEST_P(ShippedLanguageFileTest, TipsSplitIntoTitleAndBody)
{
    UiTexts language(langDir);
    ASSERT_EQ(language.loadLanguageFile(fileName()), 0);
    // The About page's tips: "Title. Body".
    for (int i = 0; i < TipSlideshow::TipCount; ++i) {
        const QString tip = language.text(DialogText::FirstTip, i);
        // A tip needs a first full stop after at least one character, a space right after it, and
        // more text after that. "Notes. Drag" passes, while ".Notes" and "Notes." fail.
        const qsizetype dot = tip.indexOf(u'.');
        ASSERT_GT(dot, 0) << "tip " << i << ": " << tip.toStdString();
        EXPECT_EQ(tip.mid(dot, 2).toStdString(), ". ") << "tip " << i << ": " << tip.toStdString();
        EXPECT_GT(tip.size(), dot + 2) << "tip " << i << ": " << tip.toStdString();
    }
}

std::vector<KnownLanguage> FileLanguages()
{
    std::vector<KnownLanguage> languages;
    for (const KnownLanguage &language : KnownLanguages::all()) {
        // Only languages with a file name have a file to test.
        if (language.fileName)
            languages.push_back(language);
    }
    return languages;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageFileTest, ::testing::ValuesIn(FileLanguages()),
                         [](const ::testing::TestParamInfo<KnownLanguage> &info) {
                             // Each test is named by its file name up to the first dot, so
                             // French.txt gives French.
                             return QString::fromUtf8(info.param.fileName).section(u'.', 0, 0).toStdString();
                         });

} // namespace
