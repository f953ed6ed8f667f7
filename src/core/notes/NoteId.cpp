#include "notes/NoteId.h"

namespace NoteIds {

NoteId create()
{
    return QUuid::createUuid();
}

NoteId fromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // QUuid also takes longer texts that start with an identity: only the
    // exact forms count.
    if (trimmed.size() != 36 && trimmed.size() != 38)
        return {};
    return QUuid::fromString(trimmed);
}

QString toText(const NoteId &id)
{
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces);
}

} // namespace NoteIds
