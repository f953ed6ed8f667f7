/*
 * Checks AlarmRules::evaluate, which decides from a stored note and a decoded current moment
 * whether an alarm is due, whether it is late, and whether it is on time; it also checks the two
 * rules for rearming and how a moment is decoded into month, week-owning month and week day.
 * noteFor turns each flat AlarmCase into a StoredNote in the same layout the note dialog writes,
 * and nowOf turns a date and clock into a DecodedNow. The cases are grouped by kind code: 0 now, 1
 * date and time, 2 time, 3 date, 4 every startup, 5 and 6 weekly, and 7, which alone holds a
 * one-off reminder.
 */
#include "rules/AlarmRules.h"
#include "notes/StoredNote.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace AlarmRules;

struct Clock
{
    int hour = 0, minute = 0, second = 0;
};

struct day
{
    int year = 2014, month = 12, day = 22;
};

// Months and week days of a weekly note, as the note dialog stores them.
constexpr uint8_t Monday = 1 << 2;
constexpr uint8_t Tuesday = 1 << 3;
constexpr uint16_t January = 1 << 0;
constexpr uint16_t February = 1 << 1;

// Fields left out default to a Now note at midnight on 22 December 2014, with no months, no week
// days and no reminder, which is neither due, late nor on time.
struct AlarmCase
{
    const char *name;
    int kind = 0;
    day alarmDate{};
    Clock alarmTime{};
    uint8_t monthly = 0;
    uint16_t months = 0; // bit i: month i + 1, January .. November (December is weekDays)
    uint8_t weekDays = 0;
    bool reminder = false;
    day reminderDate{};
    Clock reminderTime{};
    day today{};
    Clock now{};
    bool due = false;
    bool late = false;
    bool onTime = false;
};

std::ostream &operator<<(std::ostream &out, const AlarmCase &c)
{
    return out << c.name;
}

StoredNote noteFor(const AlarmCase &c)
{
    StoredNote note;
    note.alarmKind = AlarmKinds::fromCode(c.kind);
    note.alarmDate = encodeDate(c.alarmDate.year, c.alarmDate.month, c.alarmDate.day);
    // A stored time keeps the date it was set on; only its time of day counts.
    note.alarmTime = encodeDateTime(2001, 5, 7, c.alarmTime.hour, c.alarmTime.minute, c.alarmTime.second);
    note.setCalendarSet(1);
    note.setMonthly(c.monthly);
    // Only 11 month entries are written, because the December entry is the week-day byte set just
    // below.
    for (int month = 0; month < 11; ++month)
        note.setMonths(month, c.months >> month & 1);
    note.setWeekDays(c.weekDays);
    if (c.reminder) {
        note.setReminderActive(1);
        // The 17:05 time of day on the reminder date does not count: ReminderPastToday expects
        // "late" at 08:00 from a 07:00 reminder, which only works if just the day of reminderDate
        // is used and the time comes from reminderTime.
        note.setReminderDate(encodeDateTime(c.reminderDate.year, c.reminderDate.month, c.reminderDate.day, 17, 5, 0));
        note.setReminderTime(encodeTime(c.reminderTime.hour, c.reminderTime.minute, c.reminderTime.second));
    }
    return note;
}

DecodedNow nowOf(const day &day, const Clock &clock)
{
    return decode(encodeDateTime(day.year, day.month, day.day, clock.hour, clock.minute, clock.second, 400));
}

class AlarmRulesTest : public ::testing::TestWithParam<AlarmCase>
{
};

TEST_P(AlarmRulesTest, DecidesDueLateAndOnTime)
{
    const AlarmCase c = GetParam();
    // The verdict also has to mark the reminder as spent exactly when a reminder was set and the
    // note came out due.
    const Verdict verdict = evaluate(noteFor(c), nowOf(c.today, c.now), 1);
    EXPECT_EQ(verdict.due, c.due);
    EXPECT_EQ(verdict.late, c.late);
    EXPECT_EQ(verdict.onTime, c.onTime);
    EXPECT_EQ(verdict.reminderSpent, c.reminder && c.due);
}

const day today{2014, 12, 22};
const day Yesterday{2014, 12, 21};
const day Tomorrow{2014, 12, 23};

// In the time window, a note is due in its own minute and in the next minute of the same hour,
// provided its second is not later than the current second. For example, 09:30:45 is not due at
// 09:31:10, but it is due at 09:31:45.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AlarmRulesTest,
    ::testing::Values(
        AlarmCase{.name = "NowIsAlwaysDue", .kind = 0, .due = true},
        AlarmCase{.name = "EveryStartupIsAlwaysDue", .kind = 4, .now = {23, 59, 59}, .due = true},
        AlarmCase{.name = "KindSevenWithoutARuleIsANowNote", .kind = 7, .alarmDate = today, .due = true},

        // "Time:" at 09:30:00: due from 09:30:00 to 09:31:59.
        AlarmCase{.name = "TimeOneSecondEarly", .kind = 2, .alarmTime = {9, 30, 0}, .now = {9, 29, 59}},
        AlarmCase{.name = "TimeOnTheSecond", .kind = 2, .alarmTime = {9, 30, 0}, .now = {9, 30, 0}, .due = true},
        AlarmCase{.name = "TimeStartedAt093130", .kind = 2, .alarmTime = {9, 30, 0}, .now = {9, 31, 30}, .due = true},
        AlarmCase{.name = "TimeLastSecond", .kind = 2, .alarmTime = {9, 30, 0}, .now = {9, 31, 59}, .due = true},
        AlarmCase{.name = "TimeStartedAt0932", .kind = 2, .alarmTime = {9, 30, 0}, .now = {9, 32, 0}},
        AlarmCase{.name = "TimeOtherHour", .kind = 2, .alarmTime = {9, 30, 0}, .now = {10, 30, 0}},
        // The second must not lie after the current one, in either minute.
        AlarmCase{.name = "TimeSecondsAheadInNextMinute", .kind = 2, .alarmTime = {9, 30, 45}, .now = {9, 31, 10}},
        AlarmCase{.name = "TimeSecondsReachedInNextMinute", .kind = 2, .alarmTime = {9, 30, 45}, .now = {9, 31, 45},
                  .due = true},
        // The window never reaches into the next hour.
        AlarmCase{.name = "TimeWindowStopsAtTheHour", .kind = 2, .alarmTime = {9, 59, 30}, .now = {10, 0, 40}},

        // "Date:" is due all day; an earlier day is late.
        AlarmCase{.name = "DateToday", .kind = 3, .alarmDate = today, .now = {23, 59, 59}, .due = true},
        AlarmCase{.name = "DateEarlierDay", .kind = 3, .alarmDate = Yesterday, .due = true, .late = true},
        AlarmCase{.name = "DateEarlierYear", .kind = 3, .alarmDate = {2013, 12, 31}, .today = {2014, 1, 1},
                  .due = true, .late = true},
        AlarmCase{.name = "DateLaterMonthSmallerDay", .kind = 3, .alarmDate = {2014, 2, 1}, .today = {2014, 1, 31}},
        AlarmCase{.name = "DateTomorrow", .kind = 3, .alarmDate = Tomorrow},

        // "Date & Time:" is late once its moment passed, never "on time".
        AlarmCase{.name = "DateTimeEarlierDay", .kind = 1, .alarmDate = Yesterday, .alarmTime = {23, 0, 0},
                  .now = {8, 0, 0}, .due = true, .late = true},
        AlarmCase{.name = "DateTimeInWindow", .kind = 1, .alarmDate = today, .alarmTime = {9, 30, 0},
                  .now = {9, 31, 0}, .due = true},
        AlarmCase{.name = "DateTimePastTodayByMinutes", .kind = 1, .alarmDate = today, .alarmTime = {9, 30, 0},
                  .now = {9, 32, 0}, .due = true, .late = true},
        AlarmCase{.name = "DateTimePastTodayByHour", .kind = 1, .alarmDate = today, .alarmTime = {8, 59, 50},
                  .now = {9, 0, 10}, .due = true, .late = true},
        AlarmCase{.name = "DateTimeNeitherPastNorInWindow", .kind = 1, .alarmDate = today, .alarmTime = {9, 30, 45},
                  .now = {9, 31, 10}},
        AlarmCase{.name = "DateTimeLaterToday", .kind = 1, .alarmDate = today, .alarmTime = {18, 0, 0},
                  .now = {9, 0, 0}},
        AlarmCase{.name = "DateTimeTomorrow", .kind = 1, .alarmDate = Tomorrow, .alarmTime = {9, 0, 0},
                  .now = {9, 0, 0}},

        // Weekly kinds. 29 Dec 2014 is a Monday in a week owned by January
        // (December ends on a Wednesday); 22 Dec 2014 is a Monday of December,
        // whose entry of Months is the week-day byte.
        AlarmCase{.name = "WeeklyMondayOfAJanuaryWeek", .kind = 6, .months = January, .weekDays = Monday,
                  .today = {2014, 12, 29}, .due = true},
        AlarmCase{.name = "WeeklyDecemberEntryIsTheWeekDayByte", .kind = 6, .months = January, .weekDays = Monday,
                  .today = {2014, 12, 22}, .due = true},
        AlarmCase{.name = "WeeklyDecemberOnlyButWeekOwnedByJanuary", .kind = 6, .weekDays = Monday,
                  .today = {2014, 12, 29}},
        AlarmCase{.name = "WeeklyWrongWeekDay", .kind = 6, .months = January, .weekDays = Monday,
                  .today = {2014, 12, 23}},
        AlarmCase{.name = "WeeklyMonthNotSelected", .kind = 6, .months = February, .weekDays = Monday,
                  .today = {2015, 1, 5}},
        AlarmCase{.name = "WeeklyEveryMonth", .kind = 6, .monthly = 1, .weekDays = Monday, .today = {2015, 1, 5},
                  .due = true},
        AlarmCase{.name = "WeeklyEveryDay", .kind = 6, .months = February, .weekDays = 255, .today = {2015, 2, 4},
                  .due = true},
        AlarmCase{.name = "WeeklyNoWeekDays", .kind = 6, .monthly = 1, .weekDays = 0, .today = {2015, 1, 5}},
        AlarmCase{.name = "WeeklySetTimeInWindow", .kind = 5, .alarmTime = {7, 15, 0}, .monthly = 1,
                  .weekDays = Monday | Tuesday, .today = {2015, 1, 6}, .now = {7, 16, 30}, .due = true},
        AlarmCase{.name = "WeeklySetTimeOutsideWindow", .kind = 5, .alarmTime = {7, 15, 0}, .monthly = 1,
                  .weekDays = Monday | Tuesday, .today = {2015, 1, 6}, .now = {7, 17, 0}},
        AlarmCase{.name = "WeeklySetTimeWrongDay", .kind = 5, .alarmTime = {7, 15, 0}, .monthly = 1,
                  .weekDays = Monday, .today = {2015, 1, 6}, .now = {7, 15, 0}},

        // A pending one-off reminder comes before the kind.
        AlarmCase{.name = "ReminderEarlierDay", .kind = 7, .reminder = true, .reminderDate = Yesterday,
                  .reminderTime = {22, 0, 0}, .now = {8, 0, 0}, .due = true, .late = true},
        AlarmCase{.name = "ReminderPastToday", .kind = 7, .reminder = true, .reminderDate = today,
                  .reminderTime = {7, 0, 0}, .now = {8, 0, 0}, .due = true, .late = true},
        AlarmCase{.name = "ReminderInWindow", .kind = 7, .reminder = true, .reminderDate = today,
                  .reminderTime = {8, 0, 0}, .now = {8, 0, 5}, .due = true, .onTime = true},
        AlarmCase{.name = "ReminderLaterToday", .kind = 0, .reminder = true, .reminderDate = today,
                  .reminderTime = {9, 0, 0}, .now = {8, 0, 0}},
        AlarmCase{.name = "ReminderTomorrow", .kind = 4, .reminder = true, .reminderDate = Tomorrow,
                  .reminderTime = {8, 0, 0}, .now = {8, 0, 0}}),
    [](const ::testing::TestParamInfo<AlarmCase> &info) { return std::string(info.param.name); });

struct RearmCase
{
    const char *name;
    int kind;
    Clock alarmTime;
    Clock now;
    bool rearms;
};

std::ostream &operator<<(std::ostream &out, const RearmCase &c)
{
    return out << c.name;
}

class TimeNoteRearmTest : public ::testing::TestWithParam<RearmCase>
{
};

// Only the kind and the alarm time are set from the case; every other field keeps the default of
// AlarmCase.
TEST_P(TimeNoteRearmTest, RearmsOnceTheDueWindowHasPassed)
{
    const RearmCase c = GetParam();
    AlarmCase alarm{.name = c.name, .kind = c.kind, .alarmTime = c.alarmTime};
    EXPECT_EQ(rearmsAfterDueWindow(noteFor(alarm), nowOf(today, c.now), 1), c.rearms);
}

// A time note stays fired during its own minute and the next minute of the same hour, and it
// rearms at any other minute, including one before the alarm. A note of kind 1 does not rearm
// here, even 15 minutes later.
INSTANTIATE_TEST_SUITE_P(
    window, TimeNoteRearmTest,
    ::testing::Values(RearmCase{"SameMinute", 2, {9, 30, 0}, {9, 30, 40}, false},
                      // Seconds do not count here: the whole next minute keeps it fired.
                      RearmCase{"NextMinute", 2, {9, 30, 50}, {9, 31, 0}, false},
                      RearmCase{"TwoMinutesLater", 2, {9, 30, 0}, {9, 32, 0}, true},
                      RearmCase{"BeforeTheAlarm", 2, {9, 30, 0}, {9, 29, 59}, true},
                      RearmCase{"OtherHour", 2, {9, 30, 0}, {10, 30, 0}, true},
                      RearmCase{"OnlyTimeNotes", 1, {9, 30, 0}, {9, 45, 0}, false}),
    [](const ::testing::TestParamInfo<RearmCase> &info) { return std::string(info.param.name); });

TEST(AlarmRulesTest, EveryStartupNotesWaitForTheNextStartNotForANewDay)
{
    // rearmsOnNewDay is true for every kind except EveryStart.
    for (const AlarmKindInfo &kind : AlarmKinds::all()) {
        StoredNote note;
        note.alarmKind = kind.kind;
        EXPECT_EQ(rearmsOnNewDay(note), kind.kind != AlarmKind::EveryStart) << kind.key;
    }
}

TEST(AlarmRulesTest, DecodesTheWeekOwningMonthAndWeekDay)
{
    // 29 December 2014 stays month 12 but has isoMonth 1; weekDay 2 is Monday, and the second is
    // passed through as 15.
    const DecodedNow monday = nowOf({2014, 12, 29}, {9, 30, 15});
    EXPECT_EQ(monday.month, 12);
    EXPECT_EQ(monday.isoMonth, 1);
    EXPECT_EQ(monday.weekDay, 2);
    EXPECT_EQ(monday.second, 15);
    // A month starting on a Saturday: its first days belong to the month before.
    EXPECT_EQ(nowOf({2014, 11, 1}, {}).isoMonth, 10);
    // 1 November 2014 is a Saturday, so weekDay 7 is Saturday, and its week has isoMonth 10,
    // October.
    EXPECT_EQ(nowOf({2014, 11, 1}, {}).weekDay, 7);
}

} // namespace
