#pragma once
// The small floating toolbar panel: its window, background, buttons and
// actions, and the panel menu that the tray icon opens. It keeps itself out
// of the taskbar, can be dragged by its background, and goes out of sight
// to the tray or, where there is no tray, to the taskbar as an ordinary
// minimised window. Its commands are signals; PinvaleApp carries them out.

#include "platform/ImageList.h"

#include <QPoint>
#include <QWidget>
#include <optional>

class QAction;
class QMenu;
class QToolButton;
class PanelBackground;
class UiTexts;

class ToolbarPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr Qt::WindowFlags WindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // The title a second start of the program looks for.
    static constexpr const char *Title = "Pinvale Panel";

    explicit ToolbarPanel(QWidget *parent = nullptr);

    void retranslateUi(const UiTexts &texts);
    QMenu *menu() const { return m_menu; }
    const ImageList &pictures() const { return m_pictures; }
    // The Notes Editor, Options and About commands: enabled once their
    // dialogs exist.
    void setDialogCommandsEnabled(bool editor, bool options, bool about);
    bool isEditorCommandEnabled() const;
    // The Notes Editor command alone (disabled while the editor is open).
    void setEditorCommandEnabled(bool enabled);

    // Whether the user wants the panel on the screen (not put away).
    bool isWanted() const { return m_wanted; }
    void setWanted(bool wanted) { m_wanted = wanted; }
    // Shown as a minimised ordinary window because no tray holds its icon.
    bool isIconified() const { return m_iconified; }

    // Puts the panel away (the minimise button); the tray decides whether
    // it must stay reachable from the taskbar.
    void minimizeToTray();
    // Hides the panel where it stands.
    void hideInPlace();
    // Minimised as an ordinary window, which the taskbar lists.
    void iconify();
    // Brings the panel back as the floating panel, above other windows.
    void restore();

    // Puts the panel at its stored place; a coordinate not stored is that
    // of the bottom-right corner of the primary screen's work area. A panel
    // that crosses an edge of the work area of the screen it is on comes
    // back 4 pixels inside it; one on no screen (stored on a monitor that
    // is gone) comes onto the nearest.
    void placeAt(std::optional<int> left, std::optional<int> top);

    // The drag of the panel by its background, in screen pixels.
    void dragStart(QPoint globalPos);
    void dragMove(QPoint globalPos);
    void dragEnd();

signals:
    void newNoteRequested();
    void quickNoteRequested();
    void scheduledRequested();
    void showAllRequested();
    void hideAllRequested();
    void arrangeRequested();
    void editorRequested();
    void optionsRequested();
    void aboutRequested();
    void closeRequested();
    // The panel was put away; the tray makes sure it can come back.
    void minimized();
    // A drag ended: the new place is to be stored.
    void moved();
    // The window system asked the panel to close (a session ending, a
    // window manager's close): the notes are to be saved.
    void saveRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *makeAction(const char *name, int picture, std::initializer_list<int> sizes, void (ToolbarPanel::*signal)());
    QToolButton *makeButton(QAction *action, QPoint place, int size);
    void buildMenu();

    ImageList m_pictures; // the action and tray pictures
    PanelBackground *m_background = nullptr;
    QAction *m_newNoteAction = nullptr;
    QAction *m_quickNoteAction = nullptr; // menu only
    QAction *m_scheduledAction = nullptr;
    QAction *m_showAllAction = nullptr;
    QAction *m_hideAllAction = nullptr;
    QAction *m_arrangeAction = nullptr; // in the menu only
    QAction *m_editorAction = nullptr;
    QAction *m_optionsAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_minimizeAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_restoreAction = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_notesMenu = nullptr; // the "Notes" sub-menu
    bool m_wanted = false;
    bool m_iconified = false;
    bool m_dragging = false;
    QPoint m_dragOffset; // the mouse from the panel's top left corner
};
