#pragma once
// What the notes fuzz targets share: a failed property ends the run, a
// folder of their own, the settings record, and whole-file reads and writes.

#include <QByteArray>
#include <QString>

class Settings;

// Aborts, so libFuzzer keeps the input, when a property does not hold.
void Check(bool condition);

// A folder of the process's own, on tmpfs where there is one (every save
// syncs); ends with a slash.
const QString &FuzzFolder();

// Settings whose folders are FuzzFolder().
const Settings &FuzzSettings();

QByteArray ReadFile(const QString &path);
void WriteFile(const QString &path, const QByteArray &bytes);
