#pragma once
// The main form: the small floating toolbar panel. It creates and frees
// every program-wide object, runs the one-second scheduler, owns the tray
// icon, the panel commands and the menu shared by all note windows.

#include "platform/ProgramFolders.h"
#include "platform/DateTime.h"
#include "platform/ImageList.h"
#include "settings/Settings.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <mutex>

class ShownNote;
struct ConfigTargets;
class UiTexts;
class NoteStore;
class NoteFader;
class NoteDialog;
class Autostart;
class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
struct NoteEntry;

class PinvaleApp : public QWidget
{
    Q_OBJECT
public:
    explicit PinvaleApp(const ProgramFolders &folders);
    ~PinvaleApp() override; // the destroy steps

    // --- start-up and shutdown (PinvaleApp.cpp)
    // The creation steps; false when the program must end at once (a
    // corrupt notes file). The caller shows the panel when panelVisible.
    bool formCreate();
    // The close steps: last tick, fade thread stopped, dialogs closed, notes
    // saved. Safe to call more than once.
    void formClose();
    void applyTaskbarRule();
    void applyHelpAndCharset();
    // Re-applies the interface texts to every form that exists, in order;
    // run after a language change. A new form adds one line here.
    void applyTextsToForms();
    // A close request from the session or a signal: saves modified notes.
    void saveOnCloseRequest();
    // saveConfig with this program's panel, notes, texts and autostart
    // entry. A failure is shown to the user and returned ("Unable to write
    // to ..."); an empty string means saved.
    QString saveConfiguration();
    QString helpFile;

    // --- scheduler (Scheduler.cpp)
    void tick();
    void resetFired();
    void checkAlarms();
    void showNoteWindow(QObject *sender, NoteEntry *node);
    void closeNoteWindow(int number);
    void playEventSound(SoundEvent event);
    void checkHover();

    // --- panel, tray and commands (PanelView.cpp, PanelCommands.cpp, Tray.cpp)
    void applyLanguage();
    enum TrayOp { NIM_ADD, NIM_MODIFY, NIM_DELETE };
    bool notifyTray(TrayOp op);
    void checkTrayIcon();
    void label1MouseDown();
    void newNoteExecute();
    void scheduledExecute();
    void showAllExecute();
    void hideAllExecute();
    void editorExecute();
    void optionsExecute();
    void aboutExecute();
    void pMinimizeExecute();
    void pRestoreExecute();
    void pCloseExecute();
    void dropTopmost();
    void restoreTopmost();
    void applyNoteFonts();
    void repaintNotes();
    // Rolls out a collapsed note on the desktop (Scheduled, Show All).
    void rollOutNote(ShownNote *entry);

    // --- note commands menu (NoteMenu.cpp)
    ShownNote *findNoteWindow(int number) const;
    void remindLater(int minutes, ShownNote *entry);
    void popupMenu2Popup();
    void colorItemClick(int tag);
    void exporttotext1Click();

    // --- fields
    ProgramFolders folders;
    // The program-wide objects this form creates and frees; Globals.h
    // points at them while they live.
    std::unique_ptr<Settings> ownedVars;
    std::unique_ptr<NoteStore> ownedNotes;
    std::unique_ptr<UiTexts> ownedLanguage;
    std::unique_ptr<Autostart> regProt;
    NoteFader *fadeThread = nullptr;
    std::recursive_mutex mainLock;
    QList<ShownNote *> shownWindows;
    NoteDialog *newNoteDialog = nullptr;
    QList<NoteDialog *> editorDialogs;
    bool deletingNote = false;
    bool panelVisible = false;
    DateTime today = 0;
    uint16_t todayYear = 0;
    uint16_t todayMonth = 0;
    uint16_t todayDay = 0;
    bool trayLost = false;

    QTimer *tickTimer = nullptr;
    ImageList imageList1; // action and tray pictures
    ImageList imageList2; // note window buttons, 28 x 14: a glyph and its grey twin
    ImageList imageList4; // note menu pictures, 14 x 14

    // --- panel and tray controls (owned by PanelView.cpp / PanelCommands.cpp / Tray.cpp)
    QWidget *image1 = nullptr;
    QToolButton *speedButton1 = nullptr, *speedButton2 = nullptr, *speedButton3 = nullptr,
                *speedButton6 = nullptr, *speedButton7 = nullptr, *speedButton8 = nullptr,
                *speedButton9 = nullptr, *speedButton10 = nullptr, *speedButton11 = nullptr;
    QAction *newNote = nullptr, *scheduled = nullptr, *showAll = nullptr, *hideAll = nullptr, *editor = nullptr,
            *options = nullptr, *about = nullptr, *pMinimize = nullptr, *pClose = nullptr, *pRestore = nullptr;
    QMenu *popupMenu1 = nullptr;
    QMenu *action1 = nullptr; // the "Notes" sub-menu of popupMenu1
    QSystemTrayIcon *trayIcon = nullptr;
    // The tray icon's clicks: QSystemTrayIcon::ActivationReason.
    void trayMessage(int reason);
    // Where no tray shows the icon, a panel put away is minimised as an
    // ordinary window instead, with a taskbar entry to bring it back.
    bool panelIconified = false;
    void keepPanelReachable();
    void hidePanel();
    QObject *IconifiedPanelWatcher = nullptr;
    // The icon must be put into the tray afresh: it was never there, or the
    // tray has gone away since.
    bool trayNeedsAdd = true;
    static constexpr Qt::WindowFlags panelWindowFlags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // Whether a system tray is there to hold the icon; tests replace it.
    bool (*systemTrayAvailable)() = nullptr;
    // The commands of the Notes Editor and the Options dialog.
    void wireDialogCommands();
    // The drag of the panel by its background, in screen pixels.
    void panelDragStart(QPoint globalPos);
    void panelDragMove(QPoint globalPos);
    void panelDragEnd();
    bool panelDragging = false;
    QPoint panelDragOffset; // the mouse from the panel's top left corner

    // --- note commands menu controls (NoteMenu.cpp)
    QMenu *popupMenu2 = nullptr;
    int popupMenu2Tag = 0; // the Number of the note whose window opened the menu
    QMenu *remindlater1 = nullptr, *color1 = nullptr;
    QAction *n5min1 = nullptr, *n10min1 = nullptr, *n151 = nullptr, *n30min1 = nullptr, *ontop1 = nullptr,
            *exporttotext1 = nullptr, *hidenote1 = nullptr, *permanentlydelete1 = nullptr, *close2 = nullptr;
    QList<QAction *> colorItems; // item i has the Tag i: schemes 0..7, 8 the custom colours
    void n5min1Click();
    void n10min1Click();
    void n151Click();
    void n30min1Click();
    void ontop1Click();
    void hidenote1Click();
    void permanentlydelete1Click();
    void close2Click();
    void applyNoteMenuLanguage();
    void showSchemeSwatches();
    void markScheme(int tag);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPanel();       // PanelView.cpp
    void buildNoteMenu();    // NoteMenu.cpp: step 8 of the creation
    void destroyShownWindows();
    void reportCorruptNotesFile();
    void stopFadeThread();
    ConfigTargets configTargets();
    bool closed = false;
};
