#include "app/Autostart.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>

namespace {

// The program path as one argument of an Exec line. The path comes from
// outside (wherever the program was started from), so every character that
// means something to the launcher is escaped: first the quoting rule for
// arguments (inside double quotes, a backslash before ", `, $ and \), then
// the escapes of the desktop file's string values (\\, \n, \t, \r), and a
// literal percent sign is doubled so it is no field code. Returns an empty
// string for a path that an entry cannot carry (other control characters).
QString quotedExecArgument(const QString &path)
{
    QString quoted;
    for (QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    QString line = QStringLiteral("\"");
    for (QChar c : quoted) {
        if (c == u'\\')
            line += QStringLiteral("\\\\");
        else if (c == u'\n')
            line += QStringLiteral("\\n");
        else if (c == u'\t')
            line += QStringLiteral("\\t");
        else if (c == u'\r')
            line += QStringLiteral("\\r");
        else if (c == u'%')
            line += QStringLiteral("%%");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QString();
        else
            line += c;
    }
    return line + u'"';
}

QByteArray entryContent(const QString &execArgument)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Pinvale\n"
                                        "Comment=Sticky-note reminders\n"
                                        "Exec=%1\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(execArgument);
    return text.toUtf8();
}

} // namespace

Autostart::Autostart(QString autostartDir, QString programPath)
    : m_autostartDir(std::move(autostartDir)), m_programPath(std::move(programPath))
{
}

QString Autostart::entryPath() const
{
    return m_autostartDir + QStringLiteral("pinvale.desktop");
}

void Autostart::apply(bool enable)
{
    if (!enable) {
        QFile::remove(entryPath()); // a missing entry is no error
        return;
    }
    const QString execArgument = quotedExecArgument(m_programPath);
    if (execArgument.isEmpty() || !QDir().mkpath(m_autostartDir))
        return;
    SafeFile::writeAtomically(entryPath(), entryContent(execArgument));
}
