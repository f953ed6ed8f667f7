#pragma once
// Keys that reach the program wherever the focus is: on X11 each is grabbed
// on the root window, once for every state of Num Lock and Caps Lock, so
// the locks do not matter. A key another program holds, or one this
// keyboard has not got, is reported per key. Elsewhere (a Wayland display,
// no display) no key can be grabbed and every key says so.

#include "shortcuts/HotKey.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

enum class KeyGrab {
    Off,        // no key given, or the shortcuts are off
    Grabbed,    // it works
    Taken,      // another program holds it
    UsedTwice,  // an earlier shortcut has the same key
    NoSuchKey,  // this keyboard has no such key, or it cannot be used
    Impossible, // keys cannot be grabbed here at all
};

class GlobalKeyGrabber : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    enum class Support {
        Full,
        // An X server that is a Wayland desktop's XWayland: the keys arrive
        // only while an X11 window has the focus.
        XWaylandOnly,
        None,
    };

    explicit GlobalKeyGrabber(QObject *parent = nullptr);
    ~GlobalKeyGrabber() override;

    static Support support();

    // Grabs the stored keys (0: none), after letting go of those grabbed
    // before; the result of each, in order.
    QList<KeyGrab> grab(const QList<int> &packedKeys);
    void releaseAll();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The key at this index of the last grab() was pressed.
    void activated(int index);

private:
    struct Grab
    {
        int index = 0;
        XKey key;
    };

    bool readKeyboard();
    KeyGrab grabKey(const XKey &key);
    void ungrabKey(const XKey &key);
    QList<uint16_t> lockCombinations() const;

    KeyboardMap m_keyboard;
    uint16_t m_numLockMask = 0;
    QList<Grab> m_grabs;
    bool m_filtering = false;
};
