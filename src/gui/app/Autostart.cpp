#include "app/Autostart.h"

#include "platform/FileRead.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <optional>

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

QByteArray entryContent(const QByteArray &execLine)
{
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Pinvale\n"
                             "Comment=Sticky-note reminders\n")
           + execLine + QByteArrayLiteral("\n"
                                          "X-GNOME-Autostart-enabled=true\n");
}

QByteArray keyOf(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

// The entry as it stands with its Exec line replaced: every other line (a
// desktop's Hidden=true or X-GNOME-Autostart-enabled=false, which is how the
// user switched the entry off there, comments, translations, other groups)
// stays byte for byte. An entry without our group is not one we can amend.
std::optional<QByteArray> withExecLine(const QByteArray &entry, const QByteArray &execLine)
{
    QList<QByteArray> lines = entry.split('\n');
    qsizetype groupLine = -1;
    bool execDone = false;
    bool inGroup = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        if (trimmed.startsWith('[')) {
            inGroup = trimmed == "[Desktop Entry]" && groupLine < 0;
            if (inGroup)
                groupLine = i;
            continue;
        }
        if (!inGroup || keyOf(trimmed) != "Exec")
            continue;
        if (execDone) {
            lines.removeAt(i--); // a second Exec would be read by no launcher the same way
            continue;
        }
        const QByteArray carriageReturn = lines[i].endsWith('\r') ? QByteArrayLiteral("\r") : QByteArray();
        lines[i] = execLine + carriageReturn;
        execDone = true;
    }
    if (groupLine < 0)
        return std::nullopt;
    if (!execDone)
        lines.insert(groupLine + 1, execLine);
    return lines.join('\n');
}

// Larger than any entry a desktop writes: such a file is not ours to read.
constexpr int64_t MaxEntryBytes = 64 * 1024;

} // namespace

Autostart::Autostart(QString autostartDir, QString programPath)
    : m_autostartDir(std::move(autostartDir)), m_programPath(std::move(programPath))
{
}

QString Autostart::entryPath() const
{
    return m_autostartDir + QStringLiteral("pinvale.desktop");
}

// The entry's bytes; empty when there is none; nothing when it is there
// but cannot be read (then it is not ours to replace). Only a regular file
// is opened, without waiting: a FIFO in its place cannot hold the start.
std::optional<QByteArray> Autostart::readEntry()
{
    FileReadResult entry = FileRead::readWhole(entryPath(), MaxEntryBytes);
    if (entry.status == FileReadResult::Status::Missing)
        return QByteArray();
    if (!entry.isRead()) {
        m_readProblem = entry.error;
        return std::nullopt;
    }
    return std::move(entry.bytes);
}

void Autostart::apply(bool enable)
{
    m_readProblem.clear();
    if (!enable) {
        QFile::remove(entryPath()); // a missing entry is no error
        return;
    }
    const QString execArgument = quotedExecArgument(m_programPath);
    if (execArgument.isEmpty())
        return;
    const std::optional<QByteArray> current = readEntry();
    if (!current)
        return;
    const QByteArray execLine = QByteArrayLiteral("Exec=") + execArgument.toUtf8();
    std::optional<QByteArray> wanted;
    if (!current->isEmpty())
        wanted = withExecLine(*current, execLine);
    if (!wanted)
        wanted = entryContent(execLine);
    // Written only when it would change: a start with the entry as it should
    // be touches nothing.
    if (*wanted == *current || !QDir().mkpath(m_autostartDir))
        return;
    SafeFile::writeAtomically(entryPath(), *wanted);
}
