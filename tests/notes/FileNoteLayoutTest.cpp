/*
 * Pins the byte layout of a stored note record. Integers and doubles sit little-endian at fixed
 * offsets, and texts are zero-terminated within fixed-width fields. The helpers decode raw bytes
 * straight from a `std::vector`. `write` first fills the buffer with 0xEE, so any byte that
 * `WriteFileNote` leaves untouched shows up as nonzero. Further cases send a `One_Note` through
 * `NoteToFileNote` to check how text is cut to fit each field, how line breaks are stored, and how
 * old 8-bit text is read back.
 */
#include "notes/File_Note.h"
#include "notes/One_Note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Record = std::vector<uint8_t>;

uint32_t le32(const Record &r, int at)
{
    // The byte at `at` is the least significant, so bytes 44 33 22 11 give 0x11223344.
    return uint32_t(r[at]) | uint32_t(r[at + 1]) << 8 | uint32_t(r[at + 2]) << 16 | uint32_t(r[at + 3]) << 24;
}

double leDouble(const Record &r, int at)
{
    uint64_t bits = 0;
    // The loop starts from the byte at `at + 7`, so that byte ends up most significant and the
    // byte at `at` least significant; the bits are then reinterpreted as a host double.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | r[at + i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string textAt(const Record &r, int at)
{
    // Reads up to the first zero byte; it depends on the field having a terminator inside the
    // buffer.
    return std::string(reinterpret_cast<const char *>(r.data() + at));
}

Record write(const File_Note &note)
{
    // 0xEE is a filler byte that no field in these tests stores, so bytes left unwritten can be
    // told apart from written zeros.
    Record bytes(FileNoteSize, 0xEE);
    WriteFileNote(note, bytes.data());
    return bytes;
}

File_Note read(const Record &bytes)
{
    File_Note note;
    ReadFileNote(bytes.data(), note);
    return note;
}

// A record in which every field holds a value no other field holds.
File_Note distinctRecord()
{
    File_Note n;
    n.Number = 0x11223344;
    n.BackgrColor = 0x00A1B2C3;
    n.HeadColor = 0x00010203;
    n.TextColor = 0x00040506;
    n.AlarmTime = 0.375;
    n.AlarmDate = 45000.5;
    n.KindBit0 = 1;
    n.KindBit1 = 0;
    n.KindBit2 = 1;
    n.setCalendarSet(1);
    n.setMonthly(2);
    // Eleven months go to bytes 37 to 47; the byte for December, at 48, is shared with `WeekDays`.
    for (int m = 0; m < 11; ++m)
        n.setMonths(m, uint8_t(10 + m));
    n.setWeekDays(0x55);
    // Options begin at byte 35, so index 20 is byte 55.
    n.Options[20] = 0x5A; // reserved bytes travel unchanged
    n.setAddModDate(3);
    n.setModDate(44000.25);
    n.setUseSkin(4);
    n.setSkinIndex(-7);
    n.setReminderActive(5);
    n.setReminderDate(43000.0);
    n.setReminderTime(0.125);
    n.setAlignSet(6);
    n.setHeadAlign(2);
    n.setTextAlign(3);
    n.SpareTexts = {QStringLiteral("spare one"), QStringLiteral("spare two"), QStringLiteral("spare three")};
    n.Left = -5;
    n.Top = 7000;
    n.Width = 321;
    n.Height = 654;
    n.OnTop = 1;
    n.PlaySound = 1;
    n.SoundFile = QStringLiteral("/sounds/bell.wav");
    n.Vip = 1;
    n.Header = QStringLiteral("Header line");
    // Stored as "first\r\nsecond" and read back as "first\nsecond".
    n.Text = QStringLiteral("first\nsecond");
    n.UseSpare = 1;
    n.SpareText4 = QStringLiteral("fourth spare");
    n.Collapsed = 1;
    n.RemindCountdown = 42;
    return n;
}

TEST(FileNoteLayout, EveryFieldLiesAtItsFixedOffsetLittleEndian)
{
    const Record r = write(distinctRecord());
    // The low byte of 0x11223344 comes first, so the record is little-endian regardless of how
    // `le32` assembles it.
    EXPECT_EQ(r[0], 0x44);
    EXPECT_EQ(le32(r, 0), 0x11223344u);
    EXPECT_EQ(le32(r, 4), 0x00A1B2C3u);
    EXPECT_EQ(le32(r, 8), 0x00010203u);
    EXPECT_EQ(le32(r, 12), 0x00040506u);
    EXPECT_EQ(leDouble(r, 16), 0.375);
    EXPECT_EQ(leDouble(r, 24), 45000.5);
    EXPECT_EQ(r[32], 1);
    EXPECT_EQ(r[33], 0);
    EXPECT_EQ(r[34], 1);
    EXPECT_EQ(r[35], 1);  // CalendarSet
    EXPECT_EQ(r[36], 2);  // Monthly
    EXPECT_EQ(r[37], 10); // January
    EXPECT_EQ(r[47], 20); // November
    EXPECT_EQ(r[48], 0x55); // WeekDays, also December
    EXPECT_EQ(r[35 + 20], 0x5A);
    EXPECT_EQ(r[372], 3); // AddModDate
    EXPECT_EQ(leDouble(r, 373), 44000.25);
    EXPECT_EQ(r[381], 4); // UseSkin
    EXPECT_EQ(int32_t(le32(r, 382)), -7);
    EXPECT_EQ(r[386], 5); // ReminderActive
    EXPECT_EQ(leDouble(r, 387), 43000.0);
    EXPECT_EQ(leDouble(r, 395), 0.125);
    EXPECT_EQ(r[403], 6); // AlignSet
    EXPECT_EQ(r[404], 2);
    EXPECT_EQ(r[405], 3);
    // The three spare texts are 512-byte fields at 547, 1059 and 1571.
    EXPECT_EQ(textAt(r, 547), "spare one");
    EXPECT_EQ(textAt(r, 1059), "spare two");
    EXPECT_EQ(textAt(r, 1571), "spare three");
    EXPECT_EQ(int32_t(le32(r, 2088)), -5);
    EXPECT_EQ(le32(r, 2092), 7000u);
    EXPECT_EQ(le32(r, 2096), 321u);
    EXPECT_EQ(le32(r, 2100), 654u);
    EXPECT_EQ(r[2104], 1);
    EXPECT_EQ(r[2105], 1);
    EXPECT_EQ(textAt(r, 2106), "/sounds/bell.wav");
    EXPECT_EQ(r[2618], 1);
    EXPECT_EQ(textAt(r, 2619), "Header line");
    EXPECT_EQ(textAt(r, 2876), "first\r\nsecond");
    EXPECT_EQ(r[6973], 1);
    EXPECT_EQ(textAt(r, 6974), "fourth spare");
    EXPECT_EQ(r[7486], 1);
    EXPECT_EQ(le32(r, 7488), 42u);
}

TEST(FileNoteLayout, GapsReservedBytesAndFieldTailsAreZero)
{
    const Record r = write(distinctRecord());
    // 2083 to 2087 lie between the end of the third spare text and `Left` at 2088; 7487 lies
    // between `Collapsed` and the countdown, and 7492 to 7495 follow the countdown's four bytes.
    for (int at : {2083, 2084, 2085, 2086, 2087, 7487, 7492, 7493, 7494, 7495})
        EXPECT_EQ(r[at], 0) << "offset " << at;
    // Field tails after the terminator are cleared, not left over.
    EXPECT_EQ(r[2619 + 256], 0);
    // The header field runs from 2619 to 2875 (257 bytes) and the text field from 2876 to 6972
    // (4097 bytes), so these are the last byte of each field.
    EXPECT_EQ(r[2876 + 4096], 0);
}

TEST(FileNoteLayout, ReadingGivesBackEveryField)
{
    const File_Note original = distinctRecord();
    const File_Note back = read(write(original));
    EXPECT_EQ(back.Number, original.Number);
    EXPECT_EQ(back.BackgrColor, original.BackgrColor);
    EXPECT_EQ(back.HeadColor, original.HeadColor);
    EXPECT_EQ(back.TextColor, original.TextColor);
    EXPECT_EQ(back.AlarmTime, original.AlarmTime);
    EXPECT_EQ(back.AlarmDate, original.AlarmDate);
    // KindBit0 = 1, KindBit1 = 0 and KindBit2 = 1 give kind 1 + 4 = 5.
    EXPECT_EQ(back.AlarmKind(), 5);
    EXPECT_EQ(back.Options, original.Options);
    EXPECT_EQ(back.SpareTexts, original.SpareTexts);
    EXPECT_EQ(back.Left, -5);
    EXPECT_EQ(back.Top, 7000);
    EXPECT_EQ(back.Width, 321);
    EXPECT_EQ(back.Height, 654);
    EXPECT_EQ(back.OnTop, 1);
    EXPECT_EQ(back.PlaySound, 1);
    EXPECT_EQ(back.SoundFile, original.SoundFile);
    EXPECT_EQ(back.Vip, 1);
    EXPECT_EQ(back.Header, original.Header);
    EXPECT_EQ(back.Text, QStringLiteral("first\nsecond"));
    EXPECT_EQ(back.UseSpare, 1);
    EXPECT_EQ(back.SpareText4, original.SpareText4);
    EXPECT_EQ(back.Collapsed, 1);
    EXPECT_EQ(back.RemindCountdown, 42);
}

TEST(FileNoteLayout, TextEndsAtTheFirstZeroOrAtTheFieldWidthLessOne)
{
    Record r = write(File_Note{});
    std::memcpy(r.data() + 2619, "abc\0xyz", 7);
    EXPECT_EQ(read(r).Header, QStringLiteral("abc"));

    // All 257 header bytes are filled, so there is no terminator; the read stops at 256 characters
    // and does not run on into the zero text field at 2876.
    std::memset(r.data() + 2619, 'x', 257); // no terminator at all
    EXPECT_EQ(read(r).Header, QString(256, QLatin1Char('x')));
    EXPECT_EQ(read(r).Text, QString()); // the next field is not read into it
}

TEST(FileNoteLayout, OldWindows1252TextDecodes)
{
    Record r = write(File_Note{});
    // Bytes 0xE9 and 0x80 are not valid UTF-8 here; the expected strings show them decoded as
    // Windows-1252 é and €.
    std::memcpy(r.data() + 2619, "Caf\xE9 \x80 5", 9);
    std::memcpy(r.data() + 2106, "C:\\Sounds\\T\xF6n.wav", 18);
    EXPECT_EQ(read(r).Header, QString::fromUtf8("Café € 5"));
    EXPECT_EQ(read(r).SoundFile, QString::fromUtf8("C:\\Sounds\\Tön.wav"));
}

struct CutCase
{
    // Becomes the suffix of the test name through the name generator passed to
    // `INSTANTIATE_TEST_SUITE_P`.
    const char *name;
    QString header;
    QString expected;
};

class HeaderCut : public ::testing::TestWithParam<CutCase>
{
};

// Through the conversion and the bytes, as a store and a load do.
TEST_P(HeaderCut, StoresWhatFitsInTheField)
{
    One_Note note;
    note.Header = GetParam().header;
    File_Note record;
    // The cut happens in the conversion; the second check shows that bytes and a read keep the cut
    // text unchanged.
    NoteToFileNote(note, record);
    EXPECT_EQ(record.Header, GetParam().expected);
    EXPECT_EQ(read(write(record)).Header, GetParam().expected);
}

const QString e = QString::fromUtf8("é"); // two bytes in UTF-8
const QString clef = QString::fromUtf8("\U0001D11E"); // four bytes, a surrogate pair

// The cases show the header is cut to whole UTF-8 characters within 256 bytes. 128 × 2 = 256 bytes
// fit exactly. 1 + 127 × 2 = 255 bytes, where one more é would need 257. 2 + 63 × 4 = 254 bytes,
// where one more clef would need 258.
INSTANTIATE_TEST_SUITE_P(
    Notes, HeaderCut,
    ::testing::Values(CutCase{"Exactly256", QString(256, QLatin1Char('a')), QString(256, QLatin1Char('a'))},
                      CutCase{"Of300", QString(300, QLatin1Char('b')), QString(256, QLatin1Char('b'))},
                      CutCase{"TwoByteEven", e.repeated(200), e.repeated(128)},
                      CutCase{"TwoByteOdd", QLatin1Char('a') + e.repeated(200), QLatin1Char('a') + e.repeated(127)},
                      CutCase{"FourByte", QStringLiteral("ab") + clef.repeated(100),
                              QStringLiteral("ab") + clef.repeated(63)},
                      CutCase{"Empty", QString(), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileNoteText, LineBreaksAreStoredAsCrLfAndNeverSplit)
{
    One_Note note;
    // 4094 bytes of 't', then CR at byte 4094 and LF at 4095, fill the 4096 text bytes.
    note.Text = QString(4094, QLatin1Char('t')) + QStringLiteral("\nend");
    File_Note record;
    NoteToFileNote(note, record);
    // CR at byte 4094 and LF at 4095 fit; "end" does not.
    EXPECT_EQ(record.Text, QString(4094, QLatin1Char('t')) + QLatin1Char('\n'));

    // Only byte 4095 is free, and CR LF needs two, so the whole break is dropped.
    note.Text = QString(4095, QLatin1Char('t')) + QStringLiteral("\nend");
    NoteToFileNote(note, record);
    EXPECT_EQ(record.Text, QString(4095, QLatin1Char('t'))); // no lone CR left

    const Record r = write(record);
    // 4095 bytes of text end at 2876 + 4094, so the terminator sits at 2876 + 4095.
    EXPECT_EQ(r[2876 + 4095], 0);
    EXPECT_EQ(read(r).Text, record.Text);
}

TEST(FileNoteText, EmptySoundFileIsAnEmptyField)
{
    File_Note record = distinctRecord();
    record.SoundFile.clear();
    const Record r = write(record);
    // The whole 512-byte sound field must be zero, not just its first byte.
    for (int at = 2106; at < 2106 + 512; ++at)
        ASSERT_EQ(r[at], 0) << "offset " << at;
}

} // namespace
