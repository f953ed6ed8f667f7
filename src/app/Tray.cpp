// The tray icon and the panel's ways in and out of sight: hidden to the
// tray, or, where no tray exists, minimised as an ordinary window so that
// the user can always bring it back.

#include "app/Globals.h"
#include "app/PanelGlyphs.h"
#include "app/TForm1.h"
#include "platform/WindowHelper.h"
#include "settings/MLanguage.h"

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
    explicit IconifiedPanelWatcher(TForm1 *form) : QObject(form), form(form) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == form && event->type() == QEvent::WindowStateChange && form->PanelIconified
            && !(form->windowState() & Qt::WindowMinimized)) {
            // Not inside the state change itself: the restore re-creates the
            // native window.
            QMetaObject::invokeMethod(
                form, [f = form] { if (f->PanelIconified) f->pRestoreExecute(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    TForm1 *form;
};

} // namespace

bool TForm1::NotifyTray(TrayOp op)
{
    if (op == NIM_DELETE) {
        if (TrayIcon)
            TrayIcon->hide();
        return TrayIcon != nullptr;
    }
    if (!TrayIcon) {
        TrayIcon = new QSystemTrayIcon(this);
        TrayIcon->setContextMenu(PopupMenu1); // the right click opens it at the cursor
        connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            TrayMessage(int(reason));
        });
    }
    if (!SystemTrayAvailable()) {
        TrayNeedsAdd = true;
        if (op == NIM_ADD)
            KeepPanelReachable();
        return false;
    }
    if (op == NIM_ADD) {
        // The tray shows no icon without a picture, so the add carries it.
        TrayIcon->setIcon(PanelGlyphs::TrayIcon());
        TrayIcon->hide(); // docks afresh in the tray that is there now
        TrayIcon->show();
        TrayNeedsAdd = false;
        return true;
    }
    if (TrayNeedsAdd || !TrayIcon->isVisible())
        return false;
    if (TrayIcon->icon().isNull())
        TrayIcon->setIcon(PanelGlyphs::TrayIcon());
    const QString tip = Language->TextHint(TrayTipHint).left(TrayTipLimit);
    if (TrayIcon->toolTip() != tip)
        TrayIcon->setToolTip(tip);
    return true;
}

// Every tick: a tray that went away and came back (a restarted panel of the
// desktop) gets the icon again within a second.
void TForm1::CheckTrayIcon()
{
    if (!SystemTrayAvailable()) {
        TrayLost = true;
        TrayNeedsAdd = true;
    } else if (TrayLost || TrayNeedsAdd) {
        if (!NotifyTray(NIM_MODIFY))
            NotifyTray(NIM_ADD);
    }
    KeepPanelReachable();
}

void TForm1::TrayMessage(int reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return; // the right click's menu is the icon's context menu
    if (PanelVisible) {
        PanelVisible = false;
        HidePanel();
    } else {
        pRestoreExecute();
        ApplyTaskbarRule();
    }
}

// A panel put away must stay reachable. Without a tray to hold its icon it
// is minimised as an ordinary window, which the taskbar (or the desktop's
// window overview) lists until the user brings it back.
void TForm1::KeepPanelReachable()
{
    if (PanelVisible || PanelIconified)
        return;
    if (TrayIcon && TrayIcon->isVisible() && !TrayNeedsAdd && SystemTrayAvailable())
        return;
    if (!IconifiedPanelWatcher)
        IconifiedPanelWatcher = new ::IconifiedPanelWatcher(this);
    PanelIconified = true;
    // A new native window without the panel's taskbar state.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    showMinimized();
}

// The panel keeps its band while hidden: a window whose band changes while
// hidden is re-created by Qt's X11 back end when shown again, without its
// taskbar state.
void TForm1::HidePanel()
{
    WindowHelper::SetWindowPos(this, WindowHelper::Band::Topmost, geometry(), WindowHelper::HideWindow);
}

void TForm1::pRestoreExecute()
{
    PanelVisible = true;
    if (PanelIconified) {
        // Back to the floating panel in a fresh native window: the one that
        // was minimised carries the window manager's iconic state, and a
        // band changed on it would make Qt's X11 back end re-create it unseen.
        PanelIconified = false;
        hide();
        setWindowFlags(PanelWindowFlags);
        setWindowState(Qt::WindowNoState);
        destroy();
    }
    // The window manager forgets the taskbar state of a hidden window.
    if (!isVisible())
        WindowHelper::SkipTaskbar(this);
    WindowHelper::SetWindowPos(this, WindowHelper::Band::Topmost, geometry(), WindowHelper::ShowWindow);
}
