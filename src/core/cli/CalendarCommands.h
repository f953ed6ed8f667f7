#pragma once
// --export-ics and --import-ics, the same in the running copy and on the
// notes files: the calendar file is read or written here, the notes are
// stored by the caller.

#include "cli/ChannelMessage.h"
#include "notes/NoteRange.h"
#include "sync/CalendarFile.h"

#include <QString>
#include <functional>
#include <vector>

namespace CalendarCommands {

// The calendar in the file; nothing, with the reason in one line, when it
// cannot be read or is no calendar.
std::optional<CalendarImport> readFile(const QString &path, const Note &defaultNote, QString &problem);

// Every note as one calendar file, which replaces the file whole or not at all.
Channel::Reply exportNotes(NoteRange notes, const QString &path);

// Stores the notes of an import; an empty string when they are all on
// disk, else why none was kept.
using StoreNotes = std::function<QString(std::vector<Note> &notes)>;
// The reply reports what was taken and skipped.
Channel::Reply importNotes(const QString &path, const Note &defaultNote, const StoreNotes &store);

} // namespace CalendarCommands
