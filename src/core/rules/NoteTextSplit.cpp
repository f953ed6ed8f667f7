#include "rules/NoteTextSplit.h"

#include "notes/StoredNote.h"
#include "notes/StoredText.h"

namespace NoteTextSplit {

NoteTextParts split(const QString &headerLine, const QString &wholeText)
{
    NoteTextParts parts;
    parts.header = StoredText::fit(headerLine, HeaderFieldWidth);
    parts.text = wholeText;
    const qsizetype length = parts.header.length();
    const bool breakFollows = parts.text.mid(length, 1) == QLatin1String("\n");
    parts.text.remove(0, breakFollows ? length + 1 : length);
    if (parts.text.endsWith(QLatin1Char('\n')))
        parts.text.chop(1);
    return parts;
}

} // namespace NoteTextSplit
