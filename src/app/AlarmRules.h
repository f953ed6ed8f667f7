#pragma once
// When a stored note is due. The rules work on the note's alarm fields and a
// moment decoded once per pass into whole numbers, so they are decided
// without any window and compared as integers, never as floating point.

#include "platform/DateTime.h"

class File_Note;

namespace AlarmRules {

// The current moment as the alarm pass sees it.
struct DecodedNow
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int IsoMonth = 0; // the month that owns today's Monday-to-Sunday week
    int WeekDay = 0;  // 1 = Sunday .. 7 = Saturday
};

DecodedNow Decode(TDateTime now);

enum class DayOrder { Before, Today, After };

// Where the date part of `date` lies against today.
DayOrder CompareDay(TDateTime date, const DecodedNow &now);

// The time of day of `time` is within its due window: the current hour, the
// current minute or `dueTolerance` minutes before it, and a second not after
// the current one.
bool InDueWindow(TDateTime time, const DecodedNow &now, int dueTolerance);

// The time of day of `time` has gone by: an earlier hour, or an earlier
// minute of this hour by more than one minute.
bool IsPast(TDateTime time, const DecodedNow &now);

// A weekly note's months and week days select today.
bool OnSelectedDay(const File_Note &note, const DecodedNow &now);

struct Verdict
{
    bool Due = false;
    bool Late = false;
    bool OnTime = false;
    // The one-off reminder has been used up: ReminderActive goes to 0.
    bool ReminderSpent = false;
};

// Whether a note that is neither shown, edited nor fired is due now.
Verdict Evaluate(const File_Note &note, const DecodedNow &now, int dueTolerance);

// Re-arming. On a new day every fired note is re-armed except an "Every
// Startup" note, which waits for the next start of the program.
bool RearmsOnNewDay(const File_Note &note);

// A fired "Time:" note is re-armed as soon as its due window has passed, so
// that it fires again the next day.
bool RearmsTimeNote(const File_Note &note, const DecodedNow &now, int dueTolerance);

} // namespace AlarmRules
