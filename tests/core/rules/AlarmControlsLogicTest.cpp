/*
 * Checks the dialog logic that turns an alarm choice into a Note's stored fields and back again:
 * the check lists of months and week days, which controls are shown for each kind, and which
 * choices are valid. In both lists item 0 stands for "all" (daily or monthly), and
 * CheckListRules::applyToggle is run after each click to keep item 0 and the other items
 * consistent. On storing, month item i goes to note.months(i - 1), and day item i goes to bit i of
 * the week-day byte. That byte also serves as December's entry, which is why reading a note back
 * can show December checked.
 */
#include "rules/AlarmControlsLogic.h"
#include "notes/Note.h"

#include <gtest/gtest.h>

namespace {

// Gives a list of count items with only the listed indexes checked; Checks({2}, DayCount) is an
// unchecked list except for item 2.
std::vector<bool> Checks(std::initializer_list<int> checkedItems, int count)
{
    std::vector<bool> checks(count);
    for (int item : checkedItems)
        checks[item] = true;
    return checks;
}

// The user's clicks, one after the other, each followed by the list's rule.
std::vector<bool> Click(std::vector<bool> checks, std::initializer_list<int> clicks)
{
    for (int item : clicks) {
        checks[item] = !checks[item];
        // The item is flipped before applyToggle, as a click would flip it, so the rule sees the
        // new state of the clicked item.
        CheckListRules::applyToggle(checks, item);
    }
    return checks;
}

constexpr int DayCount = AlarmChoice::dayItems;
constexpr int MonthCount = AlarmChoice::monthItems;

struct ClickCase
{
    const char *name;
    std::vector<bool> before;
    std::vector<int> clicks;
    std::vector<bool> after;
};

class CheckListClicks : public testing::TestWithParam<ClickCase>
{
};

TEST_P(CheckListClicks, FollowTheItemZeroRule)
{
    const ClickCase &c = GetParam();
    std::vector<bool> checks = c.before;
    for (int item : c.clicks) {
        checks[item] = !checks[item];
        CheckListRules::applyToggle(checks, item);
    }
    EXPECT_EQ(checks, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    lists, CheckListClicks,
    testing::Values(
        ClickCase{"DailyChecksEveryDay", Checks({}, DayCount), {0}, std::vector<bool>(DayCount, true)},
        ClickCase{"UncheckingADayUnchecksDaily", Checks({}, DayCount), {0, 2}, Checks({1, 3, 4, 5, 6, 7}, DayCount)},
        ClickCase{"SevenDaysOneByOneLeaveDailyUnchecked", Checks({}, DayCount), {1, 2, 3, 4, 5, 6, 7},
                  Checks({1, 2, 3, 4, 5, 6, 7}, DayCount)},
        ClickCase{"UncheckingMonthlyUnchecksEveryMonth", std::vector<bool>(MonthCount, true), {0},
                  std::vector<bool>(MonthCount, false)},
        ClickCase{"UncheckingMonthlyClearsAPartialList", Checks({0, 3}, MonthCount), {0}, std::vector<bool>(MonthCount, false)},
        ClickCase{"ADayWithoutDailyLeavesTheOthers", Checks({2}, DayCount), {5}, Checks({2, 5}, DayCount)}),
    [](const testing::TestParamInfo<ClickCase> &info) { return std::string(info.param.name); });

// Builds a Weekly choice from item indexes, where month item 0 and day item 0 mean "every".
AlarmChoice WeeklyChoice(std::initializer_list<int> months, std::initializer_list<int> days)
{
    AlarmChoice choice;
    choice.kind = AlarmKind::Weekly;
    choice.months = Checks(months, MonthCount);
    choice.days = Checks(days, DayCount);
    return choice;
}

TEST(AlarmStoring, MarchAndMondayStoreTheMaskInDecembersByte)
{
    Note note;
    // Month item 3 is March, stored at note.months(2); day item 2 is bit 2 of the byte, so the
    // mask is 4.
    AlarmControlsLogic::store(WeeklyChoice({3}, {2}), note);
    EXPECT_EQ(note.calendarSet(), 1);
    // monthly stays 0 because month item 0 was not checked.
    EXPECT_EQ(note.monthly(), 0);
    EXPECT_EQ(note.months(2), 1);
    // Indexes 0 to 10 are January to November; the only one set is index 2, which is March.
    for (int month : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(note.months(month), 0) << month;
    EXPECT_EQ(note.weekDays(), 4);
    EXPECT_EQ(note.alarmKind, AlarmKind::Weekly);

    AlarmChoice reopened;
    AlarmControlsLogic::load(note, false, reopened);
    // Reading the note back checks item 12, December, only because the week-day byte is not zero.
    EXPECT_TRUE(reopened.months[12]) << "December shares its byte with the non-zero week-day mask";
    EXPECT_EQ(reopened.days, Checks({2}, DayCount));
}

TEST(AlarmStoring, WeekDayMasks)
{
    const struct
    {
        std::vector<bool> days;
        uint8_t mask;
    } cases[] = {
        {Click(Checks({}, DayCount), {0}), 255},
        {Click(Checks({}, DayCount), {0, 2}), 0b11111010},
        {Click(Checks({}, DayCount), {1, 2, 3, 4, 5, 6, 7}), 254},
        {Checks({}, DayCount), 0},
    };
    for (const auto &c : cases) {
        AlarmChoice choice = WeeklyChoice({1}, {});
        choice.days = c.days;
        Note note;
        AlarmControlsLogic::store(choice, note);
        EXPECT_EQ(note.weekDays(), c.mask);
    }
}

// Every kind offered in the dialog stores its kind, date and time exactly, even a kind whose
// pickers are hidden.
TEST(AlarmStoring, EveryKindKeepsItsBitsAndBothPickers)
{
    for (const AlarmKindInfo &kind : AlarmKinds::offeredInDialog()) {
        AlarmChoice choice;
        choice.kind = kind.kind;
        choice.date = encodeDate(2024, 3, 5);
        choice.time = encodeTime(9, 31, 30);
        Note note;
        AlarmControlsLogic::store(choice, note);
        EXPECT_EQ(note.alarmKind, kind.kind);
        EXPECT_DOUBLE_EQ(note.alarmDate, choice.date);
        EXPECT_DOUBLE_EQ(note.alarmTime, choice.time);
    }
}

TEST(AlarmLoading, KindSevenShowsAsNowAndCalendarUnsetKeepsTheLists)
{
    Note note;
    // With calendarSet at 0, load leaves both lists all unchecked even though monthly is 1, and
    // the Wizard kind is shown as Now.
    note.alarmKind = AlarmKind::Wizard;
    note.setCalendarSet(0);
    note.setMonthly(1);
    AlarmChoice choice;
    AlarmControlsLogic::load(note, false, choice);
    EXPECT_EQ(choice.kind, AlarmKind::Now);
    EXPECT_EQ(choice.months, std::vector<bool>(MonthCount, false));
    EXPECT_EQ(choice.days, std::vector<bool>(DayCount, false));
}

TEST(AlarmLoading, ANewNoteKeepsThePickersMomentAnEditedNoteShowsItsOwn)
{
    Note note;
    note.alarmDate = encodeDate(2020, 1, 1);
    note.alarmTime = encodeTime(7, 0, 0);
    AlarmChoice fresh;
    fresh.date = encodeDate(2024, 3, 5);
    fresh.time = encodeTime(9, 31, 30);
    AlarmChoice edited = fresh;
    // Loading with true, a new note, keeps the date and time already in the choice, and loading
    // with false replaces them with the note's own values.
    AlarmControlsLogic::load(note, true, fresh);
    AlarmControlsLogic::load(note, false, edited);
    EXPECT_DOUBLE_EQ(fresh.date, encodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(fresh.time, encodeTime(9, 31, 30));
    EXPECT_DOUBLE_EQ(edited.date, note.alarmDate);
    EXPECT_DOUBLE_EQ(edited.time, note.alarmTime);
}

// Weekly and WeeklyAtTime need at least one checked month item and one checked day item, and item
// 0 counts as one. Other kinds are valid even with both lists empty.
TEST(AlarmValidity, OnlyWeeklyKindsNeedAMonthAndADay)
{
    AlarmChoice monthsOnly = WeeklyChoice({1, 2}, {});
    EXPECT_FALSE(AlarmControlsLogic::isValid(monthsOnly));
    monthsOnly.kind = AlarmKind::WeeklyAtTime;
    EXPECT_FALSE(AlarmControlsLogic::isValid(monthsOnly));
    EXPECT_FALSE(AlarmControlsLogic::isValid(WeeklyChoice({}, {3})));
    EXPECT_TRUE(AlarmControlsLogic::isValid(WeeklyChoice({0}, {0})));
    for (AlarmKind kind : {AlarmKind::Now, AlarmKind::DateAndTime, AlarmKind::Daily, AlarmKind::Date,
                           AlarmKind::EveryStart}) {
        AlarmChoice choice;
        choice.kind = kind;
        EXPECT_TRUE(AlarmControlsLogic::isValid(choice)) << AlarmKinds::info(kind).key;
    }
}

// datePicker, timePicker and lists are shown only as set in this table for each kind.
TEST(AlarmControlsShownByKind, MatchTheKind)
{
    const struct
    {
        AlarmKind kind;
        bool date, time, lists;
    } cases[] = {{AlarmKind::Now, false, false, false},         {AlarmKind::DateAndTime, true, true, false},
                 {AlarmKind::Daily, false, true, false},        {AlarmKind::Date, true, false, false},
                 {AlarmKind::EveryStart, false, false, false},  {AlarmKind::WeeklyAtTime, false, true, true},
                 {AlarmKind::Weekly, false, false, true}};
    for (const auto &c : cases) {
        const AlarmControlsShown shown = AlarmControlsLogic::shownFor(c.kind);
        const char *key = AlarmKinds::info(c.kind).key;
        EXPECT_EQ(shown.datePicker, c.date) << key;
        EXPECT_EQ(shown.timePicker, c.time) << key;
        EXPECT_EQ(shown.lists, c.lists) << key;
    }
}

} // namespace
