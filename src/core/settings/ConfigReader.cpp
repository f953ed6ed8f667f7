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
#include "settings/ConfigKeys.h"
#include "settings/UiTexts.h"
#include "settings/Settings.h"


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
    vars.remindInterval = ini.readInteger(General, QStringLiteral("Remind Interval"), 900000);
    vars.useAutoRun = ini.readBool(General, QStringLiteral("Use AutoRun"), true);
    if (targets.applyAutoRun)
        targets.applyAutoRun(vars.useAutoRun);
    vars.trayOnStartup = ini.readBool(General, QStringLiteral("Tray on startup"), false);
    vars.warning = ini.readBool(General, QStringLiteral("Warning"), true);
}

void readSounds(const IniFile &ini, Settings &vars)
{
    for (int event = seRemind; event <= seVIP; ++event)
        vars.soundFiles[event] = ini.readString(Sounds, SoundKeys[event], vars.defaultSoundFiles[event]);
}

// The stored place, by default the bottom-right corner of the work area.
// A panel past the right or bottom edge (saved on a larger screen) comes
// back 4 pixels inside it; one past the left or top edge is left where it
// is, since another monitor may lie there.
void placePanel(const IniFile &ini, const ConfigTargets &targets)
{
    const QSize panel = targets.panelGeometry().size();
    const int workWidth = Screen::workWidth();
    const int workHeight = Screen::workHeight();
    int x = ini.readInteger(Others, QStringLiteral("Panel X"), workWidth - panel.width() - 4);
    int y = ini.readInteger(Others, QStringLiteral("Panel Y"), workHeight - panel.height() - 4);
    if (workWidth < x + panel.width())
        x = workWidth - panel.width() - 4;
    if (workHeight < y + panel.height())
        y = workHeight - panel.height() - 4;
    targets.movePanel(QPoint(x, y));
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
    vars.maxTextLen = ini.readInteger(Others, QStringLiteral("MaxTextLen"), 36);
    vars.editableClipboard = ini.readBool(Others, QStringLiteral("Editable Clipboard"), false);
}

// The default place centres the editor on the work area with the size just read.
void readEditorGeometry(const IniFile &ini, Settings &vars)
{
    vars.editorWidth = ini.readInteger(editor, QStringLiteral("Width"), 400);
    vars.editorHeight = ini.readInteger(editor, QStringLiteral("Height"), 300);
    vars.editorLeft = ini.readInteger(editor, QStringLiteral("Left"), (Screen::workWidth() - vars.editorWidth) / 2);
    vars.editorTop = ini.readInteger(editor, QStringLiteral("Top"), (Screen::workHeight() - vars.editorHeight) / 2);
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
        vars.printerSign = language ? language->caption(0) : QString();
    else
        vars.printerSign = Codepage::decodeStoredText(sign.constData(), sign.size());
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
    const IniFile ini(path);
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
        targets.texts->selectLanguage(ini.readString(General, QStringLiteral("Language"), DefaultLanguage));
    return 0;
}
