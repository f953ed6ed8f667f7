#pragma once
// What a script asks of Pinvale: the command, and for a new note what the
// note is to be. The command line fills it, the channel to the running copy
// carries it, and the running copy or the notes files carry it out.

#include "notes/AlarmKind.h"
#include "platform/DateTime.h"

#include <QString>
#include <optional>

enum class ScriptCommand {
    Start,     // no command: start, or bring the running copy's panel forward
    NewNote,
    List,
    ShowAll,
    HideAll,
    Scheduled,
    Quit,
    ShowNote,   // one note, named by `note`: onto the desktop
    DeleteNote, // one note, named by `note`: deleted
    Arrange,    // the notes on the desktop laid out in rows
    ExportCalendar, // every note into the calendar file named by `file`
    ImportCalendar, // the tasks and events with alarms of `file` as new notes
};

struct NewNoteRequest
{
    QString text; // the first line becomes the header; LF line breaks
    AlarmKind alarm = AlarmKind::Now; // one that scripts may give
    DateTime alarmDate = 0; // a whole day; DateAndTime and OnDate
    DateTime alarmTime = 0; // a fraction of a day; DateAndTime and Daily
    int colorScheme = -1;   // 0..7 the built-in schemes, 8 the custom one; -1 as new notes get it
    bool vip = false;       // false: as the default note has it
    std::optional<bool> onTop; // unset: as the default note has it
    QString soundFile;      // absolute path; empty: the default note's sound
    QString wizardRule;     // Wizard: the iCalendar text the note keeps
};

struct ScriptRequest
{
    ScriptCommand command = ScriptCommand::Start;
    NewNoteRequest note; // for NewNote
    QString noteName;    // for ShowNote and DeleteNote: the note's identity, or its number
    QString file = {};   // for ExportCalendar and ImportCalendar: an absolute path
};

class NoteStore;
struct NoteEntry;

namespace ScriptRequests {

// The name a command has on the channel ("new", "list", ...).
QString commandName(ScriptCommand command);
std::optional<ScriptCommand> commandFromName(const QString &name);

// Whether a request may be carried out: an empty string, or the problem in
// one line. The running copy asks the same of every request it receives.
QString checkNewNote(const NewNoteRequest &note);

// Line breaks made LF. An empty string when the text has nothing to show,
// or when it does not fit into a note, with the reason in `problem`.
QString normalizeText(const QString &text, QString &problem);

// Whether the commands on one note take this name: an identity, or a
// number as the list shows it.
bool isNoteName(const QString &name);
// The note a script names; null when there is none.
const NoteEntry *findNote(const NoteStore &notes, const QString &name);
// What a script is told when the note is not there.
QString noSuchNote(const QString &name);

// Whether the command works on one note.
bool namesANote(ScriptCommand command);
// Whether the command reads or writes a calendar file.
bool namesAFile(ScriptCommand command);

} // namespace ScriptRequests
