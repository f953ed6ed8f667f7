#include "rules/AlarmRules.h"
#include "notes/StoredNote.h"

#include <gtest/gtest.h>

namespace {

using namespace AlarmRules;

constexpr int Tolerance = 1; // minutes, as the settings default

DateTime moment(int day, int hour, int minute, int second = 0)
{
    return encodeDateTime(2026, 1, day, hour, minute, second);
}

// A daily 09:00 note that has seen its occurrences until `seen`.
StoredNote dailyNine(DateTime seen)
{
    StoredNote note;
    note.alarmKind = AlarmKind::Wizard;
    wizardRuleOf(note) = QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY");
    note.alarmDate = seen;
    return note;
}

// What the scheduler does with a verdict once the note is on the desktop.
void showFor(StoredNote &note, const Verdict &verdict)
{
    note.alarmDate = verdict.occurrence;
}

TEST(WizardAlarm, ComesOnTimeAtItsMomentAndNotBefore)
{
    const StoredNote note = dailyNine(moment(5, 9, 0));
    EXPECT_FALSE(evaluate(note, decode(moment(6, 8, 59, 59)), Tolerance).due);
    const Verdict atNine = evaluate(note, decode(moment(6, 9, 0, 30)), Tolerance);
    EXPECT_TRUE(atNine.due);
    EXPECT_FALSE(atNine.late);
    EXPECT_EQ(atNine.occurrence, moment(6, 9, 0));
    const auto next = nextDueByKind(note, false, moment(6, 8, 0), Tolerance);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->at, moment(6, 9, 0));
    EXPECT_FALSE(next->allDay);
}

TEST(WizardAlarm, ThreeOccurrencesMissedWhileOffComeUpOnceLate)
{
    StoredNote note = dailyNine(moment(5, 9, 0));
    const DateTime startedAgain = moment(8, 10, 0); // the 6th, 7th and 8th went by
    const auto pending = nextDueByKind(note, false, startedAgain, Tolerance);
    ASSERT_TRUE(pending);
    EXPECT_LE(pending->at, startedAgain); // due at once
    const Verdict verdict = evaluate(note, decode(startedAgain), Tolerance);
    EXPECT_TRUE(verdict.due);
    EXPECT_TRUE(verdict.late);
    showFor(note, verdict);
    for (int seconds = 1; seconds < 3600; seconds += 599)
        EXPECT_FALSE(evaluate(note, decode(startedAgain + encodeTime(0, 0, seconds)), Tolerance).due);
    const auto next = nextDueByKind(note, false, startedAgain, Tolerance);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->at, moment(9, 9, 0));
}

TEST(WizardAlarm, AClockPutBackDoesNotBringTheSameOccurrenceAgain)
{
    StoredNote note = dailyNine(moment(5, 9, 0));
    showFor(note, evaluate(note, decode(moment(6, 9, 0, 10)), Tolerance));
    // An hour back: the 09:00 the note came up for is not due again today.
    EXPECT_FALSE(evaluate(note, decode(moment(6, 9, 0, 10) - encodeTime(1, 0, 0)), Tolerance).due);
    EXPECT_FALSE(evaluate(note, decode(moment(6, 9, 0, 30)), Tolerance).due);
    EXPECT_EQ(nextDueByKind(note, false, moment(6, 8, 0), Tolerance)->at, moment(7, 9, 0));
    // A clock that was days ahead and is set right does not silence the note.
    note.alarmDate = moment(20, 9, 0);
    EXPECT_TRUE(evaluate(note, decode(moment(7, 9, 0, 10)), Tolerance).due);
}

TEST(WizardAlarm, ARuleThatIsUsedUpIsNeverDueAgain)
{
    StoredNote note = dailyNine(moment(5, 9, 0));
    wizardRuleOf(note) = QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY;UNTIL=20260105T090000");
    EXPECT_FALSE(evaluate(note, decode(moment(9, 9, 0)), Tolerance).due);
    EXPECT_FALSE(nextDueByKind(note, false, moment(9, 9, 0), Tolerance));
}

TEST(WizardAlarm, WithoutARuleItIsANowNote)
{
    StoredNote note = dailyNine(0);
    wizardRuleOf(note).clear();
    EXPECT_TRUE(evaluate(note, decode(moment(9, 9, 0)), Tolerance).due);
    EXPECT_EQ(nextDueByKind(note, false, moment(9, 9, 0), Tolerance)->at, moment(9, 9, 0));
}

TEST(WizardAlarm, IsArmedAgainAtOnceOnceClosed)
{
    const StoredNote note = dailyNine(moment(5, 9, 0));
    EXPECT_TRUE(rearmsAfterDueWindow(note, decode(moment(6, 9, 0, 5)), Tolerance));
}

} // namespace
