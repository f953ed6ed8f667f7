// saveConfig: the settings record into notes.cfg, key by key in the order of
// the table of stored settings, and the default note into dnote.dat.
// The first key that cannot be written ends the save, so the keys after it
// keep what the file held before.

#include "settings/Config.h"

#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QFileInfo>

#include <charconv>
#include <cstdlib>

namespace {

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
            failure = !SafeFile::acceptsWrites(ini.fileName()) || !(ini.*write)(section, key, value);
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

void writeValue(KeyWriter &out, const StoredSetting &row, const SettingValue &value)
{
    switch (row.type) {
    case StoredType::Text:
    case StoredType::ResourceFile:
    case StoredType::LanguageName:
        out.string(row.section, row.key, std::get<QString>(value));
        break;
    case StoredType::Integer:
    case StoredType::Byte:
        out.integer(row.section, row.key, std::get<int>(value));
        break;
    case StoredType::Flag:
        out.boolean(row.section, row.key, std::get<bool>(value));
        break;
    case StoredType::Decimal:
        out.floating(row.section, row.key, shortestDecimal(std::get<float>(value)));
        break;
    case StoredType::Place:
        if (const std::optional<int> place = std::get<std::optional<int>>(value))
            out.integer(row.section, row.key, *place);
        break;
    case StoredType::Signature:
        out.hexBytes(row.section, row.key, std::get<QString>(value).toUtf8());
        break;
    }
}

void writeBatch(KeyWriter &out, const Settings &vars, bool beforeDefaultNote)
{
    for (const StoredSetting &row : storedSettings()) {
        if (row.beforeDefaultNote == beforeDefaultNote)
            writeValue(out, row, row.get(vars));
    }
}

} // namespace

QString saveConfig(const Settings &vars, const QString &path, const ConfigTargets &targets)
{
    KeyWriter out(path);
    writeBatch(out, vars, true);
    out.flush();
    if (out.failed())
        return out.failureMessage();
    if (targets.writeDefaultNote)
        targets.writeDefaultNote(vars.dataDir + DefaultNoteFileName);
    writeBatch(out, vars, false);
    out.flush();
    return out.failed() ? out.failureMessage() : QString();
}
