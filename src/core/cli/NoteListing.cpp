#include "cli/NoteListing.h"

#include "cli/ScriptValues.h"
#include "notes/NoteEntry.h"
#include "rules/AlarmRules.h"
#include "rules/NoteStatus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

enum Kind { Now = 0, DateAndTime = 1, Time = 2, OnDate = 3, EveryStartup = 4, WeeklySetTime = 5, WeeklyNoSetTime = 6 };

// Weekly notes repeat within a year; a little more covers a leap year and
// the ISO week months.
constexpr int DaysSearched = 400;

DateTime dayOf(DateTime moment)
{
    return std::floor(moment);
}

DateTime timeOf(DateTime moment)
{
    return moment - std::floor(moment);
}

int minuteOfDay(DateTime time)
{
    uint16_t hour = 0, minute = 0, second = 0, msec = 0;
    decodeTime(time, hour, minute, second, msec);
    return hour * 60 + minute;
}

// Today's due window of a time of day is not over yet.
bool windowAhead(DateTime time, DateTime now, int dueTolerance)
{
    return minuteOfDay(now) <= minuteOfDay(time) + dueTolerance;
}

DueMoment at(DateTime moment)
{
    return {moment, false};
}

DueMoment allDay(DateTime day)
{
    return {dayOf(day), true};
}

std::optional<DueMoment> weekly(const StoredNote &note, bool fired, DateTime now, int dueTolerance, bool withTime)
{
    const DateTime today = dayOf(now);
    const int first = fired || (withTime && !windowAhead(note.alarmTime, now, dueTolerance)) ? 1 : 0;
    for (int offset = first; offset <= DaysSearched; ++offset) {
        const DateTime day = today + offset;
        if (!AlarmRules::onSelectedDay(note, AlarmRules::decode(day)))
            continue;
        return withTime ? at(day + timeOf(note.alarmTime)) : allDay(day);
    }
    return std::nullopt;
}

std::optional<DueMoment> byKind(const NoteEntry &entry, DateTime now, int dueTolerance)
{
    const StoredNote &note = entry.record;
    const DateTime tomorrow = dayOf(now) + 1;
    switch (note.alarmKind()) {
    case Now:
        // A note closed today is armed again by the next day.
        return entry.fired ? at(tomorrow) : at(now);
    case EveryStartup:
        if (entry.fired)
            return std::nullopt; // only the next start brings it
        return at(now);
    case DateAndTime:
        if (entry.fired)
            return at(tomorrow);
        return at(dayOf(note.alarmDate) + timeOf(note.alarmTime));
    case OnDate:
        if (entry.fired && dayOf(note.alarmDate) < tomorrow)
            return allDay(tomorrow);
        return allDay(note.alarmDate);
    case Time: {
        const bool today = !entry.fired && windowAhead(note.alarmTime, now, dueTolerance);
        return at((today ? dayOf(now) : tomorrow) + timeOf(note.alarmTime));
    }
    case WeeklySetTime:
        return weekly(note, entry.fired, now, dueTolerance, true);
    case WeeklyNoSetTime:
        return weekly(note, entry.fired, now, dueTolerance, false);
    default:
        return std::nullopt; // never due
    }
}

QString dueText(const std::optional<DueMoment> &due)
{
    if (!due)
        return QString();
    return due->allDay ? ScriptValues::formatDate(due->at) : ScriptValues::formatIso(due->at);
}

// The one-line form of a due moment: the date, or the date and the minute.
QString shortDue(const QString &due)
{
    if (due.isEmpty())
        return QStringLiteral("-");
    QString text = due.left(16);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return text;
}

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

std::optional<DueMoment> nextDue(const NoteEntry &entry, DateTime now, int dueTolerance, int tickMs)
{
    if (entry.shown || entry.editing)
        return std::nullopt;
    const StoredNote &note = entry.record;
    if (note.remindCountdown >= 0) {
        const qint64 ms = (static_cast<qint64>(note.remindCountdown) + 1) * tickMs;
        return at(ScriptValues::addSeconds(now, (ms + 999) / 1000));
    }
    if (note.reminderActive() == 1)
        return at(dayOf(note.reminderDate()) + timeOf(note.reminderTime()));
    return byKind(entry, now, dueTolerance);
}

QList<NoteListRow> rows(const NoteEntry *head, const UiTexts &texts, DateTime now, int dueTolerance, int tickMs)
{
    QList<NoteListRow> list;
    for (const NoteEntry *entry = head; entry; entry = entry->next) {
        NoteListRow row;
        row.number = entry->record.number;
        row.kind = alarmKindName(entry->record.alarmKind(), texts);
        row.due = dueText(nextDue(*entry, now, dueTolerance, tickMs));
        row.status = noteStatusText(noteStatus(*entry), texts);
        row.header = entry->record.header;
        list.append(row);
    }
    return list;
}

QString formatText(const QList<NoteListRow> &rows)
{
    QString text;
    for (const NoteListRow &row : rows) {
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                    .arg(QString::number(row.number), oneLine(row.kind), shortDue(row.due), oneLine(row.status),
                         oneLine(row.header));
    }
    return text;
}

QJsonArray toJson(const QList<NoteListRow> &rows)
{
    QJsonArray array;
    for (const NoteListRow &row : rows) {
        QJsonObject object;
        object.insert(QStringLiteral("number"), row.number);
        object.insert(QStringLiteral("kind"), row.kind);
        object.insert(QStringLiteral("due"), row.due.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.due));
        object.insert(QStringLiteral("status"), row.status);
        object.insert(QStringLiteral("header"), row.header);
        array.append(object);
    }
    return array;
}

bool fromJson(const QJsonArray &array, QList<NoteListRow> &rows)
{
    rows.clear();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        const QJsonValue number = object.value(QStringLiteral("number"));
        const QJsonValue due = object.value(QStringLiteral("due"));
        if (!value.isObject() || !number.isDouble() || !(due.isString() || due.isNull()))
            return false;
        NoteListRow row;
        row.number = number.toInt();
        row.due = due.toString();
        for (auto [field, name] : {std::pair{&row.kind, "kind"}, {&row.status, "status"}, {&row.header, "header"}}) {
            const QJsonValue text = object.value(QLatin1String(name));
            if (!text.isString())
                return false;
            *field = text.toString();
        }
        rows.append(row);
    }
    return true;
}

QByteArray formatJson(const QList<NoteListRow> &rows)
{
    return QJsonDocument(toJson(rows)).toJson(QJsonDocument::Indented);
}

} // namespace NoteListing
