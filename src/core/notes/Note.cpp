#include "notes/Note.h"

#include "notes/StoredText.h"

namespace {

using StoredText::LineBreaks;

// The fields both forms share, in the order of the record.
template <typename From, typename To>
void copyScalars(const From &from, To &to)
{
    to.number = from.number;
    to.backgrColor = from.backgrColor;
    to.headColor = from.headColor;
    to.textColor = from.textColor;
    to.alarmTime = from.alarmTime;
    to.alarmDate = from.alarmDate;
    to.kindBit0 = from.kindBit0;
    to.kindBit1 = from.kindBit1;
    to.kindBit2 = from.kindBit2;
    to.options = from.options;
    to.left = from.left;
    to.top = from.top;
    to.height = from.height;
    to.width = from.width;
    to.onTop = from.onTop;
    to.playSound = from.playSound;
    to.vip = from.vip;
    to.useSpare = from.useSpare;
    to.collapsed = from.collapsed;
    to.remindCountdown = from.remindCountdown;
}

// Texts as their stored fields hold them: cut to the field, up to a zero;
// a text read from an older file in its code page stays whole while it fits
// there.
template <typename From, typename To>
void copyTexts(const From &from, To &to)
{
    const LegacyTexts &legacy = from.legacyTexts;
    const TextField spares[3] = {TextField::Spare0, TextField::Spare1, TextField::Spare2};
    for (int i = 0; i < 3; ++i)
        to.spareTexts[i] = StoredText::fit(from.spareTexts[i], PathFieldWidth, LineBreaks::Keep, legacy.of(spares[i]));
    to.soundFile = StoredText::fit(from.soundFile, PathFieldWidth, LineBreaks::Keep, legacy.of(TextField::SoundFile));
    to.header = StoredText::fit(from.header, HeaderFieldWidth, LineBreaks::Keep, legacy.of(TextField::Header));
    to.text = StoredText::fit(from.text, TextFieldWidth, LineBreaks::CrLf, legacy.of(TextField::Text));
    to.spareText4 =
        StoredText::fit(from.spareText4, PathFieldWidth, LineBreaks::Keep, legacy.of(TextField::SpareText4));
    to.legacyTexts = legacy;
}

} // namespace

Note &Note::assign(const Note &source)
{
    if (&source == this)
        return *this;
    number = source.number;
    backgrColor = source.backgrColor;
    headColor = source.headColor;
    textColor = source.textColor;
    alarmTime = source.alarmTime;
    alarmDate = source.alarmDate;
    kindBit0 = source.kindBit0;
    kindBit1 = source.kindBit1;
    kindBit2 = source.kindBit2;
    options = source.options;
    spareTexts = source.spareTexts;
    left = source.left;
    top = source.top;
    height = source.height;
    width = source.width;
    onTop = source.onTop;
    playSound = source.playSound;
    soundFile = source.soundFile;
    vip = source.vip;
    useSpare = source.useSpare;
    header = source.header;
    text = source.text;
    spareText4 = source.spareText4;
    headerFont.assignNameSizeStyle(source.headerFont);
    textFont.assignNameSizeStyle(source.textFont);
    collapsed = source.collapsed;
    remindCountdown = source.remindCountdown;
    legacyTexts = source.legacyTexts;
    return *this;
}

void noteToStored(const Note &note, StoredNote &record)
{
    copyScalars(note, record);
    copyTexts(note, record);
}

void storedToNote(const StoredNote &record, Note &note)
{
    copyScalars(record, note);
    copyTexts(record, note);
}
