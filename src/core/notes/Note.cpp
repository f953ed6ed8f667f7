#include "notes/Note.h"

#include "notes/StoredText.h"

namespace {

// Texts as their stored fields hold them: cut to the field, up to a zero.
void fitTexts(NoteFields &fields)
{
    using StoredText::LineBreaks;
    for (QString &spare : fields.spareTexts)
        spare = StoredText::fit(spare, PathFieldWidth);
    fields.soundFile = StoredText::fit(fields.soundFile, PathFieldWidth);
    fields.header = StoredText::fit(fields.header, HeaderFieldWidth);
    fields.text = StoredText::fit(fields.text, TextFieldWidth, LineBreaks::CrLf);
    fields.spareText4 = StoredText::fit(fields.spareText4, PathFieldWidth);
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
