/*
 * Implements the EditorTest helpers over the running program. Most of them find a control by its
 * object name with findChild, under the panel, the editor or the table, and so need the editor
 * open. Rows are read and selected through the view's model, so they show what the user sees.
 * Closing the editor also flushes deferred deletes, so a later editor() sees the freed window.
 */
#include "EditorFixture.h"

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "dialogs/NotesEditor.h"
#include "notes/NoteStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QTableView>

QAction *EditorTest::editorCommand() const
{
    // The command is found by its object name, the same action a user would trigger from the
    // panel.
    return program->panel().findChild<QAction *>(QStringLiteral("editorAction"));
}

NotesEditor *EditorTest::openEditor()
{
    // Triggering the action is what creates the editor; editor() then reads it back from the
    // program.
    editorCommand()->trigger();
    return editor();
}

NotesEditor *EditorTest::editor() const
{
    // Null while no editor is open.
    return program->notesEditor();
}

void EditorTest::closeEditor()
{
    // Skipped when no editor is open, so calling this twice is harmless.
    if (editor())
        editor()->close();
    finishClosing();
}

void EditorTest::finishClosing()
{
    // Runs only the pending deleteLater calls, not the whole event loop, so no other posted work
    // runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const NoteEntry *EditorTest::addPlainNote(const QString &header, const QString &text)
{
    // The alarm at 23:00 keeps the note from being due today.
    return addNote(2, [&](Note &note) {
        note.header = header;
        note.text = text;
        note.alarmTime = encodeTime(23, 0, 0);
    });
}

const NoteEntry *EditorTest::addShownNote(const QString &header)
{
    const NoteEntry *node = addPlainNote(header);
    // Shown by id through the desk, as the program's own windows would be.
    program->desk().showNote(node->id());
    return node;
}

QTableView *EditorTest::view() const
{
    return editor()->findChild<QTableView *>(QStringLiteral("notesView"));
}

QAbstractButton *EditorTest::button(const char *name) const
{
    return editor()->findChild<QAbstractButton *>(QString::fromLatin1(name));
}

bool EditorTest::enabled(const char *name) const
{
    return button(name)->isEnabled();
}

void EditorTest::select(int row) const
{
    // Straight through the selection model: selectRow would read the
    // modifiers of the last key pressed (a Shift+Delete) and extend instead.
    view()->selectionModel()->setCurrentIndex(view()->model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int EditorTest::selectedRow() const
{
    return editor()->selectedRow();
}

int EditorTest::rowCount() const
{
    return view()->model()->rowCount();
}

QString EditorTest::cell(int row, int column) const
{
    // Reads the display text, so this is what the table shows rather than the stored field.
    return view()->model()->index(row, column).data().toString();
}

QColor EditorTest::colour(int row) const
{
    // The row's colour comes from column 0's foreground role.
    return view()->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
}

void EditorTest::clickCaption(int column) const
{
    QHeaderView *captions = view()->horizontalHeader();
    // Aims at the middle of the section, converted to viewport coordinates, so hidden or scrolled
    // columns are handled by the header itself.
    const QPoint at(captions->sectionViewportPosition(column) + captions->sectionSize(column) / 2,
                    captions->height() / 2);
    // A press followed by a release makes a full click; the release carries no held buttons.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, captions->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(captions->viewport(), &event);
    }
}

void EditorTest::press(int key, Qt::KeyboardModifiers modifiers) const
{
    // Sent to the table itself, where the editor's key handling is expected to see it.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(view(), &event);
}

QStringList EditorTest::headers() const
{
    QStringList found;
    // Reads the store's order, not the view's, so it can show a reorder that the table has not yet
    // displayed.
    for (const NoteEntry &node : notes().entries())
        found << node.record.header;
    return found;
}
