#pragma once
// The notes as `pinvale --list` shows them: per note its number, alarm kind,
// the next time it is due, its status as the Notes Editor says it, its
// header and its identity; as lines of text or as a JSON array for scripts.

#include "notes/NoteRange.h"
#include "platform/DateTime.h"
#include "rules/AlarmRules.h"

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
    QString id;     // the note's identity, which stays with it
    QString kind;   // the alarm kind's name
    QString due;    // "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS", or empty for none
    QString status; // "OK", "Desktop", ... in the current language
    QString header;
};

namespace NoteListing {

// When the note next comes onto the desktop by itself, by the scheduler's
// rules: nothing while it is on the desktop or edited, or when nothing but
// the next start of the program brings it. A one-off moment that has passed
// is given as it is (the note is late, and due at once). tickMs: the length
// of a remind-later tick.
std::optional<DueMoment> nextDue(const NoteEntry &entry, DateTime now, int dueTolerance, int tickMs);

QList<NoteListRow> rows(NoteRange notes, const UiTexts &texts, DateTime now, int dueTolerance,
                        int tickMs);

// One line per note, the fields separated by tabs (the identity last); "-"
// for no due moment.
QString formatText(const QList<NoteListRow> &rows);

// [{"number":1,"id":"...","kind":"Now!","due":null,"status":"OK","header":"..."}, ...]
QJsonArray toJson(const QList<NoteListRow> &rows);
// The reverse; false when the array holds anything else.
bool fromJson(const QJsonArray &array, QList<NoteListRow> &rows);
QByteArray formatJson(const QList<NoteListRow> &rows);

} // namespace NoteListing
