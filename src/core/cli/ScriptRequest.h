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
};

struct ScriptRequest
{
    ScriptCommand command = ScriptCommand::Start;
    NewNoteRequest note; // for NewNote
};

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

} // namespace ScriptRequests
