// Note windows in the running program, driven by the scheduler's ticks.

#include "support/FormFixture.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "platform/MessageBox.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

using NoteOnTheDesktopTest = FormFixture;

TEST_F(NoteOnTheDesktopTest, AVipNoteShownForThreeSecondsFlashesThreeTimes)
{
    Note_List *node = AddNote(0, [](One_Note &note) {
        note.Vip = 1;
        note.setUseSkin(0);
        note.PlaySound = 0;
    });
    const TColor backgr = node->Note.BackgrColor;
    const TColor head = node->Note.HeadColor;
    ASSERT_NE(backgr, head);

    Tick(3);

    NoteWindow *window = WindowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Settings.BackgrColor, head);
    EXPECT_EQ(window->Settings.HeadColor, backgr);
    EXPECT_EQ(sounds.played.count(EventSound(seVIP)), 3);
    EXPECT_EQ(node->Note.BackgrColor, backgr);
}

TEST_F(NoteOnTheDesktopTest, ClosingADateNoteWithYesDeletesItFromTheFileWithinASecond)
{
    messageAnswer = MessageBox::Yes;
    Note_List *node = AddNote(3, [this](One_Note &note) { note.AlarmDate = clock.moment(); });
    Tick();
    ASSERT_NE(WindowOf(node), nullptr);

    CloseWindowOf(node);
    Tick();

    EXPECT_EQ(messages, QStringList{QStringLiteral("This sticker will be permanently lost. Continue?")});
    EXPECT_TRUE(form->ShownWindows.isEmpty());
    TNote reread(*Vars);
    reread.FileName = Notes->FileName;
    ASSERT_EQ(reread.LoadNotes(), 0);
    EXPECT_EQ(reread.Count(), 0);
}

TEST_F(NoteOnTheDesktopTest, ANoteClosedWithNoStaysOnTheDesktop)
{
    messageAnswer = MessageBox::No;
    Note_List *node = AddNote(0);
    Tick();

    CloseWindowOf(node);
    Tick();

    ASSERT_NE(WindowOf(node), nullptr);
    EXPECT_EQ(WindowOf(node)->CloseState, -1);
    EXPECT_TRUE(WindowOf(node)->isVisible());
    EXPECT_EQ(Notes->Count(), 1);
}

TEST_F(NoteOnTheDesktopTest, APutAwayNoteLeavesAtTheNextTickAndComesBackLater)
{
    Vars->RemindInterval = 3000;
    Note_List *node = AddNote(0);
    Tick();
    WindowOf(node)->PutAway();
    EXPECT_EQ(node->Note.RemindCountdown, 3);

    Tick();
    EXPECT_EQ(WindowOf(node), nullptr);
    EXPECT_EQ(node->Shown, 0);

    Tick(3);
    ASSERT_NE(WindowOf(node), nullptr);
    EXPECT_TRUE(WindowOf(node)->isVisible());
    EXPECT_EQ(sounds.played.count(EventSound(seRemind)), 1);
}
