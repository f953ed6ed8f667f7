#pragma once
// Where the mouse pointer is on the screen. Tests fix the position; the
// program asks the window system.

#include <QPoint>

namespace Cursor {

// The pointer in screen pixels; (-1, -1) when it cannot be read.
QPoint pos();

void fix(QPoint position);
void unfix();

} // namespace Cursor
