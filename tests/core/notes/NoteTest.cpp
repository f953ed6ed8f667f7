/*
 * Checks the in-memory note type and its fixed-size stored record: what assign copies and what it
 * leaves on the target, how the alarm kind is split into three one-bit bytes of the record, which
 * field the week days share, and what the conversions between Note and StoredNote carry over. The
 * last two tests use the store fixture to check the default note and the built-in skins.
 */
#include "NotesFixture.h"

#include "notes/Note.h"

#include <gtest/gtest.h>

namespace {

TEST(OneNote, AssignKeepsTheTargetsFontColourAndCharset)
{
    Note source;
    source.header = QStringLiteral("From source");
    source.textFont.name = QStringLiteral("DejaVu Sans");
    source.textFont.size = 17;
    source.textFont.style.bold = true;
    source.textFont.color = rgbColor(0, 0, 255);
    source.textFont.charset = 204;
    source.remindCountdown = 12;
    source.setSkinIndex(3);

    Note target;
    target.textFont.color = rgbColor(255, 0, 0);
    target.textFont.charset = 0;
    // The checks below show that assign copies the header, the countdown, the skin and the text
    // font's name, size and style, but the target keeps its own text colour and charset: red and
    // charset 0 survive, not blue and 204.
    target.assign(source);

    EXPECT_EQ(target.header, source.header);
    EXPECT_EQ(target.remindCountdown, 12);
    EXPECT_EQ(target.skinIndex(), 3);
    EXPECT_EQ(target.textFont.name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(target.textFont.size, 17);
    EXPECT_TRUE(target.textFont.style.bold);
    EXPECT_EQ(target.textFont.color, rgbColor(255, 0, 0));
    EXPECT_EQ(target.textFont.charset, 0);
}

TEST(OneNote, AssigningToItselfChangesNothing)
{
    Note note;
    note.header = QStringLiteral("Same");
    note.headerFont.color = 77;
    // assign returns the object it was called on, and a self-assign leaves the header and the
    // header font colour as they were.
    EXPECT_EQ(&note.assign(note), &note);
    EXPECT_EQ(note.header, QStringLiteral("Same"));
    EXPECT_EQ(note.headerFont.color, 77u);
}

// The record packs the kind's code into three bytes of one bit each; any
// byte that is not zero sets its bit.
TEST(OneNote, TheKindIsStoredAsThreeBitsOfItsCode)
{
    for (const AlarmKindInfo &info : AlarmKinds::all()) {
        StoredNote note;
        note.alarmKind = info.kind;
        uint8_t bytes[StoredNoteSize];
        writeStoredNote(note, bytes);
        const int code = AlarmKinds::code(info.kind);
        // Bytes 32, 33 and 34 weigh 1, 2 and 4, so summing them rebuilds the kind's code; reading
        // the record back must give the same kind for every entry of the table.
        EXPECT_EQ(bytes[32] + 2 * bytes[33] + 4 * bytes[34], code) << info.key;
        StoredNote back;
        readStoredNote(bytes, back);
        EXPECT_EQ(back.alarmKind, info.kind) << info.key;
    }
    uint8_t bytes[StoredNoteSize];
    writeStoredNote(StoredNote(), bytes);
    // Byte 32 holds 2 and byte 34 holds 0xFF, neither of which is a plain 1, and byte 33 stays
    // zero; a reader that tests for zero and non-zero still gets bits 1 and 4.
    bytes[32] = 2;
    bytes[34] = 0xFF;
    StoredNote odd;
    readStoredNote(bytes, odd);
    EXPECT_EQ(odd.alarmKind, AlarmKind::WeeklyAtTime); // 1 + 4
}

TEST(OneNote, WeekDaysByteIsTheDecemberChoice)
{
    Note note;
    // Week days have no field of their own: setWeekDays writes the slot that months(11) reads, and
    // setMonths(11, ...) is read back through weekDays.
    note.setWeekDays(2); // Sunday only
    EXPECT_EQ(note.months(11), 2);
    EXPECT_TRUE(note.months(11));
    note.setWeekDays(0);
    EXPECT_FALSE(note.months(11));
    note.setMonths(11, 1);
    EXPECT_EQ(note.weekDays(), 1);
}

TEST(OneNote, ConversionsKeepKindSevenAndLeaveFontsAlone)
{
    StoredNote record;
    record.alarmKind = AlarmKind::Wizard;
    record.header = QStringLiteral("Never due");
    record.remindCountdown = 30;
    Note note;
    note.textFont.size = 33;
    // storedToNote does not touch the fonts, so the 33 set on the note before the call is still
    // there afterwards. Kind Wizard is carried over in both directions.
    storedToNote(record, note);
    EXPECT_EQ(note.alarmKind, AlarmKind::Wizard);
    EXPECT_EQ(note.header, record.header);
    EXPECT_EQ(note.remindCountdown, 30);
    EXPECT_EQ(note.textFont.size, 33);

    StoredNote back;
    noteToStored(note, back);
    EXPECT_EQ(back.alarmKind, AlarmKind::Wizard);
    EXPECT_EQ(back.remindCountdown, 30);
}

using DefaultNoteTest = NotesStoreTest;

TEST_F(DefaultNoteTest, StartsFromSchemeZeroTheWorkAreaAndTheClock)
{
    // The default note has no number and a null id. It takes its colours from colour scheme 0 and
    // its alarm date and time from the fixture's clock.
    const Note &note = notes->defaultNote();
    EXPECT_EQ(note.number, 0);
    EXPECT_TRUE(note.id.isNull());
    EXPECT_EQ(note.backgrColor, vars.colorSchemes[0].backgrColor);
    EXPECT_EQ(note.headColor, vars.colorSchemes[0].headColor);
    EXPECT_EQ(note.textColor, vars.colorSchemes[0].textColor);
    EXPECT_EQ(note.left, 320);
    EXPECT_EQ(note.top, 248); // 994 / 4
    EXPECT_EQ(note.width, 0);
    EXPECT_EQ(note.height, 0);
    EXPECT_TRUE(note.onTop);
    EXPECT_FALSE(note.playSound || note.vip || note.useSpare || note.collapsed);
    EXPECT_EQ(note.alarmDate, clock.moment());
    EXPECT_EQ(note.alarmTime, clock.moment());
    EXPECT_EQ(note.alarmKind, AlarmKind::Now);
    NoteOptionsBlock expected{};
    expected[337] = 1; // addModDate
    expected[368] = 1; // alignSet
    expected[369] = 2; // header centred
    expected[370] = 1; // text left
    EXPECT_EQ(note.options, expected);
    EXPECT_EQ(note.headerFont.name, QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(note.headerFont.size, 12);
    EXPECT_EQ(note.textFont.size, 10);
    EXPECT_EQ(note.textFont.style, FontStyle{});
    EXPECT_EQ(note.remindCountdown, -1);
    EXPECT_TRUE(note.header.isEmpty() && note.text.isEmpty() && note.soundFile.isEmpty());
}

TEST_F(DefaultNoteTest, SkinsAreTheFourBuiltInOnesInOrder)
{
    const std::vector<NoteSkin> &skins = notes->skins();
    ASSERT_EQ(skins.size(), 4u);
    EXPECT_EQ(skins[0].name, QStringLiteral("Classic paper"));
    // Only the first and last skins are checked by name and colour; the loop checks that each
    // skin's number equals its position.
    EXPECT_EQ(skins[0].head, rgbColor(160, 70, 160));
    EXPECT_EQ(skins[3].name, QStringLiteral("Squares"));
    EXPECT_EQ(skins[3].backgr, 165u + 256u * 255 + 65536u * 255);
    for (size_t i = 0; i < skins.size(); ++i)
        EXPECT_EQ(skins[i].number, int32_t(i));
}

} // namespace
