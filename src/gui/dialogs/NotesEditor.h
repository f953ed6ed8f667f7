#pragma once
// The Notes Editor: every note of the notes list in one list, with its
// number, header, alarm kind, next due moment and status, sorted by a
// clicked column and narrowed by a filter typed above it (Ctrl+F), and the
// commands New, Show, Edit, Delete and Search; Show and Delete act on every
// selected row (Ctrl+A selects them all). One editor exists at a time; it is freed when closed,
// after it has stored its place and column widths in the settings.
//
// What needs other windows is asked for by signals: a new note, a note
// dialog for a note, the deletion of a note (and of the dialogs editing it),
// the Find dialog. PinvaleApp carries them out and refreshes the list.

#include "ProgramContext.h"
#include "notes/NoteId.h"

#include <QDialog>
#include <QList>
#include <functional>

class NoteDesk;
class NotesListModel;
class Settings;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct NoteEntry;

class NotesEditor : public QDialog
{
    Q_OBJECT
public:
    NotesEditor(const ProgramContext &program, NoteDesk &desk, QWidget *parent = nullptr);
    ~NotesEditor() override;

    // The place stored in the settings, as the program starts with it and
    // keeps it when the screens change: centred on the primary screen's work
    // area where none is stored, and brought onto the work area of its
    // screen (or the nearest, when its screen is gone) as the editor keeps
    // itself when it opens.
    static void settleStoredPlace(Settings &settings);

    void setVisible(bool visible) override;
    void applyLanguage();
    // Rebuilds every row from the notes list; the selected row stays
    // selected, or the last row when it is gone.
    void refreshList();
    // Enables Show and Delete for the selected rows, Edit for one row.
    void updateButtons();

    // The row of the note becomes the selected row, and is scrolled into
    // view.
    void selectNote(const NoteId &id);
    void clearSelection();
    // The first selected row, -1 for none; its note, null for none.
    int selectedRow() const;
    // The notes of the selected rows, in the order shown.
    QList<NoteId> selectedIds() const;
    const NoteEntry *selectedNote() const;

    // The commands of the buttons and keys.
    void newNote();
    void showSelected();
    void editSelected();
    // With `ask`, the permanent loss is confirmed first when the user wants
    // to be warned (Shift+Delete does not ask).
    void deleteSelected(bool ask = true);
    void openFind();

    // The stacking band, left around message boxes over the notes.
    void enterTopmostBand();
    void leaveTopmostBand();

signals:
    void newNoteRequested();
    void editRequested(const NoteId &id);
    // The note is to be deleted, with every dialog editing it.
    void deleteRequested(const NoteId &id);
    void findRequested();
    // The editor closes: its place and column widths are in the settings.
    void closing();
    // Its remembered place was pulled back onto the work area.
    void configurationChanged();
    // A message box is about to open over the notes, and has closed.
    void systemDialogOpening();
    void systemDialogClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override; // Escape: the Close button

private:
    void buildControls();
    void buildList(QWidget *panel);
    QList<QPushButton *> buildCommandButtons(QWidget *panel);
    QPushButton *makeButton(QWidget *panel, const char *name, const QColor &textColor);
    void nameControls();
    void restorePlace();
    void makeRoomForHeaders();
    void keepFrameOnWorkArea();
    void storePlace();
    void selectRow(int row);
    bool handleListKey(const QKeyEvent *event);
    bool confirmPermanentLoss(const QList<NoteId> &ids);
    void applyFilter(const QString &query);
    void focusFilter();
    void rebuildRows(const std::function<void()> &rebuild);
    bool canShow(const NoteId &id) const;
    bool canDelete(const NoteId &id) const;
    void openHelp();

    ProgramContext m_program;
    NoteDesk &m_desk;
    NotesListModel *m_model = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLineEdit *m_filterEdit = nullptr;
    QTableView *m_notesView = nullptr;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_showButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    bool m_placed = false;
    bool m_frameChecked = false;
};
