#pragma once
// Carries out a note's actions on the desktop: web addresses open in the
// desktop's browser, programs start on their own, never through a shell.

#include "rules/NoteActions.h"

#include <QStringList>

namespace ActionLauncher {

// Opens the sites and starts the programs; what failed, one line each.
QStringList run(const NoteActions &actions);

// Empty when the site opened, else why not.
QString openSite(const QString &site);
// Empty when the site is one openSite would open, else why it would not.
QString siteProblem(const QString &site);
// Empty when the program started, else why not. Its parameters reach it as
// a list, each word as typed.
QString startProgram(const ProgramAction &action);

} // namespace ActionLauncher
