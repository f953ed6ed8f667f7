#pragma once
// How the note dialog's text box becomes a note's Header and Text: the
// header is the first line as the box shows it, the text everything after
// it, without the one line break that ends the header and without one final
// line break. Also how much room the stored text has left, so the box can
// refuse what would not be stored.

#include <QString>

class LegacyTexts;

struct NoteTextParts
{
    QString header;
    QString text;
};

namespace NoteTextSplit {

// headerLine: the box's first displayed line; wholeText: the box's whole
// text with LF line breaks; legacy: what an older file held for the note's
// texts. A header longer than its stored field keeps what the field holds;
// the rest stays at the start of the text, so nothing typed is lost.
NoteTextParts split(const QString &headerLine, const QString &wholeText, const LegacyTexts *legacy = nullptr);

// What the box may hold: 4096 bytes as the note is stored, header and line
// breaks included. Within it the text always fits its field, wherever the
// box's first displayed line ends.
constexpr int MaxStoredBytes = 4096;

// The bytes left of MaxStoredBytes for what the box holds, measured as the
// header and text will be stored (a line break as CR LF, letters as UTF-8, an
// unchanged text of an older file as its old bytes); negative when the box
// holds more.
int roomLeft(const QString &headerLine, const QString &wholeText, const LegacyTexts *legacy = nullptr);

// The same room for a header and a text typed apart (into the note where it
// stands): counted as the box would count the header, a line break and the
// text. The header alone has its own field besides: headerRoomLeft.
int roomLeftOf(const QString &header, const QString &text, const LegacyTexts *legacy = nullptr);
int headerRoomLeft(const QString &header, const LegacyTexts *legacy = nullptr);

// From this many bytes left on, the room left is shown under the text.
constexpr int RoomWarning = 200;

} // namespace NoteTextSplit
