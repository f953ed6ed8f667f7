/*
 * Binds the configuration's default-note read and write targets to a note store; both lambdas
 * capture it by reference, so it must outlive targets.
 */
#include "rules/DefaultNoteFile.h"

#include "notes/NoteStore.h"
#include "settings/Config.h"

void carryDefaultNote(ConfigTargets &targets, NoteStore &notes)
{
    targets.readDefaultNote = [&notes](const QString &path, int legacyCodePage) {
        notes.setLegacyCodePage(legacyCodePage);
        notes.loadDefaultNoteFile(path);
    };
    targets.writeDefaultNote = [&notes](const QString &path) { notes.saveDefaultNoteFile(path); };
}
