/*
 * Grabs global shortcuts on the X11 root window and reports each key's outcome. grab() first
 * releases earlier grabs and reads the keyboard map and the Num Lock modifier. It then grabs each
 * key under all four Caps Lock and Num Lock states, recording the grabbed ones with their index in
 * m_grabs. While any grab is held, the object filters native events: it turns a matching press
 * into a queued activated(index) and swallows both press and release. releaseAll, called by grab
 * and by the destructor, ungrabs every recorded key and removes the filter.
 */
#include "platform/GlobalKeyGrabber.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr uint32_t KeysymNumLock = 0xff7f;
constexpr uint16_t CapsLockMask = XCB_MOD_MASK_LOCK;
constexpr uint8_t BadAccess = 10;

// xcb allocates its replies with malloc, so unique_ptr must hand them back through free.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t *connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    // The first screen's root; grabKey and ungrabKey both use it, so an ungrab always targets the
    // window that was grabbed.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool isWaylandSession()
{
    // Either variable marks a Wayland session, in which the X connection reaches XWayland.
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

} // namespace

GlobalKeyGrabber::GlobalKeyGrabber(QObject *parent) : QObject(parent)
{
}

GlobalKeyGrabber::~GlobalKeyGrabber()
{
    releaseAll();
}

GlobalKeyGrabber::Support GlobalKeyGrabber::support()
{
    if (!connection())
        return Support::None;
    return isWaylandSession() ? Support::XWaylandOnly : Support::Full;
}

bool GlobalKeyGrabber::readKeyboard()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(c);
    const uint8_t first = setup->min_keycode;
    // Asks for every keycode from min to max: with min 8 and max 255 that is 248 codes, each with
    // keysyms_per_keycode keysyms in the reply.
    const uint8_t count = setup->max_keycode - first + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr));
    if (!mapping)
        return false;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    // Built from the first keycode, the keysyms per code and the flat keysym list, for
    // HotKey::toXKey and keycodeOf to look up.
    m_keyboard = KeyboardMap(first, mapping->keysyms_per_keycode, std::vector<uint32_t>(keysyms, keysyms + length));

    // Num Lock is whichever modifier carries its key; Mod2 on most setups.
    m_numLockMask = XCB_MOD_MASK_2;
    const uint8_t numLockKey = m_keyboard.keycodeOf(KeysymNumLock);
    XcbReply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    // A keycode of 0 is treated as no Num Lock key, which leaves the Mod2 default.
    if (modifiers && numLockKey) {
        const xcb_keycode_t *keys = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int perModifier = modifiers->keycodes_per_modifier;
        // The modifier map holds keycodes_per_modifier keycodes for each of the eight modifiers:
        // Shift, Lock, Control, then Mod1 to Mod5. The row holding the Num Lock key gives the bit,
        // so row 4 gives 1 << 4, which is Mod2.
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                if (keys[modifier * perModifier + i] == numLockKey)
                    m_numLockMask = uint16_t(1u << modifier);
            }
        }
    }
    return true;
}

QList<uint16_t> GlobalKeyGrabber::lockCombinations() const
{
    // Each key is grabbed and ungrabbed once under each of these four lock states, so it fires
    // whatever locks are on.
    return {0, CapsLockMask, m_numLockMask, uint16_t(CapsLockMask | m_numLockMask)};
}

QList<KeyGrab> GlobalKeyGrabber::grab(const QList<int> &packedKeys)
{
    // Earlier grabs are given up first, so UsedTwice compares only against keys grabbed in this
    // call.
    releaseAll();
    QList<KeyGrab> results;
    // The keyboard is read once per call; a failed read makes every nonzero key Impossible.
    const bool possible = support() != Support::None && readKeyboard();
    for (int index = 0; index < packedKeys.size(); ++index) {
        // A zero entry still takes its place, so the results line up with packedKeys by index.
        if (packedKeys[index] == 0) {
            results.append(KeyGrab::Off);
            continue;
        }
        if (!possible) {
            results.append(KeyGrab::Impossible);
            continue;
        }
        const std::optional<XKey> key = HotKey::toXKey(packedKeys[index], m_keyboard);
        // Only an earlier entry that was actually grabbed counts. If the first of two equal keys
        // failed, the second tries again; if it succeeded, the second reports UsedTwice.
        const bool twice = key && std::any_of(m_grabs.cbegin(), m_grabs.cend(),
                                              [&key](const Grab &grab) { return grab.key == *key; });
        KeyGrab result = !key ? KeyGrab::NoSuchKey : twice ? KeyGrab::UsedTwice : grabKey(*key);
        // Only successful grabs are recorded, with the index that activated later reports.
        if (result == KeyGrab::Grabbed)
            m_grabs.append({index, *key});
        results.append(result);
    }
    // The filter is installed once, and only while at least one key is held.
    if (!m_grabs.isEmpty() && !m_filtering) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    }
    return results;
}

KeyGrab GlobalKeyGrabber::grabKey(const XKey &key)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootWindow(c);
    QList<xcb_void_cookie_t> cookies;
    // Checked requests report each failure through their cookie; all four go out before the first
    // check waits.
    for (uint16_t locks : lockCombinations()) {
        cookies.append(xcb_grab_key_checked(c, 1, root, key.modifiers | locks, key.keycode, XCB_GRAB_MODE_ASYNC,
                                            XCB_GRAB_MODE_ASYNC));
    }
    KeyGrab result = KeyGrab::Grabbed;
    for (const xcb_void_cookie_t &cookie : cookies) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
        // The first error decides: BadAccess means another client holds that combination, and any
        // other error counts as NoSuchKey. If only the Num Lock variant fails with BadAccess, the
        // whole key is Taken.
        if (error && result == KeyGrab::Grabbed)
            result = error->error_code == BadAccess ? KeyGrab::Taken : KeyGrab::NoSuchKey;
    }
    if (result != KeyGrab::Grabbed)
        ungrabKey(key); // the combinations that did work are given back
    return result;
}

void GlobalKeyGrabber::ungrabKey(const XKey &key)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const xcb_window_t root = rootWindow(c);
    for (uint16_t locks : lockCombinations())
        xcb_ungrab_key(c, key.keycode, root, key.modifiers | locks);
    // ungrab_key is unchecked, so the flush sends the requests now instead of with some later
    // request.
    xcb_flush(c);
}

void GlobalKeyGrabber::releaseAll()
{
    for (const Grab &grab : std::as_const(m_grabs))
        ungrabKey(grab.key);
    m_grabs.clear();
    // When this runs from the destructor, the application object may already be gone.
    if (m_filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        m_filtering = false;
    }
}

bool GlobalKeyGrabber::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    const uint16_t locks = CapsLockMask | m_numLockMask;
    // Locks are cleared and only Shift, Control, Mod1 and Mod4 are kept, so the state matches the
    // modifiers the key was grabbed with. Control pressed with Num Lock on compares as plain
    // Control.
    const XKey pressed{key->detail, uint16_t(key->state & ~locks & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL
                                                                     | XCB_MOD_MASK_1 | XCB_MOD_MASK_4))};
    for (const Grab &grab : std::as_const(m_grabs)) {
        if (grab.key != pressed)
            continue;
        if (type == XCB_KEY_PRESS) {
            // After the event has been dealt with: what the key opens may
            // run an event loop of its own.
            QMetaObject::invokeMethod(this, [this, index = grab.index] { emit activated(index); },
                                      Qt::QueuedConnection);
        }
        // Both the press and the release of a grabbed key are consumed so no widget sees them;
        // only the press activates.
        return true;
    }
    return false;
}
