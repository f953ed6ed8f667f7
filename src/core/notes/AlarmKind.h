#pragma once
// The alarm kinds a note can have, with what each one is: the one place
// that says so. A record packs the kind into three bytes of one bit each;
// only the record's reader and writer know that.
//
// Adding a kind is a row of the table in AlarmKind.cpp (with its name among
// the interface texts) and its rule in AlarmRules (when it is due, and when
// it is next due).

#include "texts/CaptionTexts.h"

#include <cstdint>
#include <span>

enum class AlarmKind : uint8_t {
    Now,          // at once
    DateAndTime,  // once, at a date and time
    Daily,        // every day at a time
    Date,         // once, all day on a date
    EveryStart,   // at every start of the program
    WeeklyAtTime, // on chosen months and week days, at a time
    Weekly,       // on chosen months and week days, all day
    Wizard,       // by a recurrence rule the note keeps (the Alarm Wizard)
};

// How a kind's note that has been shown is armed again.
enum class AlarmRearm {
    AtDayChange,    // the next day
    AfterDueWindow, // as soon as its due window has passed (and the next day)
    AtNextStart,    // only by the next start of the program
    AtOnce,         // when put away: the note keeps the occurrence it was shown for
};

struct AlarmKindInfo
{
    AlarmKind kind;
    // Its name, as the note dialog and the Notes Editor show it.
    CaptionText name;
    // Shown once: closing its note may delete it.
    bool oneOff;
    AlarmRearm rearm;
    // The note dialog's alarm controls it uses.
    bool usesDate;
    bool usesTime;
    bool usesDays; // the month and week-day lists
    // The note dialog's kind box offers it.
    bool offeredInDialog;
    // A script may give it (`pinvale --new` and the channel).
    bool givenByScripts;
    // Its name for scripts (`pinvale --list --json`); never translated.
    const char *key;
};

namespace AlarmKinds {

std::span<const AlarmKindInfo> all();
const AlarmKindInfo &info(AlarmKind kind);

// The kind a record's code (0..7) stands for, and the reverse.
AlarmKind fromCode(int code);
int code(AlarmKind kind);

// The kinds the note dialog's kind box offers, in the order of its items.
std::span<const AlarmKindInfo> offeredInDialog();

} // namespace AlarmKinds
