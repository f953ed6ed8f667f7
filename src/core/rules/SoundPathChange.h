#pragma once
// A new default sound follows into the notes that played the old one.

#include <QString>

struct NoteEntry;

// Whether a note's stored sound field holds the path whole; a path it
// cannot hold would be cut into the name of another file.
bool soundPathFits(const QString &path);

struct SoundPathChange
{
    int changed = 0; // notes that now play newPath
    int kept = 0;    // notes that play oldPath still, as newPath does not fit
};

// Every note of the list that plays exactly oldPath is given newPath,
// unless newPath does not fit the note's field: then every such note keeps
// oldPath. Returns how many notes changed or kept their path.
SoundPathChange replaceSoundPath(NoteEntry *head, const QString &oldPath, const QString &newPath);
