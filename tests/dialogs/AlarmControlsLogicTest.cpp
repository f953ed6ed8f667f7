/*
 * Checks the alarm dialog's logic apart from any widgets: how CheckListRules::ApplyToggle corrects
 * a day or month list after a click, how AlarmControlsLogic::Store packs a choice into a One_Note
 * and Load unpacks it, which choices IsValid accepts and which controls ShownFor shows per kind.
 * Item zero of each list is the every-day or every-month entry.
 */
#include "dialogs/AlarmControlsLogic.h"
#include "notes/One_Note.h"

#include <gtest/gtest.h>

namespace {

// A list of count unchecked items with the given indices checked; each index must be below count.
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
    // Each click flips its item first, as the widget would, then the rule adjusts the rest from
    // that item.
    for (int item : clicks) {
        checks[item] = !checks[item];
        CheckListRules::ApplyToggle(checks, item);
    }
    return checks;
}

constexpr int Days = AlarmChoice::DayItems;
constexpr int Months = AlarmChoice::MonthItems;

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
        CheckListRules::ApplyToggle(checks, item);
    }
    EXPECT_EQ(checks, c.after);
}

// UncheckingADayUnchecksDaily: clicking 0 checks every day, then clicking 2 clears day 2 and
// Daily, leaving 1 and 3 to 7. Checking days 1 to 7 one by one never checks Daily by itself.
INSTANTIATE_TEST_SUITE_P(
    Lists, CheckListClicks,
    testing::Values(
        ClickCase{"DailyChecksEveryDay", Checks({}, Days), {0}, std::vector<bool>(Days, true)},
        ClickCase{"UncheckingADayUnchecksDaily", Checks({}, Days), {0, 2}, Checks({1, 3, 4, 5, 6, 7}, Days)},
        ClickCase{"SevenDaysOneByOneLeaveDailyUnchecked", Checks({}, Days), {1, 2, 3, 4, 5, 6, 7},
                  Checks({1, 2, 3, 4, 5, 6, 7}, Days)},
        ClickCase{"UncheckingMonthlyUnchecksEveryMonth", std::vector<bool>(Months, true), {0},
                  std::vector<bool>(Months, false)},
        ClickCase{"UncheckingMonthlyClearsAPartialList", Checks({0, 3}, Months), {0}, std::vector<bool>(Months, false)},
        ClickCase{"ADayWithoutDailyLeavesTheOthers", Checks({2}, Days), {5}, Checks({2, 5}, Days)}),
    [](const testing::TestParamInfo<ClickCase> &info) { return std::string(info.param.name); });

AlarmChoice WeeklyChoice(std::initializer_list<int> months, std::initializer_list<int> days)
{
    AlarmChoice choice;
    // Stored as kind 6, as the first storing test asserts.
    choice.Kind = AlarmControlsLogic::WeeklyNoSetTime;
    choice.Months = Checks(months, Months);
    choice.Days = Checks(days, Days);
    return choice;
}

TEST(AlarmStoring, MarchAndMondayStoreTheMaskInDecembersByte)
{
    One_Note note;
    // March is list item 3 and lands in Months(2), the note counting January as zero; Monday is
    // day item 2, bit 2 of the mask, so WeekDays is 4. December's byte is left out of the loop
    // because the week-day mask lives there.
    AlarmControlsLogic::Store(WeeklyChoice({3}, {2}), note);
    EXPECT_EQ(note.CalendarSet(), 1);
    EXPECT_EQ(note.Monthly(), 0);
    EXPECT_EQ(note.Months(2), 1);
    for (int month : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(note.Months(month), 0) << month;
    EXPECT_EQ(note.WeekDays(), 4);
    EXPECT_EQ(note.AlarmKind(), 6);

    AlarmChoice reopened;
    AlarmControlsLogic::Load(note, false, reopened);
    // Any non-zero week-day mask therefore reads back as December checked.
    EXPECT_TRUE(reopened.Months[12]) << "December shares its byte with the non-zero week-day mask";
    EXPECT_EQ(reopened.Days, Checks({2}, Days));
}

TEST(AlarmStoring, WeekDayMasks)
{
    const struct
    {
        std::vector<bool> days;
        uint8_t mask;
    } cases[] = {
        {Click(Checks({}, Days), {0}), 255},
        {Click(Checks({}, Days), {0, 2}), 0b11111010},
        {Click(Checks({}, Days), {1, 2, 3, 4, 5, 6, 7}), 254},
        {Checks({}, Days), 0},
    };
    // Bit n of the mask is day item n: Daily then day 2 off leaves items 1 and 3 to 7,
    // 2+8+16+32+64+128 = 250 = 0b11111010; days 1 to 7 alone give 254; everything checked gives
    // 255.
    for (const auto &c : cases) {
        AlarmChoice choice = WeeklyChoice({1}, {});
        choice.Days = c.days;
        One_Note note;
        AlarmControlsLogic::Store(choice, note);
        EXPECT_EQ(note.WeekDays(), c.mask);
    }
}

TEST(AlarmStoring, EveryKindKeepsItsBitsAndBothPickers)
{
    // Date and time are stored for every kind, even kinds whose pickers are hidden, and the kind
    // number comes back unchanged.
    for (int kind = 0; kind < AlarmControlsLogic::KindCount; ++kind) {
        AlarmChoice choice;
        choice.Kind = kind;
        choice.Date = EncodeDate(2024, 3, 5);
        choice.Time = EncodeTime(9, 31, 30);
        One_Note note;
        AlarmControlsLogic::Store(choice, note);
        EXPECT_EQ(note.AlarmKind(), kind);
        EXPECT_DOUBLE_EQ(note.AlarmDate, choice.Date);
        EXPECT_DOUBLE_EQ(note.AlarmTime, choice.Time);
    }
}

TEST(AlarmLoading, KindSevenShowsAsNowAndCalendarUnsetKeepsTheLists)
{
    One_Note note;
    // Kind 7 loads as kind 0, and with CalendarSet 0 the lists stay unchecked even though the
    // Monthly flag is set.
    note.SetAlarmKind(7);
    note.setCalendarSet(0);
    note.setMonthly(1);
    AlarmChoice choice;
    AlarmControlsLogic::Load(note, false, choice);
    EXPECT_EQ(choice.Kind, 0);
    EXPECT_EQ(choice.Months, std::vector<bool>(Months, false));
    EXPECT_EQ(choice.Days, std::vector<bool>(Days, false));
}

TEST(AlarmLoading, ANewNoteKeepsThePickersMomentAnEditedNoteShowsItsOwn)
{
    One_Note note;
    note.AlarmDate = EncodeDate(2020, 1, 1);
    note.AlarmTime = EncodeTime(7, 0, 0);
    AlarmChoice fresh;
    fresh.Date = EncodeDate(2024, 3, 5);
    fresh.Time = EncodeTime(9, 31, 30);
    AlarmChoice edited = fresh;
    // true marks a new note, whose pickers keep the moment already in them; false, an edited note,
    // takes the note's date and time.
    AlarmControlsLogic::Load(note, true, fresh);
    AlarmControlsLogic::Load(note, false, edited);
    EXPECT_DOUBLE_EQ(fresh.Date, EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(fresh.Time, EncodeTime(9, 31, 30));
    EXPECT_DOUBLE_EQ(edited.Date, note.AlarmDate);
    EXPECT_DOUBLE_EQ(edited.Time, note.AlarmTime);
}

TEST(AlarmValidity, OnlyWeeklyKindsNeedAMonthAndADay)
{
    AlarmChoice monthsOnly = WeeklyChoice({1, 2}, {});
    EXPECT_FALSE(AlarmControlsLogic::IsValid(monthsOnly));
    // Both weekly kinds need at least one month and one day; item zero of either list counts,
    // while kinds 0 to 4 pass with both lists empty.
    monthsOnly.Kind = AlarmControlsLogic::WeeklySetTime;
    EXPECT_FALSE(AlarmControlsLogic::IsValid(monthsOnly));
    EXPECT_FALSE(AlarmControlsLogic::IsValid(WeeklyChoice({}, {3})));
    EXPECT_TRUE(AlarmControlsLogic::IsValid(WeeklyChoice({0}, {0})));
    for (int kind = 0; kind <= 4; ++kind) {
        AlarmChoice choice;
        choice.Kind = kind;
        EXPECT_TRUE(AlarmControlsLogic::IsValid(choice)) << kind;
    }
}

TEST(AlarmControlsShownByKind, MatchTheKind)
{
    const struct
    {
        int kind;
        bool date, time, lists;
    } cases[] = {{0, false, false, false}, {1, true, true, false}, {2, false, true, false}, {3, true, false, false},
                 {4, false, false, false}, {5, false, true, true},  {6, false, false, true}};
    // Kind 5 shows the time picker and lists, kind 6 the lists alone; kinds 0 and 4 show nothing.
    for (const auto &c : cases) {
        const AlarmControlsShown shown = AlarmControlsLogic::ShownFor(c.kind);
        EXPECT_EQ(shown.DatePicker, c.date) << c.kind;
        EXPECT_EQ(shown.TimePicker, c.time) << c.kind;
        EXPECT_EQ(shown.Lists, c.lists) << c.kind;
    }
}

} // namespace
