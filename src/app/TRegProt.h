#pragma once
// Start with the desktop session: an XDG autostart entry whose Exec is the
// quoted path of the running program.

#include <QString>

class TRegProt
{
public:
    // autostartDir: the folder of autostart entries (ends with '/');
    // programPath: the running program. Touches no file.
    TRegProt(QString autostartDir, QString programPath);

    // Makes the autostart entry agree with enable: written (or rewritten
    // with the current program path) when true, removed when false.
    // Failures are silent.
    void Apply(bool enable);

    // KeyPath + "pinvale.desktop".
    QString EntryPath() const;

    QString KeyPath;   // the autostart folder
    QString ValueName; // "Pinvale": the entry is KeyPath + "pinvale.desktop"
    QString ProgramPath;
};
