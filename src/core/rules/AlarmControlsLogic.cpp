/*
 * Turns a Note's alarm fields into an AlarmChoice for the dialog and back again. In both check
 * lists item 0 maps to the note's monthly flag or to the every-day mask, and items 1 and up map to
 * months or week-day bits. A wizard kind is kept only when its rule text parses as a Recurrence;
 * otherwise load and store fall back to the quick alarm fields.
 */
#include "rules/AlarmControlsLogic.h"

#include "notes/Note.h"
#include "platform/Recurrence.h"

#include <algorithm>

namespace CheckListRules {

void applyToggle(std::vector<bool> &checks, int item)
{
    // An empty list or an item out of range leaves checks untouched.
    if (checks.empty() || item < 0 || item >= static_cast<int>(checks.size()))
        return;
    if (item == 0) {
        // checks[0] of a vector<bool> is a proxy, so the cast copies its new value before
        // std::fill overwrites element 0 itself.
        std::fill(checks.begin(), checks.end(), static_cast<bool>(checks[0]));
        return;
    }
    // Looks for an unchecked item among 1 and up. Item 0 is only cleared here, never set. Example:
    // all items checked, the user unchecks item 3: a gap is found and item 0 is cleared.
    const bool gap = std::find(checks.begin() + 1, checks.end(), false) != checks.end();
    if (checks[0] && gap)
        checks[0] = false;
}

bool anyChecked(const std::vector<bool> &checks)
{
    return std::find(checks.begin(), checks.end(), true) != checks.end();
}

} // namespace CheckListRules

namespace AlarmControlsLogic {

AlarmControlsShown shownFor(AlarmKind kind)
{
    const AlarmKindInfo &info = AlarmKinds::info(kind);
    return {info.usesDate, info.usesTime, info.usesDays};
}

bool listsValid(const AlarmChoice &choice)
{
    return CheckListRules::anyChecked(choice.months) && CheckListRules::anyChecked(choice.days);
}

bool isValid(const AlarmChoice &choice)
{
    // Kinds that do not use the lists skip the list check.
    if (AlarmKinds::info(choice.kind).usesDays)
        return listsValid(choice);
    return true;
}

void load(const Note &note, bool newNote, AlarmChoice &choice)
{
    if (!newNote) {
        choice.date = note.alarmDate;
        choice.time = note.alarmTime;
    }
    // With calendarSet 0 the lists keep what the choice holds.
    if (note.calendarSet() != 0) {
        choice.months.assign(AlarmChoice::monthItems, false);
        choice.months[0] = note.monthly() != 0;
        for (int month = 0; month < 12; ++month)
            choice.months[month + 1] = note.months(month) != 0;
        choice.days.assign(AlarmChoice::dayItems, false);
        for (int day = 0; day < AlarmChoice::dayItems; ++day)
            choice.days[day] = (note.weekDays() >> day & 1) != 0;
    }
    choice.kind = AlarmKinds::info(note.alarmKind).offeredInDialog ? note.alarmKind : AlarmKind::Now;
    // A wizard note whose rule does not parse keeps the kind chosen just above.
    if (note.alarmKind == AlarmKind::Wizard && Recurrence::parse(wizardRuleOf(note))) {
        choice.kind = AlarmKind::Wizard;
        choice.wizardRule = wizardRuleOf(note);
    }
}

namespace {

bool checked(const std::vector<bool> &checks, int item)
{
    // Missing items count as unchecked, so a shorter list is never read past its end.
    return item < static_cast<int>(checks.size()) && checks[item];
}

uint8_t weekDayMask(const std::vector<bool> &days)
{
    // Item 0 gives the every-day mask whatever items 1 to 7 hold.
    if (checked(days, 0))
        return WeekDaysEveryDay;
    uint8_t mask = 0;
    for (int day = 1; day < AlarmChoice::dayItems; ++day)
        if (checked(days, day))
            mask |= static_cast<uint8_t>(1 << day);
    return mask;
}

} // namespace

void setWizardRule(const QString &rule, Note &note)
{
    // Occurrences before the rule was set are none the user missed; a note
    // that keeps its rule keeps what it has seen.
    if (note.alarmKind != AlarmKind::Wizard || wizardRuleOf(note) != rule)
        note.alarmDate = now();
    // Kind and rule are written only after the comparison above, which needs the old ones.
    note.alarmKind = AlarmKind::Wizard;
    wizardRuleOf(note) = rule;
}

void store(const AlarmChoice &choice, Note &note)
{
    // When the rule does not parse, a wizard choice is stored as a quick alarm instead, and the
    // last step turns its kind to Now unless the dialog offers it.
    if (choice.kind == AlarmKind::Wizard && Recurrence::parse(choice.wizardRule)) {
        setWizardRule(choice.wizardRule, note);
        return;
    }
    note.alarmDate = choice.date;
    note.alarmTime = choice.time;
    // calendarSet 1 makes the next load() read the lists from the note.
    note.setCalendarSet(1);
    note.setMonthly(checked(choice.months, 0) ? 1 : 0);
    for (int month = 0; month < 12; ++month)
        note.setMonths(month, checked(choice.months, month + 1) ? 1 : 0);
    note.setWeekDays(weekDayMask(choice.days));
    note.alarmKind = AlarmKinds::info(choice.kind).offeredInDialog ? choice.kind : AlarmKind::Now;
}

} // namespace AlarmControlsLogic
