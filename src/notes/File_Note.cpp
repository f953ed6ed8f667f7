/*
 * Converts a File_Note to and from its fixed FileNoteSize-byte record: numbers go through
 * ByteOrder at the offsets below, texts through StoredText into fixed-width fields. WriteFileNote
 * clears the whole buffer, then writes the scalars and the texts; ReadFileNote reads the same two
 * groups back. The static_asserts tie the offsets to the field widths, so a width change that
 * would shift later fields fails to compile instead of moving them.
 */
#include "notes/File_Note.h"

#include "notes/ByteOrder.h"
#include "notes/StoredText.h"

#include <cstring>

namespace {

namespace Offset {
constexpr int Number = 0;
constexpr int BackgrColor = 4;
constexpr int HeadColor = 8;
constexpr int TextColor = 12;
constexpr int AlarmTime = 16;
constexpr int AlarmDate = 24;
constexpr int KindBit0 = 32;
constexpr int KindBit1 = 33;
constexpr int KindBit2 = 34;
// The raw 512-byte options block at 35..546, ending exactly where SpareTexts begins.
constexpr int Options = 35;
constexpr int SpareTexts = 547; // three fields of PathFieldWidth
constexpr int Left = 2088;
constexpr int Top = 2092;
constexpr int Width = 2096;
constexpr int Height = 2100;
constexpr int OnTop = 2104;
constexpr int PlaySound = 2105;
constexpr int SoundFile = 2106;
constexpr int Vip = 2618;
constexpr int Header = 2619;
constexpr int Text = 2876;
constexpr int UseSpare = 6973;
constexpr int SpareText4 = 6974;
// Collapsed is one byte at 7486; byte 7487 is a gap that no field uses.
constexpr int Collapsed = 7486;
constexpr int RemindCountdown = 7488;
} // namespace Offset

// 547 + 3 × 512 = 2083; the five bytes 2083..2087 belong to no field and stay zero on write.
static_assert(Offset::SpareTexts + 3 * PathFieldWidth + 5 == Offset::Left);
static_assert(Offset::Header + HeaderFieldWidth == Offset::Text);
static_assert(Offset::Text + TextFieldWidth == Offset::UseSpare);
// 7488 + 8 = 7496, though only four bytes of RemindCountdown are written; 7492..7495 stay zero.
static_assert(Offset::RemindCountdown + 8 == FileNoteSize);

using StoredText::LineBreaks;

void writeScalars(const File_Note &note, uint8_t *out)
{
    ByteOrder::WriteInt32(out + Offset::Number, note.Number);
    ByteOrder::WriteUInt32(out + Offset::BackgrColor, note.BackgrColor);
    ByteOrder::WriteUInt32(out + Offset::HeadColor, note.HeadColor);
    ByteOrder::WriteUInt32(out + Offset::TextColor, note.TextColor);
    ByteOrder::WriteDouble(out + Offset::AlarmTime, note.AlarmTime);
    ByteOrder::WriteDouble(out + Offset::AlarmDate, note.AlarmDate);
    out[Offset::KindBit0] = note.KindBit0;
    out[Offset::KindBit1] = note.KindBit1;
    out[Offset::KindBit2] = note.KindBit2;
    // Copied byte for byte so the options block keeps its fixed positions; NoteOptionFields reads
    // its values in place.
    std::memcpy(out + Offset::Options, note.Options.data(), note.Options.size());
    ByteOrder::WriteInt32(out + Offset::Left, note.Left);
    ByteOrder::WriteInt32(out + Offset::Top, note.Top);
    ByteOrder::WriteInt32(out + Offset::Width, note.Width);
    ByteOrder::WriteInt32(out + Offset::Height, note.Height);
    out[Offset::OnTop] = note.OnTop;
    out[Offset::PlaySound] = note.PlaySound;
    out[Offset::Vip] = note.Vip;
    out[Offset::UseSpare] = note.UseSpare;
    out[Offset::Collapsed] = note.Collapsed;
    ByteOrder::WriteInt32(out + Offset::RemindCountdown, note.RemindCountdown);
}

void writeTexts(const File_Note &note, uint8_t *out)
{
    // Entry i starts at 547 + i × 512, so the third entry (i = 2) starts at 1571.
    for (int i = 0; i < 3; ++i)
        StoredText::Write(out + Offset::SpareTexts + i * PathFieldWidth, PathFieldWidth, note.SpareTexts[i]);
    StoredText::Write(out + Offset::SoundFile, PathFieldWidth, note.SoundFile);
    StoredText::Write(out + Offset::Header, HeaderFieldWidth, note.Header);
    // Only the body converts line breaks: an LF in memory becomes CR LF in the record.
    StoredText::Write(out + Offset::Text, TextFieldWidth, note.Text, LineBreaks::CrLf);
    StoredText::Write(out + Offset::SpareText4, PathFieldWidth, note.SpareText4);
}

void readScalars(const uint8_t *in, File_Note &note)
{
    note.Number = ByteOrder::ReadInt32(in + Offset::Number);
    note.BackgrColor = ByteOrder::ReadUInt32(in + Offset::BackgrColor);
    note.HeadColor = ByteOrder::ReadUInt32(in + Offset::HeadColor);
    note.TextColor = ByteOrder::ReadUInt32(in + Offset::TextColor);
    note.AlarmTime = ByteOrder::ReadDouble(in + Offset::AlarmTime);
    note.AlarmDate = ByteOrder::ReadDouble(in + Offset::AlarmDate);
    note.KindBit0 = in[Offset::KindBit0];
    note.KindBit1 = in[Offset::KindBit1];
    note.KindBit2 = in[Offset::KindBit2];
    std::memcpy(note.Options.data(), in + Offset::Options, note.Options.size());
    note.Left = ByteOrder::ReadInt32(in + Offset::Left);
    note.Top = ByteOrder::ReadInt32(in + Offset::Top);
    note.Width = ByteOrder::ReadInt32(in + Offset::Width);
    note.Height = ByteOrder::ReadInt32(in + Offset::Height);
    note.OnTop = in[Offset::OnTop];
    note.PlaySound = in[Offset::PlaySound];
    note.Vip = in[Offset::Vip];
    note.UseSpare = in[Offset::UseSpare];
    note.Collapsed = in[Offset::Collapsed];
    note.RemindCountdown = ByteOrder::ReadInt32(in + Offset::RemindCountdown);
}

void readTexts(const uint8_t *in, File_Note &note)
{
    for (int i = 0; i < 3; ++i)
        note.SpareTexts[i] = StoredText::Decode(in + Offset::SpareTexts + i * PathFieldWidth, PathFieldWidth);
    note.SoundFile = StoredText::Decode(in + Offset::SoundFile, PathFieldWidth);
    note.Header = StoredText::Decode(in + Offset::Header, HeaderFieldWidth);
    // Decoded with CR LF so that the stored breaks come back as LF.
    note.Text = StoredText::Decode(in + Offset::Text, TextFieldWidth, LineBreaks::CrLf);
    note.SpareText4 = StoredText::Decode(in + Offset::SpareText4, PathFieldWidth);
}

} // namespace

void WriteFileNote(const File_Note &note, uint8_t out[FileNoteSize])
{
    // Zeroing first is what keeps the gaps 2083..2087 and 7487 and the trailing bytes 7492..7495
    // zero, since no write below touches them.
    std::memset(out, 0, FileNoteSize);
    writeScalars(note, out);
    writeTexts(note, out);
}

void ReadFileNote(const uint8_t in[FileNoteSize], File_Note &note)
{
    // No value is checked on the way in, and the gap bytes are never read.
    readScalars(in, note);
    readTexts(in, note);
}
