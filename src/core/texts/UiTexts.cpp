#include "texts/UiTexts.h"

#include "platform/IniFile.h"
#include "texts/BuiltInTexts.h"
#include "texts/KnownLanguages.h"

#include <algorithm>
#include <utility>

namespace {

const QString ProgramSection = QStringLiteral("Program");
const QString OurProgramName = QStringLiteral("Pinvale");
constexpr int OurFileVersion = 1;
const QString MissingLanguage = QStringLiteral("???");

QString rowOf(const QStringList &table, int n)
{
    return n >= 0 && n < table.size() ? table.at(n) : QString();
}

QStringList readTable(const IniFile &file, const QString &section)
{
    const int count = std::clamp(file.readInteger(section, QStringLiteral("Count"), 0), 0,
                                 UiTexts::maxRowsPerTable);
    QStringList table;
    table.reserve(count);
    for (int n = 0; n < count; ++n)
        table.append(file.readString(section, QString::number(n), QString()));
    return table;
}

} // namespace

UiTexts::UiTexts(QString langDir) : langDir(std::move(langDir)) {}

void UiTexts::loadBuiltInTexts()
{
    languageName = QString::fromUtf8(KnownLanguages::English);
    dialogs = BuiltInTexts::dialogs();
    captions = BuiltInTexts::captions();
    textsHints = BuiltInTexts::textsHints();
}

int UiTexts::loadLanguageFile(const QString &fileName)
{
    return loadLanguage(IniFile(langDir + fileName, KnownLanguages::codePageOfFile(fileName)));
}

int UiTexts::loadLanguage(const IniFile &file)
{
    if (file.readString(ProgramSection, QStringLiteral("Name"), QStringLiteral("Error")) != OurProgramName)
        return -1;
    if (file.readInteger(ProgramSection, QStringLiteral("Version"), -1) != OurFileVersion)
        return -1;
    const QString language = file.readString(ProgramSection, QStringLiteral("Language"), MissingLanguage);
    if (language == MissingLanguage)
        return -1;

    languageName = language;
    dialogs = readTable(file, QStringLiteral("Dialogs"));
    captions = readTable(file, QStringLiteral("Captions"));
    textsHints = readTable(file, QStringLiteral("Texts & Hints"));
    return 0;
}

int UiTexts::selectLanguage(const QString &storedName)
{
    if (storedName == languageName)
        return 0;

    int outcome = -1;
    if (storedName != QString::fromUtf8(KnownLanguages::English)) {
        const KnownLanguage *known = KnownLanguages::findByStoredName(storedName);
        if (known && known->fileName)
            outcome = loadLanguageFile(QString::fromUtf8(known->fileName));
    }
    if (outcome != 0)
        loadBuiltInTexts();

    // The tables or the name have changed in every case that gets here (a
    // file whose own "Language" happens to equal the previous name still
    // brought new texts), so the name asked for always becomes current and
    // the forms always take the new texts.
    languageName = storedName;
    if (onLanguageChanged)
        onLanguageChanged();
    return 0;
}

QString UiTexts::text(DialogText row) const { return rowOf(dialogs, static_cast<int>(row)); }
QString UiTexts::text(CaptionText row) const { return rowOf(captions, static_cast<int>(row)); }
QString UiTexts::text(HintText row) const { return rowOf(textsHints, static_cast<int>(row)); }

QString UiTexts::text(DialogText first, int offset) const
{
    return rowOf(dialogs, static_cast<int>(first) + offset);
}

QString UiTexts::text(CaptionText first, int offset) const
{
    return rowOf(captions, static_cast<int>(first) + offset);
}
