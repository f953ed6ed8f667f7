/*
 * Checks how ScriptNote::make builds a new note from a script request, the stored default note and
 * the settings. The fixture gives the default note a set size, place, top-most and sound settings
 * and a Date alarm. Each test can then see which of these the new note keeps and which the request
 * overrides. make passes a 1280 by 1024 screen with a work area 994 pixels high, plus the fixed
 * clock's moment.
 */
#include "cli/ScriptNote.h"
#include "notes/Note.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "rules/FactoryNote.h"
#include "rules/NewNotePlacement.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

class ScriptNoteTest : public ::testing::Test
{
protected:
    // Random colours are switched off so the new note's colour can be compared with the default
    // note's.
    ScriptNoteTest()
    {
        vars.randomColor = false;
        Note model;
        model.assign(notes.defaultNote());
        model.width = 300;
        model.height = 200;
        model.left = 40;
        model.top = 50;
        model.onTop = true;
        model.playSound = true;
        model.soundFile = QStringLiteral("/usr/share/sounds/ding.wav");
        model.alarmKind = AlarmKind::Date; // a template may hold any kind
        notes.setDefaultNote(model);
    }

    Note make(const NewNoteRequest &request)
    {
        return ScriptNote::make(request, notes.defaultNote(), vars, notes.entries(), QSize(1280, 1024),
                                QRect(0, 0, 1280, 994), clock.moment());
    }

    static NewNoteRequest request(const QString &text)
    {
        NewNoteRequest r;
        r.text = text;
        return r;
    }

    // Members are built in declaration order. The folder must exist before the settings use its
    // path, and the settings must exist before the store reads notesPath.
    FixedClock clock{2014, 12, 22, 9, 0, 0};
    TempFolder folder;
    Settings vars{folder.path(), folder.path()};
    NoteStore notes{vars.notesPath, startingDefaultNote(vars, Screen::workArea().size())};
};

TEST_F(ScriptNoteTest, TheNoteIsTheDefaultNoteWithTheScriptsTextAndAlarm)
{
    // The first line becomes the header and the remaining two lines become the text.
    const Note note = make(request(QStringLiteral("Call Anna\nabout Friday\nand the key")));
    EXPECT_EQ(note.header, QStringLiteral("Call Anna"));
    EXPECT_EQ(note.text, QStringLiteral("about Friday\nand the key"));
    EXPECT_EQ(note.alarmKind, AlarmKind::Now); // not the template's kind
    EXPECT_EQ(note.backgrColor, notes.defaultNote().backgrColor);
    EXPECT_EQ(note.width, 300);
    EXPECT_EQ(note.height, 200);
    EXPECT_EQ(note.left, 40);
    EXPECT_TRUE(note.onTop);
    EXPECT_TRUE(note.playSound);
    EXPECT_EQ(note.soundFile, QStringLiteral("/usr/share/sounds/ding.wav"));
    EXPECT_EQ(note.remindCountdown, -1);
    EXPECT_EQ(note.reminderActive(), 0);
    EXPECT_DOUBLE_EQ(note.modDate(), clock.moment()); // the default note shows the modification date
}

TEST_F(ScriptNoteTest, TheScriptsChoicesOverrideTheDefaultNote)
{
    NewNoteRequest r = request(QStringLiteral("x"));
    r.colorScheme = 3;
    r.vip = true;
    r.onTop = false;
    r.soundFile = QStringLiteral("/tmp/bell.wav");
    // The default note is made silent, so the sound file in the request has to turn the sound on
    // by itself.
    Note silent;
    silent.assign(notes.defaultNote());
    silent.playSound = false;
    notes.setDefaultNote(silent);
    const Note note = make(r);
    // Colour scheme 3 from the settings sets the background, header and text colours together.
    const ColorScheme red = schemeOf(vars, 3);
    EXPECT_EQ(note.backgrColor, red.backgrColor);
    EXPECT_EQ(note.headColor, red.headColor);
    EXPECT_EQ(note.textColor, red.textColor);
    EXPECT_TRUE(note.vip);
    EXPECT_FALSE(note.onTop);
    EXPECT_TRUE(note.playSound);
    EXPECT_EQ(note.soundFile, QStringLiteral("/tmp/bell.wav"));
}

TEST_F(ScriptNoteTest, AlarmKindsCarryTheirDateAndTime)
{
    NewNoteRequest r = request(QStringLiteral("x"));
    r.alarm = AlarmKind::DateAndTime;
    r.alarmDate = encodeDate(2024, 5, 1);
    r.alarmTime = encodeTime(10, 15, 0);
    Note note = make(r);
    EXPECT_EQ(note.alarmKind, AlarmKind::DateAndTime);
    EXPECT_DOUBLE_EQ(note.alarmDate, encodeDate(2024, 5, 1));
    EXPECT_DOUBLE_EQ(note.alarmTime, encodeTime(10, 15, 0));
    // A DateAndTime note also gets its calendar flag set to 1.
    EXPECT_EQ(note.calendarSet(), 1);

    r.alarm = AlarmKind::Daily;
    r.alarmTime = encodeTime(7, 30, 0);
    note = make(r);
    EXPECT_EQ(note.alarmKind, AlarmKind::Daily);
    EXPECT_DOUBLE_EQ(note.alarmTime, encodeTime(7, 30, 0));

    // r still holds the date from the first case, and a Date note keeps it.
    r.alarm = AlarmKind::Date;
    note = make(r);
    EXPECT_EQ(note.alarmKind, AlarmKind::Date);
    EXPECT_DOUBLE_EQ(note.alarmDate, encodeDate(2024, 5, 1));

    r.alarm = AlarmKind::EveryStart;
    EXPECT_EQ(make(r).alarmKind, AlarmKind::EveryStart);
}

// The first note waits for the program at the default place; the next
// goes where it covers it not.
TEST_F(ScriptNoteTest, ANoteLeftAtTheDefaultPlaceIsKeptClearOfByTheNext)
{
    // The first note is added to the store, so the second make sees it among the entries. It must
    // place the second note clear of the first and inside the work area.
    Note first = make(request(QStringLiteral("first")));
    notes.add(first);
    const Note second = make(request(QStringLiteral("second")));
    const QRect firstPlace(first.left, first.top, first.width, first.height);
    const QRect secondPlace(second.left, second.top, second.width, second.height);
    EXPECT_FALSE(secondPlace.intersects(firstPlace));
    EXPECT_TRUE(Screen::workArea().contains(secondPlace));
}

} // namespace
