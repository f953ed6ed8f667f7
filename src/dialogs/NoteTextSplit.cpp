/*
 * Separates a note's header, fitted to the header field's width, from the body that follows it in
 * the whole text.
 */
#include "dialogs/NoteTextSplit.h"

#include "notes/File_Note.h"
#include "notes/StoredText.h"

namespace NoteTextSplit {

NoteTextParts Split(const QString &headerLine, const QString &wholeText)
{
    NoteTextParts parts;
    parts.Header = StoredText::Fit(headerLine, HeaderFieldWidth);
    parts.Text = wholeText;
    const qsizetype length = parts.Header.length();
    const bool breakFollows = parts.Text.mid(length, 1) == QLatin1String("\n");
    // Removes the header's length and one line break right after it; header "Ab" with text "Ab",
    // break, "xy", break leaves "xy" once the last break is chopped.
    parts.Text.remove(0, breakFollows ? length + 1 : length);
    if (parts.Text.endsWith(QLatin1Char('\n')))
        parts.Text.chop(1);
    return parts;
}

} // namespace NoteTextSplit
