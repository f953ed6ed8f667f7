/*
 * Keeps every open note dialog in a list of guarded pointers and creates each one through open(),
 * which connects its signals: OK results go to store(), destruction goes to forget(), and the
 * system-dialog signals go to the desk's topmost handling. openEdit marks the note as being edited
 * in the store before the dialog exists, and forget ends that editing when the dialog is
 * destroyed, then emits editingEnded. Removing a note from the store closes the dialogs on its id.
 * storeUnstored raises a flag around its stores so that a failed add neither shows a message nor
 * ends the program.
 */
#include "app/NoteDialogs.h"

#include "windows/NoteDesk.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "texts/UiTexts.h"

#include <QCoreApplication>

NoteDialogs::NoteDialogs(const ProgramContext &program, NoteDesk &desk, QWidget *owner)
    : m_program(program), m_desk(desk), m_owner(owner)
{
    // The removal signal of the store closes every dialog whose id matches the removed note.
    connect(&m_program.notes, &NoteStore::noteRemoved, this, &NoteDialogs::closeDialogsEditing);
}

NoteDialogs::~NoteDialogs()
{
    deleteAll();
}

NoteDialog *NoteDialogs::openNew(const Note &note)
{
    NoteDialog *dialog = open(NoteDialog::Mode::New, note, NoteId());
    // Only the latest new-note dialog is tracked here; being a QPointer, it turns null by itself
    // once that dialog is destroyed.
    m_newNoteDialog = dialog;
    dialog->show();
    return dialog;
}

NoteDialog *NoteDialogs::openEdit(NoteDialog::Mode mode, const NoteId &id, const Note &note)
{
    // Pairs with endEditing in forget, which runs for any dialog with a non-null id, so the note
    // stays marked for the dialog's whole life.
    m_program.notes.beginEditing(id);
    NoteDialog *dialog = open(mode, note, id);
    dialog->show();
    return dialog;
}

NoteDialog *NoteDialogs::makeDefaultNoteDialog(const Note &note)
{
    // The dialog is not shown, and DefaultNote mode makes forget return before endEditing and
    // editingEnded.
    return open(NoteDialog::Mode::DefaultNote, note, NoteId());
}

NoteDialog *NoteDialogs::open(NoteDialog::Mode mode, const Note &note, const NoteId &id)
{
    auto *dialog = new NoteDialog(m_program, mode, note, id, m_owner);
    m_dialogs.append(dialog);
    // The lambda captures the dialog, so store() can read the mode and note id of the dialog that
    // sent the result.
    connect(dialog, &NoteDialog::storeRequested, this, [this, dialog](const Note &stored) { store(dialog, stored); });
    connect(dialog, &NoteDialog::aboutToBeDestroyed, this, &NoteDialogs::forget);
    connect(dialog, &NoteDialog::systemDialogOpening, &m_desk, &NoteDesk::dropTopmost);
    connect(dialog, &NoteDialog::systemDialogClosed, &m_desk, &NoteDesk::restoreTopmost);
    connect(dialog, &NoteDialog::configurationChanged, this, &NoteDialogs::configurationChanged);
    return dialog;
}

// What OK hands back goes into the notes store and onto the disk. Only a
// new note can fail to be stored (no memory left for it): the program then
// ends, as the note could not be kept.
void NoteDialogs::store(NoteDialog *dialog, const Note &note)
{
    NoteStore &notes = m_program.notes;
    if (dialog->mode() == NoteDialog::Mode::New) {
        // A null id from add means the new note was not stored; nothing is saved in that case.
        if (notes.add(note).isNull()) {
            if (!m_storingQuietly) {
                MessageBox::show(dialog, m_program.texts.text(DialogText::NoteStoreError), MessageBox::Icon::Error,
                                 MessageBox::Buttons::Ok);
                QCoreApplication::exit(1);
            }
            return;
        }
    } else {
        notes.replace(dialog->noteId(), note);
    }
    // Reached after both an add and a replace, so every successful OK triggers a background save.
    notes.saveInBackgroundIfModified(); // a failure marks the list modified again; the next tick tries again
}

// Runs while the dialog is being destroyed.
void NoteDialogs::forget(NoteDialog *dialog)
{
    m_dialogs.removeAll(dialog);
    // Guarded pointers whose dialogs are already destroyed compare equal to null, so they are
    // swept out here as well.
    m_dialogs.removeAll(nullptr);
    if (m_newNoteDialog == dialog)
        m_newNoteDialog = nullptr;
    if (dialog->mode() == NoteDialog::Mode::DefaultNote)
        return;
    // A new-note dialog holds a null id, so only edit dialogs release a note, but editingEnded is
    // still emitted for them.
    if (!dialog->noteId().isNull())
        m_program.notes.endEditing(dialog->noteId());
    emit editingEnded();
}

// A dialog whose note is gone closes without storing; it never touches the
// notes again.
void NoteDialogs::closeDialogsEditing(const NoteId &id)
{
    // The loop runs over the snapshot that all() returns, so changes that closing a dialog makes
    // to m_dialogs do not disturb it.
    for (NoteDialog *dialog : all()) {
        if (dialog->noteId() == id)
            dialog->close();
    }
}

QList<NoteDialog *> NoteDialogs::editorDialogs() const
{
    QList<NoteDialog *> dialogs;
    for (NoteDialog *dialog : all()) {
        if (dialog->mode() == NoteDialog::Mode::EditFromEditor)
            dialogs.append(dialog);
    }
    return dialogs;
}

QList<NoteDialog *> NoteDialogs::all() const
{
    QList<NoteDialog *> dialogs;
    for (const QPointer<NoteDialog> &dialog : m_dialogs) {
        // Skips entries whose dialog is gone, so callers only ever receive live dialogs.
        if (dialog)
            dialogs.append(dialog);
    }
    return dialogs;
}

QList<NoteDialog *> NoteDialogs::unstored() const
{
    QList<NoteDialog *> dialogs;
    for (NoteDialog *dialog : all()) {
        if (dialog->holdsChanges())
            dialogs.append(dialog);
    }
    return dialogs;
}

void NoteDialogs::storeUnstored()
{
    // store() reads this flag while these calls run, so a failed add during shutdown shows no box
    // and does not call exit.
    m_storingQuietly = true;
    for (NoteDialog *dialog : unstored())
        dialog->storeAsTyped();
    m_storingQuietly = false;
}

void NoteDialogs::retranslateUi()
{
    for (NoteDialog *dialog : all())
        dialog->applyLanguage();
}

void NoteDialogs::deleteAll()
{
    for (NoteDialog *dialog : all())
        delete dialog;
    // Runs after the deletes, which also drops the null guards they leave behind.
    m_dialogs.clear();
}
