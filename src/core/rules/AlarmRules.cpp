/*
 * Decides for a StoredNote whether its alarm is due now and when it will next be due, on the
 * DateTime day count, where whole numbers are days and the fraction is the time of day. evaluate()
 * applies the one-off reminder when reminderActive is 1 and otherwise the rule of the alarm kind,
 * giving a Verdict of due, late and on time. nextDue() gives the next DueMoment, moving on to a
 * later day once fired is set. Wizard notes go through Recurrence, with alarmDate as the moment
 * seen through, after which occurrences count. The remaining helpers give snooze moments, rearm
 * rules from the AlarmKinds table and tick counts.
 */
#include "rules/AlarmRules.h"

#include "notes/StoredNote.h"
#include "platform/Recurrence.h"

#include <algorithm>
#include <cmath>

namespace AlarmRules {

namespace {

// Weekly notes repeat within a year; a little more covers a leap year and
// the ISO week months.
constexpr int DaysSearched = 400;

struct ClockTime
{
    int hour = 0;
    int minute = 0;
    int second = 0;
};

ClockTime timeOfDay(DateTime value)
{
    uint16_t hour = 0, minute = 0, second = 0, msec = 0;
    // Only hour, minute and second are kept; milliseconds are dropped.
    decodeTime(value, hour, minute, second, msec);
    return {hour, minute, second};
}

// Before today, late; today, on time if its time is in the window, late if
// the time has gone by. Shared by the one-off reminder and "Date & Time:".
Verdict dateAndTime(DateTime date, DateTime time, const DecodedNow &now, int dueTolerance)
{
    Verdict verdict;
    switch (compareDay(date, now)) {
    case DayOrder::Before:
        verdict.due = verdict.late = true;
        break;
    case DayOrder::today:
        // Example with time 9:05 and tolerance 1: at 9:06 isPast fails (5 < 6 - 1 is false) and
        // the window holds, so it is on time; at 9:07 it is past and late.
        if (isPast(time, now))
            verdict.due = verdict.late = true;
        else if (inDueWindow(time, now, dueTolerance))
            verdict.due = verdict.onTime = true;
        break;
    case DayOrder::After:
        break;
    }
    return verdict;
}

Verdict oneOffReminder(const StoredNote &note, const DecodedNow &now, int dueTolerance)
{
    Verdict verdict = dateAndTime(note.reminderDate(), note.reminderTime(), now, dueTolerance);
    // A reminder that is due at all, on time or late, is reported spent.
    verdict.reminderSpent = verdict.due;
    return verdict;
}

DateTime momentOf(const DecodedNow &now)
{
    // Builds a DateTime at whole seconds; decode() kept no milliseconds.
    return encodeDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

// Due from its occurrence on; on time within the due window's minutes, late
// after. Of several occurrences missed, the last is the one it comes up for.
Verdict wizard(const StoredNote &note, const DecodedNow &now, int dueTolerance)
{
    Verdict verdict;
    const std::optional<Recurrence> rule = Recurrence::parse(wizardRuleOf(note));
    if (!rule) {
        verdict.due = true; // as a "Now!" note, which is what it loads as
        return verdict;
    }
    const DateTime moment = momentOf(now);
    // Only occurrences after the moment seen through and up to now count, and the last one is
    // reported. Example: daily at 8:00, seen through yesterday 8:00, now 10:00: the occurrence is
    // today 8:00.
    const std::optional<DateTime> occurrence = rule->lastBetween(wizardSeenThrough(note, moment), moment);
    if (!occurrence)
        return verdict;
    verdict.due = true;
    verdict.occurrence = *occurrence;
    // The tolerance in minutes becomes days, with one minute added. Example: tolerance 1 gives 2
    // minutes, so an 8:00 occurrence is on time through 8:02 and late after that.
    const DateTime onTimeUntil = *occurrence + (dueTolerance + 1) / (24.0 * 60);
    verdict.late = moment > onTimeUntil;
    return verdict;
}

Verdict byKind(const StoredNote &note, const DecodedNow &now, int dueTolerance)
{
    Verdict verdict;
    switch (note.alarmKind) {
    case AlarmKind::Now:
    case AlarmKind::EveryStart:
        // These kinds are due at every evaluation; nextDueByKind() rules when they come back.
        verdict.due = true;
        break;
    case AlarmKind::Date: {
        // Due from its day on, late on any later day; the time of day plays no part.
        const DayOrder day = compareDay(note.alarmDate, now);
        verdict.due = day != DayOrder::After;
        verdict.late = day == DayOrder::Before;
        break;
    }
    case AlarmKind::DateAndTime:
        verdict = dateAndTime(note.alarmDate, note.alarmTime, now, dueTolerance);
        // Only a one-off reminder announces itself with the remind sound.
        verdict.onTime = false;
        break;
    case AlarmKind::Daily:
        // Daily is never late: outside its window it is just not due. The weekly kinds below work
        // the same way.
        verdict.due = inDueWindow(note.alarmTime, now, dueTolerance);
        break;
    case AlarmKind::WeeklyAtTime:
        verdict.due = onSelectedDay(note, now) && inDueWindow(note.alarmTime, now, dueTolerance);
        break;
    case AlarmKind::Weekly:
        verdict.due = onSelectedDay(note, now);
        break;
    case AlarmKind::Wizard:
        verdict = wizard(note, now, dueTolerance);
        break;
    }
    return verdict;
}

DateTime dayOf(DateTime moment)
{
    // The whole-day part; timeOf() gives the rest of the day.
    return std::floor(moment);
}

DateTime timeOf(DateTime moment)
{
    return moment - std::floor(moment);
}

int minuteOfDay(DateTime time)
{
    const ClockTime t = timeOfDay(time);
    // Seconds are dropped, so windowAhead() compares whole minutes.
    return t.hour * 60 + t.minute;
}

// Today's due window of a time of day is not over yet.
bool windowAhead(DateTime time, DateTime now, int dueTolerance)
{
    // Example: time 9:05 and tolerance 1: at 9:06 (546 <= 545 + 1) the window is still ahead; at
    // 9:07 it is not.
    return minuteOfDay(now) <= minuteOfDay(time) + dueTolerance;
}

DueMoment at(DateTime moment)
{
    // at() is an exact moment; allDay() marks a whole day without a time.
    return {moment, false};
}

DueMoment allDay(DateTime day)
{
    return {dayOf(day), true};
}

std::optional<DueMoment> nextWizardMoment(const StoredNote &note, bool fired, DateTime now)
{
    const std::optional<Recurrence> rule = Recurrence::parse(wizardRuleOf(note));
    if (!rule)
        return fired ? at(dayOf(now) + 1) : at(now); // as a "Now!" note
    const DateTime seen = wizardSeenThrough(note, now);
    // A missed occurrence is offered only while the note has not fired; after firing, the search
    // goes on from the later of seen and now.
    if (const std::optional<DateTime> missed = rule->lastBetween(seen, now); missed && !fired)
        return at(*missed);
    if (const std::optional<DateTime> next = rule->nextAfter(std::max(seen, now)))
        return at(*next);
    return std::nullopt;
}

std::optional<DueMoment> nextSelectedDay(const StoredNote &note, bool fired, DateTime now, int dueTolerance,
                                         bool withTime)
{
    const DateTime today = dayOf(now);
    // Today is skipped once fired, or for a timed note whose window has passed. Example: fired on
    // a Monday with only Mondays selected: offsets 1 to 6 fail and offset 7, the next Monday, is
    // returned.
    const int first = fired || (withTime && !windowAhead(note.alarmTime, now, dueTolerance)) ? 1 : 0;
    for (int offset = first; offset <= DaysSearched; ++offset) {
        const DateTime day = today + offset;
        // decode(day) is taken at midnight; only its ISO month and week day matter here.
        if (!onSelectedDay(note, decode(day)))
            continue;
        return withTime ? at(day + timeOf(note.alarmTime)) : allDay(day);
    }
    return std::nullopt;
}

} // namespace

DecodedNow decode(DateTime now)
{
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    decodeDate(now, year, month, day);
    decodeTime(now, hour, minute, second, msec);
    uint16_t isoYear = 0, isoMonth = 0;
    // The month selection is tested against this ISO week month, not the calendar month.
    decodeIsoWeekMonth(now, isoYear, isoMonth);
    return {year, month, day, hour, minute, second, isoMonth, dayOfWeek(now)};
}

DayOrder compareDay(DateTime date, const DecodedNow &now)
{
    uint16_t year = 0, month = 0, day = 0;
    decodeDate(date, year, month, day);
    // Packs the date as one number so a single comparison orders days. Example: year 5, month 3,
    // day 2 gives 50302.
    const int stored = (year * 100 + month) * 100 + day;
    const int today = (now.year * 100 + now.month) * 100 + now.day;
    if (stored < today)
        return DayOrder::Before;
    return stored == today ? DayOrder::today : DayOrder::After;
}

bool inDueWindow(DateTime time, const DecodedNow &now, int dueTolerance)
{
    const ClockTime t = timeOfDay(time);
    // Due in the same hour at the set minute or exactly dueTolerance minutes later, once the
    // second is reached. Example: 9:05:30 with tolerance 1 is due at 9:05:45 and at 9:06:40, but
    // not at 9:05:10, 9:06:10 or 9:07.
    return t.hour == now.hour && (t.minute == now.minute || t.minute == now.minute - dueTolerance)
           && t.second <= now.second;
}

bool isPast(DateTime time, const DecodedNow &now)
{
    const ClockTime t = timeOfDay(time);
    // Past only from two minutes after the set minute, or in a later hour. Example: 9:05 is past
    // at 9:07 but not at 9:06.
    return t.hour < now.hour || (t.hour == now.hour && t.minute < now.minute - 1);
}

bool onSelectedDay(const StoredNote &note, const DecodedNow &now)
{
    // December's entry of Months is the weekDays byte itself.
    if (!note.monthly() && (now.isoMonth < 1 || now.isoMonth > 12 || !note.months(now.isoMonth - 1)))
        return false;
    // WeekDaysEveryDay matches every day; otherwise the bit for the day of the week from decode()
    // must be set.
    const uint8_t weekDays = note.weekDays();
    return weekDays == WeekDaysEveryDay || (weekDays >> now.weekDay & 1) != 0;
}

Verdict evaluate(const StoredNote &note, const DecodedNow &now, int dueTolerance)
{
    // An active reminder takes over the whole evaluation, and the alarm kind is not looked at.
    if (note.reminderActive() == 1)
        return oneOffReminder(note, now, dueTolerance);
    return byKind(note, now, dueTolerance);
}

std::optional<DueMoment> nextDueByKind(const StoredNote &note, bool fired, DateTime now, int dueTolerance)
{
    const DateTime tomorrow = dayOf(now) + 1;
    switch (note.alarmKind) {
    case AlarmKind::Now:
        // A note closed today is armed again by the next day.
        return fired ? at(tomorrow) : at(now);
    case AlarmKind::EveryStart:
        if (fired)
            return std::nullopt; // only the next start brings it
        return at(now);
    case AlarmKind::DateAndTime:
        // Once fired it is next asked about tomorrow; before that, at its own date and time.
        if (fired)
            return at(tomorrow);
        return at(dayOf(note.alarmDate) + timeOf(note.alarmTime));
    case AlarmKind::Date:
        // A fired Date note whose day is today or earlier moves on to tomorrow; a date still ahead
        // stays.
        if (fired && dayOf(note.alarmDate) < tomorrow)
            return allDay(tomorrow);
        return allDay(note.alarmDate);
    case AlarmKind::Daily: {
        // Today only when not yet fired and the window is still ahead; otherwise tomorrow at the
        // same time.
        const bool today = !fired && windowAhead(note.alarmTime, now, dueTolerance);
        return at((today ? dayOf(now) : tomorrow) + timeOf(note.alarmTime));
    }
    case AlarmKind::WeeklyAtTime:
        return nextSelectedDay(note, fired, now, dueTolerance, true);
    case AlarmKind::Weekly:
        return nextSelectedDay(note, fired, now, dueTolerance, false);
    case AlarmKind::Wizard:
        return nextWizardMoment(note, fired, now);
    }
    return std::nullopt; // never due
}

std::optional<DueMoment> nextDue(const StoredNote &note, bool fired, DateTime now, int dueTolerance)
{
    // An unfired active reminder comes first; once it has fired, the kind's own schedule decides.
    if (note.reminderActive() == 1 && !fired)
        return at(dayOf(note.reminderDate()) + timeOf(note.reminderTime()));
    return nextDueByKind(note, fired, now, dueTolerance);
}

// An alarmDate more than a day after now is not taken as seen; one minute before now is used
// instead.
DateTime wizardSeenThrough(const StoredNote &note, DateTime now)
{
    // A minute back, so an occurrence of this very minute still comes.
    return note.alarmDate > now + 1 ? now - 1.0 / (24 * 60) : note.alarmDate;
}

std::optional<DueMoment> dueWhenLate(const StoredNote &note, DateTime now, int dueTolerance)
{
    const Verdict verdict = evaluate(note, decode(now), dueTolerance);
    if (!verdict.late)
        return std::nullopt;
    // A late wizard note reports the occurrence it missed, when its Verdict carries one.
    if (note.reminderActive() != 1 && note.alarmKind == AlarmKind::Wizard && verdict.occurrence != 0)
        return at(verdict.occurrence);
    if (note.reminderActive() == 1)
        return at(dayOf(note.reminderDate()) + timeOf(note.reminderTime()));
    if (note.alarmKind == AlarmKind::Date)
        return allDay(note.alarmDate);
    return at(dayOf(note.alarmDate) + timeOf(note.alarmTime));
}

bool isAheadOfDue(const StoredNote &note, DateTime now, int dueTolerance)
{
    if (note.reminderActive() != 1 && note.alarmKind == AlarmKind::Wizard)
        return false; // it repeats: closed as the other repeating kinds are
    return !evaluate(note, decode(now), dueTolerance).due;
}

DateTime oneHourFrom(DateTime now)
{
    QDateTime moment = toQDateTime(now).addSecs(3600);
    // Resetting the time drops the milliseconds, so an hour after 9:15:20.750 is 10:15:20.
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return fromQDateTime(moment);
}

DateTime tomorrowAt(DateTime now, int hour)
{
    const QDate tomorrow = toQDateTime(now).date().addDays(1);
    // The hour is clamped to 0..23, so 25 gives 23:00 tomorrow.
    return fromQDateTime(QDateTime(tomorrow, QTime(std::clamp(hour, 0, 23), 0)));
}

bool rearmsOnNewDay(const StoredNote &note)
{
    return AlarmKinds::info(note.alarmKind).rearm != AlarmRearm::AtNextStart;
}

bool rearmsAfterDueWindow(const StoredNote &note, const DecodedNow &now, int dueTolerance)
{
    const AlarmRearm rearm = AlarmKinds::info(note.alarmKind).rearm;
    // AtOnce always rearms, AfterDueWindow rearms only outside its window, and any other rule
    // never rearms here.
    if (rearm == AlarmRearm::AtOnce)
        return true;
    if (rearm != AlarmRearm::AfterDueWindow)
        return false;
    const ClockTime t = timeOfDay(note.alarmTime);
    const int minutesSince = now.minute - t.minute;
    // Example: alarm 9:05 with tolerance 2: from 9:05 to 9:07 it is in the window, so no rearm; at
    // 9:08, or in another hour, it rearms.
    const bool inWindow = t.hour == now.hour && minutesSince >= 0 && minutesSince <= dueTolerance;
    return !inWindow;
}

int countdownTicks(int intervalMs, int tickMs)
{
    // Both are clamped, so a zero tick cannot divide by zero and there is always at least one
    // tick. Example: 60000 ms at 250 ms ticks gives 240.
    return std::max(1, intervalMs / std::max(1, tickMs));
}

} // namespace AlarmRules
