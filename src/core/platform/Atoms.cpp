#include "platform/Atoms.h"

#include <QHash>
#include <QMutex>

uint16_t atomFor(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, uint16_t> atoms;
    QMutexLocker locker(&mutex);
    // Atom names are matched without regard to case.
    const QString key = name.toUpper();
    auto it = atoms.constFind(key);
    if (it != atoms.constEnd())
        return *it;
    if (atoms.size() >= 0x4000)
        return 0; // the table is full
    const auto atom = static_cast<uint16_t>(0xC000 + atoms.size());
    atoms.insert(key, atom);
    return atom;
}
