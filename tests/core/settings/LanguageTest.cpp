/*
 * Tests for UiTexts, which holds the built-in English Dialogs, Captions and Texts & Hints tables
 * and swaps in rows from a language file found in a folder. Each test gets a fresh temp folder
 * with a Lang subfolder, a UiTexts pointed at it, and a counter of onLanguageChanged calls. Most
 * tests call loadBuiltInTexts first, then loadLanguageFile or selectLanguage, and check the
 * tables, languageName, fileIssue and what reportIssue received. Parameterized suites cover header
 * rules, files that cannot be read, and per-language code pages.
 */
#include "rules/TipSlideshow.h"
#include "support/Fixtures.h"
#include "texts/BuiltInTexts.h"
#include "texts/KnownLanguages.h"
#include "texts/UiTexts.h"

#include "platform/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

// Fixture shared by every test here, including the parameterized suites that derive from it.
class LanguageTest : public ::testing::Test
{
protected:
    // Members initialize in declaration order, so temp exists before langDir reads its path, and
    // langDir is set before language is built from it; reordering the fields would break this.
    LanguageTest() : langDir(temp.path() + QStringLiteral("Lang/")), language(langDir)
    {
        // The Lang folder must exist before writeFile can open files inside it.
        QDir().mkpath(langDir);
        // applied counts each change the UiTexts announces; tests compare it with 0, 1 or 2 to
        // tell whether a selection took effect.
        language.onLanguageChanged = [this] { ++applied; };
    }

    // A failed ASSERT here returns only from this helper, not from the test. The QFile closes when
    // it goes out of scope, so the bytes are on disk before the loader reads them.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(langDir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A language file with our header and a short Dialogs table.
    static QByteArray goodFile(const QByteArray &language, const QByteArray &firstDialog)
    {
        // Uses CRLF line ends while the other tests use LF, so loading covers both. For example,
        // goodFile("Deutsch", "Hallo") declares Language=Deutsch with Count=2, row 0 "Hallo" and
        // row 1 "two".
        return "[Program]\r\nName=Pinvale\r\nVersion=1\r\nLanguage=" + language
               + "\r\n[Dialogs]\r\nCount=2\r\n0=" + firstDialog + "\r\n1=two\r\n";
    }

    TempFolder temp;
    QString langDir;
    // The object under test, built over langDir, so a file name such as "German.txt" is looked up
    // in that folder.
    UiTexts language;
    int applied = 0;
};

// Counts rows with text; {"a", "", "b"} gives 2. Blank rows are reserved slots in the tables.
int NonEmptyRows(const QStringList &table)
{
    return int(std::count_if(table.begin(), table.end(), [](const QString &row) { return !row.isEmpty(); }));
}

TEST_F(LanguageTest, StartsEmptyUntilTheBuiltInTextsAreLoaded)
{
    // Before loadBuiltInTexts nothing is filled in, not even the language name.
    EXPECT_TRUE(language.languageName.isEmpty());
    EXPECT_TRUE(language.dialogs.isEmpty());
    EXPECT_TRUE(language.captions.isEmpty());
    EXPECT_TRUE(language.textsHints.isEmpty());
}

TEST_F(LanguageTest, BuiltInTablesHaveTheirRowCountsAndTextsInPlace)
{
    language.loadBuiltInTexts();
    EXPECT_EQ(language.languageName, "English");
    // Sizes include blank rows, so row positions are pinned by size and by the non-empty counts
    // below.
    ASSERT_EQ(language.dialogs.size(), 177);
    ASSERT_EQ(language.captions.size(), 532);
    ASSERT_EQ(language.textsHints.size(), 122);
    // A text moved into a blank row or lost from its own shows here.
    EXPECT_EQ(NonEmptyRows(language.dialogs), 49);
    EXPECT_EQ(NonEmptyRows(language.captions), 305);
    EXPECT_EQ(NonEmptyRows(language.textsHints), 39);

    // Each case names a table, a row index and its exact UTF-8 text; an empty text means the row
    // must stay blank.
    struct Case { const QStringList *table; int row; const char *text; };
    const Case cases[] = {
        {&language.dialogs, 0, ""},
        {&language.dialogs, 2, "Save Notes Text"},
        {&language.dialogs, 14, "Notes file is corrupt. All information was lost. Please restart the program."},
        {&language.dialogs, 16, "Error writing to file! (Internal error 2)"},
        {&language.dialogs, 27, "This sticker will be permanently lost. Continue?"},
        {&language.dialogs, 40, ""},
        {&language.dialogs, 49, "Default Notes Settings"},
        {&language.dialogs, 59, "Sound schemes. Program implemented sound schemes to accompany the display of notes. "
                                "You can choose any sound for a notes' events."},
        {&language.dialogs, 63, ""},
        {&language.dialogs, 64, "The notes file was damaged and has been kept as %1. %2 notes were restored from its "
                                "backup; the changes of the last save are lost."},
        {&language.dialogs, 65, "Notes file %1 cannot be read: %2. The program will close without changing the file."},
        {&language.dialogs, 103, ""},
        {&language.captions, 0, "Pinvale 3.02"},
        {&language.captions, 27, ""},
        {&language.captions, 28, "Find What:"},
        {&language.captions, 44, "Default ("},
        {&language.captions, 103, "English"},
        {&language.captions, 104, "Русский (Russian)"},
        {&language.captions, 108, "中文 (Chinese)"},
        {&language.captions, 111, "Español (Spanish)"},
        {&language.captions, 161, "Turn On Quick Editor For 'Clipboard' Notes"},
        {&language.captions, 249, ""},
        {&language.captions, 263, "* All sites will be opened in your web browser"},
        {&language.captions, 332, "Yellow"},
        {&language.captions, 348, "Appearance Time:"},
        {&language.captions, 349, "Violet"},
        {&language.captions, 350, "Room left: %1 bytes"},
        {&language.captions, 351, ""},
        {&language.captions, 390, "No compositing manager is running, so transparency has no visible effect."},
        {&language.captions, 401, ""},
        {&language.captions, 531, "Run these actions when the note comes due"},
        {&language.textsHints, 0, ""},
        {&language.textsHints, 1, "Close Program"},
        {&language.textsHints, 10, "Pinvale v 3.02"},
        {&language.textsHints, 37, "Permanently Delete Sticker"},
        {&language.textsHints, 44, "Click Here To Display Next Note"},
        {&language.textsHints, 51, "Text"},
        {&language.textsHints, 52, ""},
        {&language.textsHints, 56, ""},
        {&language.textsHints, 109, ""},
    };
    // The streamed row number tells which case failed.
    for (const Case &c : cases)
        EXPECT_EQ(c.table->at(c.row), QString::fromUtf8(c.text)) << "row " << c.row;
}

TEST_F(LanguageTest, OwnAboutTipsReadAsTitleAndBody)
{
    // The About page splits a tip at its first "." into a title and a body.
    language.loadBuiltInTexts();
    // Each of TipCount tips from FirstTip onward needs a first dot after position 0, then a space,
    // then more text. For "Sound schemes. Program…" the dot sits at 13, mid(13, 2) is ". " and the
    // size exceeds 15.
    for (int i = 0; i < TipSlideshow::TipCount; ++i) {
        const QString tip = language.text(DialogText::FirstTip, i);
        const qsizetype dot = tip.indexOf(QLatin1Char('.'));
        ASSERT_GT(dot, 0) << "tip " << i;
        EXPECT_EQ(tip.mid(dot, 2), ". ") << "tip " << i;
        EXPECT_GT(tip.size(), dot + 2) << "tip " << i;
    }
    // The help tip must carry the site address the About page links to.
    EXPECT_TRUE(language.text(DialogText::TipHelp).contains("https://pinvale.org"));
}

// Every row the program fetches by name shows its English text, the one the
// list gives, at the row the list gives; only a row kept for translations
// is empty in English.
TEST_F(LanguageTest, EveryNamedRowHasItsEnglishText)
{
    language.loadBuiltInTexts();
    // Generic lambda called with a DialogText, CaptionText or HintText; name is only used in
    // failure messages.
    const auto expect = [this](auto row, const char *name, const char *english) {
        EXPECT_EQ(language.text(row), QString::fromUtf8(english)) << name;
        bool keptForTranslations = false;
        // Only a CaptionText can be the reserved AboutMore row, so this check compiles only for
        // that enum; every other named row must have text.
        if constexpr (std::is_same_v<decltype(row), CaptionText>)
            keptForTranslations = row == CaptionText::AboutMore;
        if (!keptForTranslations) {
            EXPECT_FALSE(language.text(row).isEmpty()) << name;
        }
    };
// The PINVALE_*_TEXTS lists expand each entry as (name, row, english). The row argument goes
// unused, and table::name is stringized for the message.
#define PINVALE_TEXT_ROW(table, name, english) expect(table::name, #table "::" #name, english);
#define PINVALE_DIALOG_ROW(name, row, english) PINVALE_TEXT_ROW(DialogText, name, english)
#define PINVALE_CAPTION_ROW(name, row, english) PINVALE_TEXT_ROW(CaptionText, name, english)
#define PINVALE_HINT_ROW(name, row, english) PINVALE_TEXT_ROW(HintText, name, english)
    PINVALE_DIALOG_TEXTS(PINVALE_DIALOG_ROW)
    PINVALE_CAPTION_TEXTS(PINVALE_CAPTION_ROW)
    PINVALE_HINT_TEXTS(PINVALE_HINT_ROW)
#undef PINVALE_HINT_ROW
#undef PINVALE_CAPTION_ROW
#undef PINVALE_DIALOG_ROW
#undef PINVALE_TEXT_ROW
}

TEST_F(LanguageTest, KnownLanguagesHaveOneStoredNameEachAndEnglishNeedsNoFile)
{
    QStringList storedNames;
    // Stored names must be unique, or findByStoredName could return the wrong entry.
    for (const KnownLanguage &language : KnownLanguages::all()) {
        const QString name = QString::fromUtf8(language.storedName);
        EXPECT_FALSE(storedNames.contains(name)) << language.storedName;
        storedNames.append(name);
    }
    const KnownLanguage *english = KnownLanguages::findByStoredName(QString::fromUtf8(KnownLanguages::English));
    ASSERT_NE(english, nullptr);
    // English has no file name, so selecting it reads nothing from disk.
    EXPECT_EQ(english->fileName, nullptr);
}

// A cut or old file: its rows where it has them, English where it has
// none or leaves one empty, never a blank button; said once, on choosing it.
// The list shows the German name spelt right, while notes.cfg files keep
// the name they were written with, and still choose German.
TEST_F(LanguageTest, GermanIsShownAsDeutschUnderItsOldStoredName)
{
    // The lookup key is the stored name kept in older settings, while shownName is what the list
    // displays.
    const KnownLanguage *german = KnownLanguages::findByStoredName("Deutsche (German)");
    ASSERT_NE(german, nullptr);
    EXPECT_STREQ(german->shownName, "Deutsch (German)");
    EXPECT_STREQ(german->fileName, "German.txt");
    language.loadBuiltInTexts();
    // The built-in caption for the list entry uses the shown spelling, not the stored one.
    EXPECT_EQ(language.text(CaptionText::LanguageListGerman), "Deutsch (German)");
}

TEST_F(LanguageTest, RowsAFileLacksAreShownInEnglishAndSaidOnce)
{
    QStringList reported;
    language.reportIssue = [&reported](const QString &line) { reported.append(line); };
    // Dialogs rows 0 to 7, row 2 left empty, the last one given; no
    // Captions, no Texts & Hints.
    writeFile("German.txt", "[Program]\nName=Pinvale\nVersion=1\nLanguage=Short\n"
                            "[Dialogs]\nCount=8\n2=\n7=beendet\n");
    language.loadBuiltInTexts();
    language.selectLanguage("Deutsche (German)");

    EXPECT_EQ(language.text(DialogText::SearchFinished), "beendet");
    EXPECT_EQ(language.text(DialogText::SaveNotesTextTitle), "Save Notes Text");
    // Row 14 lies beyond the file's Count, so it keeps the built-in text.
    EXPECT_EQ(language.text(DialogText::NotesFileCorrupt), BuiltInTexts::dialogs().at(14));
    EXPECT_EQ(language.text(CaptionText::ProductName), "Pinvale 3.02");
    EXPECT_EQ(language.text(HintText::CloseProgram), "Close Program");
    // Tables the file leaves out stay at their built-in size.
    EXPECT_EQ(language.captions.size(), BuiltInTexts::captions().size());
    // An index outside the table, negative or too large, yields an empty string, not a crash.
    EXPECT_EQ(language.text(DialogText::SearchFinished, -8), "");
    EXPECT_EQ(language.text(DialogText::SearchFinished, 1000), "");

    // Every non-empty English row counts as missing except the one the file supplied (row 7). The
    // empty row 2 counts as missing too, so the total is englishRows − 1.
    const int englishRows = NonEmptyRows(BuiltInTexts::dialogs()) + NonEmptyRows(BuiltInTexts::captions())
                            + NonEmptyRows(BuiltInTexts::textsHints());
    EXPECT_EQ(language.fileIssue().kind, UiTexts::FileIssue::Kind::Incomplete);
    EXPECT_EQ(language.fileIssue().missingTexts, englishRows - 1);
    // One report naming the file's full path and the missing count.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(langDir + "German.txt")) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].contains(QString::number(englishRows - 1))) << reported[0].toStdString();

    // Choosing the same language again must not repeat the report.
    language.selectLanguage("Deutsche (German)");
    EXPECT_EQ(reported.size(), 1) << "said once";
    // Switching to English clears the issue without reporting anything.
    language.selectLanguage("English");
    EXPECT_EQ(language.fileIssue().kind, UiTexts::FileIssue::Kind::None);
    EXPECT_EQ(reported.size(), 1);
}

TEST_F(LanguageTest, ACompleteFileHasNoIssue)
{
    // Builds a file with every non-empty English row prefixed by "x", so each text visibly comes
    // from the file. Rows that are empty in English are skipped and must not count as missing.
    QByteArray file = "[Program]\nName=Pinvale\nVersion=1\nLanguage=Full\n";
    const std::pair<const char *, QStringList> tables[] = {{"Dialogs", BuiltInTexts::dialogs()},
                                                          {"Captions", BuiltInTexts::captions()},
                                                          {"Texts & Hints", BuiltInTexts::textsHints()}};
    for (const auto &[section, rows] : tables) {
        file += "[" + QByteArray(section) + "]\nCount=" + QByteArray::number(rows.size()) + "\n";
        for (qsizetype n = 0; n < rows.size(); ++n) {
            if (!rows[n].isEmpty())
                file += QByteArray::number(n) + "=x" + rows[n].toUtf8() + "\n";
        }
    }
    writeFile("Full.txt", file);
    // loadLanguageFile takes a name relative to langDir and returns 0 when the file is accepted.
    ASSERT_EQ(language.loadLanguageFile("Full.txt"), 0);
    EXPECT_EQ(language.fileIssue().kind, UiTexts::FileIssue::Kind::None);
    EXPECT_EQ(language.text(CaptionText::ProductName), "xPinvale 3.02");
}

struct FileCase
{
    // Test name, also printed by PrintTo and used as the instantiation suffix.
    const char *name;
    QByteArray content;
    // Expected return of loadLanguageFile: 0 accepted, −1 refused.
    int result;
    QStringList dialogs;     // the file's first rows; an empty one reads in English
    const char *reason = ""; // why a refused file was refused
    bool written = true;     // false: no file at all
};

// gtest prints a parameter through this, so failures show the case name rather than raw bytes.
void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

class LanguageFileTest : public LanguageTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileTest, AcceptsOnlyOurHeader)
{
    const FileCase &c = GetParam();
    language.loadBuiltInTexts();
    if (c.written)
        writeFile("Test.txt", c.content);

    // The fixture's "Test.txt" is the only file read. The case's written flag decides whether it
    // exists.
    EXPECT_EQ(language.loadLanguageFile("Test.txt"), c.result);
    const QStringList english = BuiltInTexts::dialogs();
    if (c.result == 0) {
        EXPECT_EQ(language.languageName, "Testish");
        // The table keeps the longer of the English table and the file's rows, and each row takes
        // the file's text unless it is empty.
        ASSERT_EQ(language.dialogs.size(), std::max(english.size(), c.dialogs.size()));
        for (qsizetype n = 0; n < language.dialogs.size(); ++n) {
            const QString own = c.dialogs.value(n);
            EXPECT_EQ(language.dialogs[n], own.isEmpty() ? english.value(n) : own) << "row " << n;
        }
        EXPECT_EQ(language.captions, BuiltInTexts::captions());
        EXPECT_EQ(language.textsHints, BuiltInTexts::textsHints());
        // Every accepted case here supplies few rows, so each one is Incomplete.
        EXPECT_EQ(language.fileIssue().kind, UiTexts::FileIssue::Kind::Incomplete);
    } else {
        // A refused file changes nothing: the name and all three tables stay English, and the
        // issue records the reason and the full path.
        EXPECT_EQ(language.languageName, "English");
        EXPECT_EQ(language.dialogs, english);
        EXPECT_EQ(language.captions, BuiltInTexts::captions());
        EXPECT_EQ(language.textsHints, BuiltInTexts::textsHints());
        EXPECT_EQ(language.fileIssue().kind, UiTexts::FileIssue::Kind::Unusable);
        EXPECT_EQ(language.fileIssue().reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(language.fileIssue().path, langDir + "Test.txt");
    }
    // loadLanguageFile on its own never announces a change; only selectLanguage does.
    EXPECT_EQ(applied, 0);
}

// A header that passes every check, declaring the name the accepted cases expect.
const QByteArray header = "[Program]\nName=Pinvale\nVersion=1\nLanguage=Testish\n";
const char *const NotOurs = "it is not a Pinvale language file";

// Count bounds which numbered rows are read: rows past it are ignored, and a missing or negative
// Count reads none. Section and key names match in any case, and a quoted Name is accepted. The
// Name value itself must match exactly, Version must be 1 and Language must be present; binary or
// empty content is refused. A missing file has its own reason.
INSTANTIATE_TEST_SUITE_P(Rules, LanguageFileTest, ::testing::Values(
    FileCase{"CountedRowsWithAGap", header + "[Dialogs]\nCount=3\n0=zero\n2=two\n", 0, {"zero", "", "two"}},
    FileCase{"RowsBeyondCountIgnored", header + "[Dialogs]\nCount=1\n0=zero\n1=one\n", 0, {"zero"}},
    FileCase{"NoCountNoRows", header + "[Dialogs]\n0=zero\n", 0, {}},
    FileCase{"NegativeCountNoRows", header + "[Dialogs]\nCount=-5\n0=zero\n", 0, {}},
    FileCase{"SectionsAndKeysInAnyCase", header + "[DIALOGS]\ncount=1\n0=zero\n", 0, {"zero"}},
    FileCase{"QuotedName", "[Program]\nName=\"Pinvale\"\nVersion=1\nLanguage=Testish\n", 0, {}},
    FileCase{"NameInOtherCase", "[Program]\nName=pinvale\nVersion=1\nLanguage=Testish\n[Dialogs]\nCount=1\n0=x\n", -1, {}, NotOurs},
    FileCase{"NoName", "[Program]\nVersion=1\nLanguage=Testish\n", -1, {}, NotOurs},
    FileCase{"Version2", "[Program]\nName=Pinvale\nVersion=2\nLanguage=Testish\n", -1, {}, NotOurs},
    FileCase{"VersionNotANumber", "[Program]\nName=Pinvale\nVersion=one\nLanguage=Testish\n", -1, {}, NotOurs},
    FileCase{"NoLanguage", "[Program]\nName=Pinvale\nVersion=1\n[Dialogs]\nCount=1\n0=x\n", -1, {}, NotOurs},
    FileCase{"NotAnIniFile", QByteArray("\x00\xff\xfe garbage", 11), -1, {}, NotOurs},
    FileCase{"EmptyFile", QByteArray(), -1, {}, NotOurs},
    FileCase{"MissingFile", QByteArray(), -1, {}, "it is missing", false}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// Huge Count values, including the 0x7fffffff form, must be capped at maxRowsPerTable rather than
// allocate that many rows. Row 4095 must survive while the table stays at the cap.
TEST_F(LanguageTest, AbsurdRowCountIsCapped)
{
    writeFile("Huge.txt", "[Program]\nName=Pinvale\nVersion=1\nLanguage=Huge\n"
                          "[Dialogs]\nCount=2000000000\n0=first\n4095=last\n4096=beyond\n"
                          "[Captions]\nCount=2147483647\n[Texts & Hints]\nCount=0x7fffffff\n");
    ASSERT_EQ(language.loadLanguageFile("Huge.txt"), 0);
    // Even Captions and Texts & Hints, which give no rows, take the capped size from their Count.
    ASSERT_EQ(language.dialogs.size(), UiTexts::maxRowsPerTable);
    EXPECT_EQ(language.dialogs.at(0), "first");
    EXPECT_EQ(language.dialogs.at(4095), "last");
    EXPECT_EQ(language.captions.size(), UiTexts::maxRowsPerTable);
    EXPECT_EQ(language.textsHints.size(), UiTexts::maxRowsPerTable);
}

// A file in the language's place that cannot be read: the start goes on in
// English without waiting on it, the user is told why, and the file is left
// as it is.
struct UnusableCase
{
    // Case name; "NobodyMayRead" also switches on the permission guard in the test.
    const char *name;
    // Creates the unusable file at the given path.
    void (*make)(const QString &path);
    // Substring the recorded reason must contain; the empty one for NobodyMayRead matches any
    // reason, so only non-emptiness is checked there.
    const char *reason;
};

void PrintTo(const UnusableCase &c, std::ostream *os) { *os << c.name; }

class UnusableLanguageFileTest : public LanguageTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableLanguageFileTest, ShowsEnglishSaysWhyAndKeepsTheFile)
{
    const UnusableCase &c = GetParam();
    const QString path = langDir + "French.txt";
    c.make(path);
    // Size and modification time are taken beforehand to prove loading leaves the file as it was.
    const QFileInfo before(path);
    std::optional<UnreadableFile> unreadable;
    // The UnreadableFile guard is held only across selectLanguage and reset right after, before
    // the file is inspected again.
    if (QByteArray(c.name) == "NobodyMayRead")
        unreadable.emplace(path);
    QStringList reported;
    language.reportIssue = [&reported](const QString &line) { reported.append(line); };
    language.loadBuiltInTexts();

    language.selectLanguage("Français (French)");
    unreadable.reset();
    // The chosen display name becomes current even though its file could not be used.
    EXPECT_EQ(language.languageName, "Français (French)");
    EXPECT_EQ(language.dialogs, BuiltInTexts::dialogs());
    EXPECT_EQ(language.fileIssue().kind, UiTexts::FileIssue::Kind::Unusable);
    EXPECT_FALSE(language.fileIssue().reason.isEmpty());
    EXPECT_TRUE(language.fileIssue().reason.contains(QString::fromUtf8(c.reason)))
        << language.fileIssue().reason.toStdString();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(path)) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].contains(language.fileIssue().reason)) << reported[0].toStdString();
    const QFileInfo after(path);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
}

// A named pipe with no writer: opening it for reading could block, so the loader has to refuse it
// as not a regular file.
void MakeFifo(const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

// Pads a valid header with 'x' until the file is exactly MaxFileBytes + 1 bytes. If the header is
// n bytes, MaxFileBytes + 1 − n bytes are appended, so only the size can cause the refusal.
void MakeLargeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray content = "[Program]\nName=Pinvale\nVersion=1\nLanguage=Fran\xC3\xA7" "ais\n[Dialogs]\nCount=1\n0=";
    content += QByteArray(int(IniFile::MaxFileBytes) + 1 - content.size(), 'x');
    file.write(content);
}

// A small valid file, so that in the NobodyMayRead case only the missing read permission stops it.
void MakeReadableFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Program]\nName=Pinvale\nVersion=1\nLanguage=Fran\xC3\xA7" "ais\n");
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableLanguageFileTest, ::testing::Values(
    UnusableCase{"Fifo", MakeFifo, "not a regular file"},
    UnusableCase{"LargerThanAMegabyte", MakeLargeFile, "larger than"},
    UnusableCase{"NobodyMayRead", MakeReadableFile, ""}),
    [](const ::testing::TestParamInfo<UnusableCase> &info) { return std::string(info.param.name); });

struct EncodingCase
{
    const char *name;
    const char *displayName; // UTF-8
    const char *fileName;
    // Raw bytes, written both as the Language= value and as Dialogs row 0.
    QByteArray text;      // as stored in the file
    // What row 0 must read after decoding.
    const char *expected; // UTF-8
};

void PrintTo(const EncodingCase &c, std::ostream *os) { *os << c.name; }

class LanguageEncodingTest : public LanguageTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(LanguageEncodingTest, FileTextsDecodeInTheirLanguagesCodePage)
{
    const EncodingCase &c = GetParam();
    language.loadBuiltInTexts();
    writeFile(c.fileName, goodFile(c.text, c.text));

    // Selecting by display name picks the file and its code page. The RussianUtf8 and SpanishUtf8
    // cases show UTF-8 files are read too.
    language.selectLanguage(QString::fromUtf8(c.displayName));
    EXPECT_EQ(language.languageName, QString::fromUtf8(c.displayName));
    EXPECT_EQ(language.dialogs.value(0), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(CodePages, LanguageEncodingTest, ::testing::Values(
    EncodingCase{"Russian1251", "Русский (Russian)", "Russian.txt", "\xD0\xF3\xF1\xF1\xEA\xE8\xE9", "Русский"},
    EncodingCase{"RussianUtf8", "Русский (Russian)", "Russian.txt", "Русский", "Русский"},
    EncodingCase{"Ukrainian1251", "Українська (Ukrainian)", "Ukrainian.txt", "\xAF\xBF", "Її"},
    EncodingCase{"ChineseGbk", "中文 (Chinese)", "ChineseSmpl.txt", "\xD6\xD0\xCE\xC4", "中文"},
    EncodingCase{"French1252", "Français (French)", "French.txt", "Fran\xE7" "ais", "Français"},
    EncodingCase{"SpanishUtf8", "Español (Spanish)", "Spanish.txt", "Español", "Español"}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

TEST_F(LanguageTest, SelectingTheCurrentLanguageChangesNothing)
{
    language.loadBuiltInTexts();
    // Selecting the language already current returns 0 and announces nothing.
    EXPECT_EQ(language.selectLanguage("English"), 0);
    EXPECT_EQ(applied, 0);

    writeFile("German.txt", goodFile("Deutsch", "Hallo"));
    language.selectLanguage("Deutsche (German)");
    ASSERT_EQ(applied, 1);
    // With the file gone, reselecting German must keep the loaded "Hallo", which shows the same
    // selection does not reload.
    QFile::remove(langDir + "German.txt");
    EXPECT_EQ(language.selectLanguage("Deutsche (German)"), 0);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(language.dialogs.value(0), "Hallo");
}

TEST_F(LanguageTest, KnownLanguageWithoutItsFileKeepsItsNameAndShowsEnglish)
{
    language.loadBuiltInTexts();
    // A known language whose file is absent still becomes current under its own name, with English
    // texts and one announcement.
    EXPECT_EQ(language.selectLanguage("Deutsche (German)"), 0);
    EXPECT_EQ(language.languageName, "Deutsche (German)");
    EXPECT_EQ(language.dialogs, BuiltInTexts::dialogs());
    EXPECT_EQ(language.captions, BuiltInTexts::captions());
    EXPECT_EQ(applied, 1);
}

TEST_F(LanguageTest, KnownLanguageWithARefusedFileKeepsItsNameAndShowsEnglish)
{
    // Version=2 makes the file refused, yet the selection still takes effect under the language's
    // name.
    writeFile("Polish.txt", "[Program]\nName=Pinvale\nVersion=2\nLanguage=Polski\n[Dialogs]\nCount=1\n0=x\n");
    language.loadBuiltInTexts();
    language.selectLanguage("Polski (Polish)");
    EXPECT_EQ(language.languageName, "Polski (Polish)");
    EXPECT_EQ(language.dialogs, BuiltInTexts::dialogs());
    EXPECT_EQ(applied, 1);
}

TEST_F(LanguageTest, SelectingEnglishAfterAFileLanguageRestoresTheBuiltInTexts)
{
    writeFile("Dutch.txt", goodFile("Nederlands", "Hallo"));
    language.loadBuiltInTexts();
    language.selectLanguage("Nederlands (Dutch)");
    ASSERT_EQ(language.languageName, "Nederlands (Dutch)");
    ASSERT_EQ(language.dialogs.value(0), "Hallo");

    language.selectLanguage("English");
    EXPECT_EQ(language.languageName, "English");
    EXPECT_EQ(language.dialogs, BuiltInTexts::dialogs());
    EXPECT_EQ(language.captions, BuiltInTexts::captions());
    EXPECT_EQ(language.textsHints, BuiltInTexts::textsHints());
    // Two announcements: one for Dutch, one for the return to English.
    EXPECT_EQ(applied, 2);
}

TEST_F(LanguageTest, UnknownLanguageShowsEnglishUnderItsOwnName)
{
    writeFile("Klingon.txt", goodFile("Klingon", "nuqneH"));
    language.loadBuiltInTexts();
    // "Klingon" is not a known language, so Klingon.txt in the folder is never read.
    language.selectLanguage("Klingon");
    EXPECT_EQ(language.languageName, "Klingon");
    EXPECT_EQ(language.dialogs, BuiltInTexts::dialogs());
    EXPECT_EQ(applied, 1);
}

TEST_F(LanguageTest, DisplayNamesMatchExactly)
{
    writeFile("Russian.txt", goodFile("Russian", "privet"));
    language.loadBuiltInTexts();
    // Matching is case-sensitive, so the lower-case name finds no file and English is shown under
    // the name as typed.
    language.selectLanguage("русский (russian)");
    EXPECT_EQ(language.dialogs, BuiltInTexts::dialogs());
    EXPECT_EQ(language.languageName, "русский (russian)");
}

TEST_F(LanguageTest, FileNamingThePreviousLanguageStillTakesEffect)
{
    // The file's own language name is not what becomes current: the display
    // name does, and the forms take the new texts even when the file happens
    // to carry the previous name.
    writeFile("Maltese.txt", goodFile("English", "Bongu"));
    language.loadBuiltInTexts();
    language.selectLanguage("Malti (Maltese)");
    EXPECT_EQ(language.languageName, "Malti (Maltese)");
    EXPECT_EQ(language.dialogs.value(0), "Bongu");
    EXPECT_EQ(applied, 1);
}

TEST_F(LanguageTest, SelectionWorksWithoutFormsToUpdate)
{
    // With no callback set, selection must still succeed without calling it.
    language.onLanguageChanged = nullptr;
    language.loadBuiltInTexts();
    EXPECT_EQ(language.selectLanguage("Malti (Maltese)"), 0);
    EXPECT_EQ(language.languageName, "Malti (Maltese)");
}

} // namespace
