#pragma once
// The interface languages the program offers, in the order of its language
// list: the display name (also stored in notes.cfg), the language file in the
// Lang folder, and the code page that file is read in when it is not UTF-8.

#include <QString>
#include <span>

struct KnownLanguage
{
    const char *displayName; // UTF-8
    const char *fileName;    // null: the built-in texts
    int codePage;
};

namespace KnownLanguages {

extern const char *const English;

std::span<const KnownLanguage> all();

// The first language with that display name, or null.
const KnownLanguage *findByDisplayName(const QString &displayName);

// The code page of a language file; files of no known language are read as
// Windows-1252, which leaves plain ASCII as it is.
int codePageOfFile(const QString &fileName);

} // namespace KnownLanguages
