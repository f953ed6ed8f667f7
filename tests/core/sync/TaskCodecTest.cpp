/*
 * Carries notes through TaskCodec's iCalendar task text and reads items that other programs made.
 * Each note is encoded, then decoded against a local look that supplies what a task never carries,
 * such as the screen position. The result is compared field by field with helpers that skip the
 * fields its alarm kind does not use and that compare wizard rules by their occurrences. Further
 * tests check three things: encoding over an earlier task keeps what the note does not own,
 * foreign tasks and events get the right alarm, and a calendar file yields notes plus a report of
 * what was skipped.
 */
#include "platform/Recurrence.h"
#include "rules/NoteActions.h"
#include "rules/WizardRule.h"
#include "support/Fixtures.h"
#include "sync/CalendarFile.h"
#include "sync/TaskCodec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// DateTime counts days with a fraction, so multiplying by 86400 and rounding gives whole seconds.
// This lets floating-point noise compare equal: 0.5 gives 43200.
qint64 secondsOf(DateTime value)
{
    return std::llround(value * 86400);
}

// The look of a note made elsewhere: nothing of it is in a task.
Note localLook()
{
    Note note;
    note.backgrColor = rgbColor(1, 2, 3);
    note.headColor = rgbColor(4, 5, 6);
    note.textColor = rgbColor(7, 8, 9);
    note.width = 111;
    note.height = 222;
    // Left 40 differs from the sample's 900, so a test can tell whether a position came from the
    // task or from this look.
    note.left = 40;
    note.top = 50;
    return note;
}

// Builds a note that fills every field the codec writes. The header, text, sound path and site
// contain commas, semicolons, quotes and a line break that iCalendar text escapes. The program
// arguments carry quoting of their own, and every weekday is set.
Note sampleNote(AlarmKind kind)
{
    Note note;
    note.id = NoteIds::create();
    note.header = QStringLiteral("Dentist, 2nd floor; room 4");
    note.text = QStringLiteral("Bring the card\nand the letter, \"signed\"");
    note.alarmKind = kind;
    note.alarmDate = encodeDate(2027, 3, 14);
    note.alarmTime = encodeTime(10, 30, 15);
    note.backgrColor = rgbColor(255, 128, 0);
    note.headColor = rgbColor(0, 64, 255);
    note.textColor = rgbColor(16, 16, 16);
    note.width = 320;
    note.height = 240;
    note.left = 900; // stays on this computer
    note.top = 700;
    note.vip = true;
    note.onTop = false;
    note.playSound = true;
    note.soundFile = QStringLiteral("/home/ann/sounds/bell, loud;2.wav");
    NoteActions actions;
    actions.enabled = true;
    actions.sites << QStringLiteral("https://example.org/a,b;c");
    actions.programs.push_back({QStringLiteral("/usr/bin/echo"), QStringLiteral("'one two' three")});
    actionsTextOf(note) = NoteActionsText::write(actions);
    note.setMonthly(1);
    note.setWeekDays(WeekDaysEveryDay);
    return note;
}

// libical may write a rule's parts in another order: the same rule comes
// at the same moments.
void expectSameOccurrences(const QString &read, const QString &written)
{
    // Both rules must parse and agree on their start. They must then agree on up to twelve
    // occurrences, each searched after the previous one starting from 1 January 2027. When one
    // rule runs out the other must run out too, and the loop stops.
    const std::optional<Recurrence> a = Recurrence::parse(read);
    const std::optional<Recurrence> b = Recurrence::parse(written);
    ASSERT_TRUE(a && b) << read.toStdString() << "\n" << written.toStdString();
    EXPECT_EQ(secondsOf(a->start()), secondsOf(b->start()));
    DateTime after = encodeDate(2027, 1, 1);
    for (int i = 0; i < 12; ++i) {
        const std::optional<DateTime> next = a->nextAfter(after);
        const std::optional<DateTime> expected = b->nextAfter(after);
        ASSERT_EQ(next.has_value(), expected.has_value()) << i;
        if (!next)
            break;
        EXPECT_EQ(secondsOf(*next), secondsOf(*expected)) << i;
        after = *next;
    }
}

void expectSameTask(const Note &read, const Note &written)
{
    // Alarm fields are compared only where the kind uses them, since the other fields need not
    // survive a task. A wizard rule is compared by its occurrences and any other rule text
    // exactly. Left and top are not compared, because they come from the look passed to decode.
    const AlarmKindInfo &kind = AlarmKinds::info(written.alarmKind);
    EXPECT_EQ(read.id, written.id);
    EXPECT_EQ(read.header, written.header);
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.alarmKind, written.alarmKind);
    if (kind.usesDate) {
        EXPECT_EQ(read.alarmDate, written.alarmDate);
    }
    if (kind.usesTime) {
        EXPECT_EQ(secondsOf(read.alarmTime), secondsOf(written.alarmTime));
    }
    if (kind.usesDays) {
        EXPECT_EQ(read.weekDays(), written.weekDays());
        EXPECT_EQ(read.monthly(), written.monthly());
        for (int month = 0; month < 11; ++month)
            EXPECT_EQ(read.months(month) != 0, written.months(month) != 0) << "month " << month + 1;
    }
    if (written.alarmKind == AlarmKind::Wizard) {
        expectSameOccurrences(wizardRuleOf(read), wizardRuleOf(written));
    } else {
        EXPECT_EQ(wizardRuleOf(read), wizardRuleOf(written));
    }
    EXPECT_EQ(read.backgrColor, written.backgrColor);
    EXPECT_EQ(read.headColor, written.headColor);
    EXPECT_EQ(read.textColor, written.textColor);
    EXPECT_EQ(read.width, written.width);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.vip, written.vip);
    EXPECT_EQ(read.onTop, written.onTop);
    EXPECT_EQ(read.playSound, written.playSound);
    EXPECT_EQ(read.soundFile, written.soundFile);
    NoteActions actions = NoteActionsText::read(actionsTextOf(written));
    actions.enabled = false; // a note from elsewhere runs nothing
    EXPECT_EQ(NoteActionsText::read(actionsTextOf(read)), actions);
}

TEST(TaskCodecTest, EveryAlarmKindComesBackFromItsTaskAsItWent)
{
    // Pins the clock at 5 January 2027, 09:00, so nothing read from the present time varies
    // between runs.
    FixedClock clock(2027, 1, 5, 9, 0, 0);
    Note weekly = sampleNote(AlarmKind::WeeklyAtTime);
    weekly.setMonthly(0);
    weekly.setWeekDays(1 << 2 | 1 << 6); // Monday, Friday
    // Only month indexes 0 and 2 are set, so month flags have to travel and not just default to
    // all.
    weekly.setMonths(0, 1);
    weekly.setMonths(2, 1);
    Note weeklyAllDay = sampleNote(AlarmKind::Weekly);
    weeklyAllDay.setWeekDays(1 << 1); // Sunday, every month
    Note wizard = sampleNote(AlarmKind::Wizard);
    wizardRuleOf(wizard) = WizardRules::compose(encodeDateTime(2027, 1, 15, 8, 0, 0),
                                                QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=15;COUNT=10"));
    Note wizardWithDates = sampleNote(AlarmKind::Wizard);
    // A hand-written rule with one excluded date, so the exclusion must come back as missing
    // occurrences.
    wizardRuleOf(wizardWithDates) = QStringLiteral("DTSTART:20270115T080000\nRRULE:FREQ=DAILY;INTERVAL=2\n"
                                                   "EXDATE:20270117T080000");
    Note wizardEveryDay = sampleNote(AlarmKind::Wizard); // a rule a daily note could keep stays a rule
    wizardRuleOf(wizardEveryDay) = WizardRules::compose(encodeDateTime(2027, 1, 15, 8, 0, 0), QStringLiteral("FREQ=DAILY"));
    const Note cases[] = {sampleNote(AlarmKind::Now),     sampleNote(AlarmKind::DateAndTime),
                          sampleNote(AlarmKind::Daily),   sampleNote(AlarmKind::Date),
                          sampleNote(AlarmKind::EveryStart), weekly, weeklyAllDay, wizard, wizardWithDates, wizardEveryDay};
    // Every note is encoded with no earlier task. The last check holds only if the sample's left
    // of 900 is never written.
    for (const Note &note : cases) {
        SCOPED_TRACE(AlarmKinds::info(note.alarmKind).key);
        const QString task = TaskCodec::encode(note);
        const TaskDecoding read = TaskCodec::decode(task, localLook());
        ASSERT_TRUE(read.note) << read.problem.toStdString() << "\n" << task.toStdString();
        expectSameTask(*read.note, note);
        EXPECT_EQ(read.note->left, 40) << "the place stays on this computer";
        EXPECT_FALSE(task.contains(QLatin1String("900"))) << task.toStdString();
    }
}

// Decodes a task that another program wrote, changes only the header and the VIP flag, and encodes
// again over the earlier text. Properties, parameters and alarms the note has no field for must
// stay. The note's own fields must replace their old lines rather than add second copies.
TEST(TaskCodecTest, WhatTheNoteDoesNotOwnGoesBackUnchanged)
{
    const QString previous = QStringLiteral(
        "BEGIN:VTODO\r\nUID:0b9d0c1e-5a0b-4a5b-9a57-1f2e3d4c5b6a\r\nSUMMARY:Old header\r\n"
        "DUE:20270105T100000\r\nCATEGORIES:WORK,HOME\r\nX-OTHER-CLIENT;X-P=1:kept as it is\r\n"
        "X-PINVALE-VIP:TRUE\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Old\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n"
        "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT1H\r\nX-ALARM-OWN:yes\r\nEND:VALARM\r\n"
        "END:VTODO\r\n");
    const TaskDecoding read = TaskCodec::decode(previous, localLook());
    ASSERT_TRUE(read.note) << read.problem.toStdString();
    Note note = *read.note;
    note.header = QStringLiteral("New header");
    note.vip = false;

    const QString sent = TaskCodec::encode(note, previous);
    // libical writes a list as one property per value, which means the same.
    EXPECT_TRUE(sent.contains(QLatin1String("CATEGORIES:WORK")) && sent.contains(QLatin1String("CATEGORIES:HOME")))
        << sent.toStdString();
    EXPECT_TRUE(sent.contains(QLatin1String("X-OTHER-CLIENT;X-P=1:kept as it is"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QLatin1String("ACTION:AUDIO")));
    EXPECT_TRUE(sent.contains(QLatin1String("X-ALARM-OWN:yes")));
    EXPECT_TRUE(sent.contains(QLatin1String("SUMMARY:New header")));
    EXPECT_FALSE(sent.contains(QLatin1String("Old header")));
    // The other program's reminder ahead of the due time stays the only one.
    EXPECT_EQ(sent.count(QLatin1String("ACTION:DISPLAY")), 1);
    EXPECT_TRUE(sent.contains(QLatin1String("TRIGGER:-PT10M")));
    EXPECT_TRUE(sent.contains(QLatin1String("DUE:20270105T100000")));
    // The VIP line is rewritten, not duplicated: one line, now holding FALSE.
    EXPECT_EQ(sent.count(QLatin1String("X-PINVALE-VIP")), 1);
    EXPECT_TRUE(sent.contains(QLatin1String("X-PINVALE-VIP:FALSE")));
    EXPECT_EQ(sent.count(QLatin1String("UID:")), 1);
    // Exactly one DUE means no alarm or added property mentions DUE either.
    EXPECT_EQ(sent.count(QLatin1String("DUE")), 1);
}

// Tasks and events made by other programs.
TEST(TaskCodecTest, ItemsMadeElsewhereBecomeNotesWithTheDefaultLook)
{
    // due holds the full moment for a date-and-time note and the day alone for a date note; it is
    // unused for Now.
    struct Case
    {
        const char *name;
        const char *item;
        AlarmKind kind;
        DateTime due; // date and time, or the day of a date note
    };
    // The fourth case takes the AUDIO alarm, which is listed first: 10:00 minus 15 minutes gives
    // 09:45, even though the DISPLAY alarm an hour ahead is earlier. The fifth counts from DTEND:
    // 22:00 plus 5 minutes gives 22:05. The third ignores its alarm and keeps DUE.
    const Case cases[] = {
        {"a task without a due time comes up now", "BEGIN:VTODO\r\nUID:t1\r\nSUMMARY:Milk\r\nEND:VTODO\r\n",
         AlarmKind::Now, 0},
        {"an all-day due is a date note",
         "BEGIN:VTODO\r\nUID:t2\r\nSUMMARY:Taxes\r\nDUE;VALUE=DATE:20270430\r\nEND:VTODO\r\n", AlarmKind::Date,
         encodeDate(2027, 4, 30)},
        {"a task is due at its due time, whatever its alarms",
         "BEGIN:VTODO\r\nUID:t3\r\nSUMMARY:Call\r\nDUE:20270105T100000\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
         "DESCRIPTION:x\r\nTRIGGER;RELATED=END:-PT30M\r\nEND:VALARM\r\nEND:VTODO\r\n",
         AlarmKind::DateAndTime, encodeDateTime(2027, 1, 5, 10, 0, 0)},
        {"an event's first alarm, before its start",
         "BEGIN:VEVENT\r\nUID:e1\r\nSUMMARY:Meeting\r\nDTSTART:20270105T100000\r\nDTEND:20270105T110000\r\n"
         "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
         "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\nEND:VEVENT\r\n",
         AlarmKind::DateAndTime, encodeDateTime(2027, 1, 5, 9, 45, 0)},
        {"an event's alarm after its end",
         "BEGIN:VEVENT\r\nUID:e2\r\nSUMMARY:Film\r\nDTSTART:20270105T200000\r\nDTEND:20270105T220000\r\n"
         "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER;RELATED=END:PT5M\r\nEND:VALARM\r\n"
         "END:VEVENT\r\n",
         AlarmKind::DateAndTime, encodeDateTime(2027, 1, 5, 22, 5, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaskDecoding read = TaskCodec::decode(QString::fromLatin1(c.item), localLook());
        ASSERT_TRUE(read.note) << read.problem.toStdString();
        const Note &note = *read.note;
        EXPECT_EQ(note.alarmKind, c.kind);
        if (c.kind == AlarmKind::DateAndTime) {
            // A date-and-time note's moment is its date part plus its time part.
            EXPECT_EQ(secondsOf(note.alarmDate + note.alarmTime), secondsOf(c.due));
        }
        if (c.kind == AlarmKind::Date) {
            EXPECT_EQ(note.alarmDate, c.due);
        }
        EXPECT_EQ(note.backgrColor, localLook().backgrColor);
        EXPECT_EQ(note.width, localLook().width);
        EXPECT_FALSE(note.id.isNull());
    }
    // The same UID names the same note every time it is read.
    const char *task = "BEGIN:VTODO\r\nUID:t1@example.org\r\nEND:VTODO\r\n";
    // These are two separate decodes, so the id must come out the same from the UID on each call.
    EXPECT_EQ(TaskCodec::decode(QString::fromLatin1(task), Note()).note->id,
              TaskCodec::decode(QString::fromLatin1(task), Note()).note->id);
}

TEST(TaskCodecTest, ACalendarFileTakesWhatItCanAndSaysWhyItSkipsTheRest)
{
    // The calendar holds seven components. One task is taken and the journal is not counted. The
    // other five are skipped, each with a reason: an event without an alarm, an unreadable DUE, a
    // missing UID, a daily event with an alarm, and a monthly task whose EXDATE names a time zone.
    const QByteArray calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n"
        "BEGIN:VTODO\r\nUID:ok1\r\nSUMMARY:Taken\r\nDUE:20270105T100000\r\n"
        "X-PINVALE-ACTIONS:ACTIONS:ON\\nSITE:https://example.org\r\nEND:VTODO\r\n"
        "BEGIN:VEVENT\r\nUID:ev1\r\nSUMMARY:Lunch\r\nDTSTART:20270105T120000\r\nEND:VEVENT\r\n"
        "BEGIN:VTODO\r\nUID:bad1\r\nSUMMARY:Broken\r\nDUE:not a time\r\nEND:VTODO\r\n"
        "BEGIN:VTODO\r\nSUMMARY:Nameless\r\nEND:VTODO\r\n"
        "BEGIN:VEVENT\r\nUID:ev2\r\nSUMMARY:Standup\r\nDTSTART:20270105T090000\r\nRRULE:FREQ=DAILY\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
        "BEGIN:VTODO\r\nUID:rule1\r\nSUMMARY:Zoned\r\nDTSTART:20270105T090000\r\nRRULE:FREQ=MONTHLY\r\n"
        "EXDATE;TZID=Europe/Paris:20270205T090000\r\nEND:VTODO\r\n"
        "BEGIN:VJOURNAL\r\nUID:j1\r\nSUMMARY:Diary\r\nEND:VJOURNAL\r\n"
        "END:VCALENDAR\r\n";
    QString problem;
    const std::optional<CalendarImport> import = CalendarFile::read(calendar, localLook(), problem);
    ASSERT_TRUE(import) << problem.toStdString();
    ASSERT_EQ(import->notes.size(), 1u);
    EXPECT_EQ(import->notes[0].header, QStringLiteral("Taken"));
    const NoteActions actions = NoteActionsText::read(actionsTextOf(import->notes[0]));
    EXPECT_EQ(actions.sites, QStringList{QStringLiteral("https://example.org")});
    EXPECT_FALSE(actions.enabled) << "a note from a file runs nothing until its user says so";

    const QString report = import->report();
    EXPECT_TRUE(report.startsWith(QLatin1String("1 taken, 5 skipped\n"))) << report.toStdString();
    for (const char *why : {"\"Lunch\": an event without an alarm", "\"Broken\": malformed",
                            "\"Nameless\": malformed: it has no UID", "\"Standup\": unsupported recurrence",
                            "\"Zoned\": unsupported recurrence"})
        EXPECT_TRUE(report.contains(QLatin1String(why))) << why << "\n" << report.toStdString();

    // Plain text, a task outside any VCALENDAR, and a calendar holding stray bytes must each fail
    // as a whole and set a problem.
    for (const QByteArray &notACalendar : {QByteArray("hello"), QByteArray("BEGIN:VTODO\r\nUID:x\r\nEND:VTODO\r\n"),
                                           QByteArray("BEGIN:VCALENDAR\r\n\xff\xfe\r\nEND:VCALENDAR\r\n")}) {
        problem.clear();
        EXPECT_FALSE(CalendarFile::read(notACalendar, Note(), problem)) << notACalendar.toStdString();
        EXPECT_FALSE(problem.isEmpty());
    }
}

} // namespace
