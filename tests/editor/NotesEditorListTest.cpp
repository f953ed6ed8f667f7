// The Notes Editor with many notes: the next due column and sorting by a
// clicked caption, the filter typed above the list, and Show and Delete on
// several selected rows. The clock stands at Monday 22 December 2014, 09:00.

#include "EditorFixture.h"

#include "dialogs/NotesEditor.h"
#include "dialogs/NotesListModel.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "windows/NoteWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

namespace {

// Fixture helpers that read the editor's list as shown and drive the filter box directly.
class NotesEditorListTest : public EditorTest
{
protected:
    // Looks the filter up by its object name each call, so it always finds the current editor's
    // box; findChild gives null if no such child exists.
    QLineEdit *filter() const { return editor()->findChild<QLineEdit *>(QStringLiteral("filterEdit")); }

    // Reads the header column row by row in view order, so one comparison checks both which notes
    // the filter leaves and how they are sorted.
    QStringList shownHeaders() const
    {
        QStringList found;
        for (int row = 0; row < rowCount(); ++row)
            found << cell(row, NotesListModel::HeaderColumn);
        return found;
    }

    // Sends a single key press straight to the filter widget, whatever has the focus, so the test
    // sees how the filter itself handles keys such as Ctrl+A; no key release follows.
    void typeInFilter(int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(filter(), &event);
    }
};

// The due column tells what --list tells: a one-off note on the desktop has
// no moment ahead; one put away for later comes at its countdown's end, even
// when the editor opens while the scheduler sleeps.
TEST_F(NotesEditorListTest, TheDueColumnFollowsTheDesktopAndRemindLater)
{
    // Five minutes in milliseconds (300000), the countdown a put-away note waits.
    settings().remindInterval = 5 * 60 * 1000;
    const NoteEntry *onDesktop = addNote(0, [](Note &note) { note.header = QStringLiteral("on the desktop"); });
    const NoteEntry *putAway = addNote(0, [](Note &note) { note.header = QStringLiteral("put away"); });
    tick();
    // Put away right after the first tick (09:00:01, one second before the 09:00:02 tick below),
    // so its countdown ends at 09:05:01.
    windowOf(putAway)->putAway();
    tick(); // 09:00:02, the window goes
    ASSERT_TRUE(onDesktop->shown);
    // No tick runs while the clock moves to 09:03, so the due moment must still read 09:05:01 and
    // not a moment counted from 09:03.
    clock.set(2014, 12, 22, 9, 3, 0); // asleep since
    openEditor();
    ASSERT_EQ(shownHeaders(), (QStringList{"on the desktop", "put away"}));
    EXPECT_TRUE(cell(0, NotesListModel::DueColumn).isEmpty());
    // Built with the default locale's short format, so the check holds whatever the test machine's
    // locale is.
    EXPECT_EQ(cell(1, NotesListModel::DueColumn),
              QLocale().toString(QDateTime(QDate(2014, 12, 22), QTime(9, 5, 1)), QLocale::ShortFormat));
}

TEST_F(NotesEditorListTest, SortingByDueMomentPutsTodayBeforeTomorrowAndNeverDueLast)
{
    addNote(6, [](Note &note) { note.header = QStringLiteral("never"); }); // no week day chosen
    addNote(2, [](Note &note) {
        note.header = QStringLiteral("tomorrow 8:00"); // today's 8:00 has gone by
        note.alarmTime = encodeTime(8, 0, 0);
    });
    addNote(3, [](Note &note) {
        note.header = QStringLiteral("all day on the 24th");
        note.alarmDate = encodeDate(2014, 12, 24);
    });
    addNote(2, [](Note &note) {
        note.header = QStringLiteral("today 23:00");
        note.alarmTime = encodeTime(23, 0, 0);
    });
    addNote(0, [](Note &note) {
        note.header = QStringLiteral("put off to tomorrow 7:00");
        note.setReminderActive(1);
        note.setReminderDate(encodeDate(2014, 12, 23));
        note.setReminderTime(encodeTime(7, 0, 0));
    });
    // Before any caption is clicked the rows come in the order the notes were added.
    openEditor();
    const QStringList listOrder{"never", "tomorrow 8:00", "all day on the 24th", "today 23:00",
                                "put off to tomorrow 7:00"};
    ASSERT_EQ(shownHeaders(), listOrder);
    EXPECT_TRUE(cell(0, NotesListModel::DueColumn).isEmpty());
    EXPECT_FALSE(cell(3, NotesListModel::DueColumn).isEmpty());

    // The first click sorts by due moment, earliest first: 22nd 23:00, then 23rd 7:00, 23rd 8:00,
    // then the 24th, with the note that is never due last.
    clickCaption(NotesListModel::DueColumn);
    EXPECT_EQ(shownHeaders(), (QStringList{"today 23:00", "put off to tomorrow 7:00", "tomorrow 8:00",
                                           "all day on the 24th", "never"}));
    // The second click reverses the dated rows, but the never-due note stays last in both
    // directions.
    clickCaption(NotesListModel::DueColumn);
    EXPECT_EQ(shownHeaders(), (QStringList{"all day on the 24th", "tomorrow 8:00", "put off to tomorrow 7:00",
                                           "today 23:00", "never"}));
    // The order holds when the list is rebuilt; numbers sort as numbers.
    for (int i = 0; i < 8; ++i)
        addPlainNote(QStringLiteral("extra %1").arg(i));
    // Rebuilding the list after adding rows must keep the reversed due order chosen above.
    editor()->refreshList();
    EXPECT_EQ(shownHeaders().first(), QStringLiteral("all day on the 24th"));
    clickCaption(NotesListModel::NumberColumn);
    // Thirteen notes numbered 1 to 13; sorted as text "9" would come last, sorted as numbers "13"
    // does.
    EXPECT_EQ(cell(rowCount() - 1, NotesListModel::NumberColumn), QStringLiteral("13"));
}

TEST_F(NotesEditorListTest, TheFilterKeepsNotesHoldingEveryWordInAnyCaseAndScript)
{
    addPlainNote(QStringLiteral("Привет, Анна"), QStringLiteral("Встреча в среду"));
    addPlainNote(QStringLiteral("Straße fegen"));
    addPlainNote(QStringLiteral("Milk"), QStringLiteral("café au lait"));
    addPlainNote(QStringLiteral("ANNA's birthday"));
    openEditor();

    // Each query with the headers it must leave, in list order; an empty query leaves every note.
    const struct
    {
        const char *query;
        QStringList headers;
    } cases[] = {
        {"анна", {"Привет, Анна"}},
        {"среду привет", {"Привет, Анна"}}, // one word in the text, one in the header
        {"strasse", {"Straße fegen"}},      // as Find upper-cases ß
        {"CAFÉ", {"Milk"}},
        {"anna", {"ANNA's birthday"}},
        {"milk  ", {"Milk"}}, // blanks still being typed
        {"milk zebra", {}},
        {"", {"Привет, Анна", "Straße fegen", "Milk", "ANNA's birthday"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // The list is read right after setText, so the filter must apply at once, with no delay or
        // event loop.
        filter()->setText(QString::fromUtf8(c.query));
        EXPECT_EQ(shownHeaders(), c.headers);
    }
}

TEST_F(NotesEditorListTest, CtrlAInTheFilterSelectsTheRowsItLeavesAndDeleteAsksOnceForAll)
{
    for (const char *header : {"Call Anna", "Buy milk", "Call the bank", "Call Bob", "Water plants"})
        addPlainNote(QString::fromLatin1(header));
    openEditor();
    filter()->setText(QStringLiteral("call"));
    // Ctrl+A typed in the filter selects the three "Call" rows it leaves, instead of selecting the
    // filter's text.
    typeInFilter(Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    EXPECT_EQ(editor()->selectedIds().size(), 3);
    EXPECT_EQ(filter()->text(), QStringLiteral("call")) << "the key went to the rows, not the text";
    // With several rows selected Edit is off and Show stays on.
    EXPECT_FALSE(enabled("editButton"));
    EXPECT_TRUE(enabled("showButton"));

    // Answering No keeps all five notes but must still ask exactly once for the three.
    messageAnswer = MessageBox::Answer::No;
    button("deleteButton")->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Delete 3 notes?")});
    EXPECT_EQ(notes().count(), 5);

    messageAnswer = MessageBox::Answer::Yes;
    button("deleteButton")->click();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(headers(), (QStringList{"Buy milk", "Water plants"}));
    // The two notes left do not match "call", so the filtered list is empty.
    EXPECT_EQ(rowCount(), 0);

    // Without the warning nothing is asked.
    settings().warning = false;
    // Clearing the filter brings both remaining notes back so selectAll reaches them.
    filter()->clear();
    view()->selectAll();
    press(Qt::Key_Delete);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(headers().isEmpty());
}

TEST_F(NotesEditorListTest, ShowBringsEverySelectedNoteOntoTheDesktop)
{
    const NoteEntry *first = addPlainNote(QStringLiteral("One"));
    const NoteEntry *second = addPlainNote(QStringLiteral("Two"));
    const NoteEntry *third = addPlainNote(QStringLiteral("Three"));
    openEditor();
    view()->selectRow(0);
    // Adds row 2 to row 0's selection, leaving row 1 out, through the selection model as a
    // Ctrl+click would.
    view()->selectionModel()->select(view()->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);

    button("showButton")->click();

    EXPECT_TRUE(first->shown);
    EXPECT_FALSE(second->shown);
    EXPECT_TRUE(third->shown);
    // After Show the selection stays on the same two notes, in list order.
    EXPECT_EQ(editor()->selectedIds(), (QList<NoteId>{first->id(), third->id()}));
}

TEST_F(NotesEditorListTest, CtrlFPutsTheKeyboardInTheFilter)
{
    addPlainNote(QStringLiteral("One"));
    openEditor();
    // The editor is made active so the key press reaches it, and the list takes the focus so the
    // test can see Ctrl+F move it.
    QApplication::setActiveWindow(editor());
    view()->setFocus();
    filter()->setText(QStringLiteral("on"));

    press(Qt::Key_F, Qt::ControlModifier);

    EXPECT_TRUE(filter()->hasFocus());
    // Ctrl+F also selects the text already in the filter, so typing replaces it.
    EXPECT_EQ(filter()->selectedText(), QStringLiteral("on"));
}

} // namespace
