// loadConfig: notes.cfg into the settings record, the panel, the default
// note and the interface language. The steps run in a fixed order because
// some defaults depend on values read before them (the editor's place on its
// size, the signature on the texts of the moment).

#include "settings/Config.h"

#include "notes/NoteStore.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "platform/Screen.h"
#include "rules/ScreenPlacement.h"
#include "settings/ConfigKeys.h"
#include "settings/Settings.h"
#include "texts/KnownLanguages.h"
#include "texts/UiTexts.h"


using namespace ConfigKeys;

namespace {

// Name, then the styles cleared and set from the flags that read true, then
// the size. The colour is not stored: it keeps its construction value.
void readFontNameStylesSize(const IniFile &ini, const QString &section, FontSpec &font, const QString &defaultName,
                            int defaultSize)
{
    font.name = ini.readString(section, FontName, defaultName);
    font.style = FontStyle{};
    font.style.bold = ini.readBool(section, BoldFlag, false);
    font.style.italic = ini.readBool(section, ItalicFlag, false);
    font.style.strikeOut = ini.readBool(section, StrikeFlag, false);
    font.style.underline = ini.readBool(section, UnderlineFlag, false);
    font.size = ini.readInteger(section, FontSize, defaultSize);
}

void readNoteFonts(const IniFile &ini, Settings &vars)
{
    const QString comicSans = QStringLiteral("Comic Sans MS");
    readFontNameStylesSize(ini, headerFont, vars.headerFont, comicSans, 12);
    readFontNameStylesSize(ini, textFont, vars.textFont, comicSans, 10);
}

void readGeneral(const IniFile &ini, Settings &vars, const ConfigTargets &targets)
{
    // A hand-edited interval shorter than one tick (0, negative, a few
    // milliseconds) would hide a note put away for good: it takes the default.
    vars.remindInterval = ini.readInteger(General, QStringLiteral("Remind Interval"), 900000);
    if (vars.remindInterval < vars.tickMs)
        vars.remindInterval = 900000;
    vars.useAutoRun = ini.readBool(General, QStringLiteral("Use AutoRun"), true);
    if (targets.applyAutoRun)
        targets.applyAutoRun(vars.useAutoRun);
    vars.trayOnStartup = ini.readBool(General, QStringLiteral("Tray on startup"), false);
    vars.warning = ini.readBool(General, QStringLiteral("Warning"), true);
}

void readSounds(const IniFile &ini, Settings &vars)
{
    for (int event = RemindSound; event <= VipSound; ++event)
        vars.soundFiles[event] = ini.readString(Sounds, SoundKeys[event], vars.defaultSoundFiles[event]);
}

// The stored place, by default the bottom-right corner of the primary
// screen's work area. A panel that crosses an edge of the work area of the
// screen it is on comes back 4 pixels inside it; one on no screen (saved
// on a monitor that is gone) comes onto the nearest.
void placePanel(const IniFile &ini, const ConfigTargets &targets)
{
    const QSize panel = targets.panelGeometry().size();
    const QRect primary = Screen::workArea();
    const int x = ini.readInteger(Others, QStringLiteral("Panel X"),
                                  primary.x() + primary.width() - panel.width() - 4);
    const int y = ini.readInteger(Others, QStringLiteral("Panel Y"),
                                  primary.y() + primary.height() - panel.height() - 4);
    const QRect stored(QPoint(x, y), panel);
    targets.movePanel(ScreenPlacement::keepPanel(stored, Screen::workAreaFor(stored)));
}

void readTabAndCustomColors(const IniFile &ini, Settings &vars)
{
    const ColorScheme &yellow = vars.colorSchemes[0];
    vars.optionsTab = ini.readInteger(Others, QStringLiteral("Options Tab"), 0);
    vars.customColorHead = Rgb(ini.readInteger(Others, QStringLiteral("CustomColor Head"), int(yellow.headColor)));
    vars.customColorText = Rgb(ini.readInteger(Others, QStringLiteral("CustomColor Text"), int(yellow.textColor)));
    vars.customColorBackgr =
        Rgb(ini.readInteger(Others, QStringLiteral("CustomColor Backgr"), int(yellow.backgrColor)));
}

void readTransparency(const IniFile &ini, Settings &vars)
{
    vars.minAValue = static_cast<uint8_t>(ini.readInteger(alpha, QStringLiteral("MinAValue"), 100) & 0xFF);
    vars.maxAValue = static_cast<uint8_t>(ini.readInteger(alpha, QStringLiteral("MaxAValue"), 255) & 0xFF);
    vars.useAlpha = ini.readBool(alpha, QStringLiteral("UseAlpha"), true);
    vars.alphaSpeed = static_cast<float>(ini.readFloat(alpha, QStringLiteral("Speed"), 2.0));
    vars.recomputeAlpha();
}

void readHotKey(const IniFile &ini, Settings &vars, int index)
{
    vars.hotKeys[index].key = ini.readInteger(hotKeys, HotKeyKeys[index], vars.defaultHotKeys[index]);
}

void readBehaviourAndHotKeys(const IniFile &ini, Settings &vars)
{
    vars.classicShowAll = ini.readBool(Others, QStringLiteral("Classic Show All"), false);
    vars.classicScheduled = ini.readBool(Others, QStringLiteral("Classic Scheduled"), false);
    vars.classicHideAll = ini.readBool(Others, QStringLiteral("Classic Hide All"), false);
    for (int index : {3, 0, 1, 2, 4}) // Quick note, New note, Editor, Options, Clipboard note
        readHotKey(ini, vars, index);
    vars.useGlobalShortcuts = ini.readBool(hotKeys, UseGlobalShortcutsKey, false);
    vars.maxTextLen = ini.readInteger(Others, QStringLiteral("MaxTextLen"), 36);
    vars.editableClipboard = ini.readBool(Others, QStringLiteral("Editable Clipboard"), false);
}

// The default place centres the editor on the primary screen's work area
// with the size just read; a stored place is kept on the work area of its
// screen.
void readEditorGeometry(const IniFile &ini, Settings &vars)
{
    const QRect primary = Screen::workArea();
    vars.editorWidth = ini.readInteger(editor, QStringLiteral("Width"), 400);
    vars.editorHeight = ini.readInteger(editor, QStringLiteral("Height"), 300);
    vars.editorLeft =
        ini.readInteger(editor, QStringLiteral("Left"), primary.x() + (primary.width() - vars.editorWidth) / 2);
    vars.editorTop =
        ini.readInteger(editor, QStringLiteral("Top"), primary.y() + (primary.height() - vars.editorHeight) / 2);
    vars.keepEditorOnScreen();
    constexpr int DefaultColumns[4] = {30, 100, 100, 70};
    for (int column = 0; column < 4; ++column)
        vars.editorColumns[column] = ini.readInteger(editor, ColumnKeys[column], DefaultColumns[column]);
}

// No stored signature means the first caption of the texts loaded so far.
void readPrinter(const IniFile &ini, Settings &vars, const UiTexts *language)
{
    readFontNameStylesSize(ini, Printer, vars.printerFont, QStringLiteral("Courier New"), 10);
    vars.printerFont.charset = ini.readInteger(Printer, QStringLiteral("Charset"), 1) & 0xFF;
    vars.printerFont.color = Rgb(ini.readInteger(Printer, QStringLiteral("Color"), 0));
    vars.useSignature = ini.readBool(Printer, QStringLiteral("Use Signature"), true);
    const QByteArray sign = ini.readHexBytes(Printer, QStringLiteral("Sign"));
    if (sign.isEmpty())
        vars.printerSign = language ? language->text(CaptionText::ProductName) : QString();
    else
        vars.printerSign = Codepage::decodeStoredText(sign.constData(), sign.size());
}

// The stored language's display name. An older file holds the name in that
// language's own code page (Windows-1251 for Russian, GBK for Chinese, ...),
// so the bytes are matched against each known name in its code page; a name
// that matches none reads as any other value.
QString readLanguageName(const IniFile &ini)
{
    const QString key = QStringLiteral("Language");
    for (const KnownLanguage &language : KnownLanguages::all()) {
        const QString name = QString::fromUtf8(language.storedName);
        if (ini.readStringAs(General, key, DefaultLanguage, language.codePage) == name)
            return name;
    }
    return ini.readString(General, key, DefaultLanguage);
}

// Note texts that are not UTF-8 came from the program in that language.
int legacyCodePageOf(const QString &languageName)
{
    const KnownLanguage *language = KnownLanguages::findByStoredName(languageName);
    return language ? language->codePage : Codepage::Windows1252;
}

void readNewNoteChoices(const IniFile &ini, Settings &vars)
{
    vars.randomColor = ini.readBool(Notes, QStringLiteral("Random Color"), true);
    vars.randomPosition = ini.readBool(Notes, QStringLiteral("Random Position"), false);
}

} // namespace

int loadConfig(Settings &vars, const QString &path, const ConfigTargets &targets)
{
    SafeFile::removeLeftovers(path);
    SafeFile::removeLeftovers(vars.dataDir + DefaultNoteFileName);
    // Values an older program wrote in its code page are not UTF-8.
    const IniFile ini(path, Codepage::Windows1252, IniFile::LegacyScope::EachLine);
    const QString languageName = readLanguageName(ini);
    if (targets.notes)
        targets.notes->legacyCodePage = legacyCodePageOf(languageName);
    readNoteFonts(ini, vars);
    readGeneral(ini, vars, targets);
    readSounds(ini, vars);
    if (targets.panelGeometry && targets.movePanel)
        placePanel(ini, targets);
    readTabAndCustomColors(ini, vars);
    readTransparency(ini, vars);
    readBehaviourAndHotKeys(ini, vars);
    readEditorGeometry(ini, vars);
    readPrinter(ini, vars, targets.texts);
    if (targets.notes)
        targets.notes->loadDefaultNoteFile(vars.dataDir + DefaultNoteFileName);
    readNewNoteChoices(ini, vars);
    if (targets.texts)
        targets.texts->selectLanguage(languageName);
    return 0;
}
