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

    // The autostart folder + "pinvale.desktop".
    QString entryPath() const;
    // The program the entry starts (a program that moved writes its new
    // place at the next apply).
    void setProgramPath(const QString &programPath) { m_programPath = programPath; }

private:
    QString m_autostartDir;
    QString m_programPath;
};
