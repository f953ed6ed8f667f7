/*
 * Converts a note between its decoded fields and the fixed StoredNoteSize-byte record. Scalars go
 * through ByteOrder at fixed offsets, the kind as three bit bytes; the six text slots go through
 * StoredText with their widths and line-break rules, and the identity is written as text in the
 * first spare field. writeStoredNote zeroes the record before filling it, so gaps stay zero.
 * readStoredNote decodes texts that are not UTF-8 in the given code page and keeps their original
 * bytes, which a later write hands back to StoredText::write.
 */
#include "notes/StoredNote.h"

#include "notes/ByteOrder.h"
#include "notes/StoredText.h"

#include <cstring>

namespace {

namespace Offset {
constexpr int number = 0;
constexpr int backgrColor = 4;
constexpr int headColor = 8;
constexpr int textColor = 12;
constexpr int alarmTime = 16;
constexpr int alarmDate = 24;
constexpr int kindBits = 32; // three bytes, one bit of the kind's code each
constexpr int options = 35;
constexpr int identity = 547; // the first of three spare texts of PathFieldWidth
// The second and third spare texts follow the identity directly, one PathFieldWidth each.
constexpr int spareTexts = identity + PathFieldWidth;
constexpr int left = 2088;
constexpr int top = 2092;
constexpr int width = 2096;
constexpr int height = 2100;
constexpr int onTop = 2104;
constexpr int playSound = 2105;
constexpr int soundFile = 2106;
constexpr int vip = 2618;
constexpr int header = 2619;
constexpr int text = 2876;
constexpr int useSpare = 6973;
constexpr int spareText4 = 6974;
constexpr int collapsed = 7486;
constexpr int remindCountdown = 7488;
} // namespace Offset

// The three path-wide spare texts plus 5 bytes end exactly where left begins: 547 + 3 * 512 + 5 =
// 2088, so a change of any width stops the build here.
static_assert(Offset::identity + 3 * PathFieldWidth + 5 == Offset::left);
static_assert(Offset::header + HeaderFieldWidth == Offset::text);
static_assert(Offset::text + TextFieldWidth == Offset::useSpare);
// The countdown is the last field: 7488 + 8 = 7496, though only 4 bytes of it are written and the
// rest stays zero.
static_assert(Offset::remindCountdown + 8 == StoredNoteSize);

using StoredText::LineBreaks;

void writeKind(AlarmKind kind, uint8_t *out)
{
    const int code = AlarmKinds::code(kind);
    // Bit n of the kind's code goes to its own byte as 1 or 0; code 5, say, gives the bytes 1, 0,
    // 1.
    for (int bit = 0; bit < 3; ++bit)
        out[Offset::kindBits + bit] = (code >> bit & 1) ? 1 : 0;
}

// Any byte that is not zero sets its bit.
AlarmKind readKind(const uint8_t *in)
{
    int code = 0;
    for (int bit = 0; bit < 3; ++bit) {
        if (in[Offset::kindBits + bit] != 0)
            code |= 1 << bit;
    }
    // Bytes 2, 0, 1 thus read as code 1 | 4 = 5, which fromCode maps back to a kind.
    return AlarmKinds::fromCode(code);
}

void writeScalars(const StoredNote &note, uint8_t *out)
{
    ByteOrder::writeInt32(out + Offset::number, note.number);
    ByteOrder::writeUInt32(out + Offset::backgrColor, note.backgrColor);
    ByteOrder::writeUInt32(out + Offset::headColor, note.headColor);
    ByteOrder::writeUInt32(out + Offset::textColor, note.textColor);
    ByteOrder::writeDouble(out + Offset::alarmTime, note.alarmTime);
    ByteOrder::writeDouble(out + Offset::alarmDate, note.alarmDate);
    writeKind(note.alarmKind, out);
    // The options block is copied byte for byte, with no byte-order conversion.
    std::memcpy(out + Offset::options, note.options.data(), note.options.size());
    ByteOrder::writeInt32(out + Offset::left, note.left);
    ByteOrder::writeInt32(out + Offset::top, note.top);
    ByteOrder::writeInt32(out + Offset::width, note.width);
    ByteOrder::writeInt32(out + Offset::height, note.height);
    // Flags are stored as single bytes 1 or 0; readScalars takes any non-zero byte as true.
    out[Offset::onTop] = note.onTop ? 1 : 0;
    out[Offset::playSound] = note.playSound ? 1 : 0;
    out[Offset::vip] = note.vip ? 1 : 0;
    out[Offset::useSpare] = note.useSpare ? 1 : 0;
    out[Offset::collapsed] = note.collapsed ? 1 : 0;
    ByteOrder::writeInt32(out + Offset::remindCountdown, note.remindCountdown);
}

// Each text field with its stored width and how its line breaks are kept.
struct TextSlot
{
    TextField field;
    int offset;
    int width;
    LineBreaks breaks;
};

// Only the note's text turns its LF line breaks into CR LF on write. The identity is not among
// these slots, since it is a NoteId rather than a text of the note and carries no legacy bytes.
constexpr TextSlot TextSlots[] = {
    {TextField::SecondSpare, Offset::spareTexts, PathFieldWidth, LineBreaks::Keep},
    {TextField::ThirdSpare, Offset::spareTexts + PathFieldWidth, PathFieldWidth, LineBreaks::Keep},
    {TextField::SoundFile, Offset::soundFile, PathFieldWidth, LineBreaks::Keep},
    {TextField::Header, Offset::header, HeaderFieldWidth, LineBreaks::Keep},
    {TextField::Text, Offset::text, TextFieldWidth, LineBreaks::CrLf},
    {TextField::SpareText4, Offset::spareText4, PathFieldWidth, LineBreaks::Keep},
};

// A template over the note, so the same switch gives readTexts a writable string and writeTexts a
// const one.
template <typename Note>
auto &textOf(Note &note, TextField field)
{
    switch (field) {
    case TextField::SecondSpare:
        return note.spareTexts[0];
    case TextField::ThirdSpare:
        return note.spareTexts[1];
    case TextField::SoundFile:
        return note.soundFile;
    case TextField::Header:
        return note.header;
    case TextField::Text:
        return note.text;
    case TextField::SpareText4:
        // SpareText4 falls through to the return after the switch, which also gives any value
        // outside the listed cases a field to land on.
        break;
    }
    return note.spareText4;
}

void writeTexts(const StoredNote &note, uint8_t *out)
{
    // The identity is written with no legacy bytes to reuse.
    StoredText::write(out + Offset::identity, PathFieldWidth, NoteIds::toText(note.id));
    for (const TextSlot &slot : TextSlots)
        StoredText::write(out + slot.offset, slot.width, textOf(note, slot.field), slot.breaks,
                          note.legacyTexts.of(slot.field));
}

void readScalars(const uint8_t *in, StoredNote &note)
{
    note.number = ByteOrder::readInt32(in + Offset::number);
    note.backgrColor = ByteOrder::readUInt32(in + Offset::backgrColor);
    note.headColor = ByteOrder::readUInt32(in + Offset::headColor);
    note.textColor = ByteOrder::readUInt32(in + Offset::textColor);
    note.alarmTime = ByteOrder::readDouble(in + Offset::alarmTime);
    note.alarmDate = ByteOrder::readDouble(in + Offset::alarmDate);
    note.alarmKind = readKind(in);
    std::memcpy(note.options.data(), in + Offset::options, note.options.size());
    note.left = ByteOrder::readInt32(in + Offset::left);
    note.top = ByteOrder::readInt32(in + Offset::top);
    note.width = ByteOrder::readInt32(in + Offset::width);
    note.height = ByteOrder::readInt32(in + Offset::height);
    note.onTop = in[Offset::onTop] != 0;
    note.playSound = in[Offset::playSound] != 0;
    note.vip = in[Offset::vip] != 0;
    note.useSpare = in[Offset::useSpare] != 0;
    note.collapsed = in[Offset::collapsed] != 0;
    note.remindCountdown = ByteOrder::readInt32(in + Offset::remindCountdown);
}

void readTexts(const uint8_t *in, StoredNote &note, int legacyCodePage)
{
    // A spare text that names no identity (an older file's) leaves the
    // note without one; the notes list gives it one.
    note.id = NoteIds::fromText(StoredText::decode(in + Offset::identity, PathFieldWidth));
    // Cleared first, so that legacy bytes from a note read earlier into the same object do not
    // survive.
    note.legacyTexts = LegacyTexts();
    for (const TextSlot &slot : TextSlots) {
        LegacyText legacy;
        textOf(note, slot.field) =
            StoredText::decode(in + slot.offset, slot.width, slot.breaks, legacyCodePage, &legacy);
        // Only a text for which decode kept legacy bytes is recorded; a text that needed no legacy
        // code page leaves them empty.
        if (!legacy.bytes.isEmpty())
            note.legacyTexts.keep(slot.field, std::move(legacy));
    }
}

} // namespace

bool fitsSoundField(const QString &path)
{
    // fit shortens the path to what PathFieldWidth bytes, terminator included, can hold, and the
    // path fits only when nothing was cut; a path of 600 ASCII characters, say, comes back shorter
    // and fails.
    return StoredText::fit(path, PathFieldWidth) == path;
}

void writeStoredNote(const StoredNote &note, uint8_t out[StoredNoteSize])
{
    // Zeroing the whole record first gives the gaps, the 5 bytes after the spare texts and the
    // unused tail of every text field their zero.
    std::memset(out, 0, StoredNoteSize);
    writeScalars(note, out);
    writeTexts(note, out);
}

void readStoredNote(const uint8_t in[StoredNoteSize], StoredNote &note, int legacyCodePage)
{
    // Nothing is checked or limited here, so number and remindCountdown come back exactly as
    // stored.
    readScalars(in, note);
    readTexts(in, note, legacyCodePage);
}
