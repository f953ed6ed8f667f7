/*
 * Watches for a compositing manager and a system tray on X11 by having XFixes report owner changes
 * of their screen selections. The constructor runs watchX11 once. It interns the two selection
 * atoms, subscribes the root window to their owner events and reads the starting state. Only when
 * that succeeds is the object installed as a native event filter. nativeEventFilter then turns
 * each XFixes selection notify into setCompositing or setTrayAvailable, which emit their signals
 * only on a real change. Off X11, or without the atoms, nothing is filtered and the tray answer
 * comes from the platform on each call.
 */
#include "platform/DesktopWatcher.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace {

// Null unless Qt runs on the xcb platform and exposes its X11 connection; watchX11 treats null as
// not on X11.
xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen of DISPLAY (":0.1" is screen 1); almost always 0.
int screenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    // Only a dot after the last colon starts a screen number, so a dot in a host name is not read
    // as one: "host.lan:0" gives 0, ":0.1" gives 1.
    return dot > display.lastIndexOf(':') ? display.mid(dot + 1).toInt() : 0;
}

// Walks the setup's screens up to the given index; an index past the last screen falls back to the
// first screen's root.
xcb_window_t rootWindow(xcb_connection_t *connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; xcb_screen_next(&screens), ++i) {
        if (i == number)
            return screens.data->root;
    }
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t *connection, const QByteArray &name)
{
    // With only_if_exists at 0 the server creates the atom if nobody has named it yet. The reply
    // is awaited separately in atomOf, so several requests can go out before any answer.
    return xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData());
}

xcb_atom_t atomOf(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie)
{
    // A failed request gives a null reply, mapped to XCB_ATOM_NONE; free accepts the null too.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

bool hasOwner(xcb_connection_t *connection, xcb_get_selection_owner_cookie_t cookie)
{
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(connection, cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

} // namespace

DesktopWatcher::DesktopWatcher(QObject *parent) : QObject(parent)
{
    // Only a successful watchX11 installs the filter, and the destructor removes it under the same
    // flag.
    m_watching = watchX11();
    if (m_watching)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopWatcher::~DesktopWatcher()
{
    // The application object may already be destroyed by the time this runs, and then there is no
    // filter list left to leave.
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Asks once, at start, for the owners of both selections and for the
// events that follow them. All requests go out before the first answer is
// awaited.
bool DesktopWatcher::watchX11()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) {
        m_compositing = false; // an X server without XFixes has no compositing manager either
        return false;
    }
    // XFixes event codes start at the base this server assigned to the extension, so the notify
    // code is that base plus the extension's own offset.
    m_selectionNotify = uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);

    const QByteArray screen = QByteArray::number(screenNumber());
    const xcb_xfixes_query_version_cookie_t version =
        xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION);
    const xcb_intern_atom_cookie_t compositor = askAtom(connection, "_NET_WM_CM_S" + screen);
    const xcb_intern_atom_cookie_t tray = askAtom(connection, "_NET_SYSTEM_TRAY_S" + screen);
    // The version reply is awaited and dropped, since XFixes wants the client's version announced
    // before its other requests; the atom requests are already on their way.
    free(xcb_xfixes_query_version_reply(connection, version, nullptr));
    m_compositorSelection = atomOf(connection, compositor);
    m_traySelection = atomOf(connection, tray);
    // Without either atom no selection can be watched, so the watcher stays off and
    // isTrayAvailable keeps asking the platform.
    if (m_compositorSelection == XCB_ATOM_NONE || m_traySelection == XCB_ATOM_NONE)
        return false;

    const xcb_window_t root = rootWindow(connection, screenNumber());
    // A destroyed owner window and a closed owner client are included, so a manager that exits
    // without releasing its selection is still reported.
    const uint32_t events = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;
    xcb_xfixes_select_selection_input(connection, root, m_compositorSelection, events);
    xcb_xfixes_select_selection_input(connection, root, m_traySelection, events);
    // The owner is read after subscribing, so a change in between either shows in this reply or
    // arrives as an event.
    m_compositing = hasOwner(connection, xcb_get_selection_owner(connection, m_compositorSelection));
    // The platform's own answer also knows trays on the session bus.
    m_trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    m_trayKnown = true;
    return true;
}

bool DesktopWatcher::isTrayAvailable() const
{
    return m_trayKnown ? m_trayAvailable : QSystemTrayIcon::isSystemTrayAvailable();
}

void DesktopWatcher::setCompositing(bool running)
{
    if (m_compositing == running)
        return;
    m_compositing = running;
    emit compositingChanged(running);
}

void DesktopWatcher::setTrayAvailable(bool available)
{
    m_trayKnown = true; // from now on the reports decide
    if (m_trayAvailable == available)
        return;
    m_trayAvailable = available;
    emit trayAvailabilityChanged(available);
}

bool DesktopWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit of response_type only marks an event sent by another client, so it is masked off
    // before comparing with the XFixes code.
    if ((event->response_type & 0x7f) != m_selectionNotify)
        return false;
    const auto *notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
    // Only a set-owner event naming a real window counts as present; a window-destroy or
    // client-close event means the owner left.
    const bool owned =
        notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_WINDOW_NONE;
    if (notify->selection == m_compositorSelection)
        setCompositing(owned);
    else if (notify->selection == m_traySelection)
        setTrayAvailable(owned || QSystemTrayIcon::isSystemTrayAvailable());
    return false; // the event may matter to Qt as well
}
