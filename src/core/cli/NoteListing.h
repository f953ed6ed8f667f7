#pragma once
// The notes as `pinvale --list` shows them: per note its number, alarm kind,
// the next time it is due, its status as the Notes Editor says it, its
// header and its identity; as lines of text or as a JSON array for scripts.

#include "notes/NoteRange.h"
#include "platform/DateTime.h"
#include "rules/AlarmRules.h"
#include "rules/NoteStatus.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

struct NoteEntry;
class UiTexts;

struct NoteListRow
{
    int number = 0;
    QString id;          // the note's identity, which stays with it
    QString kind;        // the alarm kind for scripts: "now", "daily", ...
    QString kindLabel;   // its name as the note dialog shows it
    QString due;         // "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS", or empty for none
    QString status;      // for scripts: "scheduled", "desktop", "editing", "snoozed"
    QString statusLabel; // "OK", "Desktop", ... in the current language
    QString header;
    QString rrule; // an Alarm Wizard note's RRULE value; empty for none
    QString rule;  // its whole iCalendar text (DTSTART, RRULE, RDATE, EXDATE)
};

namespace NoteListing {

// The status as scripts read it, whatever the language.
QString statusKey(NoteStatus status);

// When the note next comes onto the desktop by itself, by the scheduler's
// rules: for a note on the desktop or edited, its next occurrence when it
// repeats, else nothing; nothing when nothing but the next start of the
// program brings it. A one-off moment that has passed is given as it is
// (the note is late, and due at once). tickMs: the length of a remind-later
// tick.
std::optional<DueMoment> nextDue(const NoteEntry &entry, DateTime now, int dueTolerance, int tickMs);

QList<NoteListRow> rows(NoteRange notes, const UiTexts &texts, DateTime now, int dueTolerance,
                        int tickMs);

// One line per note, the fields separated by tabs (the identity last), the
// kind and status as the screen shows them; "-" for no due moment.
QString formatText(const QList<NoteListRow> &rows);

// [{"number":1,"id":"...","kind":"now","kind_label":"Now!","due":null,
//   "status":"scheduled","status_label":"OK","header":"..."}, ...]: the
// kind and status as keys that never change, their labels translated. An
// Alarm Wizard note adds "rrule" and "rule".
QJsonArray toJson(const QList<NoteListRow> &rows);
// The reverse; false when the array holds anything else.
bool fromJson(const QJsonArray &array, QList<NoteListRow> &rows);
QByteArray formatJson(const QList<NoteListRow> &rows);

} // namespace NoteListing
