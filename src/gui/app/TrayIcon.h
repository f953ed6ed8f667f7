#pragma once
// The tray icon with the panel menu, and the panel's way back into sight:
// a click on the icon shows or hides the panel. Where no tray holds the
// icon, a panel put away is minimised as an ordinary window instead, so the
// user can always bring it back; a tray that goes away and comes back (a
// restarted desktop panel) gets the icon again within a tick.

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

class ToolbarPanel;
class UiTexts;

class TrayIcon : public QObject
{
    Q_OBJECT
public:
    using AvailabilityCheck = std::function<bool()>;

    TrayIcon(ToolbarPanel &panel, const UiTexts &texts, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Whether a system tray is there to hold the icon; tests replace it.
    void setAvailabilityCheck(AvailabilityCheck isAvailable) { m_trayAvailable = std::move(isAvailable); }

    // Puts the icon into the tray, or keeps the panel reachable without one.
    bool addIcon();
    // Brings the icon's hint up to date; false when the icon is not there.
    bool updateIcon();
    void removeIcon();
    // Every tick: the icon comes back into a tray that returned.
    void check();
    // A click on the icon shows or hides the panel; the right click's menu
    // is the icon's context menu.
    void handleActivation(QSystemTrayIcon::ActivationReason reason);
    // A panel put away must stay reachable: without a tray it is minimised
    // as an ordinary window.
    void keepPanelReachable();

    QSystemTrayIcon *icon() const { return m_icon; }
    bool isLost() const { return m_lost; }
    bool needsAdding() const { return m_needsAdd; }

private:
    void createIcon();

    ToolbarPanel &m_panel;
    const UiTexts &m_texts;
    QSystemTrayIcon *m_icon = nullptr;
    AvailabilityCheck m_trayAvailable;
    bool m_lost = false;
    // The icon must be put into the tray afresh: it was never there, or the
    // tray has gone away since.
    bool m_needsAdd = true;
};
