#pragma once
// The note dialogs that are open: the one for a new note, those editing
// notes, and the one for the template of new notes. It opens them on a copy
// of the note, stores what their OK hands back through the notes store, and
// lets go of the note when a dialog is gone. A note deleted while a dialog
// edits it closes that dialog, which then stores nothing.

#include "ProgramContext.h"
#include "dialogs/NoteDialog.h"

#include <QList>
#include <QObject>
#include <QPointer>

class NoteDesk;

class NoteDialogs : public QObject
{
    Q_OBJECT
public:
    // owner: the window the dialogs belong to (the panel).
    NoteDialogs(const ProgramContext &program, NoteDesk &desk, QWidget *owner);
    ~NoteDialogs() override; // deletes every dialog still open

    // Opens a dialog for a new note on a copy of note, shown.
    NoteDialog *openNew(const Note &note);
    // Opens a dialog editing the note: the note is marked as edited until
    // the dialog is gone.
    NoteDialog *openEdit(NoteDialog::Mode mode, const NoteId &id, const Note &note);
    // A dialog for the template of new notes, not shown: its opener runs it
    // modally and deletes it.
    NoteDialog *makeDefaultNoteDialog(const Note &note);

    // The last dialog opened for a new note while it is open; those opened
    // from the Notes Editor; every dialog open.
    NoteDialog *newNoteDialog() const { return m_newNoteDialog; }
    QList<NoteDialog *> editorDialogs() const;
    QList<NoteDialog *> all() const;

    // The dialogs that hold changes OK would store.
    QList<NoteDialog *> unstored() const;
    // Stores what they hold as their OK would, without a word: the program
    // ends and nobody can answer.
    void storeUnstored();

    void retranslateUi();
    void deleteAll();

signals:
    // A dialog is gone and has let go of its note: a note may be due now,
    // and what lists the notes is to be refreshed.
    void editingEnded();
    // The custom colours changed: notes.cfg is to be written.
    void configurationChanged();

private:
    NoteDialog *open(NoteDialog::Mode mode, const Note &note, const NoteId &id);
    void store(NoteDialog *dialog, const Note &note);
    void forget(NoteDialog *dialog);
    void closeDialogsEditing(const NoteId &id);

    ProgramContext m_program;
    NoteDesk &m_desk;
    QWidget *m_owner;
    QList<QPointer<NoteDialog>> m_dialogs;
    QPointer<NoteDialog> m_newNoteDialog;
    bool m_storingQuietly = false;
};
