#pragma once
// When a stored note is due. The rules work on the note's alarm fields and a
// moment decoded once per pass into whole numbers, so they are decided
// without any window and compared as integers, never as floating point.

#include "platform/DateTime.h"

#include <optional>

struct StoredNote;

// A moment at which a note comes due.
struct DueMoment
{
    DateTime at = 0;
    bool allDay = false; // only the date counts
};

namespace AlarmRules {

// The current moment as the alarm pass sees it.
struct DecodedNow
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int isoMonth = 0; // the month that owns today's Monday-to-Sunday week
    int weekDay = 0;  // 1 = Sunday .. 7 = Saturday
};

DecodedNow decode(DateTime now);

enum class DayOrder { Before, today, After };

// Where the date part of `date` lies against today.
DayOrder compareDay(DateTime date, const DecodedNow &now);

// The time of day of `time` is within its due window: the current hour, the
// current minute or `dueTolerance` minutes before it, and a second not after
// the current one.
bool inDueWindow(DateTime time, const DecodedNow &now, int dueTolerance);

// The time of day of `time` has gone by: an earlier hour, or an earlier
// minute of this hour by more than one minute.
bool isPast(DateTime time, const DecodedNow &now);

// A weekly note's months and week days select today.
bool onSelectedDay(const StoredNote &note, const DecodedNow &now);

struct Verdict
{
    bool due = false;
    bool late = false;
    bool onTime = false;
    // The one-off reminder has been used up: reminderActive goes to 0.
    bool reminderSpent = false;
    // An Alarm Wizard note that comes up: the occurrence it comes up for.
    // Once it is shown, the note keeps it, so every earlier occurrence it
    // missed counts as seen and a late note comes up once.
    DateTime occurrence = 0;
};

// Whether a note that is neither shown, edited nor fired is due now.
Verdict evaluate(const StoredNote &note, const DecodedNow &now, int dueTolerance);

// When the note's alarm next brings it by the rule of its kind, `fired`
// saying whether it has been shown for its current occurrence: nothing when
// only the next start of the program brings it, or when it is never due. A
// one-off moment that has passed is given as it is (the note is late, and
// due at once).
std::optional<DueMoment> nextDueByKind(const StoredNote &note, bool fired, DateTime now, int dueTolerance);

// The same for the alarm pass: a pending one-off reminder, which comes
// before the kind, gives its own moment; otherwise the kind decides.
std::optional<DueMoment> nextDue(const StoredNote &note, bool fired, DateTime now, int dueTolerance);

// The moment after which a wizard note's occurrences have not been seen. A
// moment far ahead of the clock (the clock was put back by days) counts as
// a minute ago, or the note would stay silent until the clock caught up.
DateTime wizardSeenThrough(const StoredNote &note, DateTime now);

// When a note that is late now was due: its one-off reminder's moment, or
// its date (all day) or date and time; nothing when it is not late.
std::optional<DueMoment> dueWhenLate(const StoredNote &note, DateTime now, int dueTolerance);

// A note on the desktop that is not due now: closing it puts it away until
// its due moment instead of losing it.
bool isAheadOfDue(const StoredNote &note, DateTime now, int dueTolerance);

// The moments "Remind Later" can put a note off to, as whole seconds of
// local time: an hour from now (a real hour, also across a clock change),
// and tomorrow at the given full hour (0..23; others are clamped).
DateTime oneHourFrom(DateTime now);
DateTime tomorrowAt(DateTime now, int hour);

// Re-arming. On a new day every fired note is re-armed except an "Every
// Startup" note, which waits for the next start of the program.
bool rearmsOnNewDay(const StoredNote &note);

// A fired "Time:" note is re-armed as soon as its due window has passed, so
// that it fires again the next day; a wizard note at once, for it keeps the
// occurrence it was shown for.
bool rearmsAfterDueWindow(const StoredNote &note, const DecodedNow &now, int dueTolerance);

// The ticks a remind-later delay of intervalMs lasts: never less than one,
// for a countdown of 0 or below would leave the note hidden for good.
int countdownTicks(int intervalMs, int tickMs);

} // namespace AlarmRules
