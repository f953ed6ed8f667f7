#pragma once
// How the note dialog's text box becomes a note's Header and Text: the
// header is the first line as the box shows it, the text everything after
// it, without the one line break that ends the header and without one final
// line break.

#include <QString>

struct NoteTextParts
{
    QString header;
    QString text;
};

namespace NoteTextSplit {

// headerLine: the box's first displayed line; wholeText: the box's whole
// text with LF line breaks. A header longer than its stored field keeps
// what the field holds; the rest stays at the start of the text, so nothing
// typed is lost.
NoteTextParts split(const QString &headerLine, const QString &wholeText);

} // namespace NoteTextSplit
