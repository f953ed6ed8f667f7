#pragma once
// A running program with its Notes Editor open (see AppFixture): helpers to
// add notes, find the editor's controls, select rows, press keys and read
// what each row shows.

#include "support/AppFixture.h"

#include <QColor>
#include <QString>
#include <QStringList>

class NotesEditor;
class QAbstractButton;
class QTableView;
struct NoteEntry;

class EditorTest : public AppFixture
{
protected:
    // The panel's Notes Editor command, as the user chooses it.
    QAction *editorCommand() const;
    NotesEditor *openEditor();
    NotesEditor *editor() const;
    // Closes the editor and frees it, as the event loop would.
    void closeEditor();
    static void finishClosing();

    // A note that is not due today, with this header (and text).
    const NoteEntry *addPlainNote(const QString &header, const QString &text = QString());
    // A note on the desktop, with its window.
    const NoteEntry *addShownNote(const QString &header);

    QTableView *view() const;
    QAbstractButton *button(const char *name) const;
    bool enabled(const char *name) const;
    void select(int row) const;
    int selectedRow() const;
    int rowCount() const;
    QString cell(int row, int column) const;
    QString status(int row) const { return cell(row, 4); }
    QColor colour(int row) const;
    // A click on a column's caption.
    void clickCaption(int column) const;
    // A key pressed in the list.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // The headers of the notes list, in order.
    QStringList headers() const;
};
