/*
 * Turns command names into commands and back, checks a new-note request before it is carried out,
 * and looks up the note that a script names. One table serves both name lookups. checkNewNote
 * checks in a fixed order (text, alarm kind, alarm values, colour scheme, sound path) and returns
 * the first problem it finds. A note name is read as a list number when it is digits only, and as
 * an identity otherwise.
 */
#include "cli/ScriptRequest.h"

#include "notes/NoteStore.h"
#include "notes/StoredNote.h"
#include "notes/StoredText.h"
#include "rules/NoteTextSplit.h"
#include "rules/WizardRule.h"

#include <QDir>
#include <array>
#include <optional>
#include <utility>

namespace {

// commandName and commandFromName both scan this one table, so a command's channel name is set
// here and nowhere else.
constexpr std::array<std::pair<ScriptCommand, const char *>, 12> CommandNames{{
    {ScriptCommand::Start, "activate"},
    {ScriptCommand::NewNote, "new"},
    {ScriptCommand::List, "list"},
    {ScriptCommand::ShowAll, "show-all"},
    {ScriptCommand::HideAll, "hide-all"},
    {ScriptCommand::Scheduled, "scheduled"},
    {ScriptCommand::Quit, "quit"},
    {ScriptCommand::ShowNote, "show"},
    {ScriptCommand::DeleteNote, "delete"},
    {ScriptCommand::Arrange, "arrange"},
    {ScriptCommand::ExportCalendar, "export-ics"},
    {ScriptCommand::ImportCalendar, "import-ics"},
}};

// A note's number as the list shows it: a whole number from 1, in digits.
std::optional<int> noteNumberOf(const QString &name)
{
    // Empty text, a leading zero ("0", "07") and more than nine digits are refused; nine digits
    // stay below the int limit, so toInt cannot overflow.
    if (name.isEmpty() || name.size() > 9 || name.front() == QLatin1Char('0'))
        return std::nullopt;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return name.toInt();
}

// Days since 30 December 1899 of 1 January 1900 and 31 December 9999: the
// dates a script may give.
constexpr DateTime FirstDay = 2;
constexpr DateTime LastDay = 2958465;

bool isWholeDay(DateTime date)
{
    // The range test comes first, so the cast to long long only sees bounded values; the equality
    // then refuses fractions, so 45000.5 fails.
    return date >= FirstDay && date <= LastDay && date == static_cast<double>(static_cast<long long>(date));
}

bool isTimeOfDay(DateTime time)
{
    // A half-open range: 0.5 (noon) passes, 1.0 does not.
    return time >= 0 && time < 1;
}

QString checkAlarm(const NewNoteRequest &note)
{
    const AlarmKindInfo &kind = AlarmKinds::info(note.alarm);
    if (kind.usesDate && !isWholeDay(note.alarmDate))
        return QStringLiteral("the alarm date is not a date between 1900 and 9999");
    if (kind.usesTime && !isTimeOfDay(note.alarmTime))
        return QStringLiteral("the alarm time is not a time of day");
    // For a Wizard note the result is whatever WizardRules reports for its rule as of now.
    if (note.alarm == AlarmKind::Wizard)
        return WizardRules::problemWith(note.wizardRule, now());
    // For every other kind the rule must be empty.
    if (!note.wizardRule.isEmpty())
        return QStringLiteral("only an Alarm Wizard note takes a rule");
    return QString();
}

QString checkSound(const QString &path)
{
    if (path.isEmpty())
        return QString();
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("the sound file's path is not absolute");
    // The path passes only if fitting it into the field returns it unchanged.
    if (StoredText::fit(path, PathFieldWidth) != path)
        return QStringLiteral("the sound file's path is longer than a note holds (%1 bytes)").arg(PathFieldWidth - 1);
    return QString();
}

} // namespace

namespace ScriptRequests {

QString commandName(ScriptCommand command)
{
    for (const auto &[value, name] : CommandNames) {
        if (value == command)
            return QString::fromLatin1(name);
    }
    return QString();
}

std::optional<ScriptCommand> commandFromName(const QString &name)
{
    for (const auto &[value, text] : CommandNames) {
        if (name == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

QString normalizeText(const QString &text, QString &problem)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Text that is only white space counts as empty.
    if (normalized.trimmed().isEmpty()) {
        problem = QStringLiteral("the note's text is empty");
        return QString();
    }
    // A stored text ends at its first NUL: what follows would be lost.
    if (normalized.contains(QChar(0))) {
        problem = QStringLiteral("the note's text holds a NUL character, which a note cannot keep");
        return QString();
    }
    // What a store would keep: the first line (as much as the header holds)
    // and the rest; nothing may be cut away.
    const NoteTextParts parts = NoteTextSplit::split(normalized.section(QLatin1Char('\n'), 0, 0), normalized);
    // Only the part after the header is measured here, with its breaks counted as CR LF the way
    // the store writes them; fit returning something shorter means bytes would be lost.
    if (StoredText::fit(parts.text, TextFieldWidth, StoredText::LineBreaks::CrLf) != parts.text) {
        problem = QStringLiteral("the note's text is longer than a note holds (%1 bytes after the first line)")
                      .arg(TextFieldWidth - 1);
        return QString();
    }
    // Cleared on success, so a problem left from an earlier call is not reported.
    problem.clear();
    return normalized;
}

QString checkNewNote(const NewNoteRequest &note)
{
    QString problem;
    // An empty result here always means failure, because text that passes is never blank.
    if (normalizeText(note.text, problem).isEmpty())
        return problem;
    // The weekly kinds are refused here: they are the ones the table does not mark givenByScripts.
    if (!AlarmKinds::info(note.alarm).givenByScripts)
        return QStringLiteral("unknown alarm kind");
    problem = checkAlarm(note);
    if (!problem.isEmpty())
        return problem;
    // -1 (as new notes get it), 0..7 the built-in schemes, 8 the custom one.
    if (note.colorScheme < -1 || note.colorScheme > 8)
        return QStringLiteral("unknown colour scheme");
    return checkSound(note.soundFile);
}

bool isNoteName(const QString &name)
{
    return noteNumberOf(name) || !NoteIds::fromText(name).isNull();
}

const NoteEntry *findNote(const NoteStore &notes, const QString &name)
{
    // A name made only of digits is looked up by number and never as an identity.
    if (const std::optional<int> number = noteNumberOf(name))
        return notes.findNumber(*number);
    return notes.find(NoteIds::fromText(name));
}

QString noSuchNote(const QString &name)
{
    return QStringLiteral("there is no note %1 (--list shows the notes)").arg(name);
}

bool namesANote(ScriptCommand command)
{
    return command == ScriptCommand::ShowNote || command == ScriptCommand::DeleteNote;
}

bool namesAFile(ScriptCommand command)
{
    return command == ScriptCommand::ExportCalendar || command == ScriptCommand::ImportCalendar;
}

} // namespace ScriptRequests
