/*
 * Splits the note dialog's box into a header and a text, and counts the bytes they will take when
 * stored. StoredText::fit first fits the header to its field. The text is whatever follows that
 * fitted header in the whole text. The room functions add StoredText::storedSize of each part,
 * plus 2 bytes for the line break between them, and subtract the sum from MaxStoredBytes or from
 * the header field.
 */
#include "rules/NoteTextSplit.h"

#include "notes/LegacyTexts.h"
#include "notes/StoredNote.h"
#include "notes/StoredText.h"

namespace {

const LegacyText *legacyOf(const LegacyTexts *legacy, TextField field)
{
    return legacy ? legacy->of(field) : nullptr;
}

} // namespace

namespace NoteTextSplit {

NoteTextParts split(const QString &headerLine, const QString &wholeText, const LegacyTexts *legacy)
{
    NoteTextParts parts;
    parts.header = StoredText::fit(headerLine, HeaderFieldWidth, StoredText::LineBreaks::Keep,
                                   legacyOf(legacy, TextField::Header));
    parts.text = wholeText;
    // The cut uses the fitted header's length, not headerLine's. If fit kept only "Groce" of
    // "Groceries\nmilk", the text would start with "ries\nmilk", so nothing typed is lost. An LF
    // is dropped only when it directly follows the kept header.
    const qsizetype length = parts.header.length();
    const bool breakFollows = parts.text.mid(length, 1) == QLatin1String("\n");
    parts.text.remove(0, breakFollows ? length + 1 : length);
    if (parts.text.endsWith(QLatin1Char('\n')))
        parts.text.chop(1);
    return parts;
}

int roomLeft(const QString &headerLine, const QString &wholeText, const LegacyTexts *legacy)
{
    const NoteTextParts parts = split(headerLine, wholeText, legacy);
    // The 2 bytes are the CR LF that the dropped LF becomes when stored. A header cut short by its
    // field is followed by no LF, so nothing is added for it.
    const bool breakAfterHeader = wholeText.mid(parts.header.length(), 1) == QLatin1String("\n");
    const qsizetype needed =
        StoredText::storedSize(parts.header, StoredText::LineBreaks::Keep, legacyOf(legacy, TextField::Header))
        + (breakAfterHeader ? 2 : 0)
        + StoredText::storedSize(parts.text, StoredText::LineBreaks::CrLf, legacyOf(legacy, TextField::Text));
    return static_cast<int>(MaxStoredBytes - needed);
}

int roomLeftOf(const QString &header, const QString &text, const LegacyTexts *legacy)
{
    const qsizetype needed =
        StoredText::storedSize(header, StoredText::LineBreaks::Keep, legacyOf(legacy, TextField::Header))
        + (text.isEmpty() ? 0 : 2)
        + StoredText::storedSize(text, StoredText::LineBreaks::CrLf, legacyOf(legacy, TextField::Text));
    return static_cast<int>(MaxStoredBytes - needed);
}

int headerRoomLeft(const QString &header, const LegacyTexts *legacy)
{
    const qsizetype needed =
        StoredText::storedSize(header, StoredText::LineBreaks::Keep, legacyOf(legacy, TextField::Header));
    // The header's room is one byte less than HeaderFieldWidth.
    return static_cast<int>(HeaderFieldWidth - 1 - needed);
}

} // namespace NoteTextSplit
