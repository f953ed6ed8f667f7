/*
 * Reports the pointer position, or a position set by Fix until Unfix clears it. One function-local
 * static holds that value for all three calls.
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

QPoint Pos()
{
    if (fixedPosition())
        return *fixedPosition();
    // Without a GUI application or a primary screen, (-1, -1) is returned.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
        return QPoint(-1, -1);
    return QCursor::pos();
}

void Fix(QPoint position)
{
    fixedPosition() = position;
}

void Unfix()
{
    fixedPosition().reset();
}

} // namespace Cursor
