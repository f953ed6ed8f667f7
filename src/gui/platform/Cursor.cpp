/*
 * Returns the position fixed by tests when one is set, or else asks QCursor; fix and unfix set and
 * clear a single value held in a function-local static.
 */
#include "platform/Cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <optional>

namespace {

std::optional<QPoint> &fixedPosition()
{
    static std::optional<QPoint> position;
    return position;
}

} // namespace

namespace Cursor {

QPoint pos()
{
    if (fixedPosition())
        return *fixedPosition();
    // Without a GUI application or a screen, QCursor cannot be asked, so (-1, -1) is returned.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
        return QPoint(-1, -1);
    return QCursor::pos();
}

void fix(QPoint position)
{
    fixedPosition() = position;
}

void unfix()
{
    fixedPosition().reset();
}

} // namespace Cursor
