/*
 * Tests the reading of the command line into an outcome: a request to run, help, the version, or a
 * refusal whose one-line message starts with "pinvale: ". A table of cases checks the action, the
 * command and the words each refusal names; the fixture hands the parser a fixed now, a working
 * folder and a standard input of the case's own. Further tests look at what a new-note request
 * holds: alarm kind and moment worked from that now, repeat rules as iCalendar text, colours by
 * name, flags, sound and text read from standard input. The last ones check calendar file paths
 * and help.
 */
#include "cli/CommandLine.h"
#include "support/WavSound.h"
#include "support/Fixtures.h"
#include "texts/UiTexts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using Action = CommandLineOutcome::Action;

// Every relative moment, --in and a rule's start without --at, is worked from this.
constexpr DateTime Now = 41995.375; // Monday 22 December 2014, 09:00:00

// By default a case is a new note that runs, so one with only a name and arguments expects exactly
// that.
struct ParseCase
{
    const char *name;
    QList<QByteArray> arguments;
    Action action = Action::Run;
    ScriptCommand command = ScriptCommand::NewNote;
    // For a refusal: words the one-line message names.
    QStringList mentions = {};
    QByteArray input = {}; // standard input
};

std::ostream &operator<<(std::ostream &out, const ParseCase &c)
{
    return out << c.name;
}

class CommandLineParseTest : public ::testing::TestWithParam<ParseCase>
{
protected:
    // The arguments as main() gets them: bytes.
    CommandLineOutcome parse(const QList<QByteArray> &arguments, const QByteArray &input = {})
    {
        // Only now, the working folder and standard input are set; the rest of the context keeps
        // its defaults.
        CommandLineContext context;
        context.now = Now;
        context.workingDir = folder.path();
        // Gives at most one byte more than the limit asked for, so the parser can see input over
        // its limit and refuse it.
        context.readStandardInput = [input](qsizetype limit) { return input.left(limit + 1); };
        // The program name goes first, as argv[0] is.
        return CommandLine::parse(QList<QByteArray>{"pinvale"} + arguments, context);
    }

    TempFolder folder;
};

TEST_P(CommandLineParseTest, ActsOnlyOnInputThatIsRightThroughout)
{
    const ParseCase &c = GetParam();
    const CommandLineOutcome outcome = parse(c.arguments, c.input);
    ASSERT_EQ(outcome.action, c.action) << outcome.message.toStdString();
    // Every refusal must start with "pinvale: ", stay on one line and name each word of the case,
    // case ignored.
    if (c.action == Action::Refuse) {
        EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("pinvale: "))) << outcome.message.toStdString();
        EXPECT_FALSE(outcome.message.contains(QLatin1Char('\n'))) << outcome.message.toStdString();
        for (const QString &word : c.mentions)
            EXPECT_TRUE(outcome.message.contains(word, Qt::CaseInsensitive))
                << outcome.message.toStdString() << " does not name " << word.toStdString();
    } else if (c.action == Action::Run) {
        // Only a Run outcome has a command to check; help and version are checked by action alone.
        EXPECT_EQ(outcome.request.command, c.command);
    }
}

// A header line and a body of 4097 bytes, passed as one argument.
const QByteArray LongBody = "header\n" + QByteArray(4097, 'x');

// The Start in each refusal only fills the command slot so mentions can follow. Text that starts
// with a dash is still text after --new; a dash alone reads standard input, refused when empty,
// not UTF-8, holding a NUL or longer than MaxInputBytes. Dates must be whole and real (no month
// 13, no 30 February, no hour 24); a rule that never comes due or ended before now is refused, and
// each option of a new note, rule or --json refuses without its command.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineParseTest,
    ::testing::Values(
        ParseCase{"NothingStartsTheProgram", {}, Action::Run, ScriptCommand::Start},
        ParseCase{"Help", {"--help"}, Action::ShowHelp},
        ParseCase{"Version", {"--version"}, Action::ShowVersion},
        ParseCase{"List", {"--list"}, Action::Run, ScriptCommand::List},
        ParseCase{"ListAsJson", {"--list", "--json"}, Action::Run, ScriptCommand::List},
        ParseCase{"ShowAll", {"--show-all"}, Action::Run, ScriptCommand::ShowAll},
        ParseCase{"HideAll", {"--hide-all"}, Action::Run, ScriptCommand::HideAll},
        ParseCase{"Arrange", {"--arrange"}, Action::Run, ScriptCommand::Arrange},
        ParseCase{"Scheduled", {"--scheduled"}, Action::Run, ScriptCommand::Scheduled},
        ParseCase{"Quit", {"--quit"}, Action::Run, ScriptCommand::Quit},
        ParseCase{"ShowANoteByItsId", {"--show", "0f8fad5b-d9cb-469f-a165-70867728950e"}, Action::Run,
                  ScriptCommand::ShowNote},
        ParseCase{"DeleteANoteByItsNumber", {"--delete", "12"}, Action::Run, ScriptCommand::DeleteNote},
        ParseCase{"DeleteANameThatIsNoNote", {"--delete", "milk"}, Action::Refuse, ScriptCommand::Start,
                  {"--delete", "milk"}},
        ParseCase{"ShowNumberZero", {"--show", "0"}, Action::Refuse, ScriptCommand::Start, {"--show"}},
        ParseCase{"ShowAndDeleteTogether", {"--show", "1", "--delete", "2"}, Action::Refuse, ScriptCommand::Start,
                  {"--show", "--delete"}},
        ParseCase{"NewNote", {"--new", "Buy milk"}},
        ParseCase{"NewNoteWithEveryNoteOption",
                  {"--new", "x", "--at", "2030-01-02 03:04", "--color", "Green", "--vip", "--no-on-top"}},
        ParseCase{"TextStartingWithADash", {"--new", "-5 degrees tonight"}},
        ParseCase{"UnknownOption", {"--bogus"}, Action::Refuse, ScriptCommand::Start, {"bogus"}},
        ParseCase{"StrayArgument", {"--list", "extra"}, Action::Refuse, ScriptCommand::Start, {"extra"}},
        ParseCase{"MissingText", {"--new"}, Action::Refuse, ScriptCommand::Start, {"new"}},
        ParseCase{"EmptyText", {"--new", ""}, Action::Refuse, ScriptCommand::Start, {"empty"}},
        ParseCase{"BlankText", {"--new", " \n\t "}, Action::Refuse, ScriptCommand::Start, {"empty"}},
        ParseCase{"EmptyStandardInput", {"--new", "-"}, Action::Refuse, ScriptCommand::Start, {"empty"}, ""},
        ParseCase{"StandardInputNotUtf8", {"--new", "-"}, Action::Refuse, ScriptCommand::Start, {"UTF-8"},
                  QByteArray("caf\xe9", 4)},
        ParseCase{"TextNotUtf8", {"--new", QByteArray("caf\xe9", 4)}, Action::Refuse, ScriptCommand::Start,
                  {"--new", "UTF-8"}},
        ParseCase{"ColourNotUtf8", {"--new", "x", "--color", QByteArray("\xff")}, Action::Refuse,
                  ScriptCommand::Start, {"--color", "UTF-8"}},
        ParseCase{"StandardInputWithANul", {"--new", "-"}, Action::Refuse, ScriptCommand::Start, {"NUL"},
                  QByteArray("milk\0bread", 10)},
        ParseCase{"StandardInputTooLong", {"--new", "-"}, Action::Refuse, ScriptCommand::Start, {"standard input"},
                  QByteArray(CommandLine::MaxInputBytes + 1, 'a')},
        ParseCase{"TextLongerThanANote", {"--new", LongBody}, Action::Refuse, ScriptCommand::Start, {"longer"}},
        ParseCase{"MonthThirteen", {"--new", "x", "--at", "2024-13-01 10:00"}, Action::Refuse,
                  ScriptCommand::Start, {"--at", "2024-13-01 10:00"}},
        ParseCase{"ThirtiethOfFebruary", {"--new", "x", "--at", "2024-02-30 10:00"}, Action::Refuse,
                  ScriptCommand::Start, {"--at"}},
        ParseCase{"HourTwentyFour", {"--new", "x", "--at", "2024-05-01 24:00"}, Action::Refuse,
                  ScriptCommand::Start, {"--at"}},
        ParseCase{"WordsForADate", {"--new", "x", "--at", "tomorrow"}, Action::Refuse, ScriptCommand::Start,
                  {"--at", "tomorrow"}},
        ParseCase{"YearBeforeTheCalendar", {"--new", "x", "--on", "1899-12-31"}, Action::Refuse,
                  ScriptCommand::Start, {"--on"}},
        ParseCase{"DateWithoutLeadingZeros", {"--new", "x", "--on", "2024-5-1"}, Action::Refuse,
                  ScriptCommand::Start, {"--on"}},
        ParseCase{"NoDuration", {"--new", "x", "--in", "0m"}, Action::Refuse, ScriptCommand::Start, {"--in"}},
        ParseCase{"DurationWithoutUnit", {"--new", "x", "--in", "15"}, Action::Refuse, ScriptCommand::Start,
                  {"--in"}},
        ParseCase{"DurationUnknownUnit", {"--new", "x", "--in", "15w"}, Action::Refuse, ScriptCommand::Start,
                  {"--in"}},
        ParseCase{"NegativeDuration", {"--new", "x", "--in", "-5m"}, Action::Refuse, ScriptCommand::Start,
                  {"--in"}},
        ParseCase{"DurationBeyondTenYears", {"--new", "x", "--in", "3651d"}, Action::Refuse,
                  ScriptCommand::Start, {"--in"}},
        ParseCase{"DailyHourTwentyFive", {"--new", "x", "--daily", "25:00"}, Action::Refuse,
                  ScriptCommand::Start, {"--daily"}},
        ParseCase{"DailyWithoutMinutes", {"--new", "x", "--daily", "9"}, Action::Refuse, ScriptCommand::Start,
                  {"--daily"}},
        ParseCase{"UnknownColour", {"--new", "x", "--color", "Pink"}, Action::Refuse, ScriptCommand::Start,
                  {"Pink", "Yellow"}},
        ParseCase{"TwoAlarms", {"--new", "x", "--at", "2030-01-02 03:04", "--in", "5m"}, Action::Refuse,
                  ScriptCommand::Start, {"--at", "--in"}},
        ParseCase{"OnTopBothWays", {"--new", "x", "--on-top", "--no-on-top"}, Action::Refuse,
                  ScriptCommand::Start, {"--on-top"}},
        ParseCase{"NoteOptionWithoutNewNote", {"--vip"}, Action::Refuse, ScriptCommand::Start, {"--vip"}},
        ParseCase{"NoteOptionWithList", {"--list", "--in", "5m"}, Action::Refuse, ScriptCommand::Start, {"--in"}},
        ParseCase{"JsonWithoutList", {"--show-all", "--json"}, Action::Refuse, ScriptCommand::Start, {"--json"}},
        ParseCase{"TwoCommands", {"--new", "x", "--list"}, Action::Refuse, ScriptCommand::Start,
                  {"--new", "--list"}},
        ParseCase{"TextTwice", {"--new", "x", "--new", "y"}, Action::Refuse, ScriptCommand::Start, {"--new"}},
        ParseCase{"MissingSoundFile", {"--new", "x", "--sound", "nowhere.wav"}, Action::Refuse,
                  ScriptCommand::Start, {"--sound", "nowhere.wav"}},
        ParseCase{"SoundThatIsNoWav", {"--new", "x", "--sound", PINVALE_RESOURCE_DIR "/help.html"}, Action::Refuse,
                  ScriptCommand::Start, {"--sound", "WAV"}},
        ParseCase{"SoundThatIsAFolder", {"--new", "x", "--sound", "."}, Action::Refuse, ScriptCommand::Start,
                  {"--sound"}},
        ParseCase{"EveryTwoHours", {"--new", "x", "--every", "2h"}},
        ParseCase{"LastDayOfTheMonthUntil", {"--new", "x", "--monthly", "last", "--until", "2040-12-31"}},
        ParseCase{"YearlyOnALeapDay", {"--new", "x", "--yearly", "02-29"}},
        ParseCase{"SecondTuesdayAsARule", {"--new", "x", "--rrule", "FREQ=MONTHLY;BYDAY=2TU"}},
        ParseCase{"EveryWithoutUnit", {"--new", "x", "--every", "2"}, Action::Refuse, ScriptCommand::Start,
                  {"--every"}},
        ParseCase{"EverySeconds", {"--new", "x", "--every", "30s"}, Action::Refuse, ScriptCommand::Start,
                  {"--every"}},
        ParseCase{"MonthlyDay32", {"--new", "x", "--monthly", "32"}, Action::Refuse, ScriptCommand::Start,
                  {"--monthly"}},
        ParseCase{"YearlyThirtiethOfFebruary", {"--new", "x", "--yearly", "02-30"}, Action::Refuse,
                  ScriptCommand::Start, {"--yearly"}},
        ParseCase{"RuleTheLibraryRefuses", {"--new", "x", "--rrule", "FREQ=SOMETIMES"}, Action::Refuse,
                  ScriptCommand::Start, {"rule"}},
        ParseCase{"RuleThatNeverComesDue", {"--new", "x", "--rrule", "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=31"},
                  Action::Refuse, ScriptCommand::Start, {"rule"}},
        ParseCase{"RuleThatEndedLongAgo", {"--new", "x", "--every", "1d", "--until", "2010-01-01"},
                  Action::Refuse, ScriptCommand::Start, {"never"}},
        ParseCase{"UntilWithoutARule", {"--new", "x", "--until", "2040-01-01"}, Action::Refuse,
                  ScriptCommand::Start, {"--until"}},
        ParseCase{"EveryAndDaily", {"--new", "x", "--every", "2h", "--daily", "09:00"}, Action::Refuse,
                  ScriptCommand::Start, {"--every", "--daily"}},
        ParseCase{"RuleWithoutANote", {"--list", "--every", "2h"}, Action::Refuse, ScriptCommand::Start,
                  {"--every"}}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// --- what a note request holds

class NewNoteOptionsTest : public CommandLineParseTest
{
protected:
    // Expects the outcome to run and returns the note of its request, whatever the action was.
    NewNoteRequest note(const QList<QByteArray> &arguments, const QByteArray &input = {})
    {
        const CommandLineOutcome outcome = parse(arguments, input);
        EXPECT_EQ(outcome.action, Action::Run) << outcome.message.toStdString();
        return outcome.request.note;
    }
};

TEST_F(NewNoteOptionsTest, WithoutAnAlarmOptionTheNoteIsDueNowAndKeepsTheDefaultNotesLook)
{
    // With text alone: alarm Now, colour scheme -1, no vip, onTop unset and no sound.
    const NewNoteRequest request = note({"--new", "Buy milk"});
    EXPECT_EQ(request.text, QStringLiteral("Buy milk"));
    EXPECT_EQ(request.alarm, AlarmKind::Now);
    EXPECT_EQ(request.colorScheme, -1);
    EXPECT_FALSE(request.vip);
    EXPECT_FALSE(request.onTop.has_value());
    EXPECT_TRUE(request.soundFile.isEmpty());
}

TEST_F(NewNoteOptionsTest, EachAlarmOptionGivesItsKindAndMoment)
{
    // A date and a time given together are split into alarmDate and alarmTime.
    NewNoteRequest at = note({"--new", "x", "--at", "2024-05-01 10:15"});
    EXPECT_EQ(at.alarm, AlarmKind::DateAndTime);
    EXPECT_DOUBLE_EQ(at.alarmDate, encodeDate(2024, 5, 1));
    EXPECT_NEAR(at.alarmTime, encodeTime(10, 15, 0), 1e-9);

    // From noon on a moment's fraction of a day is more than a half: the
    // date is the day it starts, never the one nearest.
    NewNoteRequest evening = note({"--new", "x", "--at", "2024-05-01 18:45"});
    // 18:45 is 0.78125 of a day; rounding the whole moment would give 2 May, so the date must stay
    // on 1 May.
    EXPECT_DOUBLE_EQ(evening.alarmDate, encodeDate(2024, 5, 1));
    EXPECT_NEAR(evening.alarmTime, encodeTime(18, 45, 0), 1e-9);

    NewNoteRequest afternoon = note({"--new", "x", "--in", "4h"});
    // Four hours from 9:00 is 13:00 on the same day.
    EXPECT_DOUBLE_EQ(afternoon.alarmDate, encodeDate(2014, 12, 22));
    EXPECT_NEAR(afternoon.alarmTime, encodeTime(13, 0, 0), 1e-9);

    NewNoteRequest in = note({"--new", "x", "--in", "90s"});
    EXPECT_EQ(in.alarm, AlarmKind::DateAndTime);
    EXPECT_DOUBLE_EQ(in.alarmDate, encodeDate(2014, 12, 22));
    // 90 seconds from 9:00 gives 9:01:30.
    EXPECT_NEAR(in.alarmTime, encodeTime(9, 1, 30), 1e-9);

    NewNoteRequest tomorrow = note({"--new", "x", "--in", "1d"});
    // One day on is the next day at the same time.
    EXPECT_DOUBLE_EQ(tomorrow.alarmDate, encodeDate(2014, 12, 23));
    EXPECT_NEAR(tomorrow.alarmTime, encodeTime(9, 0, 0), 1e-9);

    NewNoteRequest late = note({"--new", "x", "--in", "15h"});
    // Fifteen hours from 9:00 is 24:00, which is kept as midnight at the start of the 23rd, with
    // time 0.
    EXPECT_DOUBLE_EQ(late.alarmDate, encodeDate(2014, 12, 23)); // past midnight
    EXPECT_NEAR(late.alarmTime, encodeTime(0, 0, 0), 1e-9);

    // An hour of one digit is taken for --daily; the hour alone is refused.
    NewNoteRequest daily = note({"--new", "x", "--daily", "9:05"});
    EXPECT_EQ(daily.alarm, AlarmKind::Daily);
    EXPECT_NEAR(daily.alarmTime, encodeTime(9, 5, 0), 1e-9);

    NewNoteRequest on = note({"--new", "x", "--on", "2024-02-29"});
    // --on gives a date alarm; 29 February 2024 is a real day.
    EXPECT_EQ(on.alarm, AlarmKind::Date);
    EXPECT_DOUBLE_EQ(on.alarmDate, encodeDate(2024, 2, 29));

    EXPECT_EQ(note({"--new", "x", "--every-start"}).alarm, AlarmKind::EveryStart);
}

TEST_F(NewNoteOptionsTest, RuleOptionsGiveAnAlarmWizardNoteStartingAtAtOrNow)
{
    const NewNoteRequest every = note({"--new", "x", "--every", "2h", "--at", "2040-01-02 09:00"});
    // Any rule option gives a wizard alarm; --at sets DTSTART, and 2h becomes FREQ=HOURLY with
    // INTERVAL=2.
    EXPECT_EQ(every.alarm, AlarmKind::Wizard);
    EXPECT_EQ(every.wizardRule, QStringLiteral("DTSTART:20400102T090000\nRRULE:FREQ=HOURLY;INTERVAL=2"));
    // Without --at the start is now, 20141222T090000; last becomes BYMONTHDAY=-1, and --until runs
    // to 23:59:59 of its day, so the whole last day counts.
    EXPECT_EQ(note({"--new", "x", "--monthly", "last", "--until", "2040-06-30"}).wizardRule,
              QStringLiteral("DTSTART:20141222T090000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1;UNTIL=20400630T235959"));
    // A month and day become BYMONTH and BYMONTHDAY, with no leading zero.
    EXPECT_EQ(note({"--new", "x", "--yearly", "03-14"}).wizardRule,
              QStringLiteral("DTSTART:20141222T090000\nRRULE:FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=14"));
    // Weeks are a unit of --every, unlike --in, where 15w is refused.
    EXPECT_EQ(note({"--new", "x", "--every", "2w"}).wizardRule,
              QStringLiteral("DTSTART:20141222T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2"));
    // A whole iCalendar text is taken as it is.
    const QByteArray chosenDates = "DTSTART:20400301T120000\nRDATE:20400315T120000";
    // The text is taken unchanged, RDATE and all.
    EXPECT_EQ(note({"--new", "x", "--rrule", chosenDates}).wizardRule, QString::fromLatin1(chosenDates));
    // A rule that starts in the past brings no warning, unlike a single moment gone by.
    EXPECT_TRUE(parse({"--new", "x", "--every", "1d", "--at", "2010-01-01 10:00"}).warning.isEmpty());
}

// A moment gone by is kept (the note comes up late at once), but the script
// hears of it, in case the date was a slip.
TEST_F(NewNoteOptionsTest, AMomentThatHasPassedIsTakenWithAWarning)
{
    const CommandLineOutcome past = parse({"--new", "x", "--at", "2010-01-01 10:00"});
    // A moment gone by still runs; only a warning is added.
    ASSERT_EQ(past.action, Action::Run) << past.message.toStdString();
    EXPECT_EQ(past.request.note.alarm, AlarmKind::DateAndTime);
    // The warning names the option and the moment as typed, on one line.
    EXPECT_TRUE(past.warning.startsWith(QStringLiteral("pinvale: --at: 2010-01-01 10:00 ")))
        << past.warning.toStdString();
    EXPECT_FALSE(past.warning.contains(QLatin1Char('\n')));
    // One minute before now is past; now itself and any later moment bring no warning, so only
    // what lies strictly before now is warned of.
    EXPECT_FALSE(parse({"--new", "x", "--at", "2014-12-22 08:59"}).warning.isEmpty());
    for (const char *moment : {"2014-12-22 09:00", "2014-12-22 15:00", "2030-01-01 10:00"})
        EXPECT_TRUE(parse({"--new", "x", "--at", moment}).warning.isEmpty()) << moment;
    // --in always lies ahead, so it never warns.
    EXPECT_TRUE(parse({"--new", "x", "--in", "1m"}).warning.isEmpty());
}

TEST_F(NewNoteOptionsTest, ColourNamesAreMatchedWithoutRegardToCaseInEnglishAndTheUsersLanguage)
{
    // English names map to schemes: yellow 0, sky-blue 6, violet 7, other 8, case ignored.
    EXPECT_EQ(note({"--new", "x", "--color", "yellow"}).colorScheme, 0);
    EXPECT_EQ(note({"--new", "x", "--color", "SKY-BLUE"}).colorScheme, 6);
    EXPECT_EQ(note({"--new", "x", "--color", "Violet"}).colorScheme, 7);
    EXPECT_EQ(note({"--new", "x", "--color", "other"}).colorScheme, 8);

    // The user's texts, with the caption of the green scheme replaced, are handed to the parser
    // through the context.
    UiTexts german(folder.path());
    german.loadBuiltInTexts();
    german.captions[static_cast<int>(CaptionText::SchemeGreen)] = QStringLiteral("Grün");
    CommandLineContext context;
    context.texts = &german;
    const CommandLineOutcome outcome =
        CommandLine::parse({QStringLiteral("pinvale"), QStringLiteral("--new"), QStringLiteral("x"),
                            QStringLiteral("--color"), QStringLiteral("GRÜN")},
                           context);
    ASSERT_EQ(outcome.action, Action::Run) << outcome.message.toStdString();
    // The caption in other case is matched to scheme 2, with the case of a non-ASCII letter
    // ignored.
    EXPECT_EQ(outcome.request.note.colorScheme, 2);
}

TEST_F(NewNoteOptionsTest, FlagsAndSoundAreTaken)
{
    QFile sound(folder.file(QStringLiteral("bell.wav")));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    // A small real WAV file, so the sound check passes.
    sound.write(wavSound(1, 16));
    sound.close();

    const NewNoteRequest request = note({"--new", "x", "--vip", "--on-top", "--sound", "bell.wav"});
    EXPECT_TRUE(request.vip);
    EXPECT_EQ(request.onTop, std::optional<bool>(true));
    // The relative sound name is turned into its path in the working folder.
    EXPECT_EQ(request.soundFile, folder.file(QStringLiteral("bell.wav")));
    // --no-on-top gives a set false, not unset.
    EXPECT_EQ(note({"--new", "x", "--no-on-top"}).onTop, std::optional<bool>(false));
}

TEST_F(NewNoteOptionsTest, DashReadsTheTextFromStandardInputWithItsLineBreaks)
{
    const NewNoteRequest request = note({"--new", "-"}, "Call Anna\r\nabout Friday\n");
    // CRLF becomes LF, and the closing line break is kept.
    EXPECT_EQ(request.text, QStringLiteral("Call Anna\nabout Friday\n"));
}

TEST(CommandLineCalendarTest, CalendarFilesAreNamedFromTheWorkingFolderAndABadOneIsRefused)
{
    TempFolder folder;
    const auto writeFile = [&folder](const char *name, const QByteArray &bytes) {
        QFile file(folder.file(QString::fromLatin1(name)));
        // ASSERT leaves only the lambda, not the test, when the file cannot be opened.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // A minimal calendar; notes.txt next to it holds no calendar at all.
    writeFile("notes.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nEND:VCALENDAR\r\n");
    writeFile("notes.txt", "just some text\n");
    CommandLineContext context;
    context.workingDir = folder.path();
    // This context sets only the working folder.
    const auto parse = [&context](const char *option, const char *file) {
        return CommandLine::parse({QStringLiteral("pinvale"), QString::fromLatin1(option), QString::fromLatin1(file)},
                                  context);
    };
    CommandLineOutcome outcome = parse("--import-ics", "notes.ics");
    ASSERT_EQ(outcome.action, CommandLineOutcome::Action::Run) << outcome.message.toStdString();
    EXPECT_EQ(outcome.request.command, ScriptCommand::ImportCalendar);
    EXPECT_EQ(outcome.request.file, folder.file(QStringLiteral("notes.ics")));
    // A file to export to need not exist yet; its name is still turned into a path in the working
    // folder.
    outcome = parse("--export-ics", "out.ics");
    ASSERT_EQ(outcome.action, CommandLineOutcome::Action::Run) << outcome.message.toStdString();
    EXPECT_EQ(outcome.request.command, ScriptCommand::ExportCalendar);
    EXPECT_EQ(outcome.request.file, folder.file(QStringLiteral("out.ics")));

    // Refused: a missing file, a text file that is no calendar, an empty name, a folder that does
    // not exist, and a folder in place of a file.
    for (const auto &[option, file] : {std::pair{"--import-ics", "missing.ics"}, std::pair{"--import-ics", "notes.txt"},
                                       std::pair{"--import-ics", ""}, std::pair{"--export-ics", "gone/out.ics"},
                                       std::pair{"--export-ics", "."}}) {
        outcome = parse(option, file);
        EXPECT_EQ(outcome.action, CommandLineOutcome::Action::Refuse) << option << " " << file;
        EXPECT_FALSE(outcome.message.contains(QLatin1Char('\n'))) << outcome.message.toStdString();
    }
}

TEST(CommandLineHelpTest, HelpListsEveryOptionAndVersionNamesTheProgram)
{
    // Help is read with an empty context and must name each option listed.
    const CommandLineOutcome help = CommandLine::parse({QStringLiteral("pinvale"), QStringLiteral("--help")}, {});
    for (const char *option : {"--new", "--at", "--in", "--daily", "--on", "--every-start", "--color", "--vip",
                               "--on-top", "--no-on-top", "--sound", "--list", "--json", "--show-all", "--hide-all",
                               "--scheduled", "--quit", "--arrange", "--export-ics", "--import-ics", "--version"})
        EXPECT_TRUE(help.message.contains(QLatin1String(option))) << option;
    const CommandLineOutcome version =
        CommandLine::parse({QStringLiteral("pinvale"), QStringLiteral("--version")}, {});
    // The version message must start with the program's name and number.
    EXPECT_TRUE(version.message.startsWith(QStringLiteral("Pinvale 3.02"))) << version.message.toStdString();
}

} // namespace
