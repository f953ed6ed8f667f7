#pragma once
// The main form: the small floating toolbar panel. It creates and frees
// every program-wide object, runs the one-second scheduler, owns the tray
// icon, the panel commands and the menu shared by all note windows.

#include "app/ProgramFolders.h"
#include "platform/DateTime.h"
#include "platform/ImageList.h"
#include "settings/MVARS.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <mutex>

class AList;
struct ConfigTargets;
class MLanguage;
class TNote;
class mHideS;
class TFormNew;
class TRegProt;
class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
struct Note_List;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(const ProgramFolders &folders);
    ~TForm1() override; // the destroy steps

    // --- start-up and shutdown (TForm1.cpp)
    // The creation steps; false when the program must end at once (a
    // corrupt notes file). The caller shows the panel when PanelVisible.
    bool FormCreate();
    // The close steps: last tick, fade thread stopped, dialogs closed, notes
    // saved. Safe to call more than once.
    void FormClose();
    void ApplyTaskbarRule();
    void ApplyHelpAndCharset();
    // Re-applies the interface texts to every form that exists, in order;
    // run after a language change. A new form adds one line here.
    void ApplyTextsToForms();
    // A close request from the session or a signal: saves modified notes.
    void SaveOnCloseRequest();
    // SaveConfig with this program's panel, notes, texts and autostart
    // entry. A failure is shown to the user and returned ("Unable to write
    // to ..."); an empty string means saved.
    QString SaveConfiguration();
    QString HelpFile;

    // --- scheduler (Scheduler.cpp)
    void Timer1Timer();
    void ResetFired();
    void CheckAlarms();
    void ShowNoteWindow(QObject *sender, Note_List *node);
    void CloseNoteWindow(int number);
    void PlayEventSound(SoundEvent event);
    void CheckHover();

    // --- panel, tray and commands (PanelView.cpp, PanelCommands.cpp, Tray.cpp)
    void ApplyLanguage();
    enum TrayOp { NIM_ADD, NIM_MODIFY, NIM_DELETE };
    bool NotifyTray(TrayOp op);
    void CheckTrayIcon();
    void Label1MouseDown();
    void NewNoteExecute();
    void ScheduledExecute();
    void ShowAllExecute();
    void HideAllExecute();
    void EditorExecute();
    void OptionsExecute();
    void AboutExecute();
    void pMinimizeExecute();
    void pRestoreExecute();
    void pCloseExecute();
    void DropTopmost();
    void RestoreTopmost();
    void ApplyNoteFonts();
    void RepaintNotes();
    // Rolls out a collapsed note on the desktop (Scheduled, Show All).
    void RollOutNote(AList *entry);

    // --- note commands menu (NoteMenu.cpp)
    AList *FindNoteWindow(int number) const;
    void RemindLater(int minutes, AList *entry);
    void PopupMenu2Popup();
    void ColorItemClick(int tag);
    void Exporttotext1Click();

    // --- fields
    ProgramFolders Folders;
    // The program-wide objects this form creates and frees; Globals.h
    // points at them while they live.
    std::unique_ptr<MVARS> OwnedVars;
    std::unique_ptr<TNote> OwnedNotes;
    std::unique_ptr<MLanguage> OwnedLanguage;
    std::unique_ptr<TRegProt> RegProt;
    mHideS *FadeThread = nullptr;
    std::recursive_mutex MainLock;
    QList<AList *> ShownWindows;
    TFormNew *NewNoteDialog = nullptr;
    QList<TFormNew *> EditorDialogs;
    bool DeletingNote = false;
    bool PanelVisible = false;
    TDateTime Today = 0;
    uint16_t TodayYear = 0;
    uint16_t TodayMonth = 0;
    uint16_t TodayDay = 0;
    bool TrayLost = false;

    QTimer *Timer1 = nullptr;
    ImageList ImageList1; // action and tray pictures
    ImageList ImageList2; // note window buttons, 28 x 14: a glyph and its grey twin
    ImageList ImageList4; // note menu pictures, 14 x 14

    // --- panel and tray controls (owned by PanelView.cpp / PanelCommands.cpp / Tray.cpp)
    QWidget *Image1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr;
    QAction *NewNote = nullptr, *Scheduled = nullptr, *ShowAll = nullptr, *HideAll = nullptr, *Editor = nullptr,
            *Options = nullptr, *About = nullptr, *pMinimize = nullptr, *pClose = nullptr, *pRestore = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *Action1 = nullptr; // the "Notes" sub-menu of PopupMenu1
    QSystemTrayIcon *TrayIcon = nullptr;
    // The tray icon's clicks: QSystemTrayIcon::ActivationReason.
    void TrayMessage(int reason);
    // Where no tray shows the icon, a panel put away is minimised as an
    // ordinary window instead, with a taskbar entry to bring it back.
    bool PanelIconified = false;
    void KeepPanelReachable();
    void HidePanel();
    QObject *IconifiedPanelWatcher = nullptr;
    // The icon must be put into the tray afresh: it was never there, or the
    // tray has gone away since.
    bool TrayNeedsAdd = true;
    static constexpr Qt::WindowFlags PanelWindowFlags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // Whether a system tray is there to hold the icon; tests replace it.
    bool (*SystemTrayAvailable)() = nullptr;
    // The commands of the Notes Editor and the Options dialog.
    void WireDialogCommands();
    // The drag of the panel by its background, in screen pixels.
    void PanelDragStart(QPoint globalPos);
    void PanelDragMove(QPoint globalPos);
    void PanelDragEnd();
    bool PanelDragging = false;
    QPoint PanelDragOffset; // the mouse from the panel's top left corner

    // --- note commands menu controls (NoteMenu.cpp)
    QMenu *PopupMenu2 = nullptr;
    int PopupMenu2Tag = 0; // the Number of the note whose window opened the menu
    QMenu *Remindlater1 = nullptr, *Color1 = nullptr;
    QAction *N5min1 = nullptr, *N10min1 = nullptr, *N151 = nullptr, *N30min1 = nullptr, *Ontop1 = nullptr,
            *Exporttotext1 = nullptr, *Hidenote1 = nullptr, *Permanentlydelete1 = nullptr, *Close2 = nullptr;
    QList<QAction *> ColorItems; // item i has the Tag i: schemes 0..7, 8 the custom colours
    void N5min1Click();
    void N10min1Click();
    void N151Click();
    void N30min1Click();
    void Ontop1Click();
    void Hidenote1Click();
    void Permanentlydelete1Click();
    void Close2Click();
    void ApplyNoteMenuLanguage();
    void showSchemeSwatches();
    void markScheme(int tag);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildPanel();       // PanelView.cpp
    void BuildNoteMenu();    // NoteMenu.cpp: step 8 of the creation
    void DestroyShownWindows();
    void reportCorruptNotesFile();
    void stopFadeThread();
    ConfigTargets configTargets();
    bool closed = false;
};
