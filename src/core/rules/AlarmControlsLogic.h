#pragma once
// The alarm part of the note dialog without its widgets: which controls an
// alarm kind shows, the rules of the month and week-day check lists, the
// validity test, and how a choice is read from and written into a note.

#include "notes/AlarmKind.h"
#include "platform/DateTime.h"

#include <QString>

#include <vector>

class Note;

// Both check lists follow one rule: item 0 ("Monthly", "Daily") stands for
// all the others.
namespace CheckListRules {

// Runs after the user toggled `item` (already toggled in `checks`): a
// toggled item 0 checks or unchecks every item; any other item that leaves a
// gap unchecks item 0. Checking the last missing item does not check item 0.
void applyToggle(std::vector<bool> &checks, int item);

bool anyChecked(const std::vector<bool> &checks);

} // namespace CheckListRules

// What the alarm controls show: the kind box, both pickers and both lists.
struct AlarmChoice
{
    static constexpr int monthItems = 13; // "Monthly", January .. December
    static constexpr int dayItems = 8;    // "Daily", Sunday .. Saturday

    AlarmKind kind = AlarmKind::Now;
    DateTime date = 0; // the date picker: a whole day
    DateTime time = 0; // the time picker: a fraction of a day
    std::vector<bool> months = std::vector<bool>(monthItems);
    std::vector<bool> days = std::vector<bool>(dayItems);
    // The Advanced Alarm Settings' rule (iCalendar text), for kind Wizard.
    QString wizardRule;
};

struct AlarmControlsShown
{
    bool datePicker = false;
    bool timePicker = false;
    bool lists = false;
};

namespace AlarmControlsLogic {

AlarmControlsShown shownFor(AlarmKind kind);

// The lists can fire only with a month and a day checked (item 0 counts).
bool listsValid(const AlarmChoice &choice);
// Kinds without the lists are always valid.
bool isValid(const AlarmChoice &choice);

// Fills the choice from the note. A new note keeps the date and time the
// choice already holds (the moment the dialog was made); with calendarSet 0
// the lists keep what they hold. A kind the dialog does not offer reads as
// "Now!"; a wizard note reads as itself with its rule.
void load(const Note &note, bool newNote, AlarmChoice &choice);

// Writes every alarm field of the note; weekDays after the months, so the
// byte December shares with it holds the week-day mask. A wizard choice
// writes its rule and leaves the quick alarm's fields as they are.
void store(const AlarmChoice &choice, Note &note);

// Makes the note an Alarm Wizard note with this rule (one Recurrence reads).
// A new or changed rule counts from now: earlier occurrences are not missed.
void setWizardRule(const QString &rule, Note &note);

} // namespace AlarmControlsLogic
