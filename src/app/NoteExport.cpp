#include "app/NoteExport.h"

#include "platform/SafeFile.h"
#include "settings/MLanguage.h"

namespace {

constexpr int DateModifiedText = 17; // Dialogs
constexpr int ProductName = 0;       // Captions
constexpr int ExportNamePrefix = 46; // Captions

} // namespace

QStringList NoteExportLines(const NoteExportContent &note, const MLanguage &texts)
{
    QStringList lines;
    if (!note.Header.isEmpty())
        lines.append(note.Header);
    if (!note.Text.isEmpty()) {
        // Each of the text's own lines becomes a line of the file, so every
        // line break ends up as CR LF; a trailing break gives an empty line.
        for (QString line : note.Text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines.append(line);
        }
    }
    if (note.AddModDate) {
        lines.append(QString());
        lines.append(texts.Dialog(DateModifiedText) + QLatin1Char(' ') + DateTimeToStr(note.ModDate));
    }
    lines.append(QString());
    lines.append(texts.Caption(ProductName));
    return lines;
}

QString NoteExportFileName(const QString &header, const MLanguage &texts)
{
    QString name = texts.Caption(ExportNamePrefix) + header;
    // A slash would make the proposal point into another folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.remove(QChar(0));
    return name;
}

QByteArray NoteExportBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteNoteExport(const QString &path, const QStringList &lines)
{
    return SafeFile::WriteAtomically(path, NoteExportBytes(lines));
}
