/*
 * Checks One_Note's own behaviour and the starting template a fresh store builds. Assign copies a
 * note's fields but keeps the target's text colour and charset. AlarmKind is packed into three
 * kind bits, and WeekDays shares its storage with Months(11). The File_Note conversions carry the
 * alarm kind and plain fields but not fonts. Tests using the NotesStoreTest fixture read the
 * store's DefaultNote and Skins against the fixture's vars and clock.
 */
#include "NotesFixture.h"

#include "notes/One_Note.h"

#include <gtest/gtest.h>

namespace {

// The source differs from a fresh note in every field checked, so each expectation shows whether
// Assign copied it. Colour and charset are set differently on the target to show they are the two
// values it keeps.
TEST(OneNote, AssignKeepsTheTargetsFontColourAndCharset)
{
    One_Note source;
    source.Header = QStringLiteral("From source");
    source.TextFont.Name = QStringLiteral("DejaVu Sans");
    source.TextFont.Size = 17;
    source.TextFont.Style.Bold = true;
    source.TextFont.Color = RGBColor(0, 0, 255);
    source.TextFont.Charset = 204;
    source.RemindCountdown = 12;
    source.setSkinIndex(3);

    One_Note target;
    target.TextFont.Color = RGBColor(255, 0, 0);
    target.TextFont.Charset = 0;
    target.Assign(source);

    EXPECT_EQ(target.Header, source.Header);
    EXPECT_EQ(target.RemindCountdown, 12);
    EXPECT_EQ(target.SkinIndex(), 3);
    EXPECT_EQ(target.TextFont.Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(target.TextFont.Size, 17);
    EXPECT_TRUE(target.TextFont.Style.Bold);
    EXPECT_EQ(target.TextFont.Color, RGBColor(255, 0, 0));
    EXPECT_EQ(target.TextFont.Charset, 0);
}

// Comparing addresses checks that self-assignment returns the same note, so chained use stays
// valid.
TEST(OneNote, AssigningToItselfChangesNothing)
{
    One_Note note;
    note.Header = QStringLiteral("Same");
    note.HeaderFont.Color = 77;
    EXPECT_EQ(&note.Assign(note), &note);
    EXPECT_EQ(note.Header, QStringLiteral("Same"));
    EXPECT_EQ(note.HeaderFont.Color, 77u);
}

// Each value 0 to 7 splits into three weighted bits. For example, 5 gives KindBit0 1, KindBit1 0
// and KindBit2 1, and 1 + 4 = 5.
TEST(OneNote, AlarmKindIsTheSumOfTheWeightedKindBits)
{
    One_Note note;
    for (int kind = 0; kind < 8; ++kind) {
        note.SetAlarmKind(kind);
        EXPECT_EQ(note.KindBit0 + 2 * note.KindBit1 + 4 * note.KindBit2, kind);
        EXPECT_EQ(note.AlarmKind(), kind);
    }
}

// A value written through WeekDays shows up in Months(11), and one written through Months(11)
// shows up in WeekDays. The two therefore name one stored value, and index 11 is the twelfth
// month.
TEST(OneNote, WeekDaysByteIsTheDecemberChoice)
{
    One_Note note;
    note.setWeekDays(2); // Sunday only
    EXPECT_EQ(note.Months(11), 2);
    EXPECT_TRUE(note.Months(11));
    note.setWeekDays(0);
    EXPECT_FALSE(note.Months(11));
    note.setMonths(11, 1);
    EXPECT_EQ(note.WeekDays(), 1);
}

// Kind 7 sets all three bits, so the round trip shows none is lost. TextFont.Size is set to 33
// first so that a conversion touching fonts would be caught.
TEST(OneNote, ConversionsKeepKindSevenAndLeaveFontsAlone)
{
    File_Note record;
    record.SetAlarmKind(7);
    record.Header = QStringLiteral("Never due");
    record.RemindCountdown = 30;
    One_Note note;
    note.TextFont.Size = 33;
    FileNoteToNote(record, note);
    EXPECT_EQ(note.AlarmKind(), 7);
    EXPECT_EQ(note.Header, record.Header);
    EXPECT_EQ(note.RemindCountdown, 30);
    EXPECT_EQ(note.TextFont.Size, 33);

    File_Note back;
    NoteToFileNote(note, back);
    EXPECT_EQ(back.AlarmKind(), 7);
    EXPECT_EQ(back.RemindCountdown, 30);
}

using DefaultNoteTest = NotesStoreTest;

// The expected left is a quarter of the fixture's work-area width, 1280 / 4 = 320. The whole
// Options block is compared, so any stray non-zero byte besides the four set here fails the test.
TEST_F(DefaultNoteTest, StartsFromSchemeZeroTheWorkAreaAndTheClock)
{
    const One_Note &note = notes->DefaultNote;
    EXPECT_EQ(note.Number, 0);
    EXPECT_EQ(note.BackgrColor, vars.ColorSchemes[0].BackgrColor);
    EXPECT_EQ(note.HeadColor, vars.ColorSchemes[0].HeadColor);
    EXPECT_EQ(note.TextColor, vars.ColorSchemes[0].TextColor);
    EXPECT_EQ(note.Left, 320);
    EXPECT_EQ(note.Top, 248); // 994 / 4
    EXPECT_EQ(note.Width, 0);
    EXPECT_EQ(note.Height, 0);
    EXPECT_EQ(note.OnTop, 1);
    EXPECT_EQ(note.PlaySound + note.Vip + note.UseSpare + note.Collapsed, 0);
    EXPECT_EQ(note.AlarmDate, clock.moment());
    EXPECT_EQ(note.AlarmTime, clock.moment());
    EXPECT_EQ(note.AlarmKind(), 0);
    NoteOptionsBlock expected{};
    expected[337] = 1; // AddModDate
    expected[368] = 1; // AlignSet
    expected[369] = 2; // header centred
    expected[370] = 1; // text left
    EXPECT_EQ(note.Options, expected);
    EXPECT_EQ(note.HeaderFont.Name, QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(note.HeaderFont.Size, 12);
    EXPECT_EQ(note.TextFont.Size, 10);
    EXPECT_EQ(note.TextFont.Style, FontStyle{});
    EXPECT_EQ(note.RemindCountdown, -1);
    EXPECT_TRUE(note.Header.isEmpty() && note.Text.isEmpty() && note.SoundFile.isEmpty());
}

// Number must equal each skin's index. The expected Squares background is built from the bytes
// 165, 255 and 255, lowest first.
TEST_F(DefaultNoteTest, SkinsAreTheFourBuiltInOnesInOrder)
{
    ASSERT_EQ(notes->Skins.size(), 4u);
    EXPECT_EQ(notes->Skins[0].Name, QStringLiteral("Classic paper"));
    EXPECT_EQ(notes->Skins[0].Head, RGBColor(160, 70, 160));
    EXPECT_EQ(notes->Skins[3].Name, QStringLiteral("Squares"));
    EXPECT_EQ(notes->Skins[3].Backgr, 165u + 256u * 255 + 65536u * 255);
    for (size_t i = 0; i < notes->Skins.size(); ++i)
        EXPECT_EQ(notes->Skins[i].Number, int32_t(i));
}

} // namespace
