#pragma once
// A calendar file of notes: every note as one task of one calendar
// (`pinvale --export-ics`), and the tasks and the events with alarms of a
// calendar as new notes (`pinvale --import-ics`). Items that cannot become
// notes are skipped, each with its reason.

#include "notes/Note.h"
#include "notes/NoteRange.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct CalendarImport
{
    std::vector<Note> notes; // in the file's order; their actions off
    QStringList skipped;     // one line per item that is not taken: which, and why

    // "N taken, M skipped" and the skipped items, one line each.
    QString report() const;
};

namespace CalendarFile {

QByteArray write(NoteRange notes);
// The notes of a calendar, made from defaultNote where an item says
// nothing; nothing, with the reason in problem, when the bytes are no
// calendar at all.
std::optional<CalendarImport> read(const QByteArray &bytes, const Note &defaultNote, QString &problem);

} // namespace CalendarFile
