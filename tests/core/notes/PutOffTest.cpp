// Putting a note off: to an hour from now, to tomorrow morning or to a
// chosen moment, kept across a restart; and putting it away until its own
// due moment.

#include "NotesFixture.h"

#include "rules/AlarmRules.h"

#include <QDateTime>
#include <cmath>
#include <optional>

namespace {

// Seconds default to 0.
DateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return encodeDateTime(year, month, day, hour, minute, second);
}

QString shown(DateTime moment)
{
    // Compared as ISO text, so failures print readable moments and parts of a second do not count.
    return toQDateTime(moment).toString(Qt::ISODate);
}

} // namespace

using PutOffTest = NotesStoreTest;

TEST(PutOffMoments, OneHourAndTomorrowMorningCrossMidnightAndMonthEnds)
{
    struct Case
    {
        const char *name;
        DateTime now;
        DateTime oneHour;
        DateTime tomorrowAtNine;
    };
    // Each row gives `now`, the moment an hour later (seconds kept) and 9:00 on the next calendar
    // day; the rows cross a midnight, a year end and a leap day.
    const Case cases[] = {
        {"morning", at(2024, 5, 17, 8, 15, 42), at(2024, 5, 17, 9, 15, 42), at(2024, 5, 18, 9, 0)},
        {"before midnight", at(2024, 5, 17, 23, 30), at(2024, 5, 18, 0, 30), at(2024, 5, 18, 9, 0)},
        // Just after midnight "tomorrow" is the next calendar day, not today.
        {"after midnight", at(2024, 5, 18, 0, 10), at(2024, 5, 18, 1, 10), at(2024, 5, 19, 9, 0)},
        {"year end", at(2024, 12, 31, 23, 59, 59), at(2025, 1, 1, 0, 59, 59), at(2025, 1, 1, 9, 0)},
        {"leap day", at(2024, 2, 28, 12, 0), at(2024, 2, 28, 13, 0), at(2024, 2, 29, 9, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(AlarmRules::oneHourFrom(c.now)), shown(c.oneHour));
        EXPECT_EQ(shown(AlarmRules::tomorrowAt(c.now, 9)), shown(c.tomorrowAtNine));
    }
    // A hand-edited hour out of range still gives a moment tomorrow.
    EXPECT_EQ(shown(AlarmRules::tomorrowAt(at(2024, 5, 17, 8, 0), 31)), shown(at(2024, 5, 18, 23, 0)));
    // The hour is clamped into 0 to 23: 31 gives 23:00 above, and -4 gives 00:00 here.
    EXPECT_EQ(shown(AlarmRules::tomorrowAt(at(2024, 5, 17, 8, 0), -4)), shown(at(2024, 5, 18, 0, 0)));
}

// The chosen moment is in the notes file: after a restart the note waits
// for it, comes due in its minute with the remind sound's verdict, and is
// late (not lost) when the program was not running then.
TEST_F(PutOffTest, APutOffNoteWaitsForItsMomentAcrossARestart)
{
    // Starting at 23:30 makes both the hour and the next-morning choices cross midnight.
    const DateTime start = at(2024, 5, 17, 23, 30);
    const struct
    {
        const char *name;
        DateTime moment;
    } choices[] = {
        {"one hour", AlarmRules::oneHourFrom(start)},
        {"tomorrow at 9:00", AlarmRules::tomorrowAt(start, 9)},
        {"at a chosen moment", at(2024, 5, 20, 7, 45)},
    };
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.name);
        clock.set(start);
        // Each round reloads the file the previous round saved, so notes pile up and the new one
        // is the last.
        notes = restart();
        ASSERT_EQ(notes->loadNotes(), 0);
        addNote(QStringLiteral("Call the plumber"));
        // The note just added has the highest number, equal to the count.
        const NoteId id = idOf(notes->count());
        notes->markShown(id);

        // Putting the note off clears both shown and fired, as the next checks require.
        notes->remindAt(id, choice.moment);
        EXPECT_FALSE(notes->find(id)->shown);
        EXPECT_FALSE(notes->find(id)->fired);
        ASSERT_EQ(notes->saveNotes(), 0);

        const std::unique_ptr<NoteStore> reread = restart();
        ASSERT_EQ(reread->loadNotes(), 0);
        const NoteEntry *note = reread->find(id);
        ASSERT_NE(note, nullptr);
        // The due moment read back from the file must equal the chosen one.
        const std::optional<DueMoment> due = AlarmRules::nextDue(note->record, false, start, vars.dueTolerance);
        ASSERT_TRUE(due.has_value());
        EXPECT_EQ(shown(due->at), shown(choice.moment));

        const auto verdict = [&](DateTime moment) {
            return AlarmRules::evaluate(note->record, AlarmRules::decode(moment), vars.dueTolerance);
        };
        // A DateTime counts days, so 1/24/60 is one minute, 1/86400 one second and 1 a whole day.
        // A minute early is not due, a second late is due on time with the reminder spent, and a
        // day late is still due but marked late.
        EXPECT_FALSE(verdict(choice.moment - 1.0 / 24 / 60).due);
        const AlarmRules::Verdict onTime = verdict(choice.moment + 1.0 / 86400);
        EXPECT_TRUE(onTime.due && onTime.onTime && onTime.reminderSpent);
        const AlarmRules::Verdict missed = verdict(choice.moment + 1);
        EXPECT_TRUE(missed.due && missed.late);
    }
}

TEST_F(PutOffTest, PuttingAwayUntilDueEndsACountdownAndLeavesTheNoteArmed)
{
    addNote(QStringLiteral("Dentist"));
    const NoteId id = idOf(1);
    notes->markShown(id);
    // Starting a countdown marks the note fired, which the next line asserts.
    notes->startCountdown(id, 300);
    ASSERT_TRUE(notes->find(id)->fired);

    // Hides the note and ends its countdown, leaving it to come up at its own due moment.
    notes->putAwayUntilDue(id);

    const NoteEntry *note = notes->find(id);
    EXPECT_FALSE(note->shown);
    EXPECT_FALSE(note->fired); // the alarm pass brings it at its time
    EXPECT_FALSE(note->isCountingDown());
}

TEST(PutOffRules, OnlyANoteNotDueNowIsAheadOfItsDueMoment)
{
    // `now` is 10:00:30, so the date-and-time alarm at 10:00 the same day is already due and not
    // ahead.
    const DateTime now = at(2024, 5, 17, 10, 0, 30);
    struct Case
    {
        const char *name;
        AlarmKind kind;
        DateTime alarm;
        std::optional<DateTime> reminder;
        bool ahead;
    };
    const Case cases[] = {
        {"date and time later today", AlarmKind::DateAndTime, at(2024, 5, 17, 15, 0), {}, true},
        {"date and time now", AlarmKind::DateAndTime, at(2024, 5, 17, 10, 0), {}, false},
        {"date and time gone by", AlarmKind::DateAndTime, at(2024, 5, 16, 15, 0), {}, false},
        {"date tomorrow", AlarmKind::Date, at(2024, 5, 18, 0, 0), {}, true},
        {"date today", AlarmKind::Date, at(2024, 5, 17, 0, 0), {}, false},
        {"now", AlarmKind::Now, at(2024, 5, 17, 0, 0), {}, false},
        {"daily later", AlarmKind::Daily, at(2001, 1, 1, 18, 0), {}, true},
        {"reminder ahead of a due note", AlarmKind::Now, 0, at(2024, 5, 17, 11, 0), true},
        {"reminder gone by", AlarmKind::DateAndTime, at(2024, 6, 1, 9, 0), at(2024, 5, 17, 9, 0), false},
        {"never due", AlarmKind::Wizard, 0, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StoredNote note;
        note.alarmKind = c.kind;
        // The moment is split as the record keeps it: whole days in `alarmDate`, the part of a day
        // in `alarmTime`.
        note.alarmDate = std::floor(c.alarm);
        note.alarmTime = c.alarm - std::floor(c.alarm);
        // An active reminder decides the answer. One still to come puts a Now note ahead, and one
        // gone by makes a note with a later alarm date not ahead. A daily alarm counts only its
        // time, so 18:00 is ahead whatever its date, and a wizard note with no rule is never due
        // and so never ahead.
        if (c.reminder) {
            note.setReminderActive(1);
            note.setReminderDate(std::floor(*c.reminder));
            note.setReminderTime(*c.reminder - std::floor(*c.reminder));
        }
        EXPECT_EQ(AlarmRules::isAheadOfDue(note, now, 1), c.ahead);
    }
}
