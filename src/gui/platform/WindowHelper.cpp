#include "platform/WindowHelper.h"

#include <QAbstractEventDispatcher>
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

// The atoms of the window state, asked for once for the whole run: a
// question to the X server per window would hold up the showing of
// hundreds of notes.
struct StateAtoms
{
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
    bool valid() const { return state && skipTaskbar && skipPager; }
};

const StateAtoms &stateAtoms(xcb_connection_t *connection)
{
    static const StateAtoms atoms = [connection] {
        const char *const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
        xcb_intern_atom_cookie_t cookies[3];
        for (int i = 0; i < 3; ++i)
            cookies[i] = xcb_intern_atom(connection, 0, uint16_t(strlen(names[i])), names[i]);
        xcb_atom_t found[3];
        for (int i = 0; i < 3; ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
        }
        return StateAtoms{found[0], found[1], found[2]};
    }();
    return atoms;
}

// Marks the windows that keep out of taskbars, so that every later showing
// of the window can say so again.
const char *const SkipTaskbarMark = "pinvaleSkipTaskbar";

bool keepsOutOfTaskbar(const QWidget *window)
{
    return window->property(SkipTaskbarMark).toBool();
}

// The X window of a widget, made if it does not exist yet. Asked of the
// QWindow: the widget keeps the first id when Qt builds the window anew.
xcb_window_t nativeWindow(QWidget *window)
{
    window->winId();
    const QWindow *handle = window->windowHandle();
    return handle ? static_cast<xcb_window_t>(handle->winId()) : xcb_window_t(XCB_WINDOW_NONE);
}

// The X connection and the window-state atoms, or null off X11 or when the
// atoms cannot be had.
const StateAtoms *x11StateAtoms(xcb_connection_t *&connection)
{
    connection = onX11() ? xcbConnection() : nullptr;
    if (!connection)
        return nullptr;
    const StateAtoms &atoms = stateAtoms(connection);
    return atoms.valid() ? &atoms : nullptr;
}

// Before a window is mapped, its state is a property that the window
// manager reads when the window appears. Written whole, without reading
// it first: a window about to be mapped holds no state of anyone else (a
// window manager drops the state of a withdrawn window), and Qt merges its
// own states (stay on top) into it when it maps the window.
void putSkipStateBeforeMap(QWidget *window)
{
    xcb_connection_t *connection = nullptr;
    const StateAtoms *atoms = x11StateAtoms(connection);
    if (!atoms)
        return;
    const xcb_atom_t skip[] = {atoms->skipTaskbar, atoms->skipPager};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, nativeWindow(window), atoms->state, XCB_ATOM_ATOM, 32, 2,
                        skip);
}

// On a mapped window the window manager only listens to requests.
void requestSkipState(QWidget *window)
{
    xcb_connection_t *connection = nullptr;
    const StateAtoms *atoms = x11StateAtoms(connection);
    if (!atoms)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = nativeWindow(window);
    event.type = atoms->state;
    event.data.data32[0] = 1; // _NET_WM_STATE_ADD
    event.data.data32[1] = atoms->skipTaskbar;
    event.data.data32[2] = atoms->skipPager;
    event.data.data32[3] = 1; // a normal application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

// Shows a hidden window with everything it needs already on it, so the
// window manager sees it whole when it maps: the geometry and stacking band
// are set before the native window exists, the skip state just before the
// map. Qt creates the native window for the map if it does not exist yet.
void showHiddenWindow(QWidget *window)
{
    const bool skip = keepsOutOfTaskbar(window);
    if (skip)
        putSkipStateBeforeMap(window);
    const xcb_window_t before = skip && onX11() ? nativeWindow(window) : xcb_window_t(XCB_WINDOW_NONE);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    // Qt builds a hidden window anew when its stacking band changed since it
    // was last shown; the new one is mapped without the skip state.
    if (skip && onX11() && nativeWindow(window) != before)
        requestSkipState(window);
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
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

void place(QWidget *window, Band band, const QRect &rect, Visibility visibility)
{
    if (!window)
        return;
    setStayOnTop(window, band == Band::Topmost);
    window->setGeometry(rect);
    if (visibility == Visibility::Hide) {
        window->hide();
    } else if (visibility == Visibility::Show) {
        if (!window->isVisible())
            showHiddenWindow(window);
        if (band == Band::Topmost)
            window->raise();
    }
}

void hideInPlace(QWidget *window)
{
    if (!window)
        return;
    setStayOnTop(window, false);
    window->hide();
}

void skipTaskbar(QWidget *window)
{
    if (!window)
        return;
    window->setProperty(SkipTaskbarMark, true);
    // A window not shown yet gets the state just before it is mapped; one
    // already hidden again needs it then too.
    if (window->isVisible())
        requestSkipState(window);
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

void flushBeforeWaiting()
{
    static QPointer<QAbstractEventDispatcher> flushing;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || dispatcher == flushing || !onX11())
        return;
    flushing = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] {
        if (xcb_connection_t *connection = xcbConnection())
            xcb_flush(connection); // nothing to send costs no system call
    });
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
