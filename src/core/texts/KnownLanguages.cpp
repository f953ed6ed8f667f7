#include "texts/KnownLanguages.h"

#include "platform/Codepage.h"

namespace {

const KnownLanguage Languages[] = {
    {"English", nullptr, Codepage::Windows1252},
    {"Русский (Russian)", "Russian.txt", Codepage::Windows1251},
    {"Deutsche (German)", "German.txt", Codepage::Windows1252},
    {"Nederlands (Dutch)", "Dutch.txt", Codepage::Windows1252},
    {"Polski (Polish)", "Polish.txt", Codepage::Windows1252},
    {"中文 (Chinese)", "ChineseSmpl.txt", Codepage::Gbk},
    {"Українська (Ukrainian)", "Ukrainian.txt", Codepage::Windows1251},
    {"Français (French)", "French.txt", Codepage::Windows1252},
    {"Español (Spanish)", "Spanish.txt", Codepage::Windows1252},
    {"Malti (Maltese)", "Maltese.txt", Codepage::Windows1252},
};

} // namespace

namespace KnownLanguages {

const char *const English = "English";

std::span<const KnownLanguage> all() { return Languages; }

const KnownLanguage *findByDisplayName(const QString &displayName)
{
    for (const KnownLanguage &language : Languages) {
        if (displayName == QString::fromUtf8(language.displayName))
            return &language;
    }
    return nullptr;
}

int codePageOfFile(const QString &fileName)
{
    for (const KnownLanguage &language : Languages) {
        if (language.fileName && fileName == QLatin1String(language.fileName))
            return language.codePage;
    }
    return Codepage::Windows1252;
}

} // namespace KnownLanguages
