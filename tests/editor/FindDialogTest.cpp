// The Find dialog inside a running program, with the Notes Editor open:
// Find and Find Next select rows, the end of a search, its buttons and keys,
// and a search that survives closing the dialog.

#include "EditorFixture.h"

#include "app/PinvaleApp.h"
#include "dialogs/FindDialog.h"
#include "dialogs/NotesEditor.h"
#include "notes/NoteStore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

// The text expected in the fixture's messages list when a search ends.
const QString FinishedMessage = QStringLiteral("Finished searching the notes DataBase");

class FindDialogTest : public EditorTest
{
protected:
    // The same dialog object is returned every time, so a pointer taken before closing still
    // refers to it after reopening.
    FindDialog *openFind()
    {
        // Opened only when needed, since opening again would trigger the command a second time.
        if (!editor())
            openEditor();
        findButtonOfEditor()->click();
        return &program->findDialog();
    }

    QAbstractButton *findButtonOfEditor() const { return button("searchButton"); }

    // Finds a dialog control by its object name; a wrong name gives null.
    template <typename T>
    T *control(const char *name) const
    {
        return program->findDialog().findChild<T *>(QString::fromLatin1(name));
    }

    // setText emits textChanged as typing would, so the buttons update from here.
    void type(const QString &query) const { control<QLineEdit>("queryEdit")->setText(query); }
    void setWholeString(bool on) const { control<QCheckBox>("wholeStringCheck")->setChecked(on); }
    void clickFind() const { control<QAbstractButton>("findButton")->click(); }
    void clickFindNext() const { control<QAbstractButton>("findNextButton")->click(); }
    bool findNextEnabled() const { return control<QAbstractButton>("findNextButton")->isEnabled(); }
};

TEST_F(FindDialogTest, FindFindNextAndTheEndOfTheSearch)
{
    addPlainNote(QStringLiteral("Shopping"), QStringLiteral("milk"));
    addPlainNote(QStringLiteral("Dentist"));
    addPlainNote(QStringLiteral("Milk again"));
    openFind();
    type(QStringLiteral("MILK"));
    // Find Next waits for a first Find, even with a query typed.
    EXPECT_FALSE(findNextEnabled());

    // The match is case-insensitive: "MILK" finds "milk" in row 0's text and "Milk again" in row
    // 2's header.
    clickFind();
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(findNextEnabled());

    clickFindNext();
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_TRUE(messages.isEmpty());

    // With no match left after row 2, the search ends: one message, Find Next disabled and the
    // selection kept.
    clickFindNext();
    EXPECT_EQ(messages, QStringList{FinishedMessage});
    EXPECT_FALSE(findNextEnabled());
    EXPECT_EQ(selectedRow(), 2);

    // Find always starts again from the first row.
    clickFind();
    EXPECT_EQ(selectedRow(), 0);
}

TEST_F(FindDialogTest, FindingNothingClearsTheEditorsSelection)
{
    addPlainNote(QStringLiteral("Shopping"));
    openFind();
    select(0);
    type(QStringLiteral("holiday"));

    clickFind();

    EXPECT_EQ(messages, QStringList{FinishedMessage});
    // A search with no match clears the selection, and the row buttons follow it.
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_FALSE(enabled("showButton"));
    EXPECT_FALSE(enabled("editButton"));
    EXPECT_FALSE(enabled("deleteButton"));
    EXPECT_FALSE(program->findDialog().windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(FindDialogTest, TheWholeStringOption)
{
    addPlainNote(QStringLiteral("buy"), QStringLiteral("some MILK"));
    addPlainNote(QStringLiteral("Errands"), QStringLiteral("Buy milk"));
    openFind();
    type(QStringLiteral("buy milk"));

    // Without the option, row 0 matches even though its header and text never hold "buy milk" as
    // one run.
    clickFind();
    EXPECT_EQ(selectedRow(), 0);

    setWholeString(true);
    clickFind();
    // With the option, the words must appear together, as they do only in row 1's text.
    EXPECT_EQ(selectedRow(), 1);
}

TEST_F(FindDialogTest, AFoundRowIsScrolledIntoView)
{
    // 300 rows push the last note well below the first screen of the table.
    for (int i = 0; i < 300; ++i)
        addPlainNote(QStringLiteral("Note %1").arg(i));
    addPlainNote(QStringLiteral("The needle"));
    openFind();
    type(QStringLiteral("needle"));

    clickFind();

    ASSERT_EQ(selectedRow(), 300);
    // Only the row's centre is checked, so a row partly in view still passes.
    const QRect row = view()->visualRect(view()->model()->index(300, 1));
    EXPECT_TRUE(view()->viewport()->rect().contains(row.center()));
}

TEST_F(FindDialogTest, TheSearchSurvivesClosingAndReopening)
{
    addPlainNote(QStringLiteral("milk"));
    addPlainNote(QStringLiteral("milk"));
    FindDialog *dialog = openFind();
    type(QStringLiteral("milk"));
    clickFind();
    // Cancel only hides the dialog; the query and the place reached are kept.
    control<QAbstractButton>("cancelButton")->click();
    EXPECT_FALSE(dialog->isVisible());

    openFind();
    EXPECT_EQ(control<QLineEdit>("queryEdit")->text(), QStringLiteral("milk"));
    EXPECT_TRUE(findNextEnabled());
    clickFindNext();
    // Find Next continues after row 0, the row found before closing.
    EXPECT_EQ(selectedRow(), 1);
}

TEST_F(FindDialogTest, ButtonsFollowTheQueryAndTheNoteFoundLast)
{
    addPlainNote(QStringLiteral("milk"));
    openFind();
    EXPECT_FALSE(control<QAbstractButton>("findButton")->isEnabled());
    EXPECT_FALSE(findNextEnabled());

    type(QStringLiteral("m"));
    EXPECT_TRUE(control<QAbstractButton>("findButton")->isEnabled());
    EXPECT_FALSE(findNextEnabled());

    type(QStringLiteral("milk"));
    clickFind();
    // Clearing the query disables Find, but Find Next still follows the last note found.
    type(QString());
    EXPECT_FALSE(control<QAbstractButton>("findButton")->isEnabled());
    EXPECT_TRUE(findNextEnabled());
}

TEST_F(FindDialogTest, EnterInTheTextBoxAndEscapeCloseTheDialog)
{
    addPlainNote(QStringLiteral("milk"));
    FindDialog *dialog = openFind();
    type(QStringLiteral("milk"));
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        // Shown again before each key, since the previous key hid it.
        dialog->show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(control<QLineEdit>("queryEdit"), &press);
        EXPECT_FALSE(dialog->isVisible()) << key;
    }
    // No row is selected, so Return closed the dialog without running Find.
    EXPECT_EQ(selectedRow(), -1); // Enter did not search
}

TEST_F(FindDialogTest, ClosingTheEditorHidesTheDialogAndItsControlsHaveNames)
{
    FindDialog *dialog = openFind();
    for (const char *name : {"queryEdit", "wholeStringCheck", "findButton", "findNextButton", "cancelButton"}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control<QWidget>(name));
        ASSERT_NE(accessible, nullptr) << name;
        // Each control needs a non-blank accessible name.
        EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty()) << name;
    }
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find Note"));

    // Closing the editor also hides the Find dialog it opened.
    closeEditor();
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
