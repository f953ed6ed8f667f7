#include "rules/NoteExport.h"

#include "platform/SafeFile.h"
#include "texts/UiTexts.h"

QStringList noteExportLines(const NoteExportContent &note, const UiTexts &texts)
{
    QStringList lines;
    if (!note.header.isEmpty())
        lines.append(note.header);
    if (!note.text.isEmpty()) {
        // Each of the text's own lines becomes a line of the file, so every
        // line break ends up as CR LF; a trailing break gives an empty line.
        for (QString line : note.text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines.append(line);
        }
    }
    if (note.addModDate) {
        lines.append(QString());
        lines.append(texts.text(DialogText::DateModified) + QLatin1Char(' ') + dateTimeToStr(note.modDate));
    }
    lines.append(QString());
    lines.append(texts.text(CaptionText::ProductName));
    return lines;
}

QString noteExportFileName(const QString &header, const UiTexts &texts)
{
    QString name = texts.text(CaptionText::ExportFilePrefix) + header;
    // A slash would make the proposal point into another folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.remove(QChar(0));
    return name;
}

QByteArray noteExportBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool writeNoteExport(const QString &path, const QStringList &lines)
{
    return SafeFile::writeAtomically(path, noteExportBytes(lines));
}
