#include "texts/UiTexts.h"

#include "platform/IniFile.h"
#include "texts/BuiltInTexts.h"
#include "texts/KnownLanguages.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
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

// A table of the file, at least as long as the English one: a row the file
// lacks, or leaves empty where English has a text, takes the English text
// (an old or cut file would show blank buttons otherwise) and is counted in
// missing.
QStringList readTable(const IniFile &file, const QString &section, const QStringList &english, int &missing)
{
    const int count = std::clamp(file.readInteger(section, QStringLiteral("Count"), 0), 0,
                                 UiTexts::maxRowsPerTable);
    const int rows = std::max(count, int(english.size()));
    QStringList table;
    table.reserve(rows);
    for (int n = 0; n < rows; ++n) {
        const QString own = n < count ? file.readString(section, QString::number(n), QString()) : QString();
        const QString fallback = rowOf(english, n);
        if (own.isEmpty() && !fallback.isEmpty())
            ++missing;
        table.append(own.isEmpty() ? fallback : own);
    }
    return table;
}

QString refusalReason(const IniFile &file)
{
    if (!file.readError().isEmpty())
        return file.readError();
    if (!file.fileName().isEmpty() && !QFile::exists(file.fileName()))
        return QStringLiteral("it is missing");
    return QStringLiteral("it is not a Pinvale language file");
}

void writeToStandardError(const QString &line)
{
    std::fprintf(stderr, "pinvale: %s\n", line.toLocal8Bit().constData());
}

} // namespace

QString UiTexts::FileIssue::describe() const
{
    switch (kind) {
    case Kind::Incomplete:
        return QStringLiteral("the language file %1 is incomplete: %2 texts are shown in English")
            .arg(path, QString::number(missingTexts));
    case Kind::Unusable:
        return QStringLiteral("the language file %1 cannot be used (%2); the texts are shown in English")
            .arg(path, reason);
    case Kind::None:
        break;
    }
    return QString();
}

UiTexts::UiTexts(QString langDir) : reportIssue(writeToStandardError), langDir(std::move(langDir)) {}

void UiTexts::loadBuiltInTexts()
{
    languageName = QString::fromUtf8(KnownLanguages::English);
    dialogs = BuiltInTexts::dialogs();
    captions = BuiltInTexts::captions();
    textsHints = BuiltInTexts::textsHints();
    m_fileIssue = FileIssue();
}

int UiTexts::loadLanguageFile(const QString &fileName)
{
    return loadLanguage(IniFile(langDir + fileName, KnownLanguages::codePageOfFile(fileName)));
}

int UiTexts::loadLanguage(const IniFile &file)
{
    const QString language = file.readString(ProgramSection, QStringLiteral("Language"), MissingLanguage);
    if (file.readString(ProgramSection, QStringLiteral("Name"), QStringLiteral("Error")) != OurProgramName
        || file.readInteger(ProgramSection, QStringLiteral("Version"), -1) != OurFileVersion
        || language == MissingLanguage) {
        m_fileIssue = FileIssue{FileIssue::Kind::Unusable, file.fileName(), 0, refusalReason(file)};
        return -1;
    }

    int missing = 0;
    languageName = language;
    dialogs = readTable(file, QStringLiteral("Dialogs"), BuiltInTexts::dialogs(), missing);
    captions = readTable(file, QStringLiteral("Captions"), BuiltInTexts::captions(), missing);
    textsHints = readTable(file, QStringLiteral("Texts & Hints"), BuiltInTexts::textsHints(), missing);
    m_fileIssue = FileIssue();
    if (missing > 0)
        m_fileIssue = FileIssue{FileIssue::Kind::Incomplete, file.fileName(), missing, QString()};
    return 0;
}

int UiTexts::selectLanguage(const QString &storedName)
{
    if (storedName == languageName)
        return 0;

    int outcome = -1;
    FileIssue issue;
    if (storedName != QString::fromUtf8(KnownLanguages::English)) {
        const KnownLanguage *known = KnownLanguages::findByStoredName(storedName);
        if (known && known->fileName) {
            outcome = loadLanguageFile(QString::fromUtf8(known->fileName));
            issue = m_fileIssue;
        }
    }
    if (outcome != 0)
        loadBuiltInTexts();
    m_fileIssue = issue;

    // The tables or the name have changed in every case that gets here (a
    // file whose own "Language" happens to equal the previous name still
    // brought new texts), so the name asked for always becomes current and
    // the forms always take the new texts.
    languageName = storedName;
    // Said once, when the language is chosen: selecting it again changes
    // nothing above.
    if (m_fileIssue.kind != FileIssue::Kind::None && reportIssue)
        reportIssue(m_fileIssue.describe());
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
