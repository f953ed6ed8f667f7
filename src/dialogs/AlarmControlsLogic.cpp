/*
 * Keeps the alarm panel's check lists and kind in step with a note. Load copies a note into an
 * AlarmChoice, ApplyToggle keeps each list's first, all-items entry agreeing with the rest,
 * IsValid asks weekly kinds for a checked month and day, and Store writes the choice back; Store
 * always marks the calendar as set.
 */
#include "dialogs/AlarmControlsLogic.h"

#include "notes/One_Note.h"

#include <algorithm>

namespace CheckListRules {

// Item 0 stands for all items: toggling it copies its value to every item, and unchecking any
// other item clears it. Checking the last unchecked item does not set item 0 again.
void ApplyToggle(std::vector<bool> &checks, int item)
{
    if (checks.empty() || item < 0 || item >= static_cast<int>(checks.size()))
        return;
    if (item == 0) {
        std::fill(checks.begin(), checks.end(), static_cast<bool>(checks[0]));
        return;
    }
    const bool gap = std::find(checks.begin() + 1, checks.end(), false) != checks.end();
    if (checks[0] && gap)
        checks[0] = false;
}

bool AnyChecked(const std::vector<bool> &checks)
{
    return std::find(checks.begin(), checks.end(), true) != checks.end();
}

} // namespace CheckListRules

namespace AlarmControlsLogic {

AlarmControlsShown ShownFor(int kind)
{
    switch (kind) {
    case 1: return {true, true, false};
    case 2: return {false, true, false};
    case 3: return {true, false, false};
    case WeeklySetTime: return {false, true, true};
    case WeeklyNoSetTime: return {false, false, true};
    default: return {}; // "Now!", "Every Startup"
    }
}

bool ListsValid(const AlarmChoice &choice)
{
    return CheckListRules::AnyChecked(choice.Months) && CheckListRules::AnyChecked(choice.Days);
}

bool IsValid(const AlarmChoice &choice)
{
    // Only the weekly kinds use the lists; other kinds are valid whatever is checked.
    if (choice.Kind == WeeklySetTime || choice.Kind == WeeklyNoSetTime)
        return ListsValid(choice);
    return true;
}

void Load(const One_Note &note, bool newNote, AlarmChoice &choice)
{
    // A new note keeps the date and time already in choice.
    if (!newNote) {
        choice.Date = note.AlarmDate;
        choice.Time = note.AlarmTime;
    }
    // Without a set calendar the lists in choice stay as they were.
    if (note.CalendarSet() != 0) {
        choice.Months.assign(AlarmChoice::MonthItems, false);
        choice.Months[0] = note.Monthly() != 0;
        for (int month = 0; month < 12; ++month)
            choice.Months[month + 1] = note.Months(month) != 0;
        choice.Days.assign(AlarmChoice::DayItems, false);
        // Bit n of WeekDays feeds day item n, the mapping WeekDayMask writes back.
        for (int day = 0; day < AlarmChoice::DayItems; ++day)
            choice.Days[day] = (note.WeekDays() >> day & 1) != 0;
    }
    const int kind = note.AlarmKind();
    choice.Kind = kind < KindCount ? kind : 0;
}

namespace {

bool Checked(const std::vector<bool> &checks, int item)
{
    // Items past a short list read as unchecked.
    return item < static_cast<int>(checks.size()) && checks[item];
}

uint8_t WeekDayMask(const std::vector<bool> &days)
{
    if (Checked(days, 0))
        return WeekDaysEveryDay;
    uint8_t mask = 0;
    // Example: items 1 and 3 checked give 2 | 8 = 10; this loop never sets bit 0.
    for (int day = 1; day < AlarmChoice::DayItems; ++day)
        if (Checked(days, day))
            mask |= static_cast<uint8_t>(1 << day);
    return mask;
}

} // namespace

void Store(const AlarmChoice &choice, One_Note &note)
{
    note.AlarmDate = choice.Date;
    note.AlarmTime = choice.Time;
    note.setCalendarSet(1);
    note.setMonthly(Checked(choice.Months, 0) ? 1 : 0);
    for (int month = 0; month < 12; ++month)
        note.setMonths(month, Checked(choice.Months, month + 1) ? 1 : 0);
    note.setWeekDays(WeekDayMask(choice.Days));
    note.SetAlarmKind(choice.Kind >= 0 && choice.Kind < KindCount ? choice.Kind : 0);
}

} // namespace AlarmControlsLogic
