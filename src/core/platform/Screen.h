#pragma once
// The screens: each one's size and place on the desktop and its work area
// (the screen less panels and docks, which may lie on any edge). Tests fix
// a layout; the program asks Qt and hears of every change (a monitor
// plugged in or out, a panel that reserves its strip a moment after the
// start).

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

struct ScreenArea
{
    QRect geometry;
    QRect workArea;
};

namespace Screen {

// Every screen, the primary one first.
QList<ScreenArea> layout();

// The primary screen.
QSize size();
QRect workArea();
inline int width() { return size().width(); }
inline int height() { return size().height(); }
inline int workWidth() { return workArea().width(); }
inline int workHeight() { return workArea().height(); }

// The screen a window's rectangle is on: the one it overlaps most. A
// rectangle on no screen belongs to the nearest one (the first in the
// layout on a tie). Returns an index into the layout, or -1 when it is
// empty.
int screenFor(const QRect &rect, const QList<ScreenArea> &screens);
// The work area of the screen the rectangle is on.
QRect workAreaFor(const QRect &rect);
// Whether the rectangle overlaps any screen at all.
bool onAnyScreen(const QRect &rect);

// One screen, or a layout of several (the primary first), for the tests;
// either tells the listeners of changes().
void fix(QSize screen, QRect workArea);
void fix(const QList<ScreenArea> &screens);
void unfix();

// Tells of every change of the layout: a screen added or removed, a
// screen's size, place or work area changed.
class Changes : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void changed();
};
Changes *changes();

} // namespace Screen
