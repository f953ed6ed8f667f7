#pragma once
// Follows what the desktop offers that can come and go while the program
// runs: a compositing manager (without one, window opacity is invisible)
// and a system tray. On X11 both are owners of a selection of the screen
// (_NET_WM_CM_S<n>, _NET_SYSTEM_TRAY_S<n>); the X server tells us through
// the XFixes extension when an owner changes, so nobody has to ask it again
// and again.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

class DesktopWatcher : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit DesktopWatcher(QObject *parent = nullptr);
    ~DesktopWatcher() override;

    // Whether the desktop draws window opacity: on X11 while a compositing
    // manager runs; elsewhere the platform does it where it can.
    bool isCompositing() const { return m_compositing; }
    // Whether a system tray can hold an icon. Off X11 (or without XFixes)
    // this asks the platform each time.
    bool isTrayAvailable() const;

    // What the X server's events report; tests call them to play a desktop
    // whose compositing manager or tray comes or goes.
    void setCompositing(bool running);
    void setTrayAvailable(bool available);

signals:
    void compositingChanged(bool running);
    void trayAvailabilityChanged(bool available);

protected:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool watchX11();

    bool m_watching = false;
    bool m_compositing = true;
    bool m_trayAvailable = false;
    bool m_trayKnown = false; // else the platform is asked each time
    uint8_t m_selectionNotify = 0; // the XFixes event code
    uint32_t m_compositorSelection = 0;
    uint32_t m_traySelection = 0;
};
