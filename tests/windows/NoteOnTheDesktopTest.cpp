// Note windows in the running program, driven by the scheduler's ticks.

#include "support/AppFixture.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

using NoteOnTheDesktopTest = AppFixture;

TEST_F(NoteOnTheDesktopTest, AVipNoteShownForThreeSecondsFlashesThreeTimes)
{
    NoteEntry *node = addNote(0, [](Note &note) {
        note.vip = 1;
        note.setUseSkin(0);
        note.playSound = 0;
    });
    const Rgb backgr = node->record.backgrColor;
    const Rgb head = node->record.headColor;
    ASSERT_NE(backgr, head);

    Tick(3);

    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->note.backgrColor, head);
    EXPECT_EQ(window->note.headColor, backgr);
    EXPECT_EQ(sounds.played.count(EventSound(seVIP)), 3);
    EXPECT_EQ(node->record.backgrColor, backgr);
}

TEST_F(NoteOnTheDesktopTest, ClosingADateNoteWithYesDeletesItFromTheFileWithinASecond)
{
    messageAnswer = MessageBox::Yes;
    NoteEntry *node = addNote(3, [this](Note &note) { note.alarmDate = clock.moment(); });
    Tick();
    ASSERT_NE(WindowOf(node), nullptr);

    CloseWindowOf(node);
    Tick();

    EXPECT_EQ(messages, QStringList{QStringLiteral("This sticker will be permanently lost. Continue?")});
    EXPECT_TRUE(form->shownWindows.isEmpty());
    NoteStore reread(*Vars);
    reread.fileName = Notes->fileName;
    ASSERT_EQ(reread.loadNotes(), 0);
    EXPECT_EQ(reread.count(), 0);
}

TEST_F(NoteOnTheDesktopTest, ANoteClosedWithNoStaysOnTheDesktop)
{
    messageAnswer = MessageBox::No;
    NoteEntry *node = addNote(0);
    Tick();

    CloseWindowOf(node);
    Tick();

    ASSERT_NE(WindowOf(node), nullptr);
    EXPECT_EQ(WindowOf(node)->closeState, -1);
    EXPECT_TRUE(WindowOf(node)->isVisible());
    EXPECT_EQ(Notes->count(), 1);
}

TEST_F(NoteOnTheDesktopTest, APutAwayNoteLeavesAtTheNextTickAndComesBackLater)
{
    Vars->remindInterval = 3000;
    NoteEntry *node = addNote(0);
    Tick();
    WindowOf(node)->putAway();
    EXPECT_EQ(node->record.remindCountdown, 3);

    Tick();
    EXPECT_EQ(WindowOf(node), nullptr);
    EXPECT_EQ(node->shown, 0);

    Tick(3);
    ASSERT_NE(WindowOf(node), nullptr);
    EXPECT_TRUE(WindowOf(node)->isVisible());
    EXPECT_EQ(sounds.played.count(EventSound(seRemind)), 1);
}
