/*
 * Builds the rows that the note list shows, turns them into tab-separated text or a JSON array,
 * and reads such an array back. rows() walks the notes and asks nextDue for each note's next
 * moment. It fills the rest of each row from the entry, its status and, for an Alarm Wizard note,
 * its parsed recurrence; formatText and toJson only read the finished rows. nextDue checks the
 * scheduler's cases in a fixed order: a note shown or being edited, a remind-later countdown, an
 * active reminder, then the alarm kind's own rule.
 */
#include "cli/NoteListing.h"

#include "cli/ScriptValues.h"
#include "notes/NoteEntry.h"
#include "platform/Recurrence.h"
#include "rules/NoteStatus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// A due moment that carries a time of day, never an all-day one.
DueMoment at(DateTime moment)
{
    return {moment, false};
}

QString dueText(const std::optional<DueMoment> &due)
{
    if (!due)
        return QString();
    // An all-day moment is written as the date alone; any other moment is written as the full date
    // and time.
    return due->allDay ? ScriptValues::formatDate(due->at) : ScriptValues::formatIso(due->at);
}

// The one-line form of a due moment: the date, or the date and the minute.
QString shortDue(const QString &due)
{
    if (due.isEmpty())
        return QStringLiteral("-");
    // The first 16 characters keep the date, hour and minute and drop the seconds, so
    // YYYY-MM-DDTHH:MM:SS becomes YYYY-MM-DD HH:MM, while a 10-character date stays whole.
    QString text = due.left(16);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return text;
}

// Tabs and line breaks become spaces, so each note stays on one line and its tab-separated fields
// stay apart.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

} // namespace

namespace NoteListing {

QString statusKey(NoteStatus status)
{
    // Waiting breaks out of the switch, and so would any value not listed, which gives
    // "scheduled".
    switch (status) {
    case NoteStatus::Editing:
        return QStringLiteral("editing");
    case NoteStatus::OnDesktop:
        return QStringLiteral("desktop");
    case NoteStatus::ShowLater:
        return QStringLiteral("snoozed");
    case NoteStatus::Waiting:
        break;
    }
    return QStringLiteral("scheduled");
}

std::optional<DueMoment> nextDue(const NoteEntry &entry, DateTime now, int dueTolerance, int tickMs)
{
    const StoredNote &note = entry.record;
    // A one-off note on the desktop or in the editor has nothing further to come.
    if (entry.shown || entry.editing) {
        // A note that repeats comes again; its window on the desktop stands
        // for the occurrence it showed.
        if (AlarmKinds::info(note.alarmKind).oneOff)
            return std::nullopt;
        // The occurrence now shown counts as fired, even if the fired flag is not set.
        return AlarmRules::nextDueByKind(note, entry.fired || entry.shown, now, dueTolerance);
    }
    // A running remind-later countdown wins over the schedule: ticks left plus one, times the tick
    // length, rounded up to whole seconds. With a countdown of 4 and 1500 ms ticks, 5 × 1500 =
    // 7500 ms gives 8 seconds.
    if (note.remindCountdown >= 0) {
        // The product is taken in 64 bits so that a long countdown cannot overflow an int.
        const qint64 ms = (static_cast<qint64>(note.remindCountdown) + 1) * tickMs;
        return at(ScriptValues::addSeconds(now, (ms + 999) / 1000));
    }
    // The whole days of the reminder date plus the fractional part of the reminder time: a date of
    // 10.7 and a time of 3.25 give 10.25.
    if (note.reminderActive() == 1) {
        const DateTime date = std::floor(note.reminderDate());
        return at(date + (note.reminderTime() - std::floor(note.reminderTime())));
    }
    return AlarmRules::nextDueByKind(note, entry.fired, now, dueTolerance);
}

QList<NoteListRow> rows(NoteRange notes, const UiTexts &texts, DateTime now, int dueTolerance,
                        int tickMs)
{
    QList<NoteListRow> list;
    for (const NoteEntry &entry : notes) {
        NoteListRow row;
        row.number = entry.number();
        row.id = NoteIds::toText(entry.id());
        row.kind = QLatin1String(AlarmKinds::info(entry.record.alarmKind).key);
        row.kindLabel = alarmKindName(entry.record.alarmKind, texts);
        row.due = dueText(nextDue(entry, now, dueTolerance, tickMs));
        const NoteStatus status = noteStatus(entry);
        row.status = statusKey(status);
        row.statusLabel = noteStatusText(status, texts);
        row.header = entry.record.header;
        // A Wizard rule that does not parse leaves rrule and rule empty.
        if (entry.record.alarmKind == AlarmKind::Wizard) {
            if (const std::optional<Recurrence> rule = Recurrence::parse(wizardRuleOf(entry.record))) {
                row.rrule = rule->rrule();
                row.rule = rule->text();
            }
        }
        list.append(row);
    }
    return list;
}

QString formatText(const QList<NoteListRow> &rows)
{
    QString text;
    for (const NoteListRow &row : rows) {
        // Number, kind, due, status, header, identity; the identity is passed through as it is.
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(QString::number(row.number), oneLine(row.kindLabel), shortDue(row.due),
                         oneLine(row.statusLabel), oneLine(row.header), row.id);
    }
    return text;
}

QJsonArray toJson(const QList<NoteListRow> &rows)
{
    QJsonArray array;
    for (const NoteListRow &row : rows) {
        QJsonObject object;
        object.insert(QStringLiteral("number"), row.number);
        object.insert(QStringLiteral("id"), row.id);
        object.insert(QStringLiteral("kind"), row.kind);
        object.insert(QStringLiteral("kind_label"), row.kindLabel);
        // No due moment is written as JSON null rather than an empty string.
        object.insert(QStringLiteral("due"), row.due.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.due));
        object.insert(QStringLiteral("status"), row.status);
        object.insert(QStringLiteral("status_label"), row.statusLabel);
        object.insert(QStringLiteral("header"), row.header);
        // Both keys are written only when the full rule text is present, so a row without it has
        // neither.
        if (!row.rule.isEmpty()) {
            object.insert(QStringLiteral("rrule"), row.rrule);
            object.insert(QStringLiteral("rule"), row.rule);
        }
        array.append(object);
    }
    return array;
}

bool fromJson(const QJsonArray &array, QList<NoteListRow> &rows)
{
    // The list is cleared first; on false it still holds the rows read before the bad element.
    rows.clear();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        const QJsonValue number = object.value(QStringLiteral("number"));
        const QJsonValue due = object.value(QStringLiteral("due"));
        // toObject gives an empty object for a non-object, so the value itself must be checked. A
        // null due reads back as an empty string.
        if (!value.isObject() || !number.isDouble() || !(due.isString() || due.isNull()))
            return false;
        NoteListRow row;
        row.number = number.toInt();
        row.due = due.toString();
        for (auto [field, name] : {std::pair{&row.id, "id"}, {&row.kind, "kind"}, {&row.kindLabel, "kind_label"},
                                   {&row.status, "status"}, {&row.statusLabel, "status_label"},
                                   {&row.header, "header"}}) {
            const QJsonValue text = object.value(QLatin1String(name));
            if (!text.isString())
                return false;
            *field = text.toString();
        }
        // Both keys are optional, and a missing one leaves the field empty.
        row.rrule = object.value(QStringLiteral("rrule")).toString();
        row.rule = object.value(QStringLiteral("rule")).toString();
        rows.append(row);
    }
    return true;
}

QByteArray formatJson(const QList<NoteListRow> &rows)
{
    return QJsonDocument(toJson(rows)).toJson(QJsonDocument::Indented);
}

} // namespace NoteListing
