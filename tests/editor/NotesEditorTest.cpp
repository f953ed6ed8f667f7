// The Notes Editor inside a running program: the list and its colours, the
// buttons and keys, deleting a note that is being edited, the remembered
// place, and the parts of the program that refresh it.

#include "EditorFixture.h"

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/NotesEditor.h"
#include "dialogs/NotesListModel.h"
#include "notes/NoteStore.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

namespace {

using NotesEditorTest = EditorTest;

TEST_F(NotesEditorTest, OneEditorAtATimeAndClosingFreesIt)
{
    ASSERT_TRUE(editorCommand()->isEnabled());
    QPointer<NotesEditor> opened = openEditor();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(editorCommand()->isEnabled());

    button("closeButton")->click();
    finishClosing();
    EXPECT_TRUE(opened.isNull());
    EXPECT_EQ(program->notesEditor(), nullptr);
    EXPECT_TRUE(editorCommand()->isEnabled());
}

TEST_F(NotesEditorTest, EveryControlHasAnAccessibleNameAndTheTextsAreSet)
{
    openEditor();
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("Notes Editor"));
    for (const char *name : {"titleLabel", "filterEdit", "notesView", "newButton", "showButton", "editButton", "deleteButton",
                             "searchButton", "closeButton"}) {
        QWidget *control = editor()->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << name;
        EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty()) << name;
    }
    EXPECT_EQ(button("deleteButton")->toolTip(), QStringLiteral("Delete Selected Note"));
    const QStringList captions{"#", "Note Caption", "Alarm Setting", "Next due", "Status"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(view()->model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
}

// The four statuses with their colours, and the kind names.
TEST_F(NotesEditorTest, EachRowReadsItsNotesStatusInItsColour)
{
    addPlainNote(QStringLiteral("Plain"));
    addShownNote(QStringLiteral("On the desktop"));
    const NoteEntry *putAway = addShownNote(QStringLiteral("Put away"));
    const NoteEntry *edited = addPlainNote(QStringLiteral("Edited"));
    addNote(7, [](Note &note) {
        note.header = QStringLiteral("Wizard");
        wizardRuleOf(note) = QStringLiteral("DTSTART:20300101T090000\nRRULE:FREQ=YEARLY"); // not due for years
    });
    entryOf(putAway)->window->putAway();
    tick(); // the put-away window leaves
    openEditor();
    select(3);
    button("editButton")->click();

    ASSERT_EQ(rowCount(), 5);
    const QStringList statuses{"OK", "Desktop", "Show Later", "Editing", "OK"};
    const QList<QColor> colours{QColor(0, 0, 128), QColor(0, 128, 0), QColor(0, 128, 128), QColor(0, 0, 255),
                                QColor(0, 0, 128)};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(cell(row, 0), QString::number(row + 1));
        EXPECT_EQ(status(row), statuses[row]) << row;
        EXPECT_EQ(colour(row), colours[row]) << row;
    }
    EXPECT_EQ(cell(3, 1), QStringLiteral("Edited"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Time:"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("Alarm Wizard"));
    EXPECT_TRUE(edited->editing);
    // A header its column cuts is read whole in the tooltip.
    EXPECT_EQ(view()->model()->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("On the desktop"));
}

TEST_F(NotesEditorTest, ButtonsFollowTheSelectedNote)
{
    addPlainNote(QStringLiteral("Plain"));
    addShownNote(QStringLiteral("On the desktop"));
    openEditor();
    EXPECT_FALSE(enabled("showButton"));
    EXPECT_FALSE(enabled("editButton"));
    EXPECT_FALSE(enabled("deleteButton"));
    EXPECT_TRUE(enabled("newButton"));

    select(0);
    EXPECT_TRUE(enabled("showButton"));
    EXPECT_TRUE(enabled("editButton"));
    EXPECT_TRUE(enabled("deleteButton"));

    select(1);
    EXPECT_FALSE(enabled("showButton"));
    EXPECT_TRUE(enabled("editButton"));
    EXPECT_TRUE(enabled("deleteButton"));

    button("editButton")->click();
    EXPECT_FALSE(enabled("editButton"));
    EXPECT_FALSE(enabled("showButton"));
    EXPECT_TRUE(enabled("deleteButton"));
}

// While a note's window asks whether it may be deleted, the editor must
// not delete the note under it.
TEST_F(NotesEditorTest, DeleteWaitsWhileTheNotesWindowAsksItsQuestion)
{
    const NoteEntry *node = addShownNote(QStringLiteral("Asking"));
    openEditor();
    select(0);
    bool deleteEnabledDuringQuestion = true;
    MessageBox::setResponder([&](const QString &) {
        deleteEnabledDuringQuestion = enabled("deleteButton");
        return MessageBox::Answer::No;
    });
    entryOf(node)->window->deletePermanently();
    EXPECT_FALSE(deleteEnabledDuringQuestion);
    EXPECT_TRUE(enabled("deleteButton"));
}

TEST_F(NotesEditorTest, ShowPutsTheNoteOnTheDesktopAndEndsARemindLaterDelay)
{
    const NoteEntry *node = addShownNote(QStringLiteral("Later"));
    entryOf(node)->window->putAway();
    tick();
    ASSERT_FALSE(node->shown);
    openEditor();
    select(0);
    ASSERT_EQ(status(0), QStringLiteral("Show Later"));

    button("showButton")->click();

    EXPECT_EQ(node->record.remindCountdown, -1);
    EXPECT_TRUE(node->shown);
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_TRUE(windowOf(node)->isVisible());
    EXPECT_EQ(status(0), QStringLiteral("Desktop"));
    EXPECT_FALSE(enabled("showButton"));
}

// A window closed a moment before waits for the tick to take it away. The
// user's Show, a script's and Show All bring a put-away note back all the
// same, rather than ending its delay and leaving it off the desktop.
TEST_F(NotesEditorTest, ShowRightAfterAnotherNoteWasClosedStillShowsTheNote)
{
    struct Command
    {
        const char *name;
        std::function<void(const NoteEntry *)> run;
    };
    const Command commands[] = {
        {"Notes Editor Show",
         [this](const NoteEntry *) {
             select(headers().indexOf(QStringLiteral("Later")));
             button("showButton")->click();
         }},
        {"script --show", [this](const NoteEntry *node) { program->showNote(node->id()); }},
        {"Show All", [this](const NoteEntry *) { program->showAll(); }},
    };
    openEditor();
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        const NoteEntry *later = addShownNote(QStringLiteral("Later"));
        entryOf(later)->window->putAway();
        tick();
        ASSERT_FALSE(later->shown);
        const NoteEntry *closed = addShownNote(QStringLiteral("Closed"));
        closeWindowOf(closed);
        ASSERT_TRUE(program->desk().hasClosedWindow());

        command.run(later);

        EXPECT_TRUE(later->shown);
        EXPECT_EQ(later->record.remindCountdown, -1);
        ASSERT_NE(windowOf(later), nullptr);
        EXPECT_TRUE(windowOf(later)->isVisible());
        EXPECT_EQ(status(headers().indexOf(QStringLiteral("Later"))), QStringLiteral("Desktop"));
        program->deleteNote(later->id());
        program->deleteNote(closed->id());
        tick();
    }
}

TEST_F(NotesEditorTest, DeletingTheLastRowSelectsTheNewLastAndTheOnlyRowNothing)
{
    addPlainNote(QStringLiteral("One"));
    addPlainNote(QStringLiteral("Two"));
    openEditor();
    select(1);

    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(headers(), QStringList{"One"});
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(enabled("deleteButton"));

    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_FALSE(enabled("showButton"));
    EXPECT_FALSE(enabled("editButton"));
    EXPECT_FALSE(enabled("deleteButton"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(NotesEditorTest, ShiftDeleteDoesNotAskAndTheNextDeleteAsksAgain)
{
    for (const char *header : {"A", "B", "C", "D"})
        addPlainNote(QString::fromLatin1(header));
    openEditor();
    select(0);

    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(headers(), (QStringList{"B", "C", "D"}));

    messageAnswer = MessageBox::Answer::No;
    press(Qt::Key_Delete);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Delete the note \"B\"?")});
    EXPECT_EQ(headers(), (QStringList{"B", "C", "D"}));

    messageAnswer = MessageBox::Answer::Yes;
    button("deleteButton")->click();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(headers(), (QStringList{"C", "D"}));

    // A Shift+Delete with nothing to delete leaves no silent delete behind.
    view()->clearSelection();
    press(Qt::Key_Delete, Qt::ShiftModifier);
    select(0);
    button("deleteButton")->click();
    EXPECT_EQ(messages.size(), 3);

    settings().warning = false;
    press(Qt::Key_Delete);
    EXPECT_EQ(messages.size(), 3);
    EXPECT_TRUE(headers().isEmpty());
}

TEST_F(NotesEditorTest, DeletingANoteOnTheDesktopTakesItsWindowAndTheOthersKeepTheirs)
{
    addShownNote(QStringLiteral("First"));
    const NoteEntry *second = addShownNote(QStringLiteral("Second"));
    openEditor();
    select(0);

    press(Qt::Key_Delete, Qt::ShiftModifier);

    EXPECT_EQ(program->desk().entries().size(), 1);
    EXPECT_EQ(second->number(), 1);
    ASSERT_NE(windowOf(second), nullptr);
    EXPECT_EQ(windowOf(second)->noteId(), second->id());
    EXPECT_EQ(status(0), QStringLiteral("Desktop"));
    EXPECT_FALSE(notes().isModified()); // saved at once
}

TEST_F(NotesEditorTest, EditTakesARolledUpNoteOffTheDesktopAndRollsItOutInItsWindow)
{
    const NoteEntry *node = addShownNote(QStringLiteral("Rolled"));
    NoteWindow *window = windowOf(node);
    const int fullLeft = window->face().left;
    const int fullHeight = window->face().height;
    window->toggleCollapsed();
    ASSERT_NE(window->face().height, fullHeight);
    openEditor();
    select(0);

    press(Qt::Key_Return);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->face().left, fullLeft);
    EXPECT_EQ(window->face().height, fullHeight);
    EXPECT_FALSE(node->shown);
    EXPECT_TRUE(node->editing);
    EXPECT_EQ(status(0), QStringLiteral("Editing"));
    ASSERT_EQ(program->editDialogs().size(), 1);
    NoteDialog *dialog = program->editDialogs().first();
    EXPECT_EQ(dialog->mode(), NoteDialog::Mode::EditFromEditor);
    EXPECT_EQ(dialog->noteId(), node->id());
    EXPECT_EQ(dialog->note().header, QStringLiteral("Rolled"));
}

TEST_F(NotesEditorTest, KeysAndDoubleClickRunTheCommands)
{
    addPlainNote(QStringLiteral("Keyed"));
    addPlainNote(QStringLiteral("Second"));
    openEditor();
    view()->setCurrentIndex(view()->model()->index(0, 0)); // where the list stands when it gets the focus
    view()->clearSelection();
    press(Qt::Key_Down); // the first move selects the row the list stands on
    ASSERT_EQ(selectedRow(), 0);

    press(Qt::Key_Space);
    EXPECT_EQ(status(0), QStringLiteral("Desktop"));

    press(Qt::Key_Insert);
    ASSERT_NE(program->newNoteDialog(), nullptr);

    emit view()->doubleClicked(view()->model()->index(0, 1));
    EXPECT_EQ(status(0), QStringLiteral("Editing"));
    EXPECT_EQ(program->editDialogs().size(), 1);
}

TEST_F(NotesEditorTest, EnterOnTheDeleteQuestionKeepsTheNote)
{
    addPlainNote(QStringLiteral("Kept"));
    openEditor();
    select(0);
    MessageBox::setResponder({}); // the real box, answered by its keys
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = true;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        if (box->isVisible())
            box->reject(); // Enter did nothing: end the box all the same
    });
    button("deleteButton")->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(headers(), QStringList{QStringLiteral("Kept")});
}

// --- deleting a note that a note dialog edits: the dialog closes without
// storing and never touches the deleted note (ASan sees any later access).

class DeletingAnEditedNoteTest : public EditorTest
{
protected:
    void expectDeletedWithItsDialog(QPointer<NoteDialog> dialog)
    {
        ASSERT_EQ(headers(), (QStringList{"Before", "Edited", "After"}));
        select(1);
        press(Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_FALSE(dialog && dialog->isVisible());
        finishClosing();
        tick();
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(headers(), (QStringList{"Before", "After"}));
        EXPECT_EQ(notes().findNumber(2)->record.header, QStringLiteral("After"));
        EXPECT_FALSE(notes().findNumber(2)->editing);
        EXPECT_EQ(status(1), QStringLiteral("OK"));
        EXPECT_TRUE(program->editDialogs().isEmpty());
    }
};

TEST_F(DeletingAnEditedNoteTest, OpenedFromTheEditor)
{
    addPlainNote(QStringLiteral("Before"));
    addPlainNote(QStringLiteral("Edited"));
    addPlainNote(QStringLiteral("After"));
    openEditor();
    select(1);
    button("editButton")->click();
    ASSERT_EQ(program->editDialogs().size(), 1);
    expectDeletedWithItsDialog(program->editDialogs().first());
}

TEST_F(DeletingAnEditedNoteTest, OpenedFromTheNotesWindow)
{
    addPlainNote(QStringLiteral("Before"));
    const NoteEntry *edited = addShownNote(QStringLiteral("Edited"));
    addPlainNote(QStringLiteral("After"));
    NoteWindow *window = windowOf(edited);
    window->editNote();
    QPointer<NoteDialog> dialog = dialogEditing(noteOf(window));
    ASSERT_TRUE(dialog);
    openEditor();
    ASSERT_EQ(status(1), QStringLiteral("Editing"));
    expectDeletedWithItsDialog(dialog);
    EXPECT_TRUE(program->desk().entries().isEmpty());
}

TEST_F(DeletingAnEditedNoteTest, OpenedFromAWindowThatIsGone)
{
    addPlainNote(QStringLiteral("Before"));
    const NoteEntry *edited = addShownNote(QStringLiteral("Edited"));
    addPlainNote(QStringLiteral("After"));
    windowOf(edited)->editNote();
    QPointer<NoteDialog> dialog = dialogEditing(noteOf(windowOf(edited)));
    program->desk().closeNote(edited->id()); // the window goes; its dialog goes on with the note
    ASSERT_TRUE(dialog);
    openEditor();
    expectDeletedWithItsDialog(dialog);
}

// --- place and column widths

TEST_F(NotesEditorTest, TheEditorReopensWhereItWasClosedWithItsColumnWidths)
{
    openEditor();
    editor()->move(120, 80);
    editor()->resize(520, 410);
    view()->horizontalHeader()->resizeSection(2, 180);
    closeEditor();

    EXPECT_EQ(settings().editorLeft, 120);
    EXPECT_EQ(settings().editorTop, 80);
    EXPECT_EQ(settings().editorWidth, 520);
    EXPECT_EQ(settings().editorHeight, 410);
    EXPECT_EQ(settings().editorColumns[2], 180);
    IniFile config(settings().configPath);
    EXPECT_EQ(config.readInteger(QStringLiteral("Editor"), QStringLiteral("Width"), 0), 520);
    EXPECT_EQ(config.readInteger(QStringLiteral("Editor"), QStringLiteral("C2"), 0), 180);

    openEditor();
    EXPECT_EQ(editor()->pos(), QPoint(120, 80));
    EXPECT_EQ(editor()->size(), QSize(520, 410));
    EXPECT_EQ(view()->horizontalHeader()->sectionSize(2), 180);
    EXPECT_EQ(view()->horizontalHeader()->sectionSize(0), 30);
}

// With the settings' first width (400) the columns beside the header, the
// due column among them, would leave the header column a few pixels.
TEST_F(NotesEditorTest, OpensWideEnoughForTheHeaderColumnToKeepItsWidth)
{
    addShownNote(QStringLiteral("Call the contractor about the roof")); // "Desktop"
    settings().editorColumns[3] = 20; // the status column, as a shorter language left it
    openEditor();
    EXPECT_GE(view()->horizontalHeader()->sectionSize(NotesListModel::HeaderColumn), settings().editorColumns[1]);
    EXPECT_GT(editor()->width(), 400);
    EXPECT_TRUE(Screen::workArea().contains(editor()->geometry()));
    const int statusWidth = view()->fontMetrics().horizontalAdvance(status(0));
    EXPECT_GT(view()->horizontalHeader()->sectionSize(NotesListModel::StatusColumn), statusWidth);
}

TEST_F(NotesEditorTest, APlacePartlyOffTheWorkAreaIsShrunkToFitAndSaved)
{
    settings().editorLeft = 1000;
    settings().editorTop = -40;
    settings().editorWidth = 500;
    settings().editorHeight = 400;

    openEditor();

    // 272 pixels would be left to the right edge: too narrow, so moved in.
    EXPECT_EQ(editor()->pos(), QPoint(922, 0));
    EXPECT_EQ(editor()->size(), QSize(350, 400));
    IniFile config(settings().configPath);
    EXPECT_EQ(config.readInteger(QStringLiteral("Editor"), QStringLiteral("Top"), -1), 0);
}

struct StoredEditorCase
{
    const char *stored; // the [Editor] keys of notes.cfg
    int left;
};

class StoredEditorPlaceTest : public EditorTest, public ::testing::WithParamInterface<StoredEditorCase>
{
protected:
    void SetUp() override {} // each case starts the program on its own notes.cfg
};

// The place the program starts with: without a stored place the editor is
// centred on the work area with the stored size, the division truncating
// towards zero; a stored place is kept on the work area as the editor keeps
// itself: one wider than the work area starts at its left edge, one past the
// right edge is made narrower down to its smallest and then moved in.
TEST_P(StoredEditorPlaceTest, TheStoredPlaceIsCentredOrKeptOnTheWorkArea)
{
    QFile config(dataFolder.file(QStringLiteral("notes.cfg")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QByteArray("[Editor]\n") + GetParam().stored);
    config.close();
    startProgram();
    EXPECT_EQ(settings().editorLeft, GetParam().left) << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredEditorPlaceTest,
                         ::testing::Values(StoredEditorCase{"Width=501\n", (1280 - 501) / 2},
                                           StoredEditorCase{"Width=1283\n", 0},
                                           StoredEditorCase{"Left=800\n", 800},
                                           StoredEditorCase{"Left=1000\n", 1280 - 8 - 350},
                                           StoredEditorCase{"Left=-3000\n", 0}));

// --- the parts of the program that refresh the list

TEST_F(NotesEditorTest, TheSchedulerHideAllAndTheLanguageRefreshTheList)
{
    const NoteEntry *due = addNote(0, [](Note &note) { note.header = QStringLiteral("Due now"); });
    openEditor();
    ASSERT_EQ(status(0), QStringLiteral("OK"));

    tick();
    EXPECT_TRUE(due->shown);
    EXPECT_EQ(status(0), QStringLiteral("Desktop"));

    settings().classicHideAll = true;
    program->hideAll();
    EXPECT_EQ(status(0), QStringLiteral("OK"));
    EXPECT_TRUE(editor()->isEnabled());

    texts().selectLanguage(QStringLiteral("Deutsche (German)"));
    EXPECT_EQ(editor()->windowTitle(), texts().text(CaptionText::EditorTitle));
    EXPECT_EQ(cell(0, 2), texts().text(CaptionText::AlarmKindNow));
    EXPECT_NE(cell(0, 2), QStringLiteral("Now!"));
}

TEST_F(NotesEditorTest, TheNoteDialogAndTheWindowsRefreshTheList)
{
    const NoteEntry *node = addShownNote(QStringLiteral("Window"));
    openEditor();
    windowOf(node)->closeNote();
    EXPECT_EQ(status(0), QStringLiteral("OK"));

    select(0);
    button("editButton")->click();
    EXPECT_EQ(status(0), QStringLiteral("Editing"));
    program->editDialogs().first()->close();
    finishClosing();
    EXPECT_EQ(status(0), QStringLiteral("OK"));
}

TEST_F(NotesEditorTest, AClosedEditorLeavesNoHookBehind)
{
    addNote(0);
    openEditor();
    closeEditor();
    tick(); // the note comes onto the desktop; nothing refreshes a freed editor
    program->hideAll();
    emit program->desk().closeConfirmationChanged();
    EXPECT_EQ(editor(), nullptr);
}

} // namespace
