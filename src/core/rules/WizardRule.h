#pragma once
// Alarm Wizard rules as the command line and the note dialog make them: a
// start and a repetition turned into the iCalendar text a note keeps, and
// the checks that text must pass before a note takes it.

#include "platform/DateTime.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// What the Advanced Alarm Settings page shows, without its widgets.
struct WizardChoice
{
    enum class Ending { OnlyOnce, Never, Until };
    enum class Repeat { Weekly, Monthly, SelectedDates, EveryMinutes, EveryHours, EveryDays, EveryMonths, EveryYears };
    enum class MonthDays { First, Last, Chosen, WeekDayOfWeek };
    static constexpr int LastWeek = -1;

    DateTime start = 0; // the start date and the appearance time
    Ending ending = Ending::Never;
    DateTime endDate = 0; // the last day, for Until
    Repeat repeat = Repeat::Weekly;
    int interval = 1;                  // weeks for Weekly, else the X of "Every X"
    std::array<bool, 7> weekDays{};    // Weekly: Sunday .. Saturday; none: the start's day
    MonthDays monthDays = MonthDays::First;
    std::vector<int> daysOfMonth;      // Chosen: 1 .. 31
    int weekOfMonth = 1;               // WeekDayOfWeek: 1 .. 6, or LastWeek
    int dayOfWeek = 0;                 // WeekDayOfWeek: 0 Sunday .. 6 Saturday
    std::vector<DateTime> dates;       // SelectedDates: days, at the start's time
    std::array<bool, 7> viewingDays{}; // the days an Every X rule shows on; none: all

    bool operator==(const WizardChoice &) const = default;
};

namespace WizardRules {

// How often a rule repeats.
enum class Frequency { Minutely, Hourly, Daily, Weekly, Monthly, Yearly };

// "FREQ=HOURLY;INTERVAL=2" from "2h": a whole number and m, h, d or w.
std::optional<QString> everyFromDuration(const QString &text);
// "FREQ=MONTHLY;BYMONTHDAY=15" from "15", or the last day from "last".
std::optional<QString> monthlyOnDay(const QString &text);
// "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=14" from "03-14"; 02-29 comes in leap
// years only.
std::optional<QString> yearlyOnDate(const QString &text);
// The rule with its last day: occurrences on that day still come.
QString until(const QString &rrule, DateTime lastDay);
QString everyN(Frequency frequency, int interval);

// The note's text: DTSTART at `start` (to the second) and the RRULE value,
// or the whole iCalendar text when `rule` already holds its lines.
QString compose(DateTime start, const QString &rule);

// The iCalendar text of a choice.
QString ruleOf(const WizardChoice &choice);
// The choice that gives this text; nothing for a rule the page cannot show
// (one written by hand on the command line).
std::optional<WizardChoice> choiceOf(const QString &text);

// Why a note cannot keep this rule, in one line: libical refuses it, it
// never comes due after `now`, or it does not fit the note. Empty: it can.
QString problemWith(const QString &text, DateTime now);

} // namespace WizardRules
