// SaveConfig: the settings record, the panel's place, the language and the
// default note into notes.cfg and dnote.dat, key by key in a fixed order.
// The first key that cannot be written ends the save, so the keys after it
// keep what the file held before.

#include "settings/Config.h"

#include "notes/TNote.h"
#include "platform/IniFile.h"
#include "settings/ConfigKeys.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"

#include <QFileInfo>
#include <QWidget>

#include <charconv>
#include <cstdlib>

using namespace ConfigKeys;

namespace {

// A file the user made read-only stays as it is. Each write replaces the
// file by a rename, which the file's own permissions would not stop, so they
// are looked at first; a file without any write permission counts as
// read-only for the superuser too.
bool acceptsWrites(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (file.permissions() & anyWrite) && file.isWritable();
}

// Writes keys until one fails; every write after that is skipped. The keys
// of a batch reach the file together, in one atomic replacement, so a save
// costs one flush to disk per batch rather than one per key.
class KeyWriter
{
public:
    explicit KeyWriter(const QString &path) : ini(path) { ini.BeginUpdate(); }

    // Writes the keys gathered so far; the next ones start a new batch.
    void flush()
    {
        if (!failure)
            failure = !ini.EndUpdate();
        ini.BeginUpdate();
    }
    bool failed() const { return failure; }
    QString failureMessage() const { return QStringLiteral("Unable to write to ") + ini.FileName(); }

    void string(const QString &section, const QString &key, const QString &value)
    {
        put(&IniFile::WriteString, section, key, value);
    }
    void integer(const QString &section, const QString &key, int value)
    {
        put(&IniFile::WriteInteger, section, key, value);
    }
    void boolean(const QString &section, const QString &key, bool value)
    {
        put(&IniFile::WriteBool, section, key, value);
    }
    void floating(const QString &section, const QString &key, double value)
    {
        put(&IniFile::WriteFloat, section, key, value);
    }
    void hexBytes(const QString &section, const QString &key, const QByteArray &value)
    {
        put(&IniFile::WriteHexBytes, section, key, value);
    }

private:
    template<typename Write, typename Value>
    void put(Write write, const QString &section, const QString &key, const Value &value)
    {
        if (!failure)
            failure = !acceptsWrites(ini.FileName()) || !(ini.*write)(section, key, value);
    }

    IniFile ini;
    bool failure = false;
};

// The float as the decimal it was set from (1.1f is stored as "1.1", not
// as the 15 digits of its binary value widened to a double).
double shortestDecimal(float value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
    if (error != std::errc())
        return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

void writeFontNameStyles(KeyWriter &out, const QString &section, const TFont &font)
{
    out.string(section, FontName, font.Name);
    out.boolean(section, BoldFlag, font.Style.Bold);
    out.boolean(section, ItalicFlag, font.Style.Italic);
    out.boolean(section, StrikeFlag, font.Style.StrikeOut);
    out.boolean(section, UnderlineFlag, font.Style.Underline);
}

void writeNoteFonts(KeyWriter &out, const MVARS &vars)
{
    writeFontNameStyles(out, HeaderFont, vars.HeaderFont);
    out.integer(HeaderFont, FontSize, vars.HeaderFont.Size);
    writeFontNameStyles(out, TextFont, vars.TextFont);
    out.integer(TextFont, FontSize, vars.TextFont.Size);
}

void writeGeneralAndSounds(KeyWriter &out, const MVARS &vars)
{
    out.integer(General, QStringLiteral("Remind Interval"), vars.RemindInterval);
    out.boolean(General, QStringLiteral("Use AutoRun"), vars.UseAutoRun);
    out.boolean(General, QStringLiteral("Tray on startup"), vars.TrayOnStartup);
    out.boolean(General, QStringLiteral("Warning"), vars.Warning);
    for (int event = seRemind; event <= seVIP; ++event)
        out.string(Sounds, SoundKeys[event], vars.SoundFiles[event]);
}

void writePanelAndColors(KeyWriter &out, const MVARS &vars, const QWidget *panel)
{
    if (panel) {
        out.integer(Others, QStringLiteral("Panel X"), panel->x());
        out.integer(Others, QStringLiteral("Panel Y"), panel->y());
    }
    out.integer(Others, QStringLiteral("Options Tab"), vars.OptionsTab);
    out.integer(Others, QStringLiteral("CustomColor Head"), int(vars.CustomColorHead));
    out.integer(Others, QStringLiteral("CustomColor Text"), int(vars.CustomColorText));
    out.integer(Others, QStringLiteral("CustomColor Backgr"), int(vars.CustomColorBackgr));
}

void writeTransparency(KeyWriter &out, const MVARS &vars)
{
    out.integer(Alpha, QStringLiteral("MinAValue"), vars.MinAValue);
    out.integer(Alpha, QStringLiteral("MaxAValue"), vars.MaxAValue);
    out.boolean(Alpha, QStringLiteral("UseAlpha"), vars.UseAlpha);
    out.floating(Alpha, QStringLiteral("Speed"), shortestDecimal(vars.AlphaSpeed));
}

void writeHotKey(KeyWriter &out, const MVARS &vars, int index)
{
    out.integer(HotKeys, HotKeyKeys[index], vars.HotKeys[index].Key);
}

void writeBehaviourHotKeysLanguage(KeyWriter &out, const MVARS &vars, const MLanguage *language)
{
    out.boolean(Others, QStringLiteral("Classic Show All"), vars.ClassicShowAll);
    out.boolean(Others, QStringLiteral("Classic Scheduled"), vars.ClassicScheduled);
    out.boolean(Others, QStringLiteral("Classic Hide All"), vars.ClassicHideAll);
    for (int index : {3, 0, 1, 2}) // Quick note, New note, Editor, Options
        writeHotKey(out, vars, index);
    if (language)
        out.string(General, QStringLiteral("Language"), language->LanguageName);
}

void writeNewNoteChoicesAndOthers(KeyWriter &out, const MVARS &vars)
{
    out.boolean(Notes, QStringLiteral("Random Color"), vars.RandomColor);
    out.boolean(Notes, QStringLiteral("Random Position"), vars.RandomPosition);
    writeHotKey(out, vars, 4); // Clipboard note
    out.integer(Others, QStringLiteral("MaxTextLen"), vars.MaxTextLen);
    out.boolean(Others, QStringLiteral("Editable Clipboard"), vars.EditableClipboard);
}

void writeEditorGeometry(KeyWriter &out, const MVARS &vars)
{
    out.integer(Editor, QStringLiteral("Width"), vars.EditorWidth);
    out.integer(Editor, QStringLiteral("Height"), vars.EditorHeight);
    out.integer(Editor, QStringLiteral("Left"), vars.EditorLeft);
    out.integer(Editor, QStringLiteral("Top"), vars.EditorTop);
    for (int column = 0; column < 4; ++column)
        out.integer(Editor, ColumnKeys[column], vars.EditorColumns[column]);
}

void writePrinter(KeyWriter &out, const MVARS &vars)
{
    out.boolean(Printer, QStringLiteral("Use Signature"), vars.UseSignature);
    out.hexBytes(Printer, QStringLiteral("Sign"), vars.PrinterSign.toUtf8());
    writeFontNameStyles(out, Printer, vars.PrinterFont);
    out.integer(Printer, FontSize, vars.PrinterFont.Size);
    out.integer(Printer, QStringLiteral("Charset"), vars.PrinterFont.Charset);
    out.integer(Printer, QStringLiteral("Color"), int(vars.PrinterFont.Color));
}

} // namespace

QString SaveConfig(const MVARS &vars, const QString &path, const ConfigTargets &targets)
{
    KeyWriter out(path);
    writeNoteFonts(out, vars);
    writeGeneralAndSounds(out, vars);
    writePanelAndColors(out, vars, targets.Panel);
    writeTransparency(out, vars);
    writeBehaviourHotKeysLanguage(out, vars, targets.Language);
    out.flush();
    if (out.failed())
        return out.failureMessage();
    if (targets.Notes)
        targets.Notes->SaveDefaultNoteFile(vars.DataDir + DefaultNoteFileName);
    writeNewNoteChoicesAndOthers(out, vars);
    writeEditorGeometry(out, vars);
    writePrinter(out, vars);
    out.flush();
    return out.failed() ? out.failureMessage() : QString();
}
