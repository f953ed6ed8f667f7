// LoadConfig: notes.cfg into the settings record, the panel, the default
// note and the interface language. The steps run in a fixed order because
// some defaults depend on values read before them (the editor's place on its
// size, the signature on the texts of the moment).

#include "settings/Config.h"

#include "notes/TNote.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Screen.h"
#include "settings/ConfigKeys.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"

#include <QWidget>

using namespace ConfigKeys;

namespace {

// Name, then the styles cleared and set from the flags that read true, then
// the size. The colour is not stored: it keeps its construction value.
void readFontNameStylesSize(const IniFile &ini, const QString &section, TFont &font, const QString &defaultName,
                            int defaultSize)
{
    font.Name = ini.ReadString(section, FontName, defaultName);
    font.Style = FontStyle{};
    font.Style.Bold = ini.ReadBool(section, BoldFlag, false);
    font.Style.Italic = ini.ReadBool(section, ItalicFlag, false);
    font.Style.StrikeOut = ini.ReadBool(section, StrikeFlag, false);
    font.Style.Underline = ini.ReadBool(section, UnderlineFlag, false);
    font.Size = ini.ReadInteger(section, FontSize, defaultSize);
}

void readNoteFonts(const IniFile &ini, MVARS &vars)
{
    const QString comicSans = QStringLiteral("Comic Sans MS");
    readFontNameStylesSize(ini, HeaderFont, vars.HeaderFont, comicSans, 12);
    readFontNameStylesSize(ini, TextFont, vars.TextFont, comicSans, 10);
}

void readGeneral(const IniFile &ini, MVARS &vars, const ConfigTargets &targets)
{
    vars.RemindInterval = ini.ReadInteger(General, QStringLiteral("Remind Interval"), 900000);
    vars.UseAutoRun = ini.ReadBool(General, QStringLiteral("Use AutoRun"), true);
    if (targets.ApplyAutoRun)
        targets.ApplyAutoRun(vars.UseAutoRun);
    vars.TrayOnStartup = ini.ReadBool(General, QStringLiteral("Tray on startup"), false);
    vars.Warning = ini.ReadBool(General, QStringLiteral("Warning"), true);
}

void readSounds(const IniFile &ini, MVARS &vars)
{
    for (int event = seRemind; event <= seVIP; ++event)
        vars.SoundFiles[event] = ini.ReadString(Sounds, SoundKeys[event], vars.DefaultSoundFiles[event]);
}

// The stored place, by default the bottom-right corner of the work area.
// A panel past the right or bottom edge (saved on a larger screen) comes
// back 4 pixels inside it; one past the left or top edge is left where it
// is, since another monitor may lie there.
void placePanel(const IniFile &ini, QWidget &panel)
{
    const int workWidth = Screen::WorkWidth();
    const int workHeight = Screen::WorkHeight();
    const int x = ini.ReadInteger(Others, QStringLiteral("Panel X"), workWidth - panel.width() - 4);
    panel.move(x, panel.y());
    const int y = ini.ReadInteger(Others, QStringLiteral("Panel Y"), workHeight - panel.height() - 4);
    panel.move(panel.x(), y);
    if (workWidth < panel.x() + panel.width())
        panel.move(workWidth - panel.width() - 4, panel.y());
    if (workHeight < panel.y() + panel.height())
        panel.move(panel.x(), workHeight - panel.height() - 4);
}

void readTabAndCustomColors(const IniFile &ini, MVARS &vars)
{
    const ColorScheme &yellow = vars.ColorSchemes[0];
    vars.OptionsTab = ini.ReadInteger(Others, QStringLiteral("Options Tab"), 0);
    vars.CustomColorHead = TColor(ini.ReadInteger(Others, QStringLiteral("CustomColor Head"), int(yellow.HeadColor)));
    vars.CustomColorText = TColor(ini.ReadInteger(Others, QStringLiteral("CustomColor Text"), int(yellow.TextColor)));
    vars.CustomColorBackgr =
        TColor(ini.ReadInteger(Others, QStringLiteral("CustomColor Backgr"), int(yellow.BackgrColor)));
}

void readTransparency(const IniFile &ini, MVARS &vars)
{
    vars.MinAValue = static_cast<uint8_t>(ini.ReadInteger(Alpha, QStringLiteral("MinAValue"), 100) & 0xFF);
    vars.MaxAValue = static_cast<uint8_t>(ini.ReadInteger(Alpha, QStringLiteral("MaxAValue"), 255) & 0xFF);
    vars.UseAlpha = ini.ReadBool(Alpha, QStringLiteral("UseAlpha"), true);
    vars.AlphaSpeed = static_cast<float>(ini.ReadFloat(Alpha, QStringLiteral("Speed"), 2.0));
    vars.RecomputeAlpha();
}

void readHotKey(const IniFile &ini, MVARS &vars, int index)
{
    vars.HotKeys[index].Key = ini.ReadInteger(HotKeys, HotKeyKeys[index], vars.DefaultHotKeys[index]);
}

void readBehaviourAndHotKeys(const IniFile &ini, MVARS &vars)
{
    vars.ClassicShowAll = ini.ReadBool(Others, QStringLiteral("Classic Show All"), false);
    vars.ClassicScheduled = ini.ReadBool(Others, QStringLiteral("Classic Scheduled"), false);
    vars.ClassicHideAll = ini.ReadBool(Others, QStringLiteral("Classic Hide All"), false);
    for (int index : {3, 0, 1, 2, 4}) // Quick note, New note, Editor, Options, Clipboard note
        readHotKey(ini, vars, index);
    vars.MaxTextLen = ini.ReadInteger(Others, QStringLiteral("MaxTextLen"), 36);
    vars.EditableClipboard = ini.ReadBool(Others, QStringLiteral("Editable Clipboard"), false);
}

// The default place centres the editor on the work area with the size just read.
void readEditorGeometry(const IniFile &ini, MVARS &vars)
{
    vars.EditorWidth = ini.ReadInteger(Editor, QStringLiteral("Width"), 400);
    vars.EditorHeight = ini.ReadInteger(Editor, QStringLiteral("Height"), 300);
    vars.EditorLeft = ini.ReadInteger(Editor, QStringLiteral("Left"), (Screen::WorkWidth() - vars.EditorWidth) / 2);
    vars.EditorTop = ini.ReadInteger(Editor, QStringLiteral("Top"), (Screen::WorkHeight() - vars.EditorHeight) / 2);
    constexpr int DefaultColumns[4] = {30, 100, 100, 70};
    for (int column = 0; column < 4; ++column)
        vars.EditorColumns[column] = ini.ReadInteger(Editor, ColumnKeys[column], DefaultColumns[column]);
}

// No stored signature means the first caption of the texts loaded so far.
void readPrinter(const IniFile &ini, MVARS &vars, const MLanguage *language)
{
    readFontNameStylesSize(ini, Printer, vars.PrinterFont, QStringLiteral("Courier New"), 10);
    vars.PrinterFont.Charset = ini.ReadInteger(Printer, QStringLiteral("Charset"), 1) & 0xFF;
    vars.PrinterFont.Color = TColor(ini.ReadInteger(Printer, QStringLiteral("Color"), 0));
    vars.UseSignature = ini.ReadBool(Printer, QStringLiteral("Use Signature"), true);
    const QByteArray sign = ini.ReadHexBytes(Printer, QStringLiteral("Sign"));
    if (sign.isEmpty())
        vars.PrinterSign = language ? language->Caption(0) : QString();
    else
        vars.PrinterSign = Codepage::DecodeStoredText(sign.constData(), sign.size());
}

void readNewNoteChoices(const IniFile &ini, MVARS &vars)
{
    vars.RandomColor = ini.ReadBool(Notes, QStringLiteral("Random Color"), true);
    vars.RandomPosition = ini.ReadBool(Notes, QStringLiteral("Random Position"), false);
}

} // namespace

int LoadConfig(MVARS &vars, const QString &path, const ConfigTargets &targets)
{
    const IniFile ini(path);
    readNoteFonts(ini, vars);
    readGeneral(ini, vars, targets);
    readSounds(ini, vars);
    if (targets.Panel)
        placePanel(ini, *targets.Panel);
    readTabAndCustomColors(ini, vars);
    readTransparency(ini, vars);
    readBehaviourAndHotKeys(ini, vars);
    readEditorGeometry(ini, vars);
    readPrinter(ini, vars, targets.Language);
    if (targets.Notes)
        targets.Notes->LoadDefaultNoteFile(vars.DataDir + DefaultNoteFileName);
    readNewNoteChoices(ini, vars);
    if (targets.Language)
        targets.Language->SelectLanguage(ini.ReadString(General, QStringLiteral("Language"), DefaultLanguage));
    return 0;
}
