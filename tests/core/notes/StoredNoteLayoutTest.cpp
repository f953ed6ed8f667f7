/*
 * Tests the fixed little-endian byte layout of one stored note record. `writeStoredNote` fills
 * `StoredNoteSize` bytes from a `StoredNote`, `readStoredNote` reads them back, and `noteToStored`
 * cuts a `Note`'s texts to fit their fields in UTF-8, storing line breaks as CR LF. The helpers
 * here read integers, doubles and zero-terminated texts straight from the bytes, so each offset is
 * checked apart from the reader. A record with a different value in every field shows that no
 * field lands on another's bytes.
 */
#include "notes/StoredNote.h"
#include "notes/Note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Record = std::vector<uint8_t>;

uint32_t le32(const Record &r, int at)
{
    // The lowest byte is least significant: bytes 44 33 22 11 give 0x11223344.
    return uint32_t(r[at]) | uint32_t(r[at + 1]) << 8 | uint32_t(r[at + 2]) << 16 | uint32_t(r[at + 3]) << 24;
}

double leDouble(const Record &r, int at)
{
    uint64_t bits = 0;
    // Built from the last byte down, so byte `at + 7` ends up most significant; `memcpy` then
    // takes the 64 bits as a double.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | r[at + i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string textAt(const Record &r, int at)
{
    // Reads up to the first zero byte, so the field must hold a terminator within the record.
    return std::string(reinterpret_cast<const char *>(r.data() + at));
}

Record write(const StoredNote &note)
{
    // Filled with 0xEE so any byte the writer leaves untouched shows as 0xEE, not as a zero the
    // gap checks would pass.
    Record bytes(StoredNoteSize, 0xEE);
    writeStoredNote(note, bytes.data());
    return bytes;
}

StoredNote read(const Record &bytes)
{
    StoredNote note;
    readStoredNote(bytes.data(), note);
    return note;
}

// A record in which every field holds a value no other field holds.
StoredNote distinctRecord()
{
    StoredNote n;
    n.number = 0x11223344;
    n.backgrColor = 0x00A1B2C3;
    n.headColor = 0x00010203;
    n.textColor = 0x00040506;
    n.alarmTime = 0.375;
    n.alarmDate = 45000.5;
    n.alarmKind = AlarmKind::WeeklyAtTime; // code 5: bits 1, 0, 1
    n.setCalendarSet(1);
    n.setMonthly(2);
    // Eleven months land at offsets 37 to 47 with values 10 to 20; offset 48 is the weekDays byte.
    for (int m = 0; m < 11; ++m)
        n.setMonths(m, uint8_t(10 + m));
    n.setWeekDays(0x55);
    // The options bytes start at offset 35, so index 20 is offset 55.
    n.options[20] = 0x5A; // reserved bytes travel unchanged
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
    n.id = NoteIds::fromText(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    n.spareTexts = {QStringLiteral("spare two"), QStringLiteral("spare three")};
    n.left = -5;
    n.top = 7000;
    n.width = 321;
    n.height = 654;
    n.onTop = true;
    n.playSound = true;
    n.soundFile = QStringLiteral("/sounds/bell.wav");
    n.vip = true;
    n.header = QStringLiteral("Header line");
    n.text = QStringLiteral("first\nsecond");
    n.useSpare = true;
    n.spareText4 = QStringLiteral("fourth spare");
    n.collapsed = true;
    n.remindCountdown = 42;
    return n;
}

TEST(FileNoteLayout, EveryFieldLiesAtItsFixedOffsetLittleEndian)
{
    const Record r = write(distinctRecord());
    // The number's low byte comes first.
    EXPECT_EQ(r[0], 0x44);
    EXPECT_EQ(le32(r, 0), 0x11223344u);
    EXPECT_EQ(le32(r, 4), 0x00A1B2C3u);
    EXPECT_EQ(le32(r, 8), 0x00010203u);
    EXPECT_EQ(le32(r, 12), 0x00040506u);
    EXPECT_EQ(leDouble(r, 16), 0.375);
    EXPECT_EQ(leDouble(r, 24), 45000.5);
    // The alarm kind's three bits lie one per byte at offsets 32 to 34.
    EXPECT_EQ(r[32], 1);
    EXPECT_EQ(r[33], 0);
    EXPECT_EQ(r[34], 1);
    EXPECT_EQ(r[35], 1);  // calendarSet
    EXPECT_EQ(r[36], 2);  // Monthly
    EXPECT_EQ(r[37], 10); // January
    EXPECT_EQ(r[47], 20); // November
    EXPECT_EQ(r[48], 0x55); // weekDays, also December
    EXPECT_EQ(r[35 + 20], 0x5A);
    EXPECT_EQ(r[372], 3); // addModDate
    EXPECT_EQ(leDouble(r, 373), 44000.25);
    EXPECT_EQ(r[381], 4); // useSkin
    // Signed fields are stored as two's complement and cast back to compare.
    EXPECT_EQ(int32_t(le32(r, 382)), -7);
    EXPECT_EQ(r[386], 5); // reminderActive
    EXPECT_EQ(leDouble(r, 387), 43000.0);
    EXPECT_EQ(leDouble(r, 395), 0.125);
    EXPECT_EQ(r[403], 6); // alignSet
    EXPECT_EQ(r[404], 2);
    EXPECT_EQ(r[405], 3);
    // The identity is stored as its 36-character text.
    EXPECT_EQ(textAt(r, 547), "0f8fad5b-d9cb-469f-a165-70867728950e"); // the identity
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
    // The newline is stored as CR LF.
    EXPECT_EQ(textAt(r, 2876), "first\r\nsecond");
    EXPECT_EQ(r[6973], 1);
    EXPECT_EQ(textAt(r, 6974), "fourth spare");
    EXPECT_EQ(r[7486], 1);
    EXPECT_EQ(le32(r, 7488), 42u);
}

TEST(FileNoteLayout, GapsReservedBytesAndFieldTailsAreZero)
{
    const Record r = write(distinctRecord());
    // These offsets belong to no field: 2083 to 2087 lie before `left` at 2088, 7487 lies between
    // `collapsed` and the countdown at 7488, and 7492 to 7495 follow the countdown.
    for (int at : {2083, 2084, 2085, 2086, 2087, 7487, 7492, 7493, 7494, 7495})
        EXPECT_EQ(r[at], 0) << "offset " << at;
    // Field tails after the terminator are cleared, not left over.
    EXPECT_EQ(r[2619 + 256], 0);
    // These are the last bytes of the header field (257 bytes from 2619) and of the text field
    // (from 2876).
    EXPECT_EQ(r[2876 + 4096], 0);
}

TEST(FileNoteLayout, ReadingGivesBackEveryField)
{
    const StoredNote original = distinctRecord();
    const StoredNote back = read(write(original));
    EXPECT_EQ(back.number, original.number);
    EXPECT_EQ(back.backgrColor, original.backgrColor);
    EXPECT_EQ(back.headColor, original.headColor);
    EXPECT_EQ(back.textColor, original.textColor);
    EXPECT_EQ(back.alarmTime, original.alarmTime);
    EXPECT_EQ(back.alarmDate, original.alarmDate);
    // Compared with the constant, since the kind is read back from its three bit bytes.
    EXPECT_EQ(back.alarmKind, AlarmKind::WeeklyAtTime);
    EXPECT_EQ(back.options, original.options);
    EXPECT_EQ(back.id, original.id);
    EXPECT_EQ(back.spareTexts, original.spareTexts);
    EXPECT_EQ(back.left, -5);
    EXPECT_EQ(back.top, 7000);
    EXPECT_EQ(back.width, 321);
    EXPECT_EQ(back.height, 654);
    EXPECT_TRUE(back.onTop);
    EXPECT_TRUE(back.playSound);
    EXPECT_EQ(back.soundFile, original.soundFile);
    EXPECT_TRUE(back.vip);
    EXPECT_EQ(back.header, original.header);
    // CR LF in the bytes reads back as a plain newline.
    EXPECT_EQ(back.text, QStringLiteral("first\nsecond"));
    EXPECT_TRUE(back.useSpare);
    EXPECT_EQ(back.spareText4, original.spareText4);
    EXPECT_TRUE(back.collapsed);
    EXPECT_EQ(back.remindCountdown, 42);
}

TEST(FileNoteLayout, TextEndsAtTheFirstZeroOrAtTheFieldWidthLessOne)
{
    Record r = write(StoredNote{});
    // Bytes after an embedded zero are not part of the text.
    std::memcpy(r.data() + 2619, "abc\0xyz", 7);
    EXPECT_EQ(read(r).header, QStringLiteral("abc"));

    // The 257 bytes fill the header field to its end, and the reader takes at most 256 of them.
    std::memset(r.data() + 2619, 'x', 257); // no terminator at all
    EXPECT_EQ(read(r).header, QString(256, QLatin1Char('x')));
    // The text field right after the header is still zero from the empty record, and it reads as
    // empty.
    EXPECT_EQ(read(r).text, QString()); // the next field is not read into it
}

TEST(FileNoteLayout, OldWindows1252TextDecodes)
{
    Record r = write(StoredNote{});
    std::memcpy(r.data() + 2619, "Caf\xE9 \x80 5", 9);
    std::memcpy(r.data() + 2106, "C:\\Sounds\\T\xF6n.wav", 18);
    // These bytes are not valid UTF-8 and read as Windows-1252, while valid UTF-8 reads as UTF-8,
    // as the HeaderCut cases show.
    EXPECT_EQ(read(r).header, QString::fromUtf8("Café € 5"));
    EXPECT_EQ(read(r).soundFile, QString::fromUtf8("C:\\Sounds\\Tön.wav"));
}

struct CutCase
{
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
    Note note;
    note.header = GetParam().header;
    StoredNote record;
    // The cut happens in `noteToStored`; writing and reading the record must then give the same
    // text.
    noteToStored(note, record);
    EXPECT_EQ(record.header, GetParam().expected);
    EXPECT_EQ(read(write(record)).header, GetParam().expected);
}

const QString e = QString::fromUtf8("é"); // two bytes in UTF-8
const QString clef = QString::fromUtf8("\U0001D11E"); // four bytes, a surrogate pair

// The header field holds 256 bytes of UTF-8 and never splits a character. 128 two-byte characters
// fill it exactly. After one 'a' only 127 fit (255 bytes), and after "ab" only 63 four-byte
// characters fit (254 bytes).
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
    Note note;
    note.text = QString(4094, QLatin1Char('t')) + QStringLiteral("\nend");
    StoredNote record;
    noteToStored(note, record);
    // CR at byte 4094 and LF at 4095 fit; "end" does not.
    EXPECT_EQ(record.text, QString(4094, QLatin1Char('t')) + QLatin1Char('\n'));

    // With 4095 characters only one byte is left, too few for CR LF, so the line break and all
    // after it are dropped.
    note.text = QString(4095, QLatin1Char('t')) + QStringLiteral("\nend");
    noteToStored(note, record);
    EXPECT_EQ(record.text, QString(4095, QLatin1Char('t'))); // no lone CR left

    const Record r = write(record);
    // The text field's last content byte stays zero: no CR was written there.
    EXPECT_EQ(r[2876 + 4095], 0);
    EXPECT_EQ(read(r).text, record.text);
}

TEST(FileNoteText, EmptySoundFileIsAnEmptyField)
{
    StoredNote record = distinctRecord();
    record.soundFile.clear();
    const Record r = write(record);
    // All 512 bytes of the sound field are zero, neither the 0xEE fill nor leftovers of another
    // path.
    for (int at = 2106; at < 2106 + 512; ++at)
        ASSERT_EQ(r[at], 0) << "offset " << at;
}

} // namespace
