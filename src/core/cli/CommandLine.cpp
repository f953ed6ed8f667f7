/*
 * Turns the arguments of a `pinvale` call into a CommandLineOutcome: help text, the version, a
 * refusal with a message, or a ScriptRequest with optional warning and JSON flag. The byte
 * overload checks each argument is UTF-8 and passes the strings on. The string overload runs
 * QCommandLineParser over Options and refuses positional arguments, repeated options, more than
 * one command, note options without --new and --json without --list. A new note is built by
 * readNewNote in the order text, alarm, look, checkNewNote. A calendar command gets an absolute
 * file path, and --show or --delete a note name.
 */
#include "cli/CommandLine.h"

#include "cli/CalendarCommands.h"
#include "cli/ScriptValues.h"
#include "platform/WaveFile.h"
#include "rules/WizardRule.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <initializer_list>

#ifndef PINVALE_VERSION
// Used only by the --version message.
#define PINVALE_VERSION "unknown"
#endif

namespace {

using Action = CommandLineOutcome::Action;

// One QCommandLineOption per option. chooseCommand, strayNoteOption and readAlarm refer to members
// by address, so a single instance is shared by all of them.
struct Options
{
    QCommandLineOption newNote{QStringLiteral("new"),
                               QStringLiteral("Adds a note made from the default note; the first line of TEXT is its "
                                              "header. - reads the text from standard input. Prints the note's "
                                              "number once it is stored."),
                               QStringLiteral("TEXT")};
    QCommandLineOption at{QStringLiteral("at"), QStringLiteral("With --new: due at this date and time."),
                          QStringLiteral("YYYY-MM-DD HH:MM")};
    QCommandLineOption in{QStringLiteral("in"),
                          QStringLiteral("With --new: due after this time from now: 90s, 15m, 2h, 1d."),
                          QStringLiteral("DURATION")};
    QCommandLineOption daily{QStringLiteral("daily"), QStringLiteral("With --new: due every day at this time."),
                             QStringLiteral("HH:MM")};
    QCommandLineOption on{QStringLiteral("on"), QStringLiteral("With --new: due all day on this date."),
                          QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption everyStart{QStringLiteral("every-start"),
                                  QStringLiteral("With --new: due at every start of Pinvale. Without any of "
                                                 "--at, --in, --daily, --on, --every-start the note is due now.")};
    QCommandLineOption every{QStringLiteral("every"),
                             QStringLiteral("With --new: due again and again, this long apart: 30m, 2h, 3d, 2w. "
                                            "The rule's options start at --at, or now without it."),
                             QStringLiteral("DURATION")};
    QCommandLineOption monthly{QStringLiteral("monthly"),
                               QStringLiteral("With --new: due every month on this day (1-31, or last); a month "
                                              "without the day is skipped."),
                               QStringLiteral("DAY")};
    QCommandLineOption yearly{QStringLiteral("yearly"), QStringLiteral("With --new: due every year on this day."),
                              QStringLiteral("MM-DD")};
    QCommandLineOption rrule{QStringLiteral("rrule"),
                             QStringLiteral("With --new: due by this iCalendar (RFC 5545) recurrence rule, for "
                                            "example 'FREQ=MONTHLY;BYDAY=2TU'."),
                             QStringLiteral("RULE")};
    QCommandLineOption until{QStringLiteral("until"),
                             QStringLiteral("With --every, --monthly, --yearly or --rrule: the last day it comes."),
                             QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption color{QStringLiteral("color"),
                             QStringLiteral("With --new: the colour scheme (%1).").arg(ScriptValues::schemeNames()),
                             QStringLiteral("NAME")};
    QCommandLineOption vip{QStringLiteral("vip"), QStringLiteral("With --new: a VIP note, which flashes.")};
    QCommandLineOption onTop{QStringLiteral("on-top"), QStringLiteral("With --new: keep the note above windows.")};
    QCommandLineOption noOnTop{QStringLiteral("no-on-top"),
                               QStringLiteral("With --new: do not keep the note above windows.")};
    QCommandLineOption sound{QStringLiteral("sound"),
                             QStringLiteral("With --new: play this WAV file when the note appears."),
                             QStringLiteral("FILE")};
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("Lists the notes: number, alarm kind, when it is next due, status, "
                                           "header.")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("With --list: as a JSON array.")};
    QCommandLineOption showAll{QStringLiteral("show-all"), QStringLiteral("Shows all notes (in the running copy).")};
    QCommandLineOption hideAll{QStringLiteral("hide-all"), QStringLiteral("Hides all notes (in the running copy).")};
    QCommandLineOption scheduled{QStringLiteral("scheduled"),
                                 QStringLiteral("Shows the notes scheduled for today (in the running copy).")};
    QCommandLineOption quit{QStringLiteral("quit"), QStringLiteral("Ends the running copy.")};
    QCommandLineOption arrange{QStringLiteral("arrange"),
                               QStringLiteral("Lays the notes on the desktop out in rows, in order of due time "
                                              "(in the running copy).")};
    QCommandLineOption showNote{QStringLiteral("show"),
                                QStringLiteral("Brings one note onto the desktop (in the running copy). NOTE is its "
                                               "id, which stays with it, or its number, as --list shows them."),
                                QStringLiteral("NOTE")};
    QCommandLineOption deleteNote{QStringLiteral("delete"),
                                  QStringLiteral("Deletes one note for good. NOTE is its id or its number."),
                                  QStringLiteral("NOTE")};

    QCommandLineOption exportIcs{QStringLiteral("export-ics"),
                                 QStringLiteral("Writes every note into one iCalendar file, as tasks (where each "
                                                "note stands on the screen is not written)."),
                                 QStringLiteral("FILE")};
    QCommandLineOption importIcs{QStringLiteral("import-ics"),
                                 QStringLiteral("Adds the tasks, and the events with alarms, of an iCalendar file "
                                                "as notes, and reports how many were taken and skipped, and why. "
                                                "Their actions stay off until turned on in the note dialog."),
                                 QStringLiteral("FILE")};

    // The parser learns options only from this list, so an option missing here makes parse fail as
    // unknown and is skipped by the repeat check.
    QList<QCommandLineOption> all() const
    {
        return {newNote, at,    in,    daily,  on,   everyStart, every,   monthly,   yearly, rrule,
                until,   color, vip,   onTop,  noOnTop, sound, list,    json,      showAll, hideAll,
                scheduled, quit, showNote, deleteNote, arrange, exportIcs, importIcs};
    }
};

CommandLineOutcome refuse(const QString &problem)
{
    CommandLineOutcome outcome;
    outcome.action = Action::Refuse;
    // Every message starts with the program name: "pinvale: --json only goes with --list".
    outcome.message = QStringLiteral("pinvale: ") + problem;
    return outcome;
}

QString dashed(const QCommandLineOption &option)
{
    // The option's first name with two dashes, for example "--new".
    return QStringLiteral("--") + option.names().constFirst();
}

// Every option but the help and version ones, given more than once.
QString repeatedOption(const QCommandLineParser &parser, const Options &options)
{
    for (const QCommandLineOption &option : options.all()) {
        const QString name = option.names().constFirst();
        // Flags carry no value, so their repeats are counted in optionNames, which lists a name
        // once per occurrence: "--vip --vip" gives two. Options with a value are counted through
        // their values.
        if (option.valueName().isEmpty() ? parser.optionNames().count(name) > 1 : parser.values(name).size() > 1)
            return dashed(option);
    }
    return QString();
}

struct CommandChoice
{
    ScriptCommand command = ScriptCommand::Start;
    QStringList given;
};

// Every command option given is recorded; the command is the last one found, but more than one
// given is refused by the caller. When none is given, the command stays Start.
CommandChoice chooseCommand(const QCommandLineParser &parser, const Options &o)
{
    const std::pair<const QCommandLineOption *, ScriptCommand> commands[] = {
        {&o.newNote, ScriptCommand::NewNote}, {&o.list, ScriptCommand::List},
        {&o.showAll, ScriptCommand::ShowAll}, {&o.hideAll, ScriptCommand::HideAll},
        {&o.scheduled, ScriptCommand::Scheduled}, {&o.quit, ScriptCommand::Quit},
        {&o.showNote, ScriptCommand::ShowNote}, {&o.deleteNote, ScriptCommand::DeleteNote},
        {&o.arrange, ScriptCommand::Arrange}, {&o.exportIcs, ScriptCommand::ExportCalendar},
        {&o.importIcs, ScriptCommand::ImportCalendar},
    };
    CommandChoice choice;
    for (const auto &[option, command] : commands) {
        if (parser.isSet(*option)) {
            choice.command = command;
            choice.given.append(dashed(*option));
        }
    }
    return choice;
}

// The note's options that are given without --new.
QString strayNoteOption(const QCommandLineParser &parser, const Options &o)
{
    // --new itself is not in the list; each of these belongs only to a new note.
    for (const QCommandLineOption *option :
         {&o.at, &o.in, &o.daily, &o.on, &o.everyStart, &o.every, &o.monthly, &o.yearly, &o.rrule, &o.until,
          &o.color, &o.vip, &o.onTop, &o.noOnTop, &o.sound}) {
        if (parser.isSet(*option))
            return dashed(*option);
    }
    return QString();
}

bool readText(const QCommandLineParser &parser, const Options &o, const CommandLineContext &context, QString &text,
              QString &problem)
{
    text = parser.value(o.newNote);
    // Only a lone dash reads standard input; any other text, the empty string included, is the
    // note as typed.
    if (text != QLatin1String("-"))
        return true;
    // Without a reader the input is empty, which gives an empty text for checkNewNote to judge.
    const QByteArray input =
        context.readStandardInput ? context.readStandardInput(CommandLine::MaxInputBytes) : QByteArray();
    // Input longer than MaxInputBytes is refused whole rather than cut.
    if (input.size() > CommandLine::MaxInputBytes) {
        problem = QStringLiteral("standard input holds more than a note (at most %1 bytes are read)")
                      .arg(CommandLine::MaxInputBytes);
        return false;
    }
    // Malformed bytes set hasError, so the note never keeps replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(input);
    if (decoder.hasError()) {
        problem = QStringLiteral("standard input is not UTF-8 text");
        return false;
    }
    return true;
}

DateTime startOfMinute(DateTime moment)
{
    constexpr double MinutesPerDay = 24 * 60;
    // A little over the float's error, so 10:00:00 stored as 9:59:59.99...
    // counts as 10:00.
    return std::floor(moment * MinutesPerDay + 1e-6) / MinutesPerDay;
}

// Refuses when more than one of these options is given.
bool atMostOneOf(const QCommandLineParser &parser, std::initializer_list<const QCommandLineOption *> options,
                 QString &problem)
{
    QStringList given;
    for (const QCommandLineOption *option : options) {
        if (parser.isSet(*option))
            given.append(dashed(*option));
    }
    if (given.size() <= 1)
        return true;
    // For example, "--at, --in cannot be given together; choose one".
    problem = QStringLiteral("%1 cannot be given together; choose one").arg(given.join(QStringLiteral(", ")));
    return false;
}

// Says what an option's value should have been; false, to be returned.
bool badValue(const QCommandLineOption &option, const QString &value, const char *form, QString &problem)
{
    // For example, --in: "5x" is not a duration (...).
    problem = QStringLiteral("%1: \"%2\" is not %3").arg(dashed(option), value, QLatin1String(form));
    return false;
}

// The repeating rule of --every, --monthly, --yearly or --rrule, from --at
// or now (to the minute), with the last day of --until.
bool readRule(const QCommandLineParser &parser, const Options &o, const CommandLineContext &context,
              NewNoteRequest &note, QString &problem)
{
    // Beyond the four repeating options, the one-shot alarms are excluded too. --at is left out
    // because it gives the rule's start.
    if (!atMostOneOf(parser, {&o.every, &o.monthly, &o.yearly, &o.rrule, &o.in, &o.daily, &o.on, &o.everyStart},
                     problem))
        return false;
    std::optional<QString> rule;
    // readRule is called only when one of the four repeating options is set, and at most one
    // survives the check above, so exactly one of these branches fills rule or returns. The
    // dereferences below rely on that.
    if (parser.isSet(o.every) && !(rule = WizardRules::everyFromDuration(parser.value(o.every))))
        return badValue(o.every, parser.value(o.every),
                        "a duration (a whole number and m, h, d or w: 30m, 2h, 3d, 2w)", problem);
    if (parser.isSet(o.monthly) && !(rule = WizardRules::monthlyOnDay(parser.value(o.monthly))))
        return badValue(o.monthly, parser.value(o.monthly), "a day of the month (1-31, or last)", problem);
    if (parser.isSet(o.yearly) && !(rule = WizardRules::yearlyOnDate(parser.value(o.yearly))))
        return badValue(o.yearly, parser.value(o.yearly), "a day of the year (MM-DD)", problem);
    if (parser.isSet(o.rrule))
        rule = parser.value(o.rrule).trimmed();
    if (parser.isSet(o.until)) {
        const std::optional<DateTime> last = ScriptValues::parseDate(parser.value(o.until));
        if (!last)
            return badValue(o.until, parser.value(o.until), "a date (YYYY-MM-DD)", problem);
        // A rule holding a colon is refused for --until, with a message asking for UNTIL inside
        // the rule.
        if (rule->contains(QLatin1Char(':')))
            return badValue(o.rrule, *rule, "a rule --until can end (give UNTIL in the rule)", problem);
        *rule = WizardRules::until(*rule, *last);
    }
    // Now cut to the minute is the default start; --at replaces it as given.
    DateTime start = startOfMinute(context.now);
    if (parser.isSet(o.at)) {
        const std::optional<DateTime> moment = ScriptValues::parseDateTime(parser.value(o.at));
        if (!moment)
            return badValue(o.at, parser.value(o.at), "a date and time (YYYY-MM-DD HH:MM)", problem);
        start = *moment;
    }
    note.alarm = AlarmKind::Wizard;
    note.wizardRule = WizardRules::compose(start, *rule);
    return true;
}

bool readAlarm(const QCommandLineParser &parser, const Options &o, const CommandLineContext &context,
               NewNoteRequest &note, QString &problem)
{
    const bool repeating = parser.isSet(o.every) || parser.isSet(o.monthly) || parser.isSet(o.yearly)
                           || parser.isSet(o.rrule);
    // --until alone, or with a one-shot alarm, has nothing to end and is refused.
    if (parser.isSet(o.until) && !repeating) {
        problem = QStringLiteral("--until only goes with --every, --monthly, --yearly or --rrule");
        return false;
    }
    if (repeating)
        return readRule(parser, o, context, note, problem);
    // With none of these given, the alarm stays as NewNoteRequest sets it.
    if (!atMostOneOf(parser, {&o.at, &o.in, &o.daily, &o.on, &o.everyStart}, problem))
        return false;
    if (parser.isSet(o.at)) {
        const std::optional<DateTime> moment = ScriptValues::parseDateTime(parser.value(o.at));
        if (!moment)
            return badValue(o.at, parser.value(o.at), "a date and time (YYYY-MM-DD HH:MM)", problem);
        note.alarm = AlarmKind::DateAndTime;
        // The integer part is the day and the rest the time of day: 45000.75 gives date 45000 and
        // time 0.75, which is 18:00.
        note.alarmDate = std::floor(*moment);
        note.alarmTime = *moment - note.alarmDate;
    } else if (parser.isSet(o.in)) {
        const std::optional<qint64> seconds = ScriptValues::parseDuration(parser.value(o.in));
        if (!seconds)
            return badValue(o.in, parser.value(o.in),
                            "a duration (a whole number and s, m, h or d: 90s, 15m, 2h, 1d)", problem);
        // Counted from context.now, not from the start of the minute, so --in 90s is due 90
        // seconds after the call.
        const DateTime moment = ScriptValues::addSeconds(context.now, *seconds);
        note.alarm = AlarmKind::DateAndTime;
        note.alarmDate = std::floor(moment);
        note.alarmTime = moment - note.alarmDate;
    } else if (parser.isSet(o.daily)) {
        const std::optional<DateTime> time = ScriptValues::parseTimeOfDay(parser.value(o.daily));
        if (!time)
            return badValue(o.daily, parser.value(o.daily), "a time of day (HH:MM)", problem);
        note.alarm = AlarmKind::Daily;
        note.alarmTime = *time;
    } else if (parser.isSet(o.on)) {
        const std::optional<DateTime> date = ScriptValues::parseDate(parser.value(o.on));
        if (!date)
            return badValue(o.on, parser.value(o.on), "a date (YYYY-MM-DD)", problem);
        note.alarm = AlarmKind::Date;
        note.alarmDate = *date;
    } else if (parser.isSet(o.everyStart)) {
        note.alarm = AlarmKind::EveryStart;
    }
    return true;
}

bool readLook(const QCommandLineParser &parser, const Options &o, const CommandLineContext &context,
              NewNoteRequest &note, QString &problem)
{
    if (parser.isSet(o.onTop) && parser.isSet(o.noOnTop)) {
        problem = QStringLiteral("--on-top and --no-on-top cannot be given together");
        return false;
    }
    // onTop stays empty when neither flag is given, and encodeNote then sends no onTop key.
    if (parser.isSet(o.onTop) || parser.isSet(o.noOnTop))
        note.onTop = parser.isSet(o.onTop);
    note.vip = parser.isSet(o.vip);
    if (parser.isSet(o.color)) {
        note.colorScheme = ScriptValues::schemeByName(parser.value(o.color), context.texts);
        // A negative result means no scheme of that name, in the given texts.
        if (note.colorScheme < 0) {
            problem = QStringLiteral("--color: there is no colour scheme \"%1\" (the schemes are %2)")
                          .arg(parser.value(o.color), ScriptValues::schemeNames());
            return false;
        }
    }
    if (parser.isSet(o.sound)) {
        const QString value = parser.value(o.sound);
        // A relative path is resolved against the caller's working directory, and the absolute
        // path is stored, because the running copy plays the file from its own directory.
        const QFileInfo file(QDir(context.workingDir), value);
        // The sound must play when the note comes up, long after this
        // command has ended and nobody hears why it is silent.
        const QString wrong =
            value.isEmpty() ? QStringLiteral("no file is named") : WaveFile::problemWithFile(file.absoluteFilePath());
        if (!wrong.isEmpty()) {
            problem = QStringLiteral("--sound: \"%1\" is not a WAV sound that can be played: %2").arg(value, wrong);
            return false;
        }
        note.soundFile = file.absoluteFilePath();
    }
    return true;
}

CommandLineOutcome readNewNote(const QCommandLineParser &parser, const Options &o, const CommandLineContext &context)
{
    CommandLineOutcome outcome;
    outcome.request.command = ScriptCommand::NewNote;
    NewNoteRequest &note = outcome.request.note;
    QString problem;
    // The first step that fails gives the problem; later steps are not run.
    if (!readText(parser, o, context, note.text, problem) || !readAlarm(parser, o, context, note, problem)
        || !readLook(parser, o, context, note, problem))
        return refuse(problem);
    // Checked before the text is normalised, with the same check the running copy applies to a
    // received note.
    problem = ScriptRequests::checkNewNote(note);
    if (!problem.isEmpty())
        return refuse(problem);
    note.text = ScriptRequests::normalizeText(note.text, problem);
    // Only --at warns. The comparison uses the start of the current minute, so --at for the
    // present minute is not counted as passed: at 10:00:40, --at 10:00 gives no warning.
    if (note.alarm == AlarmKind::DateAndTime && parser.isSet(o.at)
        && note.alarmDate + note.alarmTime < startOfMinute(context.now))
        outcome.warning = QStringLiteral("pinvale: --at: %1 has passed; the note comes up at once, as a late note")
                              .arg(ScriptValues::formatMinute(note.alarmDate + note.alarmTime));
    return outcome;
}

// The calendar file of --export-ics or --import-ics, as an absolute path;
// a file to import must be a calendar, one to export must have a folder.
bool readCalendarFile(const QCommandLineParser &parser, const Options &o, const CommandLineContext &context,
                      ScriptRequest &request, QString &problem)
{
    const bool exporting = request.command == ScriptCommand::ExportCalendar;
    const QCommandLineOption &option = exporting ? o.exportIcs : o.importIcs;
    const QString value = parser.value(option);
    if (value.isEmpty()) {
        problem = QStringLiteral("%1: no file is named").arg(dashed(option));
        return false;
    }
    const QFileInfo file(QDir(context.workingDir), value);
    // Made absolute and cleaned, since parseRequest refuses relative paths.
    request.file = QDir::cleanPath(file.absoluteFilePath());
    if (exporting) {
        // An export file may not exist yet, but its folder must.
        if (file.isDir() || !file.absoluteDir().exists()) {
            problem = QStringLiteral("%1: \"%2\" is a folder, or its folder does not exist").arg(dashed(option), value);
            return false;
        }
        return true;
    }
    QString why;
    // An import file is read and parsed now with a default Note, so a broken calendar is refused
    // before any request is sent.
    if (!CalendarCommands::readFile(request.file, Note(), why)) {
        problem = QStringLiteral("%1: %2").arg(dashed(option), why);
        return false;
    }
    return true;
}

QString helpText(QCommandLineParser &parser)
{
    QString text = parser.helpText();
    // Appended after the parser's own help: where the commands go and what each exit status means.
    text += QStringLiteral(
        "\nWith Pinvale running, the commands go to it; without it, --new, --list, --delete,\n"
        "--export-ics and --import-ics work on the notes files (a new note comes up when Pinvale next\n"
        "runs) and the other commands fail.\n"
        "Exit status: 0 done, 1 not done (Pinvale not running, a file not written), 2 bad input.\n");
    return text;
}

} // namespace

namespace CommandLine {

CommandLineOutcome parse(const QList<QByteArray> &arguments, const CommandLineContext &context)
{
    QStringList decoded;
    // Each argument is decoded on its own with a fresh stateless decoder, so one bad argument
    // cannot affect the next.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        decoded.append(decoder.decode(arguments[i]));
        // The program's own path may be anything; what the user typed must
        // be text, or a note would keep replacement characters in its place.
        if (decoder.hasError() && i > 0) {
            // Names the argument before the bad one, for example "the argument after --new is not
            // UTF-8 text". Argument 0 is the program's own path, whose errors are ignored, so it
            // is never named.
            const QString after = i > 1 ? QStringLiteral(" after %1").arg(decoded[i - 1]) : QString();
            return refuse(QStringLiteral("the argument%1 is not UTF-8 text").arg(after));
        }
    }
    return parse(decoded, context);
}

CommandLineOutcome parse(const QStringList &arguments, const CommandLineContext &context)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pinvale, sticky notes that remind you."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    parser.addOptions(options.all());

    // Unknown options and options missing their value end here, with the parser's own text.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // When both are given, help wins.
    if (parser.isSet(help) || parser.isSet(version)) {
        CommandLineOutcome outcome;
        outcome.action = parser.isSet(help) ? Action::ShowHelp : Action::ShowVersion;
        outcome.message = parser.isSet(help) ? helpText(parser)
                                             : QStringLiteral("Pinvale %1\n").arg(QLatin1String(PINVALE_VERSION));
        return outcome;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst()));
    const QString repeated = repeatedOption(parser, options);
    if (!repeated.isEmpty())
        return refuse(QStringLiteral("%1 is given more than once").arg(repeated));

    const CommandChoice choice = chooseCommand(parser, options);
    // Two commands, such as --list and --quit, are refused instead of letting the later one win.
    if (choice.given.size() > 1)
        return refuse(QStringLiteral("%1 cannot be given together").arg(choice.given.join(QStringLiteral(", "))));
    if (choice.command != ScriptCommand::NewNote) {
        const QString stray = strayNoteOption(parser, options);
        if (!stray.isEmpty())
            return refuse(QStringLiteral("%1 only goes with --new").arg(stray));
    }
    // --json is checked apart from the note options, since it belongs to --list.
    if (parser.isSet(options.json) && choice.command != ScriptCommand::List)
        return refuse(QStringLiteral("--json only goes with --list"));

    if (choice.command == ScriptCommand::NewNote)
        return readNewNote(parser, options, context);
    CommandLineOutcome outcome;
    outcome.request.command = choice.command;
    outcome.json = parser.isSet(options.json);
    // Calendar commands carry a file and note commands a name; which command needs which comes
    // from ScriptRequests, the same test parseRequest uses.
    if (ScriptRequests::namesAFile(choice.command)) {
        QString problem;
        if (!readCalendarFile(parser, options, context, outcome.request, problem))
            return refuse(problem);
    }
    if (ScriptRequests::namesANote(choice.command)) {
        const QCommandLineOption &option = choice.command == ScriptCommand::ShowNote ? options.showNote
                                                                                     : options.deleteNote;
        // Trimmed before the check, so " 3 " is taken as 3; the message quotes the value as typed.
        outcome.request.noteName = parser.value(option).trimmed();
        if (!ScriptRequests::isNoteName(outcome.request.noteName))
            return refuse(QStringLiteral("%1: \"%2\" is neither a note's id nor its number")
                              .arg(dashed(option), parser.value(option)));
    }
    return outcome;
}

} // namespace CommandLine
