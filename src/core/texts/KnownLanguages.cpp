#include "texts/KnownLanguages.h"

#include "platform/Codepage.h"

namespace {

// The names read the same in every language, each in its own script. A
// language's shown name is its stored name, unless the stored one was
// misspelt: notes.cfg files keep the name they were written with, so only
// what the list shows is mended.
const KnownLanguage Languages[] = {
    {"English", "English", nullptr, Codepage::Windows1252},
    {"Русский (Russian)", "Русский (Russian)", "Russian.txt", Codepage::Windows1251},
    {"Deutsche (German)", "Deutsch (German)", "German.txt", Codepage::Windows1252},
    {"Nederlands (Dutch)", "Nederlands (Dutch)", "Dutch.txt", Codepage::Windows1252},
    {"Polski (Polish)", "Polski (Polish)", "Polish.txt", Codepage::Windows1252},
    {"中文 (Chinese)", "中文 (Chinese)", "ChineseSmpl.txt", Codepage::Gbk},
    {"Українська (Ukrainian)", "Українська (Ukrainian)", "Ukrainian.txt", Codepage::Windows1251},
    {"Français (French)", "Français (French)", "French.txt", Codepage::Windows1252},
    {"Español (Spanish)", "Español (Spanish)", "Spanish.txt", Codepage::Windows1252},
    {"Malti (Maltese)", "Malti (Maltese)", "Maltese.txt", Codepage::Windows1252},
};

} // namespace

namespace KnownLanguages {

const char *const English = "English";

std::span<const KnownLanguage> all() { return Languages; }

const KnownLanguage *findByStoredName(const QString &storedName)
{
    for (const KnownLanguage &language : Languages) {
        if (storedName == QString::fromUtf8(language.storedName))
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
