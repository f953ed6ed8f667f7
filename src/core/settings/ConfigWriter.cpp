// saveConfig: the settings record, the panel's place, the language and the
// default note into notes.cfg and dnote.dat, key by key in a fixed order.
// The first key that cannot be written ends the save, so the keys after it
// keep what the file held before.

#include "settings/Config.h"

#include "notes/NoteStore.h"
#include "platform/IniFile.h"
#include "settings/ConfigKeys.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QFileInfo>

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
    explicit KeyWriter(const QString &path) : ini(path) { ini.beginUpdate(); }

    // Writes the keys gathered so far; the next ones start a new batch.
    void flush()
    {
        if (!failure)
            failure = !ini.endUpdate();
        ini.beginUpdate();
    }
    bool failed() const { return failure; }
    QString failureMessage() const { return QStringLiteral("Unable to write to ") + ini.fileName(); }

    void string(const QString &section, const QString &key, const QString &value)
    {
        put(&IniFile::writeString, section, key, value);
    }
    void integer(const QString &section, const QString &key, int value)
    {
        put(&IniFile::writeInteger, section, key, value);
    }
    void boolean(const QString &section, const QString &key, bool value)
    {
        put(&IniFile::writeBool, section, key, value);
    }
    void floating(const QString &section, const QString &key, double value)
    {
        put(&IniFile::writeFloat, section, key, value);
    }
    void hexBytes(const QString &section, const QString &key, const QByteArray &value)
    {
        put(&IniFile::writeHexBytes, section, key, value);
    }

private:
    template<typename Write, typename Value>
    void put(Write write, const QString &section, const QString &key, const Value &value)
    {
        if (!failure)
            failure = !acceptsWrites(ini.fileName()) || !(ini.*write)(section, key, value);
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

void writeFontNameStyles(KeyWriter &out, const QString &section, const FontSpec &font)
{
    out.string(section, FontName, font.name);
    out.boolean(section, BoldFlag, font.style.bold);
    out.boolean(section, ItalicFlag, font.style.italic);
    out.boolean(section, StrikeFlag, font.style.strikeOut);
    out.boolean(section, UnderlineFlag, font.style.underline);
}

void writeNoteFonts(KeyWriter &out, const Settings &vars)
{
    writeFontNameStyles(out, headerFont, vars.headerFont);
    out.integer(headerFont, FontSize, vars.headerFont.size);
    writeFontNameStyles(out, textFont, vars.textFont);
    out.integer(textFont, FontSize, vars.textFont.size);
}

void writeGeneralAndSounds(KeyWriter &out, const Settings &vars)
{
    out.integer(General, QStringLiteral("Remind Interval"), vars.remindInterval);
    out.boolean(General, QStringLiteral("Use AutoRun"), vars.useAutoRun);
    out.boolean(General, QStringLiteral("Tray on startup"), vars.trayOnStartup);
    out.boolean(General, QStringLiteral("Warning"), vars.warning);
    for (int event = RemindSound; event <= VipSound; ++event)
        out.string(Sounds, SoundKeys[event], vars.soundFiles[event]);
}

void writePanelAndColors(KeyWriter &out, const Settings &vars, const ConfigTargets &targets)
{
    if (targets.panelGeometry) {
        const QRect panel = targets.panelGeometry();
        out.integer(Others, QStringLiteral("Panel X"), panel.x());
        out.integer(Others, QStringLiteral("Panel Y"), panel.y());
    }
    out.integer(Others, QStringLiteral("Options Tab"), vars.optionsTab);
    out.integer(Others, QStringLiteral("CustomColor Head"), int(vars.customColorHead));
    out.integer(Others, QStringLiteral("CustomColor Text"), int(vars.customColorText));
    out.integer(Others, QStringLiteral("CustomColor Backgr"), int(vars.customColorBackgr));
}

void writeTransparency(KeyWriter &out, const Settings &vars)
{
    out.integer(alpha, QStringLiteral("MinAValue"), vars.minAValue);
    out.integer(alpha, QStringLiteral("MaxAValue"), vars.maxAValue);
    out.boolean(alpha, QStringLiteral("UseAlpha"), vars.useAlpha);
    out.floating(alpha, QStringLiteral("Speed"), shortestDecimal(vars.alphaSpeed));
}

void writeHotKey(KeyWriter &out, const Settings &vars, int index)
{
    out.integer(hotKeys, HotKeyKeys[index], vars.hotKeys[index].key);
}

void writeBehaviourHotKeysLanguage(KeyWriter &out, const Settings &vars, const UiTexts *language)
{
    out.boolean(Others, QStringLiteral("Classic Show All"), vars.classicShowAll);
    out.boolean(Others, QStringLiteral("Classic Scheduled"), vars.classicScheduled);
    out.boolean(Others, QStringLiteral("Classic Hide All"), vars.classicHideAll);
    for (int index : {3, 0, 1, 2}) // Quick note, New note, Editor, Options
        writeHotKey(out, vars, index);
    if (language)
        out.string(General, QStringLiteral("Language"), language->languageName);
}

void writeNewNoteChoicesAndOthers(KeyWriter &out, const Settings &vars)
{
    out.boolean(Notes, QStringLiteral("Random Color"), vars.randomColor);
    out.boolean(Notes, QStringLiteral("Random Position"), vars.randomPosition);
    writeHotKey(out, vars, 4); // Clipboard note
    out.boolean(hotKeys, UseGlobalShortcutsKey, vars.useGlobalShortcuts);
    out.integer(Others, QStringLiteral("MaxTextLen"), vars.maxTextLen);
    out.boolean(Others, QStringLiteral("Editable Clipboard"), vars.editableClipboard);
}

void writeEditorGeometry(KeyWriter &out, const Settings &vars)
{
    out.integer(editor, QStringLiteral("Width"), vars.editorWidth);
    out.integer(editor, QStringLiteral("Height"), vars.editorHeight);
    out.integer(editor, QStringLiteral("Left"), vars.editorLeft);
    out.integer(editor, QStringLiteral("Top"), vars.editorTop);
    for (int column = 0; column < 4; ++column)
        out.integer(editor, ColumnKeys[column], vars.editorColumns[column]);
}

void writePrinter(KeyWriter &out, const Settings &vars)
{
    out.boolean(Printer, QStringLiteral("Use Signature"), vars.useSignature);
    out.hexBytes(Printer, QStringLiteral("Sign"), vars.printerSign.toUtf8());
    writeFontNameStyles(out, Printer, vars.printerFont);
    out.integer(Printer, FontSize, vars.printerFont.size);
    out.integer(Printer, QStringLiteral("Charset"), vars.printerFont.charset);
    out.integer(Printer, QStringLiteral("Color"), int(vars.printerFont.color));
}

} // namespace

QString saveConfig(const Settings &vars, const QString &path, const ConfigTargets &targets)
{
    KeyWriter out(path);
    writeNoteFonts(out, vars);
    writeGeneralAndSounds(out, vars);
    writePanelAndColors(out, vars, targets);
    writeTransparency(out, vars);
    writeBehaviourHotKeysLanguage(out, vars, targets.texts);
    out.flush();
    if (out.failed())
        return out.failureMessage();
    if (targets.notes)
        targets.notes->saveDefaultNoteFile(vars.dataDir + DefaultNoteFileName);
    writeNewNoteChoicesAndOthers(out, vars);
    writeEditorGeometry(out, vars);
    writePrinter(out, vars);
    out.flush();
    return out.failed() ? out.failureMessage() : QString();
}
