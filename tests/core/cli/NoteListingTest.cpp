/*
 * Checks how NoteListing turns stored notes into listing rows and how those rows are written out.
 * The parameterised suite builds one entry per DueCase through entryFor, lists it at the fixed
 * moment Now and compares the row's due text, so each case pins one rule for the next due moment.
 * A second test checks the kind and status keys against their translated labels. The last test
 * checks the tab-separated text form, the JSON form and reading that JSON back into rows.
 */
#include "cli/NoteListing.h"
#include "notes/NoteEntry.h"
#include "rules/NoteStatus.h"
#include "support/Fixtures.h"
#include "texts/UiTexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Monday 22 December 2014, 09:00:00.
const DateTime Now = encodeDateTime(2014, 12, 22, 9, 0, 0);

// Weekday masks set bit n for weekday n, counting Sunday as 1, as the expected dates show: bit 1
// gives Sunday 28 December, bit 4 gives Wednesday 24 December, and bit 2 on a shown note gives the
// next Monday, 29 December.
constexpr uint8_t Sunday = 1 << 1;
constexpr uint8_t Wednesday = 1 << 4;

// One scheduling case. The fields feed entryFor, and due is the expected text of the row's due
// column. The defaults describe a Now note dated the day of Now at midnight, with countdown -1, no
// weekdays and the monthly flag on.
struct DueCase
{
    const char *name;
    AlarmKind kind = AlarmKind::Now;
    const char *date = "2014-12-22"; // the alarm date
    int hour = 0, minute = 0;        // the alarm time
    bool fired = false;
    bool shown = false;
    int countdown = -1;
    uint8_t weekDays = 0;
    bool everyMonth = true;
    const char *due = nullptr; // nullptr: "-"
};

// Lets gtest print a failing case by its name instead of its raw fields.
std::ostream &operator<<(std::ostream &out, const DueCase &c)
{
    return out << c.name;
}

// Builds a list entry whose stored note takes the case's kind, date, time, weekday mask, monthly
// flag and countdown, with the calendar flag set to 1. The entry's fired and shown flags come
// straight from the case.
std::unique_ptr<NoteEntry> entryFor(const DueCase &c)
{
    auto entry = std::make_unique<NoteEntry>();
    StoredNote &note = entry->record;
    note.alarmKind = c.kind;
    // Cases give dates as ISO text; it is split into year, month and day and encoded the way the
    // store keeps dates.
    const QDate date = QDate::fromString(QLatin1String(c.date), Qt::ISODate);
    note.alarmDate = encodeDate(date.year(), date.month(), date.day());
    // A stored time keeps the day it was set on; only its time of day counts.
    note.alarmTime = encodeDateTime(2001, 5, 7, c.hour, c.minute, 0);
    note.setCalendarSet(1);
    note.setMonthly(c.everyMonth ? 1 : 0);
    note.setWeekDays(c.weekDays);
    note.remindCountdown = c.countdown;
    entry->fired = c.fired;
    entry->shown = c.shown;
    return entry;
}

class NextDueTest : public ::testing::TestWithParam<DueCase>
{
};

TEST_P(NextDueTest, TheNextDueMomentFollowsTheSchedulersRules)
{
    const DueCase &c = GetParam();
    // The entry list and the texts live only inside the lambda, and the returned rows are what the
    // checks use. The listing is taken at Now, Monday 09:00.
    const QList<NoteListRow> rows = [&] {
        NoteRange::Nodes list;
        list.push_back(entryFor(c));
        UiTexts texts{QString()};
        texts.loadBuiltInTexts();
        return NoteListing::rows(NoteRange(list), texts, Now, 1, 1000);
    }();
    ASSERT_EQ(rows.size(), 1);
    // A null expected due means the row's due must be an empty string, as for a Now note already
    // on the desktop or a weekly mask of 0.
    EXPECT_EQ(rows[0].due, c.due ? QString::fromLatin1(c.due) : QString());
}

// Worked cases at Monday 09:00. A Daily at 08:59 is still due today at 08:59, while 08:58 moves to
// tomorrow, so the window covers the last minute but not two. A passed DateAndTime keeps its own
// past moment. A countdown of 299 puts a Now note at 09:05. Date and Weekly kinds without a time
// give only a day. A fired Now note returns at midnight tomorrow. Each case name becomes the test
// name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NextDueTest,
    ::testing::Values(
        DueCase{.name = "NowIsDueNow", .kind = AlarmKind::Now, .due = "2014-12-22T09:00:00"},
        DueCase{.name = "NowClosedTodayComesBackTomorrow", .kind = AlarmKind::Now, .fired = true, .due = "2014-12-23T00:00:00"},
        DueCase{.name = "OnTheDesktopIsNotDue", .kind = AlarmKind::Now, .shown = true},
        DueCase{.name = "OneOffOnTheDesktopIsNotDue", .kind = AlarmKind::DateAndTime, .hour = 8, .fired = true, .shown = true},
        DueCase{.name = "DailyOnTheDesktopComesAgainTomorrow", .kind = AlarmKind::Daily, .hour = 8, .minute = 30, .fired = true, .shown = true, .due = "2014-12-23T08:30:00"},
        DueCase{.name = "WeeklyOnTheDesktopComesAgainNextWeek", .kind = AlarmKind::Weekly, .shown = true, .weekDays = 1 << 2, .due = "2014-12-29"},
        DueCase{.name = "PutAwayComesBackWhenItsCountdownEnds", .kind = AlarmKind::Now, .countdown = 299, .due = "2014-12-22T09:05:00"},
        DueCase{.name = "DateAndTimeAhead", .kind = AlarmKind::DateAndTime, .date = "2015-01-05", .hour = 10, .minute = 15, .due = "2015-01-05T10:15:00"},
        DueCase{.name = "DateAndTimePassedIsDueAtOnceAsLate", .kind = AlarmKind::DateAndTime, .date = "2014-12-01", .hour = 8, .minute = 0, .due = "2014-12-01T08:00:00"},
        DueCase{.name = "TimeLaterToday", .kind = AlarmKind::Daily, .hour = 17, .minute = 30, .due = "2014-12-22T17:30:00"},
        DueCase{.name = "TimeInItsWindowNow", .kind = AlarmKind::Daily, .hour = 8, .minute = 59, .due = "2014-12-22T08:59:00"},
        DueCase{.name = "TimeGoneByIsTomorrow", .kind = AlarmKind::Daily, .hour = 8, .minute = 58, .due = "2014-12-23T08:58:00"},
        DueCase{.name = "TimeFiredTodayIsTomorrow", .kind = AlarmKind::Daily, .hour = 17, .fired = true, .due = "2014-12-23T17:00:00"},
        DueCase{.name = "DateIsTheWholeDay", .kind = AlarmKind::Date, .date = "2015-02-14", .due = "2015-02-14"},
        DueCase{.name = "EveryStartupWaitsForTheNextStartOnceShown", .kind = AlarmKind::EveryStart, .fired = true},
        DueCase{.name = "EveryStartupNotYetShownIsDueNow", .kind = AlarmKind::EveryStart, .due = "2014-12-22T09:00:00"},
        DueCase{.name = "WeeklyOnWednesdayAtTen", .kind = AlarmKind::WeeklyAtTime, .hour = 10, .weekDays = Wednesday, .due = "2014-12-24T10:00:00"},
        DueCase{.name = "WeeklyOnSundayWithoutTime", .kind = AlarmKind::Weekly, .weekDays = Sunday, .due = "2014-12-28"},
        DueCase{.name = "WeeklyEveryDayWithoutTimeIsToday", .kind = AlarmKind::Weekly, .weekDays = 255, .due = "2014-12-22"},
        DueCase{.name = "WeeklyWithNoDayIsNeverDue", .kind = AlarmKind::Weekly, .weekDays = 0},
        DueCase{.name = "KindSevenWithoutARuleIsANowNote", .kind = AlarmKind::Wizard, .due = "2014-12-22T09:00:00"}),
    [](const ::testing::TestParamInfo<DueCase> &info) { return std::string(info.param.name); });

// Scripts read the kind and status by keys that no language changes; the
// screen's words come beside them.
TEST(NoteListingRowsTest, KindAndStatusAreKeysWithTheTranslatedLabelsBeside)
{
    NoteRange::Nodes list;
    // Four entries, one per status: a shown Daily, a DateAndTime with countdown 5, a WeeklyAtTime
    // being edited, and an EveryStart not yet fired.
    list.push_back(entryFor(DueCase{.name = "", .kind = AlarmKind::Daily, .hour = 17, .shown = true}));
    list.push_back(entryFor(DueCase{.name = "", .kind = AlarmKind::DateAndTime, .countdown = 5}));
    list.push_back(entryFor(DueCase{.name = "", .kind = AlarmKind::WeeklyAtTime}));
    list.back()->editing = true;
    list.push_back(entryFor(DueCase{.name = "", .kind = AlarmKind::EveryStart}));
    UiTexts texts{QString()};
    texts.loadBuiltInTexts();
    // Replacing the AlarmKindTime caption shows that the Daily row's label is read from the texts,
    // while its kind key stays daily.
    texts.captions[static_cast<int>(CaptionText::AlarmKindTime)] = QStringLiteral("Zeit:");
    const QList<NoteListRow> rows = NoteListing::rows(NoteRange(list), texts, Now, 1, 1000);
    ASSERT_EQ(rows.size(), 4);
    const std::pair<const char *, const char *> expected[] = {
        {"daily", "desktop"}, {"date-time", "snoozed"}, {"weekly-time", "editing"}, {"every-start", "scheduled"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].kind, QLatin1String(expected[i].first)) << i;
        EXPECT_EQ(rows[i].status, QLatin1String(expected[i].second)) << i;
    }
    EXPECT_EQ(rows[0].kindLabel, QStringLiteral("Zeit:"));
    // Labels come from the same noteStatusText mapping: the desktop key pairs with OnDesktop, and
    // an every-start note listed as scheduled pairs with Waiting.
    EXPECT_EQ(rows[0].statusLabel, noteStatusText(NoteStatus::OnDesktop, texts));
    EXPECT_EQ(rows[3].statusLabel, noteStatusText(NoteStatus::Waiting, texts));
}

TEST(NoteListingFormatTest, TextHasOneTabSeparatedLinePerNoteAndJsonReadsBack)
{
    const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    // Rows are built by position: number, id, kind, kind label, due, status, status label, header,
    // then two rule strings. Only the third row has rules.
    NoteListRow timed{3, id, QStringLiteral("date-time"), QStringLiteral("Date & Time:"),
                      QStringLiteral("2015-01-05T10:15:00"), QStringLiteral("scheduled"), QStringLiteral("OK"),
                      QStringLiteral("Dentist\tat ten"), QString(), QString()};
    NoteListRow none{4, id, QStringLiteral("every-start"), QStringLiteral("Every Startup"), QString(),
                     QStringLiteral("desktop"), QStringLiteral("Desktop"), QStringLiteral("Stretch"), QString(), QString()};
    NoteListRow day{5, id, QStringLiteral("date"), QStringLiteral("Date:"), QStringLiteral("2015-02-14"),
                    QStringLiteral("scheduled"), QStringLiteral("OK"), QStringLiteral("Flowers"),
                    QStringLiteral("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=14"),
                    QStringLiteral("DTSTART:20150214T090000\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=14")};
    const QList<NoteListRow> rows{timed, none, day};

    // Each line holds number, kind label, due, status label, header and id, separated by tabs. The
    // due 2015-01-05T10:15:00 prints as 2015-01-05 10:15, an empty due prints as -, and a
    // date-only due prints unchanged. The tab inside the first header becomes a space, so the
    // columns stay aligned.
    EXPECT_EQ(NoteListing::formatText(rows),
              QStringLiteral("3\tDate & Time:\t2015-01-05 10:15\tOK\tDentist at ten\t%1\n"
                             "4\tEvery Startup\t-\tDesktop\tStretch\t%1\n"
                             "5\tDate:\t2015-02-14\tOK\tFlowers\t%1\n")
                  .arg(id));

    // In JSON an empty due becomes null rather than an empty string, and the labels use the keys
    // kind_label and status_label.
    const QJsonDocument document = QJsonDocument::fromJson(NoteListing::formatJson(rows));
    ASSERT_TRUE(document.isArray());
    const QJsonObject second = document.array().at(1).toObject();
    EXPECT_TRUE(second.value(QStringLiteral("due")).isNull());
    EXPECT_EQ(second.value(QStringLiteral("kind")).toString(), QStringLiteral("every-start"));
    EXPECT_EQ(second.value(QStringLiteral("kind_label")).toString(), QStringLiteral("Every Startup"));
    EXPECT_EQ(second.value(QStringLiteral("status")).toString(), QStringLiteral("desktop"));
    EXPECT_EQ(second.value(QStringLiteral("status_label")).toString(), QStringLiteral("Desktop"));
    // fromJson reports success and fills the list. The round trip must turn the null due back into
    // an empty string and keep both rule strings of the third row.
    QList<NoteListRow> back;
    ASSERT_TRUE(NoteListing::fromJson(document.array(), back));
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].header, timed.header);
    EXPECT_EQ(back[0].id, id);
    EXPECT_EQ(back[1].due, QString());
    EXPECT_EQ(back[1].kind, none.kind);
    EXPECT_EQ(back[1].kindLabel, none.kindLabel);
    EXPECT_EQ(back[1].status, none.status);
    EXPECT_EQ(back[1].statusLabel, none.statusLabel);
    EXPECT_EQ(back[2].number, 5);
    EXPECT_EQ(back[2].rrule, day.rrule);
    EXPECT_EQ(back[2].rule, day.rule);
    EXPECT_FALSE(second.contains(QStringLiteral("rrule"))) << "only a wizard note has a rule";
}

} // namespace
