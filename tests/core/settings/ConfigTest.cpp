/*
 * Checks loading and saving notes.cfg through loadConfig and saveConfig. It covers the defaults
 * when the file is missing, a save and load of every stored setting, how single values are read,
 * files from the older program in their code pages, where written keys and sections go, when the
 * language is switched, the default note in dnote.dat, and failing or unusable files. The
 * ConfigTest fixture keeps Settings in a temporary folder and joins a NoteStore, the UiTexts and
 * an autostart recorder into ConfigTargets, through which both calls reach the default note, the
 * texts and the autostart entry. The failure tests make SafeFileWriter fail after a number of
 * bytes.
 */
#include "notes/NoteStore.h"
#include "notes/NotesFileHeader.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "platform/Screen.h"
#include "rules/DefaultNoteFile.h"
#include "rules/FactoryNote.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "texts/UiTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file compares equal to an empty
    // array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void expectSameFont(const FontSpec &actual, const FontSpec &expected, const char *which)
{
    SCOPED_TRACE(which);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.size, expected.size);
    EXPECT_EQ(actual.style, expected.style);
    EXPECT_EQ(actual.color, expected.color);
    EXPECT_EQ(actual.charset, expected.charset);
}

// Every setting notes.cfg keeps.
void expectSameStoredSettings(const Settings &actual, const Settings &expected)
{
    // Each font is checked under its own trace, so a failure names which font differs.
    expectSameFont(actual.headerFont, expected.headerFont, "header font");
    expectSameFont(actual.textFont, expected.textFont, "text font");
    expectSameFont(actual.printerFont, expected.printerFont, "printer font");
    EXPECT_EQ(actual.remindInterval, expected.remindInterval);
    EXPECT_EQ(actual.useAutoRun, expected.useAutoRun);
    EXPECT_EQ(actual.trayOnStartup, expected.trayOnStartup);
    EXPECT_EQ(actual.warning, expected.warning);
    EXPECT_EQ(actual.soundFiles, expected.soundFiles);
    EXPECT_EQ(actual.optionsTab, expected.optionsTab);
    EXPECT_EQ(actual.customColorHead, expected.customColorHead);
    EXPECT_EQ(actual.customColorText, expected.customColorText);
    EXPECT_EQ(actual.customColorBackgr, expected.customColorBackgr);
    EXPECT_EQ(actual.minAValue, expected.minAValue);
    EXPECT_EQ(actual.maxAValue, expected.maxAValue);
    EXPECT_EQ(actual.alphaRange, expected.alphaRange);
    // alphaStep is a float worked out from the levels, so it is compared with a float tolerance.
    EXPECT_FLOAT_EQ(actual.alphaStep, expected.alphaStep);
    EXPECT_EQ(actual.useAlpha, expected.useAlpha);
    EXPECT_EQ(actual.alphaSpeed, expected.alphaSpeed);
    EXPECT_EQ(actual.classicShowAll, expected.classicShowAll);
    EXPECT_EQ(actual.classicScheduled, expected.classicScheduled);
    EXPECT_EQ(actual.classicHideAll, expected.classicHideAll);
    // Only the key of each of the five hot keys is stored.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(actual.hotKeys[i].key, expected.hotKeys[i].key) << "hot key " << i;
    EXPECT_EQ(actual.randomColor, expected.randomColor);
    EXPECT_EQ(actual.randomPosition, expected.randomPosition);
    EXPECT_EQ(actual.maxTextLen, expected.maxTextLen);
    EXPECT_EQ(actual.editableClipboard, expected.editableClipboard);
    EXPECT_EQ(actual.useGlobalShortcuts, expected.useGlobalShortcuts);
    EXPECT_EQ(actual.editorWidth, expected.editorWidth);
    EXPECT_EQ(actual.editorHeight, expected.editorHeight);
    EXPECT_EQ(actual.editorLeft, expected.editorLeft);
    EXPECT_EQ(actual.editorTop, expected.editorTop);
    EXPECT_EQ(actual.editorColumns, expected.editorColumns);
    EXPECT_EQ(actual.useSignature, expected.useSignature);
    EXPECT_EQ(actual.printerSign, expected.printerSign);
    EXPECT_EQ(actual.panelLeft, expected.panelLeft);
    EXPECT_EQ(actual.panelTop, expected.panelTop);
    EXPECT_EQ(actual.languageName, expected.languageName);
}

// Moves every stored setting away from its default.
void changeEveryStoredSetting(Settings &vars)
{
    for (FontSpec *font : {&vars.headerFont, &vars.textFont, &vars.printerFont}) {
        // A name with a blank and double quotes checks that the value is quoted and read back
        // whole.
        font->name = QStringLiteral("DejaVu Sans \"Mono\"");
        font->size += 3;
        font->style = FontStyle{true, true, true, true};
    }
    vars.printerFont.charset = 204;
    vars.printerFont.color = rgbColor(1, 2, 3);
    vars.remindInterval = 120000;
    vars.useAutoRun = false;
    vars.trayOnStartup = true;
    vars.warning = false;
    for (QString &sound : vars.soundFiles)
        sound = QStringLiteral("/home/an ne/Klänge/") + sound.section(u'/', -1);
    vars.optionsTab = 3;
    vars.customColorHead = rgbColor(10, 20, 30);
    vars.customColorText = rgbColor(40, 50, 60);
    vars.customColorBackgr = 0xFFFFFFFF; // every bit survives
    vars.minAValue = 30;
    vars.maxAValue = 200;
    // alphaRange and alphaStep are compared after the load, so they are brought up to date with
    // the new levels here.
    vars.recomputeAlpha();
    vars.useAlpha = false;
    // 1.1 has no exact float, and the file must still show it as 1.1.
    vars.alphaSpeed = 1.1f;
    vars.classicShowAll = vars.classicScheduled = vars.classicHideAll = true;
    for (int i = 0; i < 5; ++i)
        vars.hotKeys[i].key = (65 + i) << 16 | 3;
    vars.randomColor = false;
    vars.randomPosition = true;
    vars.maxTextLen = 80;
    vars.editableClipboard = true;
    vars.useGlobalShortcuts = true;
    vars.editorWidth = 640;
    vars.editorHeight = 480;
    vars.editorLeft = 20;
    vars.editorTop = 15;
    vars.editorColumns = {11, 22, 33, 44};
    vars.useSignature = false;
    // Non-ASCII text exercises the hex storage of the signature.
    vars.printerSign = QStringLiteral("Grüße, Anne ✓");
    vars.panelLeft = 300;
    vars.panelTop = 200;
    vars.languageName = QStringLiteral("Deutsche (German)");
}

// The section names of an INI text, in the order they appear.
QStringList sectionsOf(const QByteArray &ini)
{
    QStringList sections;
    // MultilineOption makes ^ and $ match at each line, and \s* lets the \r of a CRLF file pass.
    static const QRegularExpression header(QStringLiteral("^\\[(.*)\\]\\s*$"), QRegularExpression::MultilineOption);
    for (auto it = header.globalMatch(QString::fromUtf8(ini)); it.hasNext();)
        sections.append(it.next().captured(1));
    return sections;
}

class ConfigTest : public ::testing::Test
{
protected:
    ConfigTest()
        : vars(temp.path(), temp.path()), notes(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size())),
          language(temp.path() + QStringLiteral("Lang/"))
    {
        // The built-in texts are loaded first because the signature default is taken from them.
        language.loadBuiltInTexts();
        // The default note of this store is what a load fills and a save writes.
        carryDefaultNote(targets, notes);
        targets.texts = &language;
        // Each call is recorded, and the real autostart entry is never touched.
        targets.applyAutoRun = [this](bool enable) { autoRunCalls.append(enable); };
    }

    void writeConfig(const QByteArray &content) { writeFile(vars.configPath, content); }
    // loadConfig returns an empty message on success.
    void load() { ASSERT_EQ(loadConfig(vars, vars.configPath, targets), QString()); }
    QString save() { return saveConfig(vars, vars.configPath, targets); }

    TempFolder temp;
    FixedScreen screen; // 1280 x 1024, work area 1280 x 994
    Settings vars;
    NoteStore notes;
    UiTexts language;
    ConfigTargets targets;
    QList<bool> autoRunCalls;
};

TEST_F(ConfigTest, MissingFileGivesTheConstructionDefaults)
{
    // Every setting is moved away first, so the defaults must come from the load itself.
    changeEveryStoredSetting(vars);

    load();

    Settings expected(temp.path(), temp.path());
    expected.printerSign = language.text(CaptionText::ProductName);
    expectSameStoredSettings(vars, expected);
    EXPECT_EQ(vars.printerSign, "Pinvale 3.02");
    // A missing file still hands the default autorun value, true, to the autostart entry once.
    EXPECT_EQ(autoRunCalls, QList<bool>{true});
    EXPECT_EQ(language.languageName, "English");
    EXPECT_FALSE(QFile::exists(vars.configPath)); // loading writes nothing
}

TEST_F(ConfigTest, SaveThenLoadGivesBackEverySetting)
{
    changeEveryStoredSetting(vars);
    ASSERT_EQ(save(), QString());

    // A fresh Settings ensures nothing carries over from the saved object.
    Settings loaded(temp.path(), temp.path());
    ASSERT_EQ(loadConfig(loaded, vars.configPath, targets), QString());

    expectSameStoredSettings(loaded, vars);
    EXPECT_EQ(loaded.hotKeys[4].key, (65 + 4) << 16 | 3);
    // The list holds only the load's false, so the save made no autorun call.
    EXPECT_EQ(autoRunCalls, QList<bool>{false});
    EXPECT_TRUE(readFile(vars.configPath).contains("\nSpeed=1.1\n")) << "the float is stored as set";
}

struct StoredValueCase
{
    // One key written alone under its section, the value expected after loading, and an accessor
    // that returns the field as a double so one table covers ints, floats and flags.
    const char *section;
    const char *key;
    const char *value;
    double expected;
    double (*field)(const Settings &);
};

class StoredValueTest : public ConfigTest, public ::testing::WithParamInterface<StoredValueCase>
{
};

TEST_P(StoredValueTest, LoadsAsItsTypeOrTakesTheDefault)
{
    const StoredValueCase &c = GetParam();
    // The file holds nothing but this one section and key.
    writeConfig(QByteArray("[") + c.section + "]\n" + c.key + "=" + c.value + "\n");
    load();
    EXPECT_EQ(c.field(vars), c.expected) << c.key << "=" << c.value;
}

double remindInterval(const Settings &v) { return v.remindInterval; }
double minAlpha(const Settings &v) { return v.minAValue; }
double maxAlpha(const Settings &v) { return v.maxAValue; }
double alphaRange(const Settings &v) { return v.alphaRange; }
double useAlpha(const Settings &v) { return v.useAlpha; }
double alphaSpeed(const Settings &v) { return v.alphaSpeed; }
double headerBold(const Settings &v) { return v.headerFont.style.bold; }
double printerUnderline(const Settings &v) { return v.printerFont.style.underline; }
double printerCharset(const Settings &v) { return v.printerFont.charset; }
double customHead(const Settings &v) { return v.customColorHead; }
// -1 marks a place that is not set.
double panelLeft(const Settings &v) { return v.panelLeft.value_or(-1); }

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueTest,
    ::testing::Values(
        StoredValueCase{"General", "Remind Interval", "0x1D4C0", 120000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "$1D4C0", 120000, remindInterval},
        StoredValueCase{"general", "remind interval", "  '60000'  ", 60000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "abc", 900000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "0x", 900000, remindInterval},
        // Shorter than one tick: a note put away would never come back.
        StoredValueCase{"General", "Remind Interval", "0", 900000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "-60000", 900000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "999", 900000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "1000", 1000, remindInterval},
        StoredValueCase{"Alpha", "MinAValue", "300", 44, minAlpha},
        StoredValueCase{"Alpha", "MinAValue", "300", 255 - 44, alphaRange},
        StoredValueCase{"Alpha", "MaxAValue", "-1", 255, maxAlpha},
        StoredValueCase{"Alpha", "UseAlpha", "2", 1, useAlpha},
        StoredValueCase{"Alpha", "UseAlpha", "0", 0, useAlpha},
        StoredValueCase{"Alpha", "UseAlpha", "yes", 1, useAlpha},
        StoredValueCase{"Alpha", "Speed", "2.5", 2.5, alphaSpeed},
        StoredValueCase{"Alpha", "Speed", "fast", 2.0, alphaSpeed},
        StoredValueCase{"Header Font", "Bold flag", "1", 1, headerBold},
        StoredValueCase{"Printer", "Undeline flag", "1", 1, printerUnderline},
        StoredValueCase{"Printer", "Charset", "460", 204, printerCharset},
        StoredValueCase{"Others", "CustomColor Head", "0xFF00FF", 0xFF00FF, customHead},
        // A place that is no integer is not set: whoever places the window
        // works one out.
        StoredValueCase{"Others", "Panel X", "-40", -40, panelLeft},
        StoredValueCase{"Others", "Panel X", "left", -1, panelLeft}));

// --- files of the older program: every value in its code page

struct LegacyLanguageCase
{
    const char *name;
    QByteArray storedName; // the "Language" value as the older program wrote it
    const char *displayName;
    QByteArray noteText; // a note's text in the language's code page
    const char *readText;
};

// gtest prints the row by name instead of its raw bytes.
void PrintTo(const LegacyLanguageCase &c, std::ostream *out)
{
    *out << c.name;
}

class LegacyCodePageTest : public ConfigTest, public ::testing::WithParamInterface<LegacyLanguageCase>
{
protected:
    // notes.lst with one note whose text field holds `text` as it stands.
    void writeNotesWithText(const QByteArray &text)
    {
        // A zeroed record is filled with a default note, and then only the text field's first
        // bytes are overwritten with the raw text.
        QByteArray record(StoredNoteSize, '\0');
        writeStoredNote(StoredNote{}, reinterpret_cast<uint8_t *>(record.data()));
        record.replace(TextInRecord, text.size(), text);
        uint8_t header[NotesFileHeaderSize];
        // A valid file header goes in front so loadNotes accepts the record.
        NotesFileHeader::write(header);
        writeFile(notes.fileName(), QByteArray(reinterpret_cast<const char *>(header), NotesFileHeaderSize) + record);
    }

    static constexpr int TextInRecord = 2876;
    // Where the text lands in the whole file, used to read the saved bytes back.
    static constexpr int TextOffset = NotesFileHeaderSize + TextInRecord;
};

// The language name is matched in each known name's own code page, other
// values that are not UTF-8 read as Windows-1252, and note texts that are
// not UTF-8 in the code page of the stored language; a save writes the
// names back in UTF-8 and the note's text as the very bytes it came from.
TEST_P(LegacyCodePageTest, ValuesAndNoteTextsReadInTheirCodePages)
{
    const LegacyLanguageCase &c = GetParam();
    // Every line ends in CRLF, and the Legacy section is not one the program writes.
    writeConfig("[Header Font]\r\nName=Fran\xE7ois Sans\r\n[General]\r\nLanguage=" + c.storedName
                + "\r\n[Sound shemes]\r\nVIP=C:\\Sons\\Fen\xEAtre.wav\r\n[Legacy]\r\nKept=\xE9t\xE9\r\n");
    writeNotesWithText(c.noteText);

    load();
    // loadNotes returns 0 on success.
    ASSERT_EQ(notes.loadNotes(), 0);

    EXPECT_EQ(language.languageName.toStdString(), c.displayName);
    EXPECT_EQ(vars.headerFont.name, QStringLiteral(u"François Sans"));
    EXPECT_EQ(vars.soundFiles[VipSound], QStringLiteral(u"C:\\Sons\\Fenêtre.wav"));
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.findNumber(1)->record.text.toStdString(), c.readText);

    ASSERT_EQ(save(), QString());
    ASSERT_EQ(notes.saveNotes(), 0);
    const QByteArray config = readFile(vars.configPath);
    // The stored name is replaced by its display name in UTF-8.
    EXPECT_TRUE(config.contains("Language=" + QByteArray(c.displayName) + "\r\n")) << config.toStdString();
    EXPECT_TRUE(config.contains("Name=" + QStringLiteral(u"François Sans").toUtf8()));
    EXPECT_TRUE(config.contains("Kept=\xE9t\xE9\r\n")) << "a line we do not write stays as it was";
    // The text field, plus the byte after it, must hold the original bytes followed by a zero.
    EXPECT_EQ(readFile(notes.fileName()).mid(TextOffset, c.noteText.size() + 1), c.noteText + '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LegacyCodePageTest,
    ::testing::Values(
        LegacyLanguageCase{"Russian", "\xD0\xF3\xF1\xF1\xEA\xE8\xE9 (Russian)", "Русский (Russian)",
                           "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        LegacyLanguageCase{"Ukrainian", "\xD3\xEA\xF0\xE0\xBF\xED\xF1\xFC\xEA\xE0 (Ukrainian)",
                           "Українська (Ukrainian)", "\xCF\xF0\xE8\xE2\xB3\xF2", "Привіт"},
        LegacyLanguageCase{"Chinese", "\xD6\xD0\xCE\xC4 (Chinese)", "中文 (Chinese)", "\xC4\xE3\xBA\xC3", "你好"},
        LegacyLanguageCase{"French", "Fran\xE7" "ais (French)", "Français (French)", "D\xE9j\xE0 vu", "Déjà vu"},
        LegacyLanguageCase{"Spanish", "Espa\xF1ol (Spanish)", "Español (Spanish)", "Ma\xF1" "ana", "Mañana"},
        LegacyLanguageCase{"EnglishKeepsWindows1252", "English", "English", "Caf\xE9", "Café"},
        LegacyLanguageCase{"Utf8NameOfOurOwn", "Русский (Russian)", "Русский (Russian)",
                           "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConfigTest, EmptySignatureIsStoredEmptyAndLoadsAsTheFirstCaption)
{
    vars.printerSign.clear();
    ASSERT_EQ(save(), QString());
    // An empty signature is written as an empty value, not as the caption.
    EXPECT_TRUE(readFile(vars.configPath).contains("\nSign=\n"));

    vars.printerSign = QStringLiteral("something else");
    load();
    // An empty Sign is loaded as the caption, replacing whatever signature was set before.
    EXPECT_EQ(vars.printerSign, language.text(CaptionText::ProductName));
}

TEST_F(ConfigTest, SignatureIsStoredAsHexBytesOfItsUtf8Text)
{
    vars.printerSign = QStringLiteral("Aé");
    ASSERT_EQ(save(), QString());
    // 41 is the byte of A, and C3 A9 are the UTF-8 bytes of é.
    EXPECT_TRUE(readFile(vars.configPath).contains("\nSign=41C3A9\n"));

    // A signature written by the Windows program is in its ANSI code page.
    writeConfig("[Printer]\nSign=41E9\n");
    load();
    EXPECT_EQ(vars.printerSign, "Aé");
}

TEST_F(ConfigTest, FileWrittenFromNothingHasItsSectionsInOrder)
{
    // The program places the panel and the Notes Editor before it saves.
    vars.panelLeft = vars.panelTop = 0;
    vars.editorLeft = 440;
    vars.editorTop = 347;
    ASSERT_EQ(save(), QString());
    const QByteArray written = readFile(vars.configPath);
    EXPECT_EQ(sectionsOf(written),
              (QStringList{"Header Font", "Text Font", "General", "Sound shemes", "Others", "Alpha", "HOTKEYS",
                           "Notes", "Editor", "Printer"}));
    // The count depends on which keys are written, including whether the shortcuts are on.
    EXPECT_EQ(written.count('='), 64) << "every key once, and whether the shortcuts are on";
    EXPECT_TRUE(written.contains("[Header Font]\nName=Comic Sans MS\nBold flag=0\n"));
    EXPECT_TRUE(written.contains("\nUndeline flag=0\nSize=12\n"));
    EXPECT_TRUE(written.contains("\nLanguage=English\n"));
    EXPECT_TRUE(written.contains("\nPanel X=0\nPanel Y=0\n"));
}

TEST_F(ConfigTest, ExistingKeysAreReplacedWhereTheyStand)
{
    // The file opens with a comment line, uses CRLF, and holds only two sections, in an order the
    // program would not write.
    writeConfig("; kept\r\n[Printer]\r\nColor=5\r\n[Alpha]\r\nMinAValue=1\r\n");
    vars.printerFont.color = 7;
    ASSERT_EQ(save(), QString());
    const QByteArray written = readFile(vars.configPath);
    // The comment, the line endings and the section's place are kept, and only the value changes.
    EXPECT_TRUE(written.startsWith("; kept\r\n[Printer]\r\nColor=7\r\n"));
    // MinAValue is rewritten with the value in memory, 100, not the 1 that was in the file.
    EXPECT_TRUE(written.contains("[Alpha]\r\nMinAValue=100\r\n"));
    // Sections the file lacked are added after the ones it already had.
    EXPECT_EQ(sectionsOf(written).mid(0, 3), (QStringList{"Printer", "Alpha", "Header Font"}));
}

TEST_F(ConfigTest, LoadHandsTheStoredAutoRunToTheAutostartEntryOnce)
{
    writeConfig("[General]\nUse AutoRun=0\n");
    load();
    // A single call with the stored value, not a second one with the default.
    EXPECT_EQ(autoRunCalls, QList<bool>{false});
    EXPECT_FALSE(vars.useAutoRun);
}

TEST_F(ConfigTest, StoredLanguageIsSelectedAfterEverythingElse)
{
    QDir().mkpath(temp.path() + QStringLiteral("Lang"));
    // A language file in the Lang folder whose Language line matches the name in notes.cfg.
    writeFile(temp.path() + QStringLiteral("Lang/German.txt"),
              "[Program]\nName=Pinvale\nVersion=1\nLanguage=Deutsche (German)\n"
              "[Captions]\nCount=1\n0=Pinvale auf Deutsch\n");
    int applied = 0;
    language.onLanguageChanged = [&] { ++applied; };
    writeConfig("[General]\nLanguage=Deutsche (German)\n");

    load();

    EXPECT_EQ(language.languageName, "Deutsche (German)");
    EXPECT_EQ(language.text(CaptionText::ProductName), "Pinvale auf Deutsch");
    // The change is announced once, after the rest of the file has been loaded.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(vars.printerSign, "Pinvale 3.02") << "the signature default comes from the texts before the switch";

    ASSERT_EQ(save(), QString());
    EXPECT_TRUE(readFile(vars.configPath).contains("\nLanguage=Deutsche (German)\n"));
}

TEST_F(ConfigTest, DefaultNoteTravelsThroughDnoteDat)
{
    Note model;
    model.header = QStringLiteral("Template");
    model.text = QStringLiteral("first\nsecond");
    model.backgrColor = rgbColor(1, 2, 3);
    model.width = 250;
    model.height = 180;
    notes.setDefaultNote(model);
    ASSERT_EQ(save(), QString());
    const QString dnote = temp.file(QStringLiteral("dnote.dat"));
    // dnote.dat is written during the save and has a fixed size.
    EXPECT_EQ(QFileInfo(dnote).size(), 7496);

    NoteStore fresh(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
    // The new store has to be joined to the targets before the load, or the load would fill the
    // old one.
    carryDefaultNote(targets, fresh);
    load();
    EXPECT_EQ(fresh.defaultNote().header, "Template");
    EXPECT_EQ(fresh.defaultNote().text, "first\nsecond");
    EXPECT_EQ(fresh.defaultNote().backgrColor, rgbColor(1, 2, 3));
    EXPECT_EQ(fresh.defaultNote().width, 250);
    EXPECT_EQ(fresh.defaultNote().height, 180);

    // Only a whole record replaces the default note.
    writeFile(dnote, readFile(dnote).left(7495));
    NoteStore untouched(vars.notesPath, startingDefaultNote(vars, Screen::workArea().size()));
    carryDefaultNote(targets, untouched);
    load();
    EXPECT_NE(untouched.defaultNote().header, "Template");
}

class FailingWriteTest : public ConfigTest
{
protected:
    // The hook is turned off even when a test stops early, so later tests write normally.
    ~FailingWriteTest() override { SafeFileWriter::setFailureAfterBytes(-1); }

    // Saves once, then changes a key of each batch and the default note.
    void saveThenChangeEveryPart()
    {
        // The first save creates both files, giving a state to compare against.
        ASSERT_EQ(save(), QString());
        configBefore = readFile(vars.configPath);
        dnoteBefore = readFile(temp.file(QStringLiteral("dnote.dat")));
        vars.headerFont.name = QStringLiteral("Comic Sans XX");
        vars.randomColor = false;
        Note changed;
        // The copy starts from the current default, so only its header differs.
        changed.assign(notes.defaultNote());
        changed.header = QStringLiteral("changed");
        notes.setDefaultNote(changed);
    }

    // Saves with a disk that fills up after this many bytes.
    QString saveFailingAfter(qint64 bytes)
    {
        SafeFileWriter::setFailureAfterBytes(bytes);
        const QString result = save();
        // The hook is turned off at once, so any write after this save succeeds.
        SafeFileWriter::setFailureAfterBytes(-1);
        return result;
    }

    QByteArray configBefore;
    QByteArray dnoteBefore;
};

// The keys before dnote.dat reach the file in one atomic replacement, the
// keys after it in a second one: a failure leaves each batch whole or not at
// all, never half a file.
TEST_F(FailingWriteTest, AFailedWriteLeavesTheFileAsItWasAndStopsTheSave)
{
    saveThenChangeEveryPart();
    // The failure comes halfway through the first batch: the save reports the file, leaves it
    // unchanged, and never reaches dnote.dat.
    EXPECT_EQ(saveFailingAfter(configBefore.size() / 2), QStringLiteral("Unable to write to ") + vars.configPath);
    EXPECT_EQ(readFile(vars.configPath), configBefore);
    EXPECT_EQ(readFile(temp.file(QStringLiteral("dnote.dat"))), dnoteBefore) << "dnote.dat comes after the failure";
}

TEST_F(FailingWriteTest, AFailureAfterTheDefaultNoteKeepsTheKeysWrittenBeforeIt)
{
    saveThenChangeEveryPart();
    // Room for the first batch and the default note, not for the second batch.
    EXPECT_EQ(saveFailingAfter(configBefore.size() + 7496 + configBefore.size() / 2),
              QStringLiteral("Unable to write to ") + vars.configPath);
    const QByteArray after = readFile(vars.configPath);
    EXPECT_TRUE(after.contains("[Header Font]\nName=Comic Sans XX\n"));
    // Random Color belongs to the second batch, so the failed write leaves its old 1 in the file,
    // while the font name from the first batch has been written.
    EXPECT_TRUE(after.contains("\nRandom Color=1\n"));
    // The changed header shows that the default note was written between the two batches.
    EXPECT_NE(readFile(temp.file(QStringLiteral("dnote.dat"))), dnoteBefore);
}

TEST_F(ConfigTest, ReadOnlyFileIsReportedAndLeftUnchanged)
{
    writeConfig("[General]\nWarning=0\n");
    // The owner may read the file but not write it.
    QFile::setPermissions(vars.configPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QByteArray before = readFile(vars.configPath);

    EXPECT_EQ(save(), QStringLiteral("Unable to write to ") + vars.configPath);
    EXPECT_EQ(readFile(vars.configPath), before);
    // The save stops at the first failure, so dnote.dat is never created.
    EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral("dnote.dat"))));
    // Write permission is given back before the test ends.
    QFile::setPermissions(vars.configPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A FIFO in place of notes.cfg, or a file far larger than a configuration
// can be, is not read: the load says why, every setting keeps its default,
// and no save writes over the file.
TEST_F(ConfigTest, FileThatIsNoRegularFileOrTooLargeIsReportedAndKept)
{
    // One byte over the limit, padded with ';' characters.
    const QByteArray huge = QByteArray("[General]\nWarning=0\n").leftJustified(IniFile::MaxFileBytes + 1, ';');
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "too large");
        // Each pass starts without the file so mkfifo can create it.
        QFile::remove(vars.configPath);
        if (fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(vars.configPath).constData(), 0600), 0);
        else
            writeFile(vars.configPath, huge);
        Settings loaded(temp.path(), temp.path());
        EXPECT_FALSE(loadConfig(loaded, vars.configPath, targets).isEmpty());
        EXPECT_EQ(loaded.warning, Settings(temp.path(), temp.path()).warning);
        EXPECT_FALSE(save().isEmpty());
        // The FIFO is still not a regular file after the failed save, and the large file is still
        // a regular file.
        EXPECT_EQ(QFileInfo(vars.configPath).isFile(), !fifo);
    }
    // After both passes the large file still holds exactly what was written.
    EXPECT_EQ(readFile(vars.configPath), huge);
}

} // namespace
