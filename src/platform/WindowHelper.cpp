/*
 * Adjusts top-level windows: the stay-on-top flag, placement and showing, hiding from the taskbar
 * and pager, raising, opacity, and system-driven moves and resizes. SetWindowPos builds on
 * SetStayOnTop. SkipTaskbar talks to the X server through the XCB connection that Qt's native
 * interface exposes, and does nothing on any other platform. SetOpacity may be called from any
 * thread; the change is always applied on the window's own thread.
 */
#include "platform/WindowHelper.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t *xcbConnection()
{
    // Before an application exists qApp is null, and outside X11 the native interface is null;
    // either way there is no connection.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // A failed request gives XCB_ATOM_NONE, which SkipTaskbar treats as failure. The reply is
    // allocated by XCB and must be freed by the caller.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

namespace WindowHelper {

void SetStayOnTop(QWidget *window, bool onTop)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Stays-on-bottom is always cleared, so the two hints are never set together.
    flags.setFlag(Qt::WindowStaysOnBottomHint, false);
    // If the flags are unchanged, nothing is touched on the native window.
    if (flags == window->windowFlags())
        return;
    // setWindowFlags() would re-create the native window on the next show
    // and lose its skip-taskbar state; changing the flags in place keeps it.
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

void SetWindowPos(QWidget *window, Band band, const QRect &rect, unsigned flags)
{
    if (!window)
        return;
    // Any band other than Topmost clears stay-on-top.
    SetStayOnTop(window, band == Band::Topmost);
    if (!(flags & NoMove))
        window->setGeometry(rect);
    if (flags & HideWindow) {
        window->hide();
    } else if (flags & ShowWindow) {
        if (!window->isVisible()) {
            // The window is shown without taking focus from the active one.
            window->setAttribute(Qt::WA_ShowWithoutActivating, true);
            window->show();
        }
        // A topmost window is raised even if it was already visible.
        if (band == Band::Topmost)
            window->raise();
    }
}

void SkipTaskbar(QWidget *window)
{
    if (!window || !onX11())
        return;
    xcb_connection_t *connection = xcbConnection();
    if (!connection)
        return;
    // winId() creates the native window if it does not exist yet.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = internAtom(connection, "_NET_WM_STATE_SKIP_PAGER");
    if (!state || !skipTaskbar || !skipPager)
        return;
    if (!window->isVisible()) {
        // Before mapping, the state is a property that the window manager
        // reads when the window appears; Qt merges its own states into it.
        const xcb_atom_t atoms[] = {skipTaskbar, skipPager};
        // Append mode keeps the atoms already in the property.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 2, atoms);
    } else {
        // On a mapped window the window manager only listens to requests.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = 1; // _NET_WM_STATE_ADD
        event.data.data32[1] = skipTaskbar;
        event.data.data32[2] = skipPager;
        // Under EWMH, the fourth word marks the request as coming from a normal application.
        event.data.data32[3] = 1;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // EWMH state requests go to the root window with the substructure masks.
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    // Flushing sends the request now instead of waiting for the next Qt flush.
    xcb_flush(connection);
}

void BringToFront(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

bool OpacitySupported()
{
    const QString platform = QGuiApplication::platformName();
    // Opacity is reported unsupported for Wayland platforms, the minimal platform and an empty
    // platform name.
    return !platform.isEmpty() && !platform.startsWith(QLatin1String("wayland"))
           && platform != QLatin1String("minimal");
}

void SetOpacity(QWidget *window, int alpha)
{
    if (!window)
        return;
    // Alpha is clamped to 0..255, so 128 gives about 0.502 and 300 gives 1.0.
    const qreal opacity = qBound(0, alpha, 255) / 255.0;
    if (QThread::currentThread() == window->thread()) {
        window->setWindowOpacity(opacity);
        return;
    }
    // Queued with the window as context: if the window is destroyed before
    // the GUI thread gets to it, the change is dropped.
    QMetaObject::invokeMethod(
        window, [window, opacity] { window->setWindowOpacity(opacity); }, Qt::QueuedConnection);
}

bool StartSystemMove(QWidget *window)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    // Returns false when there is no native handle or the window system refuses the move.
    return handle && handle->startSystemMove();
}

bool StartSystemResize(QWidget *window, Qt::Edges edges)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle && handle->startSystemResize(edges);
}

} // namespace WindowHelper
