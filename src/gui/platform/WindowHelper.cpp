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
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Marks the windows that keep out of taskbars, so a later change of their
// stacking band can restore the state.
const char *const SkipTaskbarMark = "pinvaleSkipTaskbar";

QList<xcb_atom_t> stateAtoms(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t state)
{
    QList<xcb_atom_t> atoms;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        for (uint32_t i = 0; i < reply->value_len; ++i)
            atoms.append(data[i]);
    }
    free(reply);
    return atoms;
}

} // namespace

namespace WindowHelper {

void setStayOnTop(QWidget *window, bool onTop)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    flags.setFlag(Qt::WindowStaysOnBottomHint, false);
    if (flags == window->windowFlags())
        return;
    // setWindowFlags() would re-create the native window on the next show
    // and lose its skip-taskbar state; changing the flags in place keeps it.
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle()) {
        handle->setFlags(flags);
        // On a window not yet shown, Qt builds the native window anew for
        // the new band, without the skip-taskbar state: put it back.
        if (window->property(SkipTaskbarMark).toBool() && !window->isVisible())
            skipTaskbar(window);
    }
}

void setWindowPos(QWidget *window, Band band, const QRect &rect, unsigned flags)
{
    if (!window)
        return;
    setStayOnTop(window, band == Band::Topmost);
    if (!(flags & NoMove))
        window->setGeometry(rect);
    if (flags & HideWindow) {
        window->hide();
    } else if (flags & ShowWindow) {
        if (!window->isVisible()) {
            // A window manager drops the state of a hidden window; a window
            // that keeps out of the taskbar says so again before it maps.
            if (window->property(SkipTaskbarMark).toBool())
                skipTaskbar(window);
            window->setAttribute(Qt::WA_ShowWithoutActivating, true);
            window->show();
        }
        if (band == Band::Topmost)
            window->raise();
    }
}

void skipTaskbar(QWidget *window)
{
    if (!window)
        return;
    window->setProperty(SkipTaskbarMark, true);
    if (!onX11())
        return;
    xcb_connection_t *connection = xcbConnection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = internAtom(connection, "_NET_WM_STATE_SKIP_PAGER");
    if (!state || !skipTaskbar || !skipPager)
        return;
    if (!window->isVisible()) {
        // Before mapping, the state is a property that the window manager
        // reads when the window appears; Qt merges its own states into it.
        QList<xcb_atom_t> atoms = stateAtoms(connection, id, state);
        for (xcb_atom_t wanted : {skipTaskbar, skipPager}) {
            if (!atoms.contains(wanted))
                atoms.append(wanted);
        }
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            uint32_t(atoms.size()), atoms.constData());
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
        event.data.data32[3] = 1; // a normal application
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
}

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

bool opacitySupported()
{
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && !platform.startsWith(QLatin1String("wayland"))
           && platform != QLatin1String("minimal");
}

bool compositingManagerRunning()
{
    xcb_connection_t *connection = xcbConnection();
    if (!connection)
        return false;
    // The screen of DISPLAY (":0.1" is screen 1); almost always 0.
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    const int screen = dot > display.lastIndexOf(':') ? display.mid(dot + 1).toInt() : 0;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const xcb_atom_t selection = internAtom(connection, name.constData());
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

void setOpacity(QWidget *window, int alpha)
{
    if (!window)
        return;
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

bool startSystemMove(QWidget *window)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle && handle->startSystemMove();
}

bool startSystemResize(QWidget *window, Qt::Edges edges)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle && handle->startSystemResize(edges);
}

} // namespace WindowHelper
