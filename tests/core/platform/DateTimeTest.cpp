/*
 * Tests the date-time helpers that hold a moment as a double: whole days since 30 December 1899
 * plus the fraction of a day. A table of civil dates checks encodeDate, decodeDate and dayOfWeek
 * against each other. Single tests cover negative values, rounding to the millisecond, the month
 * an ISO week belongs to, the clock behind now() and the text form.
 */
#include "platform/DateTime.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

struct CivilCase
{
    int year, month, day;
    double serial;
    // dayOfWeek runs from 1 for Sunday to 7 for Saturday; serial 0 falls on a Saturday, hence 7 in
    // the first row.
    int weekDay; // 1 = Sunday
};

class DateSerialTest : public ::testing::TestWithParam<CivilCase>
{
};

TEST_P(DateSerialTest, EncodesAndDecodesDaysSince30Dec1899)
{
    const CivilCase c = GetParam();
    EXPECT_DOUBLE_EQ(encodeDate(c.year, c.month, c.day), c.serial);
    uint16_t y, m, d;
    // The 0.75 here and the 0.3 below show that the time part never moves the date or the weekday.
    decodeDate(c.serial + 0.75, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(dayOfWeek(c.serial + 0.3), c.weekDay);
}

// Serial 61 for 1 March 1900 counts 1900 as a common year: 30 and 31 December are 0 and 1, 1
// January is 2, 28 February is 60.
INSTANTIATE_TEST_SUITE_P(Calendar, DateSerialTest,
                         ::testing::Values(CivilCase{1899, 12, 30, 0, 7}, CivilCase{1900, 1, 1, 2, 2},
                                           CivilCase{1900, 3, 1, 61, 5}, CivilCase{2000, 2, 29, 36585, 3},
                                           CivilCase{2014, 12, 29, 42002, 2}, CivilCase{2026, 12, 13, 46369, 1}));

TEST(DateTimeTest, NegativeValuesCountTheFractionForwardFromTheWholeDay)
{
    uint16_t y, m, d, h, mi, s, ms;
    // -1.25 splits into day -1 and a forward fraction of 0.25, not -0.25: day -1 is the day before
    // serial 0, 0.25 of a day is 06:00, and that day is a Friday, 6.
    decodeDate(-1.25, y, m, d);
    decodeTime(-1.25, h, mi, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(dayOfWeek(-1.25), 6);
}

TEST(DateTimeTest, DecodesTimeToIntegersRoundingToTheMillisecond)
{
    uint16_t h, m, s, ms;
    decodeTime(encodeDateTime(2020, 5, 17, 9, 30, 59, 999), h, m, s, ms);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 59);
    EXPECT_EQ(ms, 999);
    // A value a hair below midnight rounds into the next day, not to 24:00.
    uint16_t y, mo, d;
    // About a microsecond before midnight; rounding to the millisecond carries into the date, so
    // decodeDate and decodeTime must agree on the next day at 00.
    const DateTime almostMidnight = encodeDate(2020, 5, 17) + 0.99999999999;
    decodeDate(almostMidnight, y, mo, d);
    decodeTime(almostMidnight, h, m, s, ms);
    EXPECT_EQ(d, 18);
    EXPECT_EQ(h, 0);
}

TEST(DateTimeTest, IsoWeekMonthIsTheMonthOfTheWeeksThursday)
{
    uint16_t y, m;
    decodeIsoWeekMonth(encodeDate(2014, 12, 29), y, m); // Monday; Thursday is 1 Jan 2015
    EXPECT_EQ(m, 1);
    EXPECT_EQ(y, 2015);
    decodeIsoWeekMonth(encodeDate(2014, 12, 22), y, m);
    EXPECT_EQ(m, 12);
    decodeIsoWeekMonth(encodeDate(2016, 1, 1), y, m); // Friday: its week belongs to December 2015
    EXPECT_EQ(m, 12);
    EXPECT_EQ(y, 2015);
    decodeIsoWeekMonth(encodeDate(2026, 12, 13), y, m); // Sunday: Thursday 10 Dec
    EXPECT_EQ(m, 12);
}

TEST(DateTimeTest, NowFollowsTheInjectedClock)
{
    {
        // FixedClock sets what now() returns for as long as it lives; the braces end its life
        // before the last check.
        FixedClock clock(2014, 12, 29, 9, 31, 30);
        uint16_t h, m, s, ms;
        decodeTime(now(), h, m, s, ms);
        // Packing the time into one number means 09:31:30 reads 93130, and a mismatch shows all
        // three fields at once.
        EXPECT_EQ(h * 10000 + m * 100 + s, 93130);
        // 31 seconds on from 09:31:30 carry into the minute: 09:32:01.
        clock.advanceSeconds(31);
        decodeTime(now(), h, m, s, ms);
        EXPECT_EQ(h * 10000 + m * 100 + s, 93201);
    }
    // Five seconds, as a fraction of a day.
    EXPECT_NEAR(now(), systemNow(), 1.0 / 86400 * 5);
}

TEST(DateTimeTest, DateTimeToStrShowsDateAndTimeButNoZoneName)
{
    const QString text = dateTimeToStr(encodeDateTime(2014, 12, 29, 13, 5, 7));
    EXPECT_TRUE(text.contains(QStringLiteral("05"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("07"))) << text.toStdString();
    // Minutes and seconds show as 05 and 07; no time-zone name may appear.
    EXPECT_FALSE(text.contains(QStringLiteral("UTC"))) << text.toStdString();
    // A value with no time part prints with no ':', so no time is shown.
    EXPECT_FALSE(dateTimeToStr(encodeDate(2014, 12, 29)).contains(QLatin1Char(':')));
}

} // namespace
