#include "notes/Note.h"

#include "notes/StoredText.h"

namespace {

// Texts as their stored fields hold them: cut to the field, up to a zero;
// a text read from an older file in its code page stays whole while it fits
// there.
void fitTexts(NoteFields &fields)
{
    using StoredText::LineBreaks;
    const LegacyTexts &legacy = fields.legacyTexts;
    const TextField spares[2] = {TextField::SecondSpare, TextField::ThirdSpare};
    for (int i = 0; i < 2; ++i)
        fields.spareTexts[i] =
            StoredText::fit(fields.spareTexts[i], PathFieldWidth, LineBreaks::Keep, legacy.of(spares[i]));
    fields.soundFile =
        StoredText::fit(fields.soundFile, PathFieldWidth, LineBreaks::Keep, legacy.of(TextField::SoundFile));
    fields.header = StoredText::fit(fields.header, HeaderFieldWidth, LineBreaks::Keep, legacy.of(TextField::Header));
    fields.text = StoredText::fit(fields.text, TextFieldWidth, LineBreaks::CrLf, legacy.of(TextField::Text));
    fields.spareText4 =
        StoredText::fit(fields.spareText4, PathFieldWidth, LineBreaks::Keep, legacy.of(TextField::SpareText4));
}

} // namespace

Note &Note::assign(const Note &source)
{
    if (&source == this)
        return *this;
    static_cast<NoteFields &>(*this) = source;
    headerFont.assignNameSizeStyle(source.headerFont);
    textFont.assignNameSizeStyle(source.textFont);
    return *this;
}

void noteToStored(const Note &note, StoredNote &record)
{
    static_cast<NoteFields &>(record) = note;
    fitTexts(record);
}

void storedToNote(const StoredNote &record, Note &note)
{
    static_cast<NoteFields &>(note) = record;
    fitTexts(note);
}
