// loadConfig: notes.cfg into the settings record, then the default note
// and the interface language, which depend on the values read.

#include "settings/Config.h"

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "settings/Settings.h"
#include "texts/KnownLanguages.h"
#include "texts/UiTexts.h"

namespace {

// The stored language's display name. An older file holds the name in that
// language's own code page (Windows-1251 for Russian, GBK for Chinese, ...),
// so the bytes are matched against each known name in its code page; a name
// that matches none reads as any other value.
QString readLanguageName(const IniFile &ini, const StoredSetting &row)
{
    const QString defaultName = std::get<QString>(row.defaultValue);
    for (const KnownLanguage &language : KnownLanguages::all()) {
        const QString name = QString::fromUtf8(language.storedName);
        if (ini.readStringAs(row.section, row.key, defaultName, language.codePage) == name)
            return name;
    }
    return ini.readString(row.section, row.key, defaultName);
}

// No stored signature means the first caption of the texts loaded so far.
QString readSignature(const IniFile &ini, const StoredSetting &row, const UiTexts *texts)
{
    const QByteArray sign = ini.readHexBytes(row.section, row.key);
    if (sign.isEmpty())
        return texts ? texts->text(CaptionText::ProductName) : QString();
    return Codepage::decodeStoredText(sign.constData(), sign.size());
}

// Missing, or no integer: not set.
std::optional<int> readPlace(const IniFile &ini, const StoredSetting &row)
{
    int value;
    if (IniFile::parseInteger(ini.readString(row.section, row.key, QString()), value))
        return value;
    return std::nullopt;
}

int readInteger(const IniFile &ini, const StoredSetting &row, int defaultValue)
{
    const int value = ini.readInteger(row.section, row.key, defaultValue);
    return value < row.minimum ? defaultValue : value;
}

SettingValue readValue(const IniFile &ini, const StoredSetting &row, const SettingValue &defaultValue,
                       const UiTexts *texts)
{
    switch (row.type) {
    case StoredType::Text:
    case StoredType::ResourceFile:
        return ini.readString(row.section, row.key, std::get<QString>(defaultValue));
    case StoredType::Integer:
        return readInteger(ini, row, std::get<int>(defaultValue));
    case StoredType::Byte:
        return ini.readInteger(row.section, row.key, std::get<int>(defaultValue)) & 0xFF;
    case StoredType::Flag:
        return ini.readBool(row.section, row.key, std::get<bool>(defaultValue));
    case StoredType::Decimal:
        return static_cast<float>(ini.readFloat(row.section, row.key, std::get<float>(defaultValue)));
    case StoredType::Place:
        return readPlace(ini, row);
    case StoredType::Signature:
        return readSignature(ini, row, texts);
    case StoredType::LanguageName:
        return readLanguageName(ini, row);
    }
    return defaultValue;
}

// Note texts that are not UTF-8 came from the program in that language.
int legacyCodePageOf(const QString &languageName)
{
    const KnownLanguage *language = KnownLanguages::findByStoredName(languageName);
    return language ? language->codePage : Codepage::Windows1252;
}

} // namespace

QString loadConfig(Settings &vars, const QString &path, const ConfigTargets &targets)
{
    SafeFile::removeLeftovers(path);
    SafeFile::removeLeftovers(vars.dataDir + DefaultNoteFileName);
    // Values an older program wrote in its code page are not UTF-8.
    const IniFile ini(path, Codepage::Windows1252, IniFile::LegacyScope::EachLine);
    for (const StoredSetting &row : storedSettings())
        row.set(vars, readValue(ini, row, row.defaultFor(vars.programDir), targets.texts));
    vars.recomputeAlpha();
    if (targets.applyAutoRun)
        targets.applyAutoRun(vars.useAutoRun);
    if (targets.readDefaultNote)
        targets.readDefaultNote(vars.dataDir + DefaultNoteFileName, legacyCodePageOf(vars.languageName));
    if (targets.texts)
        targets.texts->selectLanguage(vars.languageName);
    return ini.readError();
}
