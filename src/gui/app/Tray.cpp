// The tray icon and the panel's ways in and out of sight: hidden to the
// tray, or, where no tray exists, minimised as an ordinary window so that
// the user can always bring it back.

#include "app/Globals.h"
#include "app/PanelGlyphs.h"
#include "app/PinvaleApp.h"
#include "platform/WindowHelper.h"
#include "settings/UiTexts.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

constexpr int TrayTipHint = 10; // Texts & Hints
constexpr int TrayTipLimit = 63;

// Notices the user restoring the minimised panel from the taskbar, and turns
// it back into the floating panel.
class IconifiedPanelWatcher : public QObject
{
public:
    explicit IconifiedPanelWatcher(PinvaleApp *form) : QObject(form), form(form) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == form && event->type() == QEvent::WindowStateChange && form->panelIconified
            && !(form->windowState() & Qt::WindowMinimized)) {
            // Not inside the state change itself: the restore re-creates the
            // native window.
            QMetaObject::invokeMethod(
                form, [f = form] { if (f->panelIconified) f->pRestoreExecute(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    PinvaleApp *form;
};

} // namespace

bool PinvaleApp::notifyTray(TrayOp op)
{
    if (op == NIM_DELETE) {
        if (trayIcon)
            trayIcon->hide();
        return trayIcon != nullptr;
    }
    if (!trayIcon) {
        trayIcon = new QSystemTrayIcon(this);
        trayIcon->setContextMenu(popupMenu1); // the right click opens it at the cursor
        connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            trayMessage(int(reason));
        });
    }
    if (!systemTrayAvailable()) {
        trayNeedsAdd = true;
        if (op == NIM_ADD)
            keepPanelReachable();
        return false;
    }
    if (op == NIM_ADD) {
        // The tray shows no icon without a picture, so the add carries it.
        trayIcon->setIcon(PanelGlyphs::trayIcon());
        trayIcon->hide(); // docks afresh in the tray that is there now
        trayIcon->show();
        trayNeedsAdd = false;
        return true;
    }
    if (trayNeedsAdd || !trayIcon->isVisible())
        return false;
    if (trayIcon->icon().isNull())
        trayIcon->setIcon(PanelGlyphs::trayIcon());
    const QString tip = Language->textHint(TrayTipHint).left(TrayTipLimit);
    if (trayIcon->toolTip() != tip)
        trayIcon->setToolTip(tip);
    return true;
}

// Every tick: a tray that went away and came back (a restarted panel of the
// desktop) gets the icon again within a second.
void PinvaleApp::checkTrayIcon()
{
    if (!systemTrayAvailable()) {
        trayLost = true;
        trayNeedsAdd = true;
    } else if (trayLost || trayNeedsAdd) {
        if (!notifyTray(NIM_MODIFY))
            notifyTray(NIM_ADD);
    }
    keepPanelReachable();
}

void PinvaleApp::trayMessage(int reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return; // the right click's menu is the icon's context menu
    if (panelVisible) {
        panelVisible = false;
        hidePanel();
    } else {
        pRestoreExecute();
        applyTaskbarRule();
    }
}

// A panel put away must stay reachable. Without a tray to hold its icon it
// is minimised as an ordinary window, which the taskbar (or the desktop's
// window overview) lists until the user brings it back.
void PinvaleApp::keepPanelReachable()
{
    if (panelVisible || panelIconified)
        return;
    if (trayIcon && trayIcon->isVisible() && !trayNeedsAdd && systemTrayAvailable())
        return;
    if (!IconifiedPanelWatcher)
        IconifiedPanelWatcher = new ::IconifiedPanelWatcher(this);
    panelIconified = true;
    // A new native window without the panel's taskbar state.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    showMinimized();
}

// The panel keeps its band while hidden: a window whose band changes while
// hidden is re-created by Qt's X11 back end when shown again, without its
// taskbar state.
void PinvaleApp::hidePanel()
{
    WindowHelper::setWindowPos(this, WindowHelper::Band::Topmost, geometry(), WindowHelper::HideWindow);
}

void PinvaleApp::pRestoreExecute()
{
    panelVisible = true;
    if (panelIconified) {
        // Back to the floating panel in a fresh native window: the one that
        // was minimised carries the window manager's iconic state, and a
        // band changed on it would make Qt's X11 back end re-create it unseen.
        panelIconified = false;
        hide();
        setWindowFlags(panelWindowFlags);
        setWindowState(Qt::WindowNoState);
        destroy();
    }
    // The window manager forgets the taskbar state of a hidden window.
    if (!isVisible())
        WindowHelper::skipTaskbar(this);
    WindowHelper::setWindowPos(this, WindowHelper::Band::Topmost, geometry(), WindowHelper::ShowWindow);
}
