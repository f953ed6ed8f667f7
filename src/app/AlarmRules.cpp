/*
 * Decides whether a stored note is due and when a fired one re-arms. Decode splits the moment once
 * into integer fields, and the comparison helpers test the note's alarm date and time against
 * those fields. Evaluate sends a note with an active one-off reminder through the date-and-time
 * rule, marking the reminder spent when it is due. Every other note goes through a switch on its
 * alarm kind.
 */
#include "app/AlarmRules.h"

#include "notes/File_Note.h"

namespace AlarmRules {

namespace {

enum AlarmKind {
    KindNow = 0,
    KindDateTime = 1,
    KindTime = 2,
    KindDate = 3,
    KindEveryStartup = 4,
    KindWeeklySetTime = 5,
    KindWeeklyNoSetTime = 6,
};

struct ClockTime
{
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

ClockTime timeOfDay(TDateTime value)
{
    uint16_t hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(value, hour, minute, second, msec);
    return {hour, minute, second};
}

// Before today, late; today, on time if its time is in the window, late if
// the time has gone by. Shared by the one-off reminder and "Date & Time:".
Verdict dateAndTime(TDateTime date, TDateTime time, const DecodedNow &now, int dueTolerance)
{
    Verdict verdict;
    switch (CompareDay(date, now)) {
    case DayOrder::Before:
        verdict.Due = verdict.Late = true;
        break;
    case DayOrder::Today:
        if (IsPast(time, now))
            verdict.Due = verdict.Late = true;
        else if (InDueWindow(time, now, dueTolerance))
            verdict.Due = verdict.OnTime = true;
        break;
    case DayOrder::After:
        break;
    }
    return verdict;
}

// A due reminder is spent in the same pass, so it fires once. Unlike the "Date & Time:" kind, it
// keeps the OnTime flag from the shared rule.
Verdict oneOffReminder(const File_Note &note, const DecodedNow &now, int dueTolerance)
{
    Verdict verdict = dateAndTime(note.ReminderDate(), note.ReminderTime(), now, dueTolerance);
    verdict.ReminderSpent = verdict.Due;
    return verdict;
}

Verdict byKind(const File_Note &note, const DecodedNow &now, int dueTolerance)
{
    Verdict verdict;
    switch (note.AlarmKind()) {
    case KindNow:
    case KindEveryStartup:
        verdict.Due = true;
        break;
    case KindDate: {
        const DayOrder day = CompareDay(note.AlarmDate, now);
        // A date-only note is due on its day and whenever that day has already gone by. It is late
        // only in the second case.
        verdict.Due = day != DayOrder::After;
        verdict.Late = day == DayOrder::Before;
        break;
    }
    case KindDateTime:
        verdict = dateAndTime(note.AlarmDate, note.AlarmTime, now, dueTolerance);
        // Only a one-off reminder announces itself with the remind sound.
        verdict.OnTime = false;
        break;
    case KindTime:
        verdict.Due = InDueWindow(note.AlarmTime, now, dueTolerance);
        break;
    case KindWeeklySetTime:
        verdict.Due = OnSelectedDay(note, now) && InDueWindow(note.AlarmTime, now, dueTolerance);
        break;
    case KindWeeklyNoSetTime:
        verdict.Due = OnSelectedDay(note, now);
        break;
    default: // kind 7 is never due
        break;
    }
    return verdict;
}

} // namespace

DecodedNow Decode(TDateTime now)
{
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(now, year, month, day);
    DecodeTime(now, hour, minute, second, msec);
    uint16_t isoYear = 0, isoMonth = 0;
    DecodeIsoWeekMonth(now, isoYear, isoMonth);
    return {year, month, day, hour, minute, second, isoMonth, DayOfWeek(now)};
}

DayOrder CompareDay(TDateTime date, const DecodedNow &now)
{
    uint16_t year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    // Packing the date as year*10000 + month*100 + day makes integer order match calendar order,
    // since month and day each stay below 100.
    const int stored = (year * 100 + month) * 100 + day;
    const int today = (now.Year * 100 + now.Month) * 100 + now.Day;
    if (stored < today)
        return DayOrder::Before;
    return stored == today ? DayOrder::Today : DayOrder::After;
}

bool InDueWindow(TDateTime time, const DecodedNow &now, int dueTolerance)
{
    const ClockTime t = timeOfDay(time);
    // Only two minutes qualify: the current one, and the minute exactly dueTolerance before it.
    // With a tolerance of 1 at 10:05:30, an alarm at 10:04:20 is due, but one at 10:04:40 is not.
    return t.Hour == now.Hour && (t.Minute == now.Minute || t.Minute == now.Minute - dueTolerance)
           && t.Second <= now.Second;
}

bool IsPast(TDateTime time, const DecodedNow &now)
{
    const ClockTime t = timeOfDay(time);
    // At 10:05 an alarm at 10:03 is past, but one at 10:04 is not; that last minute is left to
    // InDueWindow.
    return t.Hour < now.Hour || (t.Hour == now.Hour && t.Minute < now.Minute - 1);
}

bool OnSelectedDay(const File_Note &note, const DecodedNow &now)
{
    // December's entry of Months is the WeekDays byte itself.
    if (!note.Monthly() && (now.IsoMonth < 1 || now.IsoMonth > 12 || !note.Months(now.IsoMonth - 1)))
        return false;
    const uint8_t weekDays = note.WeekDays();
    // WeekDay runs 1..7, so bits 1 to 7 of the byte pick the days. On a Tuesday (3), the note is
    // due if bit 3 is set.
    return weekDays == WeekDaysEveryDay || (weekDays >> now.WeekDay & 1) != 0;
}

Verdict Evaluate(const File_Note &note, const DecodedNow &now, int dueTolerance)
{
    if (note.ReminderActive() == 1)
        return oneOffReminder(note, now, dueTolerance);
    return byKind(note, now, dueTolerance);
}

bool RearmsOnNewDay(const File_Note &note)
{
    return note.AlarmKind() != KindEveryStartup;
}

bool RearmsTimeNote(const File_Note &note, const DecodedNow &now, int dueTolerance)
{
    if (note.AlarmKind() != KindTime)
        return false;
    const ClockTime t = timeOfDay(note.AlarmTime);
    // With a tolerance of 1 and an alarm at 10:04, the note stays fired at 10:04 and 10:05. It
    // re-arms from 10:06, and in any other hour.
    const int minutesSince = now.Minute - t.Minute;
    const bool inWindow = t.Hour == now.Hour && minutesSince >= 0 && minutesSince <= dueTolerance;
    return !inWindow;
}

} // namespace AlarmRules
