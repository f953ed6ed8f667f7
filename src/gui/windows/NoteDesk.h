#pragma once
// The notes on the desktop: one window each, with its fade state. The desk
// puts a note on the desktop and takes it off, finds a note's window, and
// runs the commands that work on all shown notes (bring the scheduled ones
// forward, show all, hide all, the stacking band around system dialogs,
// fonts, repaint). It follows the notes store: a note that changes shows
// the change in its window, a note that is deleted takes its window away.

#include "ProgramContext.h"
#include "notes/NoteId.h"
#include "platform/ImageList.h"
#include "windows/NoteFader.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class Note;
class NoteWindow;
class ShownNote;

class NoteDesk : public QObject
{
    Q_OBJECT
public:
    explicit NoteDesk(const ProgramContext &program, QObject *parent = nullptr);
    ~NoteDesk() override; // destroys every window, those still leaving too

    const QList<ShownNote *> &entries() const { return m_entries; }
    // The note's window and its fade state, or null when it has none.
    ShownNote *entryOf(const NoteId &id) const;
    NoteWindow *windowOf(const NoteId &id) const;
    // A window closed by the user awaits its removal by the next tick.
    bool hasClosedWindow() const;
    const ImageList &buttonImages() const { return m_buttonImages; }
    NoteFader &fader() { return m_fader; }

    // Puts the note on the desktop in a new window, with its sound. Nothing
    // happens while its remind-later countdown runs or while a closed window
    // awaits removal; a note already shown gets a fresh window. Returns
    // whether the note was shown.
    bool showNote(const NoteId &id);
    // The same at the user's word (the Notes Editor's Show, a script's):
    // windows closed since the last tick go first, so none keeps the note
    // off the desktop after its delay was ended.
    void showNoteNow(const NoteId &id);
    // Takes the note's window off the desktop at once.
    void closeNote(const NoteId &id);
    // Gives shown VIP notes their flash step and destroys the windows
    // closed since the last tick; returns whether any was destroyed.
    bool flashAndRemoveClosed();
    // Deletes the note from the notes list; its window leaves at the next
    // tick.
    void deleteNote(const NoteId &id);
    void rollOut(ShownNote *entry);
    // The note is edited from a list of the notes: its window leaves the
    // desktop where it stands, rolled out in its own copy if rolled up.
    void hideForEditing(const NoteId &id);
    void destroyAll();
    // The size in pixels a window gives the note (that of its size code, if
    // it has one).
    QSize shownSize(const Note &note) const;
    // Stores what is being typed into notes where they stand: the program
    // ends, or something reads the notes as a whole.
    void storeEditsInPlace();

    // The panel commands over all notes.
    void bringScheduledForward(bool classic);
    void showAll(bool classic);
    void hideAll(bool classic);
    // A note on the desktop comes to the front, rolled out unless classic.
    void raiseShownNote(const NoteId &id, bool classic);

    // Services around the shown notes.
    void dropTopmost();
    void restoreTopmost();
    void applyNoteFonts();
    void repaintNotes();
    // Sends every note's opacity that the window system does not hold yet.
    void sendOpacity();
    void retranslateUi();
    // The screens changed: notes now off the work area of their screen, or
    // on no screen, come back onto it.
    void keepNotesOnScreen();

signals:
    // The notes on the desktop, or what a list of the notes shows of them,
    // changed.
    void changed();
    // A note window asked or answered its close or delete question.
    void closeConfirmationChanged();
    void editRequested(const NoteId &id);
    void contextMenuRequested(NoteWindow *window, QPoint globalPos);
    // The notes left the topmost band for a system dialog, and came back:
    // the program's other topmost windows follow.
    void topmostDropped();
    void topmostRestored();

private:
    void connectWindow(NoteWindow *window);
    void applySizeCode(NoteWindow &window, int code) const;
    QSize codePixels(int code) const;
    void removeEntry(qsizetype index);
    void removeClosedWindows();
    void followNote(const NoteId &id);
    void forgetNote(const NoteId &id);
    void dropEmptyQuickNote(const NoteId &id);

    ProgramContext m_program;
    QList<ShownNote *> m_entries;
    ImageList m_buttonImages;
    NoteFader m_fader;
    // Windows taken off the desk while their question was open: each goes
    // once its question has ended.
    QList<QPointer<NoteWindow>> m_leaving;
};
