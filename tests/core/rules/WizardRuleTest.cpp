/*
 * Checks WizardRules, which turns a WizardChoice of the wizard's pages into rule text made of a
 * DTSTART line and an RRULE or RDATE line, reads such text back with choiceOf, and names problems
 * with problemWith. Each table row builds a choice and expects the exact text, that
 * Recurrence::parse accepts it, and that the choice read back gives the same text again. Other
 * tests check rules that no page can show, the weekend skip of an hourly rule, and that every
 * problem message stays on one line.
 */
#include "rules/WizardRule.h"
#include "platform/Recurrence.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Choice = WizardChoice;

DateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    // Seconds are always 0, and hour and minute default to midnight.
    return encodeDateTime(year, month, day, hour, minute, 0);
}

struct ChoiceCase
{
    const char *name;
    Choice choice;
    const char *rule;
};

// Lets gtest name a failing row by its name instead of dumping the choice.
std::ostream &operator<<(std::ostream &out, const ChoiceCase &c)
{
    return out << c.name;
}

Choice lastDayAtFive()
{
    Choice c;
    c.start = at(2026, 1, 31, 17, 0);
    c.repeat = Choice::Repeat::Monthly;
    // Monthly on the last day is written as BYMONTHDAY=-1.
    c.monthDays = Choice::MonthDays::Last;
    return c;
}

Choice everyTwoHoursOnWeekdays()
{
    Choice c;
    c.start = at(2026, 1, 5, 9, 0);
    c.repeat = Choice::Repeat::EveryHours;
    c.interval = 2;
    // Index 0 and index 6 are off and the rule lists MO to FR, so this array starts with Sunday.
    c.viewingDays = {false, true, true, true, true, true, false};
    return c;
}

Choice everySecondTuesday()
{
    Choice c;
    c.start = at(2026, 1, 6, 9, 30);
    c.repeat = Choice::Repeat::Weekly;
    c.interval = 2;
    // Index 2 gives TU, so weekDays also starts with Sunday.
    c.weekDays[2] = true;
    return c;
}

Choice secondTuesdayOfTheMonthUntil()
{
    Choice c;
    c.start = at(2026, 1, 1, 8, 0);
    c.repeat = Choice::Repeat::Monthly;
    c.monthDays = Choice::MonthDays::WeekDayOfWeek;
    c.weekOfMonth = 2;
    c.dayOfWeek = 2;
    // The end date is a midnight, and the rule's UNTIL reaches to 23:59:59 of that day.
    c.ending = Choice::Ending::Until;
    c.endDate = at(2026, 8, 31);
    return c;
}

Choice chosenDates()
{
    Choice c;
    c.start = at(2026, 3, 1, 12, 15);
    c.repeat = Choice::Repeat::SelectedDates;
    // The dates are out of order, and the start's own day is not among them. The rule opens at the
    // earliest chosen date and takes its time of day, 12:15, from the start.
    c.dates = {at(2026, 6, 1), at(2026, 3, 14)};
    return c;
}

Choice onlyOnce()
{
    Choice c;
    c.start = at(2026, 7, 4, 10, 0);
    // Only once writes the DTSTART line and no repeat line at all.
    c.ending = Choice::Ending::OnlyOnce;
    return c;
}

class WizardChoiceRule : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(WizardChoiceRule, GivesItsRuleAndReadsBackFromIt)
{
    const ChoiceCase &c = GetParam();
    const QString rule = WizardRules::ruleOf(c.choice);
    EXPECT_EQ(rule, QString::fromLatin1(c.rule));
    EXPECT_TRUE(Recurrence::parse(rule));
    const std::optional<Choice> back = WizardRules::choiceOf(rule);
    ASSERT_TRUE(back);
    // The round trip is compared as the text the choice read back produces.
    EXPECT_EQ(WizardRules::ruleOf(*back), rule);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WizardChoiceRule,
    ::testing::Values(
        ChoiceCase{"LastDayOfEveryMonthAtFive", lastDayAtFive(),
                   "DTSTART:20260131T170000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1"},
        ChoiceCase{"EveryTwoHoursFromNineOnWeekdays", everyTwoHoursOnWeekdays(),
                   "DTSTART:20260105T090000\nRRULE:FREQ=HOURLY;INTERVAL=2;BYDAY=MO,TU,WE,TH,FR"},
        ChoiceCase{"EverySecondTuesday", everySecondTuesday(),
                   "DTSTART:20260106T093000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU"},
        ChoiceCase{"SecondTuesdayOfTheMonthUntilAugust", secondTuesdayOfTheMonthUntil(),
                   "DTSTART:20260101T080000\nRRULE:FREQ=MONTHLY;BYDAY=2TU;UNTIL=20260831T235959"},
        ChoiceCase{"ChosenDatesInOrderAtTheStartsTime", chosenDates(),
                   "DTSTART:20260314T121500\nRDATE:20260601T121500"},
        ChoiceCase{"OnlyOnce", onlyOnce(), "DTSTART:20260704T100000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WizardChoiceRule, ARuleWrittenByHandIsNotThePagesToShow)
{
    // Both are valid rules that no wizard page can show, so choiceOf returns nothing for them.
    EXPECT_FALSE(WizardRules::choiceOf(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=YEARLY;BYWEEKNO=20")));
    EXPECT_FALSE(WizardRules::choiceOf(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY;COUNT=4")));
}

TEST(WizardChoiceRule, EveryTwoHoursOnWeekdaysSkipsTheWeekend)
{
    const auto rule = Recurrence::parse(WizardRules::ruleOf(everyTwoHoursOnWeekdays()));
    ASSERT_TRUE(rule);
    // Friday 9 January 2026, 23:00: the next is Monday's first hour.
    EXPECT_EQ(rule->nextAfter(at(2026, 1, 9, 23, 0)), at(2026, 1, 12, 1, 0));
}

TEST(WizardRuleChecks, ARuleThatCannotBeKeptIsNamedInOneLine)
{
    const DateTime now = at(2026, 1, 1, 12, 0);
    EXPECT_TRUE(WizardRules::problemWith(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY"), now).isEmpty());
    // An UNTIL before the start, a lone start already past, a sixth Monday, and a BYDAY of 600
    // letters. Each must give a message that is not empty and holds no line break.
    const QString problems[] = {
        WizardRules::problemWith(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY;UNTIL=20251231T000000"),
                                 now),
        WizardRules::problemWith(QStringLiteral("DTSTART:20250101T090000"), now),
        WizardRules::problemWith(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=MONTHLY;BYDAY=6MO"), now),
        WizardRules::problemWith(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY;BYDAY=")
                                     + QString(600, QLatin1Char('X')),
                                 now),
    };
    for (const QString &problem : problems) {
        EXPECT_FALSE(problem.isEmpty());
        EXPECT_FALSE(problem.contains(QLatin1Char('\n'))) << problem.toStdString();
    }
    // A rule that ends before it starts is said never to come.
    EXPECT_TRUE(problems[0].contains(QLatin1String("never")));
}

} // namespace
