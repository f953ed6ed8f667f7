/*
 * Builds the note a script's new-note request asks for. make starts from a copy of the default
 * note, then sets its colours, its place, the alarm, the text and the request's own choices, in
 * that order. storeAlarm fills an AlarmChoice from the current moment and from the request, and
 * AlarmControlsLogic stores it into the note. setText and ScriptRequests::normalizeText both turn
 * every line break into LF and split with NoteTextSplit, so a text that passed the check is split
 * here in the same way.
 */
#include "cli/ScriptNote.h"

#include "notes/Note.h"
#include "rules/AlarmControlsLogic.h"
#include "rules/NewNotePlacement.h"
#include "rules/NoteTextSplit.h"
#include "settings/Settings.h"

#include <cmath>

namespace {

void takeScheme(Note &note, const ColorScheme &scheme)
{
    note.backgrColor = scheme.backgrColor;
    note.headColor = scheme.headColor;
    note.textColor = scheme.textColor;
}

// As the dialog stores its alarm controls: the pickers hold the moment the
// note was made unless the script gave one; no month or day is checked.
void storeAlarm(const NewNoteRequest &request, Note &note, DateTime now)
{
    AlarmChoice choice;
    choice.kind = request.alarm;
    // The day part of now, and below it the fraction of that day: for now = 45000.75 the date is
    // 45000 and the time 0.75, that is 18:00.
    choice.date = std::floor(now);
    choice.time = now - choice.date;
    // Only the controls this kind uses take the script's values; the others keep the parts of now.
    const AlarmKindInfo &kind = AlarmKinds::info(request.alarm);
    if (kind.usesDate)
        choice.date = request.alarmDate;
    if (kind.usesTime)
        choice.time = request.alarmTime;
    choice.wizardRule = request.wizardRule;
    AlarmControlsLogic::store(choice, note);
}

} // namespace

namespace ScriptNote {

Note make(const NewNoteRequest &request, const Note &defaultNote, const Settings &vars,
          NoteRange notes, QSize screen, QRect workArea, DateTime now, QRect keepClear)
{
    Note note;
    note.assign(defaultNote);
    // Whatever number the default note carries is replaced by 0.
    note.number = 0;
    // An explicit scheme (0..8) wins; with -1 the random scheme applies only if the settings ask
    // for one, and otherwise the default note's colours stay.
    if (request.colorScheme >= 0)
        takeScheme(note, schemeOf(vars, request.colorScheme));
    else if (vars.randomColor)
        takeRandomScheme(note, vars);
    if (vars.randomPosition)
        takeRandomPlace(note, vars, screen, workArea);
    // This runs after any random place, so the place the new note ends up with is the one
    // placeNewNote leaves.
    placeNewNote(note, notes, vars, screen, workArea, keepClear);

    storeAlarm(request, note, now);
    note.setReminderActive(0);
    // The modification date is set to now only when addModDate() gives 1; any other value leaves
    // the copied one.
    if (note.addModDate() == 1)
        note.setModDate(now);
    note.setUseSkin(0);
    setText(note, request.text);
    // onTop is set only when the script gave it, either way; vip below can only be turned on.
    if (request.onTop)
        note.onTop = *request.onTop;
    if (request.vip)
        note.vip = true;
    // An empty path keeps the default note's sound and playSound flag as they were copied.
    if (!request.soundFile.isEmpty()) {
        note.playSound = true;
        note.soundFile = request.soundFile;
    }
    note.collapsed = false;
    note.remindCountdown = -1;
    return note;
}

void setText(Note &note, const QString &text)
{
    QString whole = text;
    // CR LF is replaced before lone CR: "a\r\nb" becomes "a\nb", whereas the other order would
    // give "a\n\nb".
    whole.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    whole.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The first line, up to the first LF, goes in as the header candidate, together with the whole
    // text.
    const NoteTextParts parts = NoteTextSplit::split(whole.section(QLatin1Char('\n'), 0, 0), whole);
    note.header = parts.header;
    note.text = parts.text;
}

} // namespace ScriptNote
