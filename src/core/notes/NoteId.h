#pragma once
// The identity of a note: a UUID that stays with the note through
// renumbering, restarts and saves, so that a script or a calendar server
// can name a note and find it again. It is stored in the first spare text
// of the note's record; a note without one gets one when it is loaded.

#include <QString>
#include <QUuid>

using NoteId = QUuid;

namespace NoteIds {

NoteId create();
// The identity a text names (with or without braces); null when the text
// names none.
NoteId fromText(const QString &text);
// The 36 characters of the identity, without braces; empty for null.
QString toText(const NoteId &id);

} // namespace NoteIds
