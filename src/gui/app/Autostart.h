#pragma once
// Start with the desktop session: an XDG autostart entry whose Exec is the
// quoted path of the running program. The rest of the entry is the
// desktop's and the user's.

#include <QByteArray>
#include <QString>

#include <optional>

class Autostart
{
public:
    // autostartDir: the folder of autostart entries (ends with '/');
    // programPath: the running program. Touches no file.
    Autostart(QString autostartDir, QString programPath);

    // Makes the autostart entry agree with enable: when true, an entry is
    // written where there is none, and an existing one gets the current
    // program path in its Exec line, every other line kept (a desktop
    // switches an entry off with Hidden=true or
    // X-GNOME-Autostart-enabled=false: the user's choice stays); the file is
    // written only when its content changes. Removed when false. Failures
    // are silent; an entry that cannot be read is left alone, and
    // readProblem() says why.
    void apply(bool enable);
    // Why the last apply could not read the entry that is there (not a
    // regular file, too large, its rights); empty otherwise.
    const QString &readProblem() const { return m_readProblem; }

    // The autostart folder + "pinvale.desktop".
    QString entryPath() const;
    // The program the entry starts (a program that moved writes its new
    // place at the next apply).
    void setProgramPath(const QString &programPath) { m_programPath = programPath; }

private:
    std::optional<QByteArray> readEntry();

    QString m_autostartDir;
    QString m_readProblem;
    QString m_programPath;
};
