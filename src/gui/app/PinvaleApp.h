#pragma once
// The program: it creates every program-wide object in order at start,
// connects the windows and dialogs to what they ask for, carries out the
// panel's commands and frees everything in reverse order at the end.
//
// Creation order: the settings, the notes store and the interface texts,
// the notes on the desktop and the note menu, the autostart entry, the
// panel and the tray icon, the scheduler, the Find dialog, the Options
// dialog; then the configuration and the notes are read, the tick starts and
// the first alarm pass runs.

#include "ProgramContext.h"
#include "app/GlobalShortcuts.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/NotesEditor.h"
#include "platform/ProgramFolders.h"

#include <QList>
#include <QObject>
#include <vector>
#include <QPointer>
#include <memory>

class Autostart;
class DesktopWatcher;
class DueNoteAnnouncer;
class FindDialog;
class NoteContextMenu;
class NoteDialogs;
class NotesEditor;
class NoteDesk;
class NoteStore;
class NoteWindow;
class OptionsDialog;
class Scheduler;
class Settings;
class ToolbarPanel;
class TrayIcon;
class UiTexts;
struct ConfigTargets;

class PinvaleApp : public QObject
{
    Q_OBJECT
public:
    explicit PinvaleApp(const ProgramFolders &folders);
    ~PinvaleApp() override;

    // The start: false when the program must end at once (a notes file that
    // is corrupt or cannot be read). The caller shows the panel when the
    // user wants it.
    bool start();
    // The end: the last tick, the dialogs closed, the notes saved. Safe to
    // call more than once.
    void shutdown();
    // Puts the current interface texts on everything that shows them; run
    // after a language change. A new window or dialog adds one line here.
    void retranslateUi();
    // Writes notes.cfg (and dnote.dat). A failure is shown to the user and
    // returned ("Unable to write to ..."); an empty string means saved.
    QString saveConfiguration();
    // A close request from the window system: modified notes are saved and
    // the program runs on.
    void saveOnCloseRequest();
    // The session is ending and nobody can be asked: what the note dialogs
    // hold is stored as their OK would, then modified notes are saved.
    void saveForSessionEnd();

    Settings &settings() const { return *m_settings; }
    NoteStore &notes() const { return *m_notes; }
    UiTexts &texts() const { return *m_texts; }
    // The three together, as the windows and dialogs are given them.
    const ProgramContext &context() const { return *m_context; }
    NoteDesk &desk() const { return *m_desk; }
    Scheduler &scheduler() const { return *m_scheduler; }
    ToolbarPanel &panel() const { return *m_panel; }
    TrayIcon &tray() const { return *m_tray; }
    NoteContextMenu &noteMenu() const { return *m_noteMenu; }
    DesktopWatcher &desktopWatcher() const { return *m_desktopWatcher; }
    // The Notes Editor while it is open, else null; the Find dialog, which
    // lives as long as the program.
    NotesEditor *notesEditor() const { return m_editor; }
    FindDialog &findDialog() const { return *m_findDialog; }
    OptionsDialog &optionsDialog() const { return *m_optionsDialog; }
    QString helpFile() const;

    // The note dialogs that are open: the one for a new note, and those
    // editing notes from the Notes Editor.
    NoteDialogs &noteDialogs() const { return *m_noteDialogs; }
    NoteDialog *newNoteDialog() const;
    QList<NoteDialog *> editDialogs() const;

    // The panel's commands.
    void newNote();
    void bringScheduledForward();
    void showAll();
    void hideAll();
    // The Close command: asks first when a note dialog holds changes (store
    // them, discard them, or go back to them); then the end steps, and the
    // program ends at once.
    void closeProgram();
    // A signal to end (SIGTERM): nobody can be asked, so what the note
    // dialogs hold is stored; then the program ends as by Close.
    void closeWithoutQuestions();
    // Before a script's end of the program: what the note dialogs hold is
    // stored, the Notes Editor closed, and the notes and the configuration
    // written, with no message box, as nobody may be at the screen. Returns
    // what could not be written (empty when all is on disk); the program
    // then runs on with its changes.
    QString saveBeforeScriptEnd();
    // Opens the one Notes Editor; nothing happens while it is open.
    void openNotesEditor();
    // The screens or their work areas changed (a monitor unplugged, a
    // panel strip reserved after the start): the panel, the notes and the
    // Notes Editor's stored place come back onto the work area they are on.
    void keepWindowsOnScreen();
    // Arrange notes: the notes on the desktop laid out in rows from the top
    // left of the work area in the order they are due, clear of the panel;
    // rolled-up notes stay rolled up where they are.
    void arrangeNotes();
    // Where the panel is while it shows (new notes keep clear of it); an
    // empty rectangle when it does not show.
    QRect panelPlace() const;

    // A finished new note (from a script, the clipboard): added, written to
    // notes.lst and, when due, on the desktop at once. Returns its identity,
    // or null when notes.lst could not be written; the note is then not kept.
    NoteId storeNewNote(Note note);
    // The notes of a calendar file, each placed as a new note is: on disk
    // together, or none is kept and the reason comes back (empty: stored).
    QString storeImportedNotes(std::vector<Note> &notes);
    // One note onto the desktop now, as the Notes Editor's Show: a note put
    // away comes back at once. False when a note dialog edits it.
    bool showNote(const NoteId &id);
    // Deletes the note, with its window and every dialog editing it.
    void deleteNote(const NoteId &id);

    // A Now! note typed into where it stands: at the next free place, or
    // under the mouse pointer for the shortcut. Left empty, it goes again.
    enum class QuickNotePlace { NextFree, UnderPointer };
    void quickNote(QuickNotePlace place = QuickNotePlace::NextFree);
    // The Clipboard note shortcut: a Now! note of the clipboard's text at
    // once, or in the new-note dialog first when the settings ask for it
    // (or when the text is more than a note holds).
    void clipboardNote();
    // The global shortcuts: grabbed (or let go) as the settings say; a
    // settings dialog runs it after a change.
    GlobalShortcuts &shortcuts() const { return *m_shortcuts; }
    void applyShortcuts();
    // What a pressed shortcut does.
    void runShortcut(GlobalShortcuts::Action action);

private:
    Note prepareNewNote() const;
    void createObjects();
    void connectObjects();
    void connectAnnouncer();
    void followCompositing(bool running);
    ConfigTargets configTargets();
    void reportCorruptNotesFile();
    void reportUnreadableNotesFile();
    void reportUnreadableFiles(const QString &configProblem);
    void reportSaveFailure();
    void openEditDialog(const NoteId &id);
    void connectNotesEditor();
    void notesEditorClosing();
    void editFromNotesEditor(const NoteId &id);
    void showFindDialog();
    void createOptionsDialog();
    void connectOptionsDialog();
    void followOptionsDialog(bool shown);
    void followDefaultSound(const QString &oldPath, const QString &newPath);
    void followEndOfEditing();
    void deleteDialogs();
    // False when the user goes back to the dialogs.
    bool settleUnstoredDialogs();
    void endProgram();

    ProgramFolders m_folders;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<NoteStore> m_notes;
    std::unique_ptr<UiTexts> m_texts;
    std::unique_ptr<ProgramContext> m_context;
    std::unique_ptr<NoteDesk> m_desk;
    std::unique_ptr<NoteDialogs> m_noteDialogs;
    std::unique_ptr<NoteContextMenu> m_noteMenu;
    std::unique_ptr<Autostart> m_autostart;
    std::unique_ptr<ToolbarPanel> m_panel;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<DueNoteAnnouncer> m_announcer;
    std::unique_ptr<DesktopWatcher> m_desktopWatcher;
    std::unique_ptr<FindDialog> m_findDialog;
    QPointer<NotesEditor> m_editor;
    std::unique_ptr<OptionsDialog> m_optionsDialog;
    std::unique_ptr<GlobalShortcuts> m_shortcuts;
    bool m_started = false;
    bool m_shutDown = false;
    // While a script ends the program: a failed save is kept here, not shown.
    bool m_savingForScript = false;
    QString m_scriptSaveFailure;
};
