#pragma once
// What the fuzz targets share: a failed property ends the run, a folder of
// their own, the settings record and the template for new notes a program
// starts with. The targets parse from memory.

#include <QByteArray>
#include <QString>

class Note;
class Settings;

// Aborts, so libFuzzer keeps the input, when a property does not hold.
void Check(bool condition);

// A folder of the process's own, on tmpfs where there is one; ends with a
// slash. Nothing is written there; the settings record needs its name.
const QString &FuzzFolder();

// Settings whose folders are FuzzFolder().
const Settings &FuzzSettings();

// The template for new notes a program starts with.
const Note &FuzzStartingNote();
