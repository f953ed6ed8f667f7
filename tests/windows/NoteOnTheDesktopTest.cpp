// Note windows in the running program, driven by the scheduler's ticks.

#include "support/AppFixture.h"

#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

using NoteOnTheDesktopTest = AppFixture;

TEST_F(NoteOnTheDesktopTest, AVipNoteShownForThreeSecondsFlashesThreeTimes)
{
    const NoteEntry *node = addNote(0, [](Note &note) {
        note.vip = 1;
        note.setUseSkin(0);
        note.playSound = 0;
    });
    const Rgb backgr = node->record.backgrColor;
    const Rgb head = node->record.headColor;
    ASSERT_NE(backgr, head);

    tick(3);

    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->face().backgrColor, head);
    EXPECT_EQ(window->face().headColor, backgr);
    // Three ticks give three VIP sounds.
    EXPECT_EQ(sounds.played.count(eventSound(VipSound)), 3);
    // Flashing changes only the window's face. The stored record keeps its own colours.
    EXPECT_EQ(node->record.backgrColor, backgr);
}

TEST_F(NoteOnTheDesktopTest, ClosingADateNoteWithYesDeletesItFromTheFileWithinASecond)
{
    // The fixture's message box returns this answer. Each text it is asked is recorded in
    // messages.
    messageAnswer = MessageBox::Answer::Yes;
    // The alarm date is the clock's current moment, so this kind-3 note is due at the first tick.
    const NoteEntry *node = addNote(3, [this](Note &note) { note.alarmDate = clock.moment(); });
    tick();
    ASSERT_NE(windowOf(node), nullptr);

    closeWindowOf(node);
    tick();

    EXPECT_EQ(messages, QStringList{QStringLiteral("This sticker will be permanently lost. Continue?")});
    EXPECT_TRUE(program->desk().entries().isEmpty());
    // A fresh read of the file shows that the deletion reached the disk, not just the in-memory
    // store.
    NoteStore reread(notes().fileName(), notes().defaultNote());
    ASSERT_EQ(reread.loadNotes(), 0);
    EXPECT_EQ(reread.count(), 0);
}

TEST_F(NoteOnTheDesktopTest, ANoteClosedWithNoStaysOnTheDesktop)
{
    messageAnswer = MessageBox::Answer::No;
    const NoteEntry *node = addNote(0);
    tick();

    closeWindowOf(node);
    tick();

    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_EQ(windowOf(node)->closeState(), NoteWindow::CloseState::OnDesktop);
    EXPECT_TRUE(windowOf(node)->isVisible());
    EXPECT_EQ(notes().count(), 1);
}

TEST_F(NoteOnTheDesktopTest, APutAwayNoteLeavesAtTheNextTickAndComesBackLater)
{
    // An interval of 3000 puts the countdown at 3, so the note comes back three ticks after it
    // leaves.
    settings().remindInterval = 3000;
    const NoteEntry *node = addNote(0);
    tick();
    windowOf(node)->putAway();
    EXPECT_EQ(node->record.remindCountdown, 3);

    // The note is put away at the next tick, not at the call to putAway.
    tick();
    EXPECT_EQ(windowOf(node), nullptr);
    EXPECT_EQ(node->shown, 0);

    tick(3);
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_TRUE(windowOf(node)->isVisible());
    EXPECT_EQ(sounds.played.count(eventSound(RemindSound)), 1);
}
