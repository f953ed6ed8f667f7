#pragma once
// Screen size and work area (the desktop less panels and docks). Tests fix
// both to known sizes; the program asks the primary screen.

#include <QRect>
#include <QSize>
#include <optional>

namespace Screen {

QSize size();
QRect workArea();
inline int width() { return size().width(); }
inline int height() { return size().height(); }
inline int workWidth() { return workArea().width(); }
inline int workHeight() { return workArea().height(); }

void fix(QSize screen, QRect workArea);
void unfix();

} // namespace Screen
