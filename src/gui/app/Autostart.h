#pragma once
// Start with the desktop session: an XDG autostart entry whose Exec is the
// quoted path of the running program.

#include <QString>

class Autostart
{
public:
    // autostartDir: the folder of autostart entries (ends with '/');
    // programPath: the running program. Touches no file.
    Autostart(QString autostartDir, QString programPath);

    // Makes the autostart entry agree with enable: written (or rewritten
    // with the current program path) when true, removed when false.
    // Failures are silent.
    void apply(bool enable);

    // keyPath + "pinvale.desktop".
    QString entryPath() const;

    QString keyPath;   // the autostart folder
    QString valueName; // "Pinvale": the entry is keyPath + "pinvale.desktop"
    QString programPath;
};
