#pragma once
// Where the mouse pointer is on the screen. Tests fix the position; the
// program asks the window system.

#include <QPoint>

namespace Cursor {

// The pointer in screen pixels; (-1, -1) when it cannot be read.
QPoint Pos();

void Fix(QPoint position);
void Unfix();

} // namespace Cursor
