/*
 * Keeps the panel reachable through a system tray icon, or, where no tray holds one, by having the
 * panel minimised as an ordinary window. The icon is made on the first add or update, with the
 * panel menu as its context menu, and a left click on it shows or hides the panel. `m_needsAdd`
 * marks an icon that must be put into the tray afresh. `check()` runs each tick: it tries an
 * update first and falls back to a full add. The panel's `minimized` signal leads into
 * `keepPanelReachable`, which the add and the tick also call.
 */
#include "app/TrayIcon.h"

#include "app/PanelGlyphs.h"
#include "app/ToolbarPanel.h"
#include "texts/UiTexts.h"

#include <QSystemTrayIcon>

namespace {

constexpr int TrayTipLimit = 63;

} // namespace

TrayIcon::TrayIcon(ToolbarPanel &panel, const UiTexts &texts, QObject *parent)
    : QObject(parent), m_panel(panel), m_texts(texts), m_trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable)
{
    connect(&m_panel, &ToolbarPanel::minimized, this, &TrayIcon::keepPanelReachable);
}

TrayIcon::~TrayIcon()
{
    removeIcon();
}

void TrayIcon::createIcon()
{
    if (m_icon)
        return;
    m_icon = new QSystemTrayIcon(this);
    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_icon->setContextMenu(m_panel.menu()); // the right click opens it at the cursor
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::handleActivation);
}

bool TrayIcon::addIcon()
{
    createIcon();
    if (!m_trayAvailable()) {
        m_needsAdd = true;
        keepPanelReachable();
        return false;
    }
    // The tray shows no icon without a picture, so the add carries it.
    m_icon->setIcon(PanelGlyphs::trayIcon());
    // Hiding first makes the show dock the icon again, even when Qt still counts it as visible.
    m_icon->hide(); // docks afresh in the tray that is there now
    m_icon->show();
    m_needsAdd = false;
    return true;
}

bool TrayIcon::updateIcon()
{
    createIcon();
    if (!m_trayAvailable()) {
        m_needsAdd = true;
        return false;
    }
    // An icon not yet docked gets no hint; the caller then falls back to `addIcon`.
    if (m_needsAdd || !m_icon->isVisible())
        return false;
    if (m_icon->icon().isNull())
        m_icon->setIcon(PanelGlyphs::trayIcon());
    const QString tip = m_texts.text(HintText::TrayTip).left(TrayTipLimit);
    if (m_icon->toolTip() != tip)
        m_icon->setToolTip(tip);
    return true;
}

void TrayIcon::removeIcon()
{
    if (m_icon)
        m_icon->hide();
}

void TrayIcon::check()
{
    if (!m_trayAvailable()) {
        m_lost = true;
        m_needsAdd = true;
    } else if (m_lost || m_needsAdd) {
        // Update first, so an icon still docked is only refreshed; a failed update means it must
        // be put into the tray again.
        if (!updateIcon())
            addIcon();
    }
    keepPanelReachable();
}

void TrayIcon::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    // Hiding clears the wish before the panel goes, so `isWanted` reads false afterwards and the
    // next click restores.
    if (m_panel.isWanted()) {
        m_panel.setWanted(false);
        m_panel.hideInPlace();
    } else {
        m_panel.restore();
    }
}

void TrayIcon::keepPanelReachable()
{
    if (m_panel.isWanted() || m_panel.isIconified())
        return;
    // A docked icon in an available tray is enough to bring the panel back.
    if (m_icon && m_icon->isVisible() && !m_needsAdd && m_trayAvailable())
        return;
    m_panel.iconify();
}
