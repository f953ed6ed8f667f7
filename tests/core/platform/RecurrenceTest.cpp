/*
 * Checks that Recurrence reads rule text made of DTSTART, RRULE, RDATE and EXDATE lines, finds the
 * next occurrence after a moment and the last one inside a span, and writes its text back in one
 * fixed form. Moments go in and come out as "yyyy-MM-dd HH:mm" strings through at() and shown(),
 * read and shown as local wall-clock time. The table-driven cases run under a TimeZone guard set
 * to Europe/Berlin, so the local time these conversions use is the same on every machine,
 * including across the spring change to summer time.
 */
#include "platform/Recurrence.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

namespace {

// "2026-03-29 03:30" as the notes keep a moment.
DateTime at(const char *text)
{
    // QDateTime::fromString with no zone given reads the text as local time, so the result depends
    // on TZ as set by the TimeZone guard at the time of the call.
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    return fromQDateTime(moment);
}

QString shown(std::optional<DateTime> moment)
{
    // An empty optional shows as "never", the same word the case tables use for "no occurrence
    // comes".
    return moment ? toQDateTime(*moment).toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("never");
}

// Runs the test in a time zone, and puts the one it had back.
class TimeZone
{
public:
    // m_old stays empty when TZ was unset, so the destructor can tell "unset" apart from "set to
    // some value" and put back exactly the earlier state.
    explicit TimeZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        // tzset() makes the C library read the new TZ value now, not at some later call.
        tzset();
    }
    ~TimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        // tzset() is called again after TZ is restored or removed, so later tests see the zone the
        // process had before.
        tzset();
    }
    // Copying is deleted so that two guards never both restore, and undo, the same earlier zone.
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    std::optional<std::string> m_old;
};

struct NextCase
{
    const char *name;
    const char *rule;
    const char *after;
    const char *expected; // "never": no occurrence comes
};

std::ostream &operator<<(std::ostream &out, const NextCase &c)
{
    return out << c.name;
}

class NextOccurrence : public ::testing::TestWithParam<NextCase>
{
};

// Every case parses its rule, asserts that parsing worked (printing the parser's error if not),
// then compares nextAfter with the expected wall-clock text.
TEST_P(NextOccurrence, ComesWhenTheCalendarSays)
{
    // The zone has summer time, so every rule is also walked across it.
    const TimeZone berlin("Europe/Berlin");
    const NextCase &c = GetParam();
    QString error;
    const std::optional<Recurrence> rule = Recurrence::parse(QString::fromLatin1(c.rule), &error);
    ASSERT_TRUE(rule) << error.toStdString();
    EXPECT_EQ(shown(rule->nextAfter(at(c.after))), QString::fromLatin1(c.expected));
}

// The cases show that nextAfter is strictly after: a start, a counted last occurrence or a RDATE
// that lies exactly on the given moment is not returned. For example, COUNT=3 from 1 January gives
// 1, 2 and 3 January, so after 3 January 09:00 nothing comes.
INSTANTIATE_TEST_SUITE_P(
    Rules, NextOccurrence,
    ::testing::Values(
        NextCase{"The31stSkipsA30DayMonth", "DTSTART:20260131T090000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31",
                 "2026-04-01 00:00", "2026-05-31 09:00"},
        NextCase{"The31stSkipsFebruary", "DTSTART:20260131T090000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31",
                 "2026-02-01 00:00", "2026-03-31 09:00"},
        NextCase{"The29thOfFebruaryWaitsForALeapYear",
                 "DTSTART:20240229T080000\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "2024-03-01 00:00",
                 "2028-02-29 08:00"},
        NextCase{"The29thOfFebruaryInALeapYear", "DTSTART:20240229T080000\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
                 "2028-01-01 00:00", "2028-02-29 08:00"},
        // February to April 2026 have four Fridays each.
        NextCase{"FifthFridaySkipsMonthsWithFour", "DTSTART:20260101T100000\nRRULE:FREQ=MONTHLY;BYDAY=5FR",
                 "2026-02-01 00:00", "2026-05-29 10:00"},
        NextCase{"LastDayOfFebruary", "DTSTART:20260131T170000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1",
                 "2026-02-01 00:00", "2026-02-28 17:00"},
        NextCase{"LastDayOfALeapFebruary", "DTSTART:20260131T170000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1",
                 "2028-02-01 00:00", "2028-02-29 17:00"},
        NextCase{"BiWeeklyCountsFromTheStart", "DTSTART:20260106T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU",
                 "2026-01-07 00:00", "2026-01-20 09:00"},
        NextCase{"BiWeeklySkipsTheWeekBetween", "DTSTART:20260106T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU",
                 "2026-01-20 09:00", "2026-02-03 09:00"},
        NextCase{"EveryTwoHoursAcrossMidnight", "DTSTART:20260105T090000\nRRULE:FREQ=HOURLY;INTERVAL=2",
                 "2026-01-05 23:30", "2026-01-06 01:00"},
        NextCase{"EveryTwoHoursLongAfterTheStart", "DTSTART:20200105T090000\nRRULE:FREQ=HOURLY;INTERVAL=2",
                 "2026-01-05 23:30", "2026-01-06 01:00"},
        NextCase{"EndDateJustPassed", "DTSTART:20260101T090000\nRRULE:FREQ=DAILY;UNTIL=20260110T235959",
                 "2026-01-10 09:00", "never"},
        NextCase{"EndDateStillAhead", "DTSTART:20260101T090000\nRRULE:FREQ=DAILY;UNTIL=20260110T235959",
                 "2026-01-10 08:59", "2026-01-10 09:00"},
        NextCase{"CountedRuleUsedUp", "DTSTART:20260101T090000\nRRULE:FREQ=DAILY;COUNT=3", "2026-01-03 09:00",
                 "never"},
        NextCase{"ChosenDatesWithoutTheExcludedOne",
                 "DTSTART:20260301T120000\nRDATE:20260315T120000,20260401T080000\nEXDATE:20260315T120000",
                 "2026-03-01 12:00", "2026-04-01 08:00"},
        NextCase{"OnceOnlyHasPassed", "DTSTART:20260301T120000", "2026-03-01 12:00", "never"},
        // On 29 March 2026 the clocks go from 02:00 to 03:00: a 02:30 that
        // day comes as the clock then reads, an hour later, and only once.
        NextCase{"DailyInTheHourSummerTimeSkips", "DTSTART:20260301T023000\nRRULE:FREQ=DAILY", "2026-03-28 03:00",
                 "2026-03-29 03:30"},
        NextCase{"DailyAfterTheSkippedHour", "DTSTART:20260301T023000\nRRULE:FREQ=DAILY", "2026-03-29 03:30",
                 "2026-03-30 02:30"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each bad text must be refused with a non-empty error message on a single line, and the empty
// text counts as bad too.
TEST(Recurrence, RefusesWhatIsNoRuleInOneLine)
{
    const char *bad[] = {
        "RRULE:FREQ=DAILY",                                      // no start
        "DTSTART:20260101T090000\nRRULE:FREQ=SOMETIMES",         // unknown frequency
        "DTSTART:20260101T090000\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", // a day no year has
        "DTSTART:20261341T090000",                               // no such date
        "DTSTART;TZID=Europe/Paris:20260101T090000",             // zones are not kept
        "DTSTART:20260101T090000\nSUMMARY:hello",                // not a rule's line
        "",
    };
    for (const char *text : bad) {
        QString error;
        EXPECT_FALSE(Recurrence::parse(QString::fromLatin1(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << text;
    }
}

// The stored form accepts a lowercase property name and CRLF line ends, and text() writes
// uppercase names joined by plain "\n".
TEST(Recurrence, StoredTextReadsBackAsTheSameRule)
{
    const auto rule = Recurrence::parse(QStringLiteral(
        "dtstart:20260106T090000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU\r\nEXDATE:20260120T090000"));
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->text(), QStringLiteral("DTSTART:20260106T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU\n"
                                           "EXDATE:20260120T090000"));
    // rrule() gives only the value of the RRULE line, without the "RRULE:" name and without the
    // other lines.
    EXPECT_EQ(rule->rrule(), QStringLiteral("FREQ=WEEKLY;INTERVAL=2;BYDAY=TU"));
    // Parsing text() again must give the same rule: after 7 January the two-weekly Tuesday rule
    // would come on 20 January, but that day is in EXDATE, so the answer is 3 February.
    const auto again = Recurrence::parse(rule->text());
    ASSERT_TRUE(again);
    EXPECT_EQ(shown(again->nextAfter(at("2026-01-07 00:00"))), QStringLiteral("2026-02-03 09:00"));
}

// lastBetween returns the latest occurrence in the span, not the first one, and its start bound is
// exclusive.
TEST(Recurrence, TheLastMissedOccurrenceIsTheOneThatCounts)
{
    const auto rule = Recurrence::parse(QStringLiteral("DTSTART:20260101T090000\nRRULE:FREQ=DAILY"));
    ASSERT_TRUE(rule);
    // From 1 January 08:00 to 3 January 10:00 the daily 09:00 rule comes on 1, 2 and 3 January,
    // and the 3 January one is returned.
    EXPECT_EQ(shown(rule->lastBetween(at("2026-01-01 08:00"), at("2026-01-03 10:00"))),
              QStringLiteral("2026-01-03 09:00"));
    // The span starts exactly at 3 January 09:00, so that occurrence is left out and nothing is
    // returned.
    EXPECT_EQ(shown(rule->lastBetween(at("2026-01-03 09:00"), at("2026-01-03 10:00"))), QStringLiteral("never"));
}

} // namespace
