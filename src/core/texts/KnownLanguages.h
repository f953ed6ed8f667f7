#pragma once
// The interface languages the program offers: the one table of them. Adding
// a language takes its file in the Lang folder and one row here.

#include <QString>
#include <span>

struct KnownLanguage
{
    const char *storedName; // UTF-8; notes.cfg keeps it as [General] Language
    const char *shownName;  // UTF-8; the Options dialog's language list shows it
    const char *fileName;   // in the Lang folder; null: the built-in texts
    // The code page of what an older program wrote in this language: the
    // language file when it is not UTF-8, the stored name in notes.cfg, the
    // texts of notes.lst.
    int codePage;
};

namespace KnownLanguages {

// The stored name of the built-in English texts.
extern const char *const English;

std::span<const KnownLanguage> all();

// The language stored under that name, or null.
const KnownLanguage *findByStoredName(const QString &storedName);

// The code page of a language file; files of no known language are read as
// Windows-1252, which leaves plain ASCII as it is.
int codePageOfFile(const QString &fileName);

} // namespace KnownLanguages
