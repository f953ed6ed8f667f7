#pragma once
// Placement, stacking band, visibility and opacity of top-level windows: what
// the notes and the panel need from the window system.

#include <QRect>

class QWidget;

namespace WindowHelper {

enum class Band { Topmost, NotTopmost };

enum class Visibility {
    Keep, // shown or hidden as it is
    Show,
    Hide,
};

// Sets the stay-on-top band, the place and size, and shows or hides the
// window. Showing does not take the keyboard focus from the user; a shown
// window in the topmost band comes above the others there.
void place(QWidget *window, Band band, const QRect &rect, Visibility visibility);

// Hides the window where it stands, out of the topmost band.
void hideInPlace(QWidget *window);

// Changes the stay-on-top band of a window, shown or not, without
// re-creating its native window.
void setStayOnTop(QWidget *window, bool onTop);

// Keeps a tool window (a note, the panel) out of taskbars and pagers. Call
// before the first show; safe to call again on a shown window.
void skipTaskbar(QWidget *window);

// Raises a window and asks the window manager to activate it.
void bringToFront(QWidget *window);

// Whether the window system can make windows translucent.
bool opacitySupported();

// Whether a compositing manager runs on X11 (it owns the _NET_WM_CM_S<n>
// selection of the default screen). Without one, window opacity is set but
// has no visible effect. False where the platform is not X11.
bool compositingManagerRunning();

// Sets a window's opacity, 0..255. May be called from any thread: the
// change is always applied on the GUI thread, and dropped when the window is
// gone by then.
void setOpacity(QWidget *window, int alpha);

// Sends what waits in the X connection's buffer each time the program is
// about to wait for events. Qt sends its requests when it has handled X
// events; those made by timers (a frame of a fade, the tick) would else wait
// until the next X event, which an idle program may not get for long.
void flushBeforeWaiting();

// Hands a press on the window's body to the window manager's move loop.
// False when no window manager offers one (the caller drags by hand).
bool startSystemMove(QWidget *window);
bool startSystemResize(QWidget *window, Qt::Edges edges);

} // namespace WindowHelper
