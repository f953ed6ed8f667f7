/*
 * Holds the program's three text tables and the current language name. It fills them either from
 * the built-in English texts or from a language file in the language folder. SelectLanguage is the
 * entry point. It keeps everything when the name asked for is already current. Otherwise it tries
 * the file of a known non-English language, falls back to the built-in texts on any failure, then
 * sets the name and calls ApplyToForms. Row lookups return an empty string outside a table.
 */
#include "settings/MLanguage.h"

#include "platform/IniFile.h"
#include "settings/BuiltInTexts.h"
#include "settings/KnownLanguages.h"

#include <algorithm>
#include <utility>

namespace {

const QString ProgramSection = QStringLiteral("Program");
const QString OurProgramName = QStringLiteral("Pinvale");
constexpr int OurFileVersion = 1;
// The default for an absent "Language" key, so a file without that key, or one whose value is
// exactly this text, is rejected.
const QString MissingLanguage = QStringLiteral("???");

// Any row outside the table, negative ones included, gives an empty string: row 5 of a three-row
// table yields "".
QString RowOf(const QStringList &table, int n)
{
    return n >= 0 && n < table.size() ? table.at(n) : QString();
}

QStringList ReadTable(const IniFile &file, const QString &section)
{
    // An absent or negative Count becomes 0 and a larger one is cut to MaxRowsPerTable. A missing
    // numbered key reads as an empty row, so row numbers stay aligned with the file's numbering.
    const int count = std::clamp(file.ReadInteger(section, QStringLiteral("Count"), 0), 0,
                                 MLanguage::MaxRowsPerTable);
    QStringList table;
    table.reserve(count);
    for (int n = 0; n < count; ++n)
        table.append(file.ReadString(section, QString::number(n), QString()));
    return table;
}

} // namespace

MLanguage::MLanguage(QString langDir) : langDir(std::move(langDir)) {}

void MLanguage::LoadBuiltInTexts()
{
    LanguageName = QString::fromUtf8(KnownLanguages::English);
    Dialogs = BuiltInTexts::Dialogs();
    Captions = BuiltInTexts::Captions();
    TextsHints = BuiltInTexts::TextsHints();
}

// All three header checks run before anything is assigned, so a rejected file (-1) leaves the
// current name and tables as they were.
int MLanguage::LoadLanguageFile(const QString &fileName)
{
    // The file is read in the code page KnownLanguages gives for this file name.
    const IniFile file(langDir + fileName, KnownLanguages::CodePageOfFile(fileName));
    if (file.ReadString(ProgramSection, QStringLiteral("Name"), QStringLiteral("Error")) != OurProgramName)
        return -1;
    if (file.ReadInteger(ProgramSection, QStringLiteral("Version"), -1) != OurFileVersion)
        return -1;
    const QString language = file.ReadString(ProgramSection, QStringLiteral("Language"), MissingLanguage);
    if (language == MissingLanguage)
        return -1;

    LanguageName = language;
    Dialogs = ReadTable(file, QStringLiteral("Dialogs"));
    Captions = ReadTable(file, QStringLiteral("Captions"));
    TextsHints = ReadTable(file, QStringLiteral("Texts & Hints"));
    return 0;
}

int MLanguage::SelectLanguage(const QString &displayName)
{
    if (displayName == LanguageName)
        return 0;

    int outcome = -1;
    // English has no file and always takes the built-in texts.
    if (displayName != QString::fromUtf8(KnownLanguages::English)) {
        const KnownLanguage *known = KnownLanguages::FindByDisplayName(displayName);
        if (known && known->fileName)
            outcome = LoadLanguageFile(QString::fromUtf8(known->fileName));
    }
    // Also reached for an unknown display name, a known language without a file name, or a file
    // that fails its checks.
    if (outcome != 0)
        LoadBuiltInTexts();

    // The tables or the name have changed in every case that gets here (a
    // file whose own "Language" happens to equal the previous name still
    // brought new texts), so the name asked for always becomes current and
    // the forms always take the new texts.
    LanguageName = displayName;
    if (ApplyToForms)
        ApplyToForms();
    return 0;
}

QString MLanguage::Dialog(int n) const { return RowOf(Dialogs, n); }
QString MLanguage::Caption(int n) const { return RowOf(Captions, n); }
QString MLanguage::TextHint(int n) const { return RowOf(TextsHints, n); }
