#pragma once
// Screen size and work area (the desktop less panels and docks). Tests fix
// both to known sizes; the program asks the primary screen.

#include <QRect>
#include <QSize>
#include <optional>

namespace Screen {

QSize Size();
QRect WorkArea();
inline int Width() { return Size().width(); }
inline int Height() { return Size().height(); }
inline int WorkWidth() { return WorkArea().width(); }
inline int WorkHeight() { return WorkArea().height(); }

void Fix(QSize screen, QRect workArea);
void Unfix();

} // namespace Screen
