// Arrange notes and the notes on the desktop in the panel's (and tray's)
// menu. The clock stands at Monday 22 December 2014, 09:00; the work area
// is 1280 x 994 at the origin.

#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "cli/ScriptNote.h"
#include "notes/NoteStore.h"
#include "support/AppFixture.h"
#include "windows/NoteDesk.h"
#include "windows/NoteWindow.h"

#include <QAction>
#include <QMenu>

namespace {

// Each note starts at (500, 400), 300 x 200, so any other place it has after a step comes from
// that step; placeOf reads the stored record, not the window, so checks see what would be saved.
class ArrangeNotesTest : public AppFixture
{
protected:
    // A note on the desktop at (500, 400), 300 x 200, due at `hour` today
    // ("Time:"), or never.
    const NoteEntry *shownNote(const QString &header, std::optional<int> hour)
    {
        // The first argument depends only on whether an hour is given; a note without one gets
        // alarm time zero.
        const NoteEntry *node = addNote(hour ? 2 : 6, [&](Note &note) {
            note.header = header;
            note.left = 500;
            note.top = 400;
            note.width = 300;
            note.height = 200;
            note.collapsed = false;
            note.alarmTime = encodeTime(hour.value_or(0), 0, 0);
        });
        program->desk().showNote(node->id());
        return node;
    }

    QAction *panelAction(const char *name) const
    {
        return program->panel().findChild<QAction *>(QString::fromLatin1(name));
    }

    QPoint placeOf(const NoteEntry *node) const { return QPoint(node->record.left, node->record.top); }
};

TEST_F(ArrangeNotesTest, LaysTheNotesOutInRowsByDueTimeAndLeavesRolledUpNotes)
{
    program->panel().hide(); // no panel to keep clear of
    const NoteEntry *never = shownNote(QStringLiteral("never"), std::nullopt);
    const NoteEntry *evening = shownNote(QStringLiteral("evening"), 18);
    const NoteEntry *noon = shownNote(QStringLiteral("noon"), 12);
    const NoteEntry *rolled = shownNote(QStringLiteral("rolled up"), 10);
    windowOf(rolled)->rollUp();
    // Recorded before arranging, to show that the rolled-up window is left where it was.
    const QPoint parked = windowOf(rolled)->face().rect().topLeft();

    panelAction("arrangeAction")->trigger();

    // Rows go by due time, noon first, and a note that is never due comes last; the places step
    // 304 apart, the 300 width plus 4, from a margin of 16: 16, 320, 624.
    EXPECT_EQ(placeOf(noon), QPoint(16, 16));
    EXPECT_EQ(placeOf(evening), QPoint(320, 16));
    EXPECT_EQ(placeOf(never), QPoint(624, 16));
    EXPECT_EQ(windowOf(noon)->face().rect().topLeft(), QPoint(16, 16)) << "the window moved too";
    EXPECT_TRUE(windowOf(rolled)->face().collapsed);
    EXPECT_EQ(windowOf(rolled)->face().rect().topLeft(), parked);

    // After a restart the notes come from disk; (16, 16) is where the noon note was placed.
    restartProgram(clock.moment());
    EXPECT_EQ(placeOf(nodeOf(3)), QPoint(16, 16)) << "the places were stored";
}

TEST_F(ArrangeNotesTest, ANewNoteTakesAFreePlaceClearOfThePanel)
{
    program->panel().show();
    program->panel().move(0, 0);
    shownNote(QStringLiteral("first"), 12);
    program->arrangeNotes();
    const QRect panel = program->panelPlace();
    // A shown panel at the origin has a valid place, which the new note must keep clear of.
    ASSERT_TRUE(panel.isValid());

    NewNoteRequest request;
    request.text = QStringLiteral("from a script");
    const NoteId id = program->storeNewNote(
        ScriptNote::make(request, notes().defaultNote(), settings(), notes().entries(), QSize(1280, 1024),
                         QRect(0, 0, 1280, 994), clock.moment(), panel));
    const NoteEntry *made = notes().find(id);
    ASSERT_NE(made, nullptr);
    const QRect place(made->record.left, made->record.top, made->record.width, made->record.height);
    EXPECT_FALSE(place.intersects(panel));
    // Nor may it overlap the first note at its arranged place and size.
    EXPECT_FALSE(place.intersects(QRect(placeOf(nodeOf(1)), QSize(300, 200))));
}

TEST_F(ArrangeNotesTest, ThePanelMenuListsTheFirstTwentyNotesOnTheDesktopThenMore)
{
    // Twenty-two notes, two more than the menu lists.
    for (int i = 1; i <= 22; ++i)
        shownNote(QStringLiteral("Note %1").arg(i), 12);
    QMenu *menu = program->panel().menu();
    // The list is built when the menu is about to show, so emitting the signal stands in for
    // opening it.
    emit menu->aboutToShow();

    QStringList listed;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("desktopNoteAction"))
            listed << action->text();
    }
    ASSERT_EQ(listed.size(), 20);
    EXPECT_EQ(listed.front(), QStringLiteral("Note 1"));
    EXPECT_EQ(listed.back(), QStringLiteral("Note 20"));
    QAction *more = menu->findChild<QAction *>(QStringLiteral("moreNotesAction"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("More..."));

    // Opened again, the list is made anew, not added to.
    emit menu->aboutToShow();
    // Twenty, not forty, shows that the actions from the first opening were removed.
    EXPECT_EQ(menu->findChildren<QAction *>(QStringLiteral("desktopNoteAction")).size(), 20);

    // Choosing a rolled-up note brings it back rolled out.
    windowOf(nodeOf(2))->rollUp();
    // The second listed action is expected to bring back nodeOf(2), the note just rolled up.
    menu->findChildren<QAction *>(QStringLiteral("desktopNoteAction"))[1]->trigger();
    EXPECT_FALSE(windowOf(nodeOf(2))->face().collapsed);

    // The menu made anew has a "More..." of its own.
    more = menu->findChild<QAction *>(QStringLiteral("moreNotesAction"));
    ASSERT_NE(more, nullptr);
    more->trigger();
    // Choosing More... opens the notes editor.
    EXPECT_NE(program->notesEditor(), nullptr);
}

} // namespace
