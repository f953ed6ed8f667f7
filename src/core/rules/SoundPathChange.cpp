/*
 * Walks the note list once, touching only notes that play a sound with exactly oldPath; whether
 * newPath fits is decided once beforehand, so those notes all change or are all counted as kept.
 */
#include "rules/SoundPathChange.h"

#include "notes/NoteEntry.h"
#include "notes/StoredText.h"

bool soundPathFits(const QString &path)
{
    return StoredText::fit(path, PathFieldWidth) == path;
}

SoundPathChange replaceSoundPath(NoteEntry *head, const QString &oldPath, const QString &newPath)
{
    SoundPathChange result;
    const bool fits = soundPathFits(newPath);
    for (NoteEntry *node = head; node; node = node->next) {
        StoredNote &record = node->record;
        if (!record.playSound || record.soundFile != oldPath)
            continue;
        if (fits) {
            record.soundFile = newPath;
            ++result.changed;
        } else {
            ++result.kept;
        }
    }
    return result;
}
