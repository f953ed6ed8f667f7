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
constexpr int kindBit0 = 32;
constexpr int kindBit1 = 33;
constexpr int kindBit2 = 34;
constexpr int options = 35;
constexpr int spareTexts = 547; // three fields of PathFieldWidth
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

static_assert(Offset::spareTexts + 3 * PathFieldWidth + 5 == Offset::left);
static_assert(Offset::header + HeaderFieldWidth == Offset::text);
static_assert(Offset::text + TextFieldWidth == Offset::useSpare);
static_assert(Offset::remindCountdown + 8 == StoredNoteSize);

using StoredText::LineBreaks;

void writeScalars(const StoredNote &note, uint8_t *out)
{
    ByteOrder::writeInt32(out + Offset::number, note.number);
    ByteOrder::writeUInt32(out + Offset::backgrColor, note.backgrColor);
    ByteOrder::writeUInt32(out + Offset::headColor, note.headColor);
    ByteOrder::writeUInt32(out + Offset::textColor, note.textColor);
    ByteOrder::writeDouble(out + Offset::alarmTime, note.alarmTime);
    ByteOrder::writeDouble(out + Offset::alarmDate, note.alarmDate);
    out[Offset::kindBit0] = note.kindBit0;
    out[Offset::kindBit1] = note.kindBit1;
    out[Offset::kindBit2] = note.kindBit2;
    std::memcpy(out + Offset::options, note.options.data(), note.options.size());
    ByteOrder::writeInt32(out + Offset::left, note.left);
    ByteOrder::writeInt32(out + Offset::top, note.top);
    ByteOrder::writeInt32(out + Offset::width, note.width);
    ByteOrder::writeInt32(out + Offset::height, note.height);
    out[Offset::onTop] = note.onTop;
    out[Offset::playSound] = note.playSound;
    out[Offset::vip] = note.vip;
    out[Offset::useSpare] = note.useSpare;
    out[Offset::collapsed] = note.collapsed;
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

constexpr TextSlot TextSlots[] = {
    {TextField::Spare0, Offset::spareTexts, PathFieldWidth, LineBreaks::Keep},
    {TextField::Spare1, Offset::spareTexts + PathFieldWidth, PathFieldWidth, LineBreaks::Keep},
    {TextField::Spare2, Offset::spareTexts + 2 * PathFieldWidth, PathFieldWidth, LineBreaks::Keep},
    {TextField::SoundFile, Offset::soundFile, PathFieldWidth, LineBreaks::Keep},
    {TextField::Header, Offset::header, HeaderFieldWidth, LineBreaks::Keep},
    {TextField::Text, Offset::text, TextFieldWidth, LineBreaks::CrLf},
    {TextField::SpareText4, Offset::spareText4, PathFieldWidth, LineBreaks::Keep},
};

template <typename Note>
auto &textOf(Note &note, TextField field)
{
    switch (field) {
    case TextField::Spare0:
        return note.spareTexts[0];
    case TextField::Spare1:
        return note.spareTexts[1];
    case TextField::Spare2:
        return note.spareTexts[2];
    case TextField::SoundFile:
        return note.soundFile;
    case TextField::Header:
        return note.header;
    case TextField::Text:
        return note.text;
    case TextField::SpareText4:
        break;
    }
    return note.spareText4;
}

void writeTexts(const StoredNote &note, uint8_t *out)
{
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
    note.kindBit0 = in[Offset::kindBit0];
    note.kindBit1 = in[Offset::kindBit1];
    note.kindBit2 = in[Offset::kindBit2];
    std::memcpy(note.options.data(), in + Offset::options, note.options.size());
    note.left = ByteOrder::readInt32(in + Offset::left);
    note.top = ByteOrder::readInt32(in + Offset::top);
    note.width = ByteOrder::readInt32(in + Offset::width);
    note.height = ByteOrder::readInt32(in + Offset::height);
    note.onTop = in[Offset::onTop];
    note.playSound = in[Offset::playSound];
    note.vip = in[Offset::vip];
    note.useSpare = in[Offset::useSpare];
    note.collapsed = in[Offset::collapsed];
    note.remindCountdown = ByteOrder::readInt32(in + Offset::remindCountdown);
}

void readTexts(const uint8_t *in, StoredNote &note, int legacyCodePage)
{
    note.legacyTexts = LegacyTexts();
    for (const TextSlot &slot : TextSlots) {
        LegacyText legacy;
        textOf(note, slot.field) =
            StoredText::decode(in + slot.offset, slot.width, slot.breaks, legacyCodePage, &legacy);
        if (!legacy.bytes.isEmpty())
            note.legacyTexts.keep(slot.field, std::move(legacy));
    }
}

} // namespace

void writeStoredNote(const StoredNote &note, uint8_t out[StoredNoteSize])
{
    std::memset(out, 0, StoredNoteSize);
    writeScalars(note, out);
    writeTexts(note, out);
}

void readStoredNote(const uint8_t in[StoredNoteSize], StoredNote &note, int legacyCodePage)
{
    readScalars(in, note);
    readTexts(in, note, legacyCodePage);
}
