#pragma once
// The alarm part of the note dialog without its widgets: which controls an
// alarm kind shows, the rules of the month and week-day check lists, the
// validity test, and how a choice is read from and written into a note.

#include "platform/DateTime.h"

#include <vector>

class One_Note;

// Both check lists follow one rule: item 0 ("Monthly", "Daily") stands for
// all the others.
namespace CheckListRules {

// Runs after the user toggled `item` (already toggled in `checks`): a
// toggled item 0 checks or unchecks every item; any other item that leaves a
// gap unchecks item 0. Checking the last missing item does not check item 0.
void ApplyToggle(std::vector<bool> &checks, int item);

bool AnyChecked(const std::vector<bool> &checks);

} // namespace CheckListRules

// What the alarm controls show: the kind box, both pickers and both lists.
struct AlarmChoice
{
    static constexpr int MonthItems = 13; // "Monthly", January .. December
    static constexpr int DayItems = 8;    // "Daily", Sunday .. Saturday

    int Kind = 0;
    TDateTime Date = 0; // the date picker: a whole day
    TDateTime Time = 0; // the time picker: a fraction of a day
    std::vector<bool> Months = std::vector<bool>(MonthItems);
    std::vector<bool> Days = std::vector<bool>(DayItems);
};

struct AlarmControlsShown
{
    bool DatePicker = false;
    bool TimePicker = false;
    bool Lists = false;
};

namespace AlarmControlsLogic {

constexpr int KindCount = 7; // the kind box offers 0..6; 7 reads as "Now!"
constexpr int WeeklySetTime = 5;
constexpr int WeeklyNoSetTime = 6;

AlarmControlsShown ShownFor(int kind);

// The lists can fire only with a month and a day checked (item 0 counts).
bool ListsValid(const AlarmChoice &choice);
// Kinds other than the weekly ones are always valid.
bool IsValid(const AlarmChoice &choice);

// Fills the choice from the note. A new note keeps the date and time the
// choice already holds (the moment the dialog was made); with CalendarSet 0
// the lists keep what they hold.
void Load(const One_Note &note, bool newNote, AlarmChoice &choice);

// Writes every alarm field of the note; WeekDays after the months, so the
// byte December shares with it holds the week-day mask.
void Store(const AlarmChoice &choice, One_Note &note);

} // namespace AlarmControlsLogic
