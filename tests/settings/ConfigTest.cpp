/*
 * Tests LoadConfig and SaveConfig, which move the stored MVARS settings, the panel position and
 * the language choice to and from notes.cfg, and the default note to and from dnote.dat.
 * ConfigTest builds everything in a temporary folder on a fixed 1280 x 1024 screen. It hands the
 * panel, note store and language to the loader through ConfigTargets and records each autostart
 * request. Parameterised cases trace how single stored values are parsed, wrapped or replaced by
 * defaults. FailingWriteTest makes SafeFileWriter fail after a byte budget, showing that the save
 * writes two batches with dnote.dat between them.
 */
#include "notes/TNote.h"
#include "platform/SafeFile.h"
#include "settings/Config.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened, so a missing file compares equal to
    // empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from this helper; the calling test carries on
    // after the failure is recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void expectSameFont(const TFont &actual, const TFont &expected, const char *which)
{
    // Adds the label given in which to every failure below, telling the three fonts apart.
    SCOPED_TRACE(which);
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Size, expected.Size);
    EXPECT_EQ(actual.Style, expected.Style);
    EXPECT_EQ(actual.Color, expected.Color);
    EXPECT_EQ(actual.Charset, expected.Charset);
}

// Every setting notes.cfg keeps.
void expectSameStoredSettings(const MVARS &actual, const MVARS &expected)
{
    expectSameFont(actual.HeaderFont, expected.HeaderFont, "header font");
    expectSameFont(actual.TextFont, expected.TextFont, "text font");
    expectSameFont(actual.PrinterFont, expected.PrinterFont, "printer font");
    EXPECT_EQ(actual.RemindInterval, expected.RemindInterval);
    EXPECT_EQ(actual.UseAutoRun, expected.UseAutoRun);
    EXPECT_EQ(actual.TrayOnStartup, expected.TrayOnStartup);
    EXPECT_EQ(actual.Warning, expected.Warning);
    EXPECT_EQ(actual.SoundFiles, expected.SoundFiles);
    EXPECT_EQ(actual.OptionsTab, expected.OptionsTab);
    EXPECT_EQ(actual.CustomColorHead, expected.CustomColorHead);
    EXPECT_EQ(actual.CustomColorText, expected.CustomColorText);
    EXPECT_EQ(actual.CustomColorBackgr, expected.CustomColorBackgr);
    EXPECT_EQ(actual.MinAValue, expected.MinAValue);
    EXPECT_EQ(actual.MaxAValue, expected.MaxAValue);
    EXPECT_EQ(actual.AlphaRange, expected.AlphaRange);
    // AlphaStep is a float, so it is compared within a few units in the last place rather than bit
    // for bit.
    EXPECT_FLOAT_EQ(actual.AlphaStep, expected.AlphaStep);
    EXPECT_EQ(actual.UseAlpha, expected.UseAlpha);
    EXPECT_EQ(actual.AlphaSpeed, expected.AlphaSpeed);
    EXPECT_EQ(actual.ClassicShowAll, expected.ClassicShowAll);
    EXPECT_EQ(actual.ClassicScheduled, expected.ClassicScheduled);
    EXPECT_EQ(actual.ClassicHideAll, expected.ClassicHideAll);
    // HotKeys has five slots, one per shortcut, and only their Key is compared.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(actual.HotKeys[i].Key, expected.HotKeys[i].Key) << "hot key " << i;
    EXPECT_EQ(actual.RandomColor, expected.RandomColor);
    EXPECT_EQ(actual.RandomPosition, expected.RandomPosition);
    EXPECT_EQ(actual.MaxTextLen, expected.MaxTextLen);
    EXPECT_EQ(actual.EditableClipboard, expected.EditableClipboard);
    EXPECT_EQ(actual.EditorWidth, expected.EditorWidth);
    EXPECT_EQ(actual.EditorHeight, expected.EditorHeight);
    EXPECT_EQ(actual.EditorLeft, expected.EditorLeft);
    EXPECT_EQ(actual.EditorTop, expected.EditorTop);
    EXPECT_EQ(actual.EditorColumns, expected.EditorColumns);
    EXPECT_EQ(actual.UseSignature, expected.UseSignature);
    EXPECT_EQ(actual.PrinterSign, expected.PrinterSign);
}

// Moves every stored setting away from its default.
void changeEveryStoredSetting(MVARS &vars)
{
    for (TFont *font : {&vars.HeaderFont, &vars.TextFont, &vars.PrinterFont}) {
        // A name with spaces and embedded double quotes must come back from the file unchanged.
        font->Name = QStringLiteral("DejaVu Sans \"Mono\"");
        font->Size += 3;
        font->Style = FontStyle{true, true, true, true};
    }
    // Only the printer font gets a non-default charset and colour, so values read into the wrong
    // font section would show up.
    vars.PrinterFont.Charset = 204;
    vars.PrinterFont.Color = RGBColor(1, 2, 3);
    vars.RemindInterval = 120000;
    vars.UseAutoRun = false;
    vars.TrayOnStartup = true;
    vars.Warning = false;
    for (QString &sound : vars.SoundFiles)
        sound = QStringLiteral("/home/an ne/Klänge/") + sound.section(u'/', -1);
    vars.OptionsTab = 3;
    vars.CustomColorHead = RGBColor(10, 20, 30);
    vars.CustomColorText = RGBColor(40, 50, 60);
    vars.CustomColorBackgr = 0xFFFFFFFF; // every bit survives
    vars.MinAValue = 30;
    vars.MaxAValue = 200;
    // Refreshes the derived alpha values from the new bounds, so AlphaRange and AlphaStep, which
    // the comparison also checks, agree with them.
    vars.RecomputeAlpha();
    vars.UseAlpha = false;
    vars.AlphaSpeed = 1.1f;
    vars.ClassicShowAll = vars.ClassicScheduled = vars.ClassicHideAll = true;
    for (int i = 0; i < 5; ++i)
        vars.HotKeys[i].Key = (65 + i) << 16 | 3;
    vars.RandomColor = false;
    vars.RandomPosition = true;
    vars.MaxTextLen = 80;
    vars.EditableClipboard = true;
    vars.EditorWidth = 640;
    vars.EditorHeight = 480;
    // A negative left edge checks that signed coordinates survive the round trip.
    vars.EditorLeft = -20;
    vars.EditorTop = 15;
    vars.EditorColumns = {11, 22, 33, 44};
    vars.UseSignature = false;
    // Non-ASCII letters and a symbol outside Latin-1 exercise the hex-encoded UTF-8 signature.
    vars.PrinterSign = QStringLiteral("Grüße, Anne ✓");
}

// The section names of an INI text, in the order they appear.
QStringList sectionsOf(const QByteArray &ini)
{
    QStringList sections;
    // Multiline mode makes ^ and $ match at every line, and the \s* before $ also swallows the \r
    // of CRLF lines, so Windows-style files yield the same names; being static, the pattern is
    // compiled once.
    static const QRegularExpression header(QStringLiteral("^\\[(.*)\\]\\s*$"), QRegularExpression::MultilineOption);
    for (auto it = header.globalMatch(QString::fromUtf8(ini)); it.hasNext();)
        sections.append(it.next().captured(1));
    return sections;
}

class ConfigTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so temp exists before vars takes its path, vars
    // exists before notes takes it, and the fixed screen is in place before any load positions the
    // panel.
    ConfigTest() : vars(temp.path(), temp.path()), notes(vars), language(temp.path() + QStringLiteral("Lang/"))
    {
        // The built-in texts supply Caption(0), the default printer signature, without any
        // language file on disk.
        language.LoadBuiltInTexts();
        // With a 181 x 46 panel on the 1280 x 994 work area, the right and bottom limits used
        // below are 1280 - 181 - 4 = 1095 and 994 - 46 - 4 = 944.
        panel.resize(181, 46);
        targets.Panel = &panel;
        targets.Notes = &notes;
        targets.Language = &language;
        // Records each autostart request instead of changing the desktop, so tests can check both
        // the value and the number of calls.
        targets.ApplyAutoRun = [this](bool enable) { autoRunCalls.append(enable); };
    }

    void writeConfig(const QByteArray &content) { writeFile(vars.ConfigPath, content); }
    // A nonzero result fails the test, but ASSERT_EQ leaves only this helper, so the caller's
    // later checks still run.
    void load() { ASSERT_EQ(LoadConfig(vars, vars.ConfigPath, targets), 0); }
    // Gives an empty string on success and the error message otherwise.
    QString save() { return SaveConfig(vars, vars.ConfigPath, targets); }

    TempFolder temp;
    FixedScreen screen; // 1280 x 1024, work area 1280 x 994
    MVARS vars;
    TNote notes;
    MLanguage language;
    QWidget panel;
    ConfigTargets targets;
    QList<bool> autoRunCalls;
};

TEST_F(ConfigTest, MissingFileGivesTheConstructionDefaults)
{
    // Changing everything first shows that a missing file resets values to the construction
    // defaults rather than leaving what was there.
    changeEveryStoredSetting(vars);
    panel.move(5, 5);

    load();

    MVARS expected(temp.path(), temp.path());
    // The default signature comes from the loaded texts, not from MVARS's constructor.
    expected.PrinterSign = language.Caption(0);
    expectSameStoredSettings(vars, expected);
    EXPECT_EQ(vars.PrinterSign, "Pinvale 3.02");
    // With no stored place, the panel goes to the bottom-right corner, 4 pixels inside the work
    // area: (1095, 944).
    EXPECT_EQ(panel.pos(), QPoint(1280 - 181 - 4, 994 - 46 - 4));
    // UseAutoRun defaults to true, and that value is handed to the autostart callback once.
    EXPECT_EQ(autoRunCalls, QList<bool>{true});
    EXPECT_EQ(language.LanguageName, "English");
    EXPECT_FALSE(QFile::exists(vars.ConfigPath)); // loading writes nothing
}

TEST_F(ConfigTest, SaveThenLoadGivesBackEverySetting)
{
    changeEveryStoredSetting(vars);
    panel.move(300, 200);
    ASSERT_EQ(save(), QString());

    MVARS loaded(temp.path(), temp.path());
    // The panel is moved away before loading, so the position checked afterwards can only come
    // from the file.
    panel.move(0, 0);
    ASSERT_EQ(LoadConfig(loaded, vars.ConfigPath, targets), 0);

    expectSameStoredSettings(loaded, vars);
    EXPECT_EQ(loaded.HotKeys[4].Key, (65 + 4) << 16 | 3);
    EXPECT_EQ(panel.pos(), QPoint(300, 200));
    EXPECT_EQ(autoRunCalls, QList<bool>{false});
    // AlphaSpeed 1.1f must appear as plain 1.1, not as a longer decimal expansion of the float.
    EXPECT_TRUE(readFile(vars.ConfigPath).contains("\nSpeed=1.1\n")) << "the float is stored as set";
}

// One stored key and value, the number the loaded field should then hold, and a reader returning
// that field as a double, so one test body covers fields of any numeric type.
struct StoredValueCase
{
    const char *section;
    const char *key;
    const char *value;
    double expected;
    double (*field)(const MVARS &);
};

class StoredValueTest : public ConfigTest, public ::testing::WithParamInterface<StoredValueCase>
{
};

TEST_P(StoredValueTest, LoadsAsItsTypeOrTakesTheDefault)
{
    const StoredValueCase &c = GetParam();
    // The config holds only this one key, so every other setting stays at its default.
    writeConfig(QByteArray("[") + c.section + "]\n" + c.key + "=" + c.value + "\n");
    load();
    EXPECT_EQ(c.field(vars), c.expected) << c.key << "=" << c.value;
}

double remindInterval(const MVARS &v) { return v.RemindInterval; }
double minAlpha(const MVARS &v) { return v.MinAValue; }
double maxAlpha(const MVARS &v) { return v.MaxAValue; }
double alphaRange(const MVARS &v) { return v.AlphaRange; }
double useAlpha(const MVARS &v) { return v.UseAlpha; }
double alphaSpeed(const MVARS &v) { return v.AlphaSpeed; }
double headerBold(const MVARS &v) { return v.HeaderFont.Style.Bold; }
double printerUnderline(const MVARS &v) { return v.PrinterFont.Style.Underline; }
double printerCharset(const MVARS &v) { return v.PrinterFont.Charset; }
double customHead(const MVARS &v) { return v.CustomColorHead; }
double editorLeft(const MVARS &v) { return v.EditorLeft; }

// Remind Interval takes 0x and $ hex prefixes, section and key names in any case, and values
// padded with spaces and single quotes; text that is no number, or a bare 0x, gives the default
// 900000. Byte-sized values wrap modulo 256: MinAValue 300 gives 44 and so AlphaRange 211,
// MaxAValue -1 gives 255, and Charset 460 gives 204. UseAlpha reads 2 and yes as true. A Speed
// that is no number falls back to 2.0. The editor cases work out to (1280 - 501) / 2 = 389 and
// (1280 - 1283) / 2 = -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueTest,
    ::testing::Values(
        StoredValueCase{"General", "Remind Interval", "0x1D4C0", 120000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "$1D4C0", 120000, remindInterval},
        StoredValueCase{"general", "remind interval", "  '60000'  ", 60000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "abc", 900000, remindInterval},
        StoredValueCase{"General", "Remind Interval", "0x", 900000, remindInterval},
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
        // Without a stored place the editor is centred on the work area
        // with the size just read, the division truncating towards zero.
        StoredValueCase{"Editor", "Width", "501", (1280 - 501) / 2, editorLeft},
        StoredValueCase{"Editor", "Width", "1283", -1, editorLeft}));

// stored holds the lines of the Others section, and expected holds the panel position after
// loading.
struct PanelCase
{
    const char *stored;
    QPoint expected;
};

class PanelPlaceTest : public ConfigTest, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(PanelPlaceTest, ComesBackInsideTheRightAndBottomEdges)
{
    writeConfig(QByteArray("[Others]\n") + GetParam().stored);
    load();
    EXPECT_EQ(panel.pos(), GetParam().expected) << GetParam().stored;
}

// The limits are 1095 and 944: with X 1099 and Y 948 the far edges reach exactly 1099 + 181 = 1280
// and 948 + 46 = 994 and stay, while one pixel more on either axis pulls the panel back to 4
// pixels inside. A missing Panel X takes the right-hand default of 1095.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelPlaceTest,
    ::testing::Values(PanelCase{"Panel X=300\nPanel Y=200\n", {300, 200}},
                      PanelCase{"Panel X=2400\nPanel Y=200\n", {1280 - 181 - 4, 200}},
                      PanelCase{"Panel X=1099\nPanel Y=948\n", {1099, 948}}, // touching both edges
                      PanelCase{"Panel X=1100\nPanel Y=949\n", {1095, 944}},
                      PanelCase{"Panel X=300\nPanel Y=1500\n", {300, 994 - 46 - 4}},
                      PanelCase{"Panel X=-400\nPanel Y=-30\n", {-400, -30}}, // another monitor may lie there
                      PanelCase{"Panel Y=10\n", {1095, 10}}));

TEST_F(ConfigTest, EmptySignatureIsStoredEmptyAndLoadsAsTheFirstCaption)
{
    // An empty signature is written as an empty key, and loading an empty key gives Caption(0)
    // instead of keeping the text in memory.
    vars.PrinterSign.clear();
    ASSERT_EQ(save(), QString());
    EXPECT_TRUE(readFile(vars.ConfigPath).contains("\nSign=\n"));

    vars.PrinterSign = QStringLiteral("something else");
    load();
    EXPECT_EQ(vars.PrinterSign, language.Caption(0));
}

TEST_F(ConfigTest, SignatureIsStoredAsHexBytesOfItsUtf8Text)
{
    vars.PrinterSign = QStringLiteral("Aé");
    ASSERT_EQ(save(), QString());
    // 41C3A9 is A followed by the two UTF-8 bytes of é.
    EXPECT_TRUE(readFile(vars.ConfigPath).contains("\nSign=41C3A9\n"));

    // A signature written by the Windows program is in its ANSI code page.
    writeConfig("[Printer]\nSign=41E9\n");
    // The two bytes 41E9 do not form valid UTF-8, yet loading must still give Aé.
    load();
    EXPECT_EQ(vars.PrinterSign, "Aé");
}

TEST_F(ConfigTest, FileWrittenFromNothingHasItsSectionsInOrder)
{
    // With no file present, every section is written fresh, in this fixed order.
    ASSERT_EQ(save(), QString());
    const QByteArray written = readFile(vars.ConfigPath);
    EXPECT_EQ(sectionsOf(written),
              (QStringList{"Header Font", "Text Font", "General", "Sound shemes", "Others", "Alpha", "HOTKEYS",
                           "Notes", "Editor", "Printer"}));
    EXPECT_EQ(written.count('='), 61) << "every key once";
    // The panel is stored at 0,0 because the save reads the panel widget, which this test never
    // moved.
    EXPECT_TRUE(written.contains("[Header Font]\nName=Comic Sans MS\nBold flag=0\n"));
    EXPECT_TRUE(written.contains("\nUndeline flag=0\nSize=12\n"));
    EXPECT_TRUE(written.contains("\nLanguage=English\n"));
    EXPECT_TRUE(written.contains("\nPanel X=0\nPanel Y=0\n"));
}

TEST_F(ConfigTest, ExistingKeysAreReplacedWhereTheyStand)
{
    // The file uses CRLF, starts with a comment line, and holds two sections out of the usual
    // order.
    writeConfig("; kept\r\n[Printer]\r\nColor=5\r\n[Alpha]\r\nMinAValue=1\r\n");
    vars.PrinterFont.Color = 7;
    ASSERT_EQ(save(), QString());
    const QByteArray written = readFile(vars.ConfigPath);
    EXPECT_TRUE(written.startsWith("; kept\r\n[Printer]\r\nColor=7\r\n"));
    // 100 is the construction default, since nothing was loaded before saving.
    EXPECT_TRUE(written.contains("[Alpha]\r\nMinAValue=100\r\n"));
    // Sections already in the file stay where they were, and the missing ones follow, Header Font
    // first.
    EXPECT_EQ(sectionsOf(written).mid(0, 3), (QStringList{"Printer", "Alpha", "Header Font"}));
}

TEST_F(ConfigTest, LoadHandsTheStoredAutoRunToTheAutostartEntryOnce)
{
    writeConfig("[General]\nUse AutoRun=0\n");
    load();
    // Only the stored 0 reaches the callback; the default true is never applied first.
    EXPECT_EQ(autoRunCalls, QList<bool>{false});
    EXPECT_FALSE(vars.UseAutoRun);
}

TEST_F(ConfigTest, StoredLanguageIsSelectedAfterEverythingElse)
{
    // A minimal language file: a Program block naming the language and a single caption.
    QDir().mkpath(temp.path() + QStringLiteral("Lang"));
    writeFile(temp.path() + QStringLiteral("Lang/German.txt"),
              "[Program]\nName=Pinvale\nVersion=1\nLanguage=Deutsche (German)\n"
              "[Captions]\nCount=1\n0=Pinvale auf Deutsch\n");
    int applied = 0;
    // Counts how often the forms are re-texted; selecting the stored language must do it exactly
    // once.
    language.ApplyToForms = [&] { ++applied; };
    writeConfig("[General]\nLanguage=Deutsche (German)\n");

    load();

    EXPECT_EQ(language.LanguageName, "Deutsche (German)");
    EXPECT_EQ(language.Caption(0), "Pinvale auf Deutsch");
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(vars.PrinterSign, "Pinvale 3.02") << "the signature default comes from the texts before the switch";

    ASSERT_EQ(save(), QString());
    // The selected language's name is what gets saved back.
    EXPECT_TRUE(readFile(vars.ConfigPath).contains("\nLanguage=Deutsche (German)\n"));
}

TEST_F(ConfigTest, DefaultNoteTravelsThroughDnoteDat)
{
    notes.DefaultNote.Header = QStringLiteral("Template");
    notes.DefaultNote.Text = QStringLiteral("first\nsecond");
    notes.DefaultNote.BackgrColor = RGBColor(1, 2, 3);
    notes.DefaultNote.Width = 250;
    notes.DefaultNote.Height = 180;
    ASSERT_EQ(save(), QString());
    const QString dnote = temp.file(QStringLiteral("dnote.dat"));
    // 7496 bytes is one whole default-note record.
    EXPECT_EQ(QFileInfo(dnote).size(), 7496);

    TNote fresh(vars);
    // A fresh TNote shows that the default note really comes back from dnote.dat.
    targets.Notes = &fresh;
    load();
    EXPECT_EQ(fresh.DefaultNote.Header, "Template");
    EXPECT_EQ(fresh.DefaultNote.Text, "first\nsecond");
    EXPECT_EQ(fresh.DefaultNote.BackgrColor, RGBColor(1, 2, 3));
    EXPECT_EQ(fresh.DefaultNote.Width, 250);
    EXPECT_EQ(fresh.DefaultNote.Height, 180);

    // Only a whole record replaces the default note.
    writeFile(dnote, readFile(dnote).left(7495));
    // The file was cut to 7495 bytes, one short of a record, so this fresh note keeps its own
    // default.
    TNote untouched(vars);
    targets.Notes = &untouched;
    load();
    EXPECT_NE(untouched.DefaultNote.Header, "Template");
}

class FailingWriteTest : public ConfigTest
{
protected:
    // Turns the byte budget off even when a test ends early through an ASSERT, so later tests
    // write normally.
    ~FailingWriteTest() override { SafeFileWriter::SetFailureAfterBytes(-1); }

    // Saves once, then changes a key of each batch and the default note.
    void saveThenChangeEveryPart()
    {
        ASSERT_EQ(save(), QString());
        // Snapshots both files after a good save so the failing save can be compared with them.
        configBefore = readFile(vars.ConfigPath);
        dnoteBefore = readFile(temp.file(QStringLiteral("dnote.dat")));
        // Header Font lies in the first batch and Random Color in the second, and the default note
        // changes as well, so each part shows whether it was rewritten.
        vars.HeaderFont.Name = QStringLiteral("Comic Sans XX");
        vars.RandomColor = false;
        notes.DefaultNote.Header = QStringLiteral("changed");
    }

    // Saves with a disk that fills up after this many bytes.
    QString saveFailingAfter(qint64 bytes)
    {
        // The budget is reset right after this save, so any later save in the same test is
        // unaffected.
        SafeFileWriter::SetFailureAfterBytes(bytes);
        const QString result = save();
        SafeFileWriter::SetFailureAfterBytes(-1);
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
    // Half the old file's size runs out inside the first batch, so nothing is replaced and
    // dnote.dat is never reached.
    EXPECT_EQ(saveFailingAfter(configBefore.size() / 2), QStringLiteral("Unable to write to ") + vars.ConfigPath);
    EXPECT_EQ(readFile(vars.ConfigPath), configBefore);
    EXPECT_EQ(readFile(temp.file(QStringLiteral("dnote.dat"))), dnoteBefore) << "dnote.dat comes after the failure";
}

TEST_F(FailingWriteTest, AFailureAfterTheDefaultNoteKeepsTheKeysWrittenBeforeIt)
{
    saveThenChangeEveryPart();
    // Room for the first batch and the default note, not for the second batch.
    EXPECT_EQ(saveFailingAfter(configBefore.size() + 7496 + configBefore.size() / 2),
              QStringLiteral("Unable to write to ") + vars.ConfigPath);
    // Header Font carries the first batch's change and dnote.dat was rewritten, while Random Color
    // still holds the old 1 because its batch failed.
    const QByteArray after = readFile(vars.ConfigPath);
    EXPECT_TRUE(after.contains("[Header Font]\nName=Comic Sans XX\n"));
    EXPECT_TRUE(after.contains("\nRandom Color=1\n"));
    EXPECT_NE(readFile(temp.file(QStringLiteral("dnote.dat"))), dnoteBefore);
}

TEST_F(ConfigTest, ReadOnlyFileIsReportedAndLeftUnchanged)
{
    writeConfig("[General]\nWarning=0\n");
    // Owner and group may only read, so the save cannot write the file.
    QFile::setPermissions(vars.ConfigPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QByteArray before = readFile(vars.ConfigPath);

    EXPECT_EQ(save(), QStringLiteral("Unable to write to ") + vars.ConfigPath);
    EXPECT_EQ(readFile(vars.ConfigPath), before);
    // The save stops at the first failure, before dnote.dat would be created.
    EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral("dnote.dat"))));
    // Gives the owner write access back once the checks are done.
    QFile::setPermissions(vars.ConfigPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
