#pragma once
// The text export of a note: the lines of the file and the writing of them.
// Kept apart from the menu so the layout of the file can be checked without
// a window or a file dialog.

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

class UiTexts;

struct NoteExportContent
{
    QString header;
    QString text; // line breaks as LF
    bool addModDate = false;
    DateTime modDate = 0;
};

// The header (when not empty), the text with its own line breaks (when not
// empty), the modification date after an empty line (when the note shows
// it), an empty line and the product name.
QStringList noteExportLines(const NoteExportContent &note, const UiTexts &texts);

// The file name proposed in the save dialog: "Note_" and the header, with
// characters that cannot stand in a file name replaced.
QString noteExportFileName(const QString &header, const UiTexts &texts);

// Every line ended by CR LF, in UTF-8 without a byte-order mark.
QByteArray noteExportBytes(const QStringList &lines);

// Replaces the file with the lines; false when it could not be written, in
// which case a file that was there keeps its old content.
bool writeNoteExport(const QString &path, const QStringList &lines);
