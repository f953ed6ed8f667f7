// The commands of a note on the desktop: close, delete, remind later,
// roll-up, on top, edit, the VIP flash and the renumbering after a delete.

#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "platform/MessageBox.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/NoteButton.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

// Answers every message box with one button and remembers the questions.
struct Answer
{
    explicit Answer(int button)
    {
        MessageBox::SetResponder([this, button](const QString &text) {
            asked.append(text);
            return button;
        });
    }
    ~Answer() { MessageBox::SetResponder({}); }
    QStringList asked;
};

const QString LostQuestion = QStringLiteral("This sticker will be permanently lost. Continue?");

} // namespace

using NoteCommandsTest = WindowTest;

TEST_F(NoteCommandsTest, ClosingAsksOnlyForOneOffKindsWithWarningOn)
{
    struct Case
    {
        int kind;
        bool warning;
        bool reminderPending;
        bool asks;
    };
    const Case cases[] = {
        {0, true, false, true},   {1, true, false, true},   {3, true, false, true},  {2, true, false, false},
        {4, true, false, false},  {5, true, false, false},  {6, true, false, false}, {7, true, false, false},
        {0, false, false, false}, {3, false, false, false}, {0, true, true, false},  {1, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " warning " << c.warning << " reminder "
                                        << c.reminderPending);
        Vars->Warning = c.warning;
        NoteSetup setup;
        setup.Kind = c.kind;
        Note_List *node = AddNote(setup);
        node->Note.setReminderActive(c.reminderPending ? 1 : 0);
        NoteWindow *window = Show(node);
        const int count = Notes->Count();
        Answer yes(MessageBox::Yes);

        window->CloseNote(form.get());

        EXPECT_EQ(yes.asked.size(), c.asks ? 1 : 0);
        EXPECT_FALSE(window->isVisible());
        if (c.asks) {
            EXPECT_EQ(yes.asked.value(0), LostQuestion);
            EXPECT_EQ(window->CloseState, 1);
            EXPECT_EQ(window->ListNode, nullptr);
            EXPECT_EQ(Notes->Count(), count - 1);
        } else {
            EXPECT_EQ(window->CloseState, 0);
            ASSERT_EQ(window->ListNode, node);
            EXPECT_EQ(node->Shown, 0);
            EXPECT_EQ(node->Editing, 0);
            EXPECT_EQ(node->Fired, 1);
            EXPECT_EQ(Notes->Count(), count);
        }
    }
}

TEST_F(NoteCommandsTest, DecliningTheQuestionLeavesTheNoteOnTheDesktop)
{
    for (const int answer : {int(MessageBox::No), int(MessageBox::Cancel)}) {
        NoteSetup setup;
        setup.Kind = 3; // "Date:"
        NoteWindow *window = AddAndShow(setup);
        Note_List *node = window->ListNode;
        const int count = Notes->Count();
        Answer declined(answer);

        window->CloseNote(form.get());

        EXPECT_EQ(declined.asked.size(), 1);
        EXPECT_EQ(window->CloseState, -1);
        EXPECT_FALSE(window->Closing);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->ListNode, node);
        EXPECT_EQ(node->Shown, 1);
        EXPECT_EQ(node->Fired, 0);
        EXPECT_EQ(Notes->Count(), count);
    }
}

TEST_F(NoteCommandsTest, ClosingAndDeletingADateNoteRemovesItFromTheNotesFile)
{
    NoteSetup setup;
    setup.Kind = 3;
    NoteWindow *window = AddAndShow(setup);
    Answer yes(MessageBox::Yes);

    window->CloseNote(form.get());
    Notes->SaveNotes();

    TNote reread(*Vars);
    reread.FileName = Notes->FileName;
    ASSERT_EQ(reread.LoadNotes(), 0);
    EXPECT_EQ(reread.Count(), 0);
}

TEST_F(NoteCommandsTest, PermanentDeleteAsksOnlyWithWarningOn)
{
    struct Case
    {
        bool warning;
        int answer;
        bool deleted;
        int questions;
    };
    const Case cases[] = {
        {true, MessageBox::Yes, true, 1},
        {true, MessageBox::No, false, 1},
        {true, MessageBox::Cancel, false, 1},
        {false, MessageBox::No, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "warning " << c.warning << " answer " << c.answer);
        Vars->Warning = c.warning;
        NoteWindow *window = AddAndShow(); // a "Time:" note: closing would never delete it
        Note_List *node = window->ListNode;
        const int count = Notes->Count();
        Answer answer(c.answer);

        window->DeletePermanently(window->DeleteButton);

        EXPECT_EQ(answer.asked.size(), c.questions);
        EXPECT_EQ(Notes->Count(), c.deleted ? count - 1 : count);
        EXPECT_EQ(window->CloseState, c.deleted ? 1 : -1);
        EXPECT_EQ(window->ListNode, c.deleted ? nullptr : node);
        EXPECT_EQ(window->Closing, c.deleted);
        EXPECT_EQ(window->isVisible(), !c.deleted);
    }
}

TEST_F(NoteCommandsTest, DeletingANoteRenumbersTheWindowsOfTheNotesAfterIt)
{
    Vars->Warning = false;
    AddNote();
    NoteWindow *second = AddAndShow();
    NoteWindow *third = AddAndShow();
    NoteWindow *fourth = AddAndShow();
    ASSERT_EQ(third->Settings.Number, 3);
    ASSERT_EQ(fourth->Settings.Number, 4);

    second->DeletePermanently(form.get());

    EXPECT_EQ(second->ListNode, nullptr);
    EXPECT_EQ(second->CloseState, 1);
    EXPECT_EQ(third->Settings.Number, 2);
    EXPECT_EQ(fourth->Settings.Number, 3);
    EXPECT_EQ(third->ListNode->Note.Number, 2);
    EXPECT_EQ(fourth->ListNode->Note.Number, 3);
    // Until the tick removes the deleted note's window, it shares its number
    // with the renumbered window after it; the mouse still reaches the right one.
    AList *deletedEntry = second->FindOwnEntry();
    AList *thirdEntry = third->FindOwnEntry();
    ASSERT_NE(thirdEntry, nullptr);
    EXPECT_EQ(thirdEntry->Window, third);
    deletedEntry->FadeState = 0;
    thirdEntry->FadeState = 0;
    third->Opaque = false;
    MakeOpaque(third);
    EXPECT_EQ(thirdEntry->FadeState, 1);
    EXPECT_EQ(deletedEntry->FadeState, 0);
    ASSERT_NE(form->FindNoteWindow(2), nullptr);
    EXPECT_EQ(form->FindNoteWindow(2)->Window, third);
    ASSERT_NE(form->FindNoteWindow(3), nullptr);
    EXPECT_EQ(form->FindNoteWindow(3)->Window, fourth);
}

TEST_F(NoteCommandsTest, ACloseRequestFromTheWindowManagerIsTheCloseCommand)
{
    NoteSetup setup;
    setup.Kind = 0; // "Now!"
    NoteWindow *window = AddAndShow(setup);
    Answer no(MessageBox::No);

    EXPECT_FALSE(window->close());
    EXPECT_EQ(no.asked.size(), 1);
    EXPECT_EQ(window->CloseState, -1);

    Vars->Warning = false;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->CloseState, 0);
    EXPECT_FALSE(window->isVisible());

    // Once closed, further requests change nothing.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(no.asked.size(), 1);
    EXPECT_EQ(window->CloseState, 0);
}

TEST_F(NoteCommandsTest, RemindLaterHidesTheWindowAndStartsTheCountdown)
{
    NoteWindow *window = AddAndShow();
    Note_List *node = window->ListNode;

    window->PutAway();

    EXPECT_EQ(node->Note.RemindCountdown, 900);
    EXPECT_EQ(node->Fired, 1);
    EXPECT_EQ(node->Shown, 1);
    EXPECT_EQ(window->CloseState, -1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(NoteCommandsTest, ARolledUpNoteRollsOutUnderTheMouseAtItsStoredPlace)
{
    NoteSetup setup;
    setup.Left = 700;
    NoteWindow *window = AddAndShow(setup);
    window->ToggleCollapsed();
    ASSERT_EQ(window->Settings.Left, 1270);
    AList *entry = window->FindOwnEntry();
    entry->FadeState = 0;
    window->Opaque = false;

    window->HoverMove();

    EXPECT_EQ(window->Settings.Collapsed, 0);
    EXPECT_EQ(window->ListNode->Note.Collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(700, 100, 300, 200));
    EXPECT_EQ(window->SavedLeft, -1);
    EXPECT_EQ(window->SavedHeight, -1);
    EXPECT_FALSE(window->Dragging);
    EXPECT_TRUE(window->Opaque);
    EXPECT_EQ(entry->FadeState, 1);
    EXPECT_EQ(window->ListNode->Note.Left, 700);
    EXPECT_EQ(window->ListNode->Note.Height, 200);
    EXPECT_EQ(Notes->Modified, 0);
}

TEST_F(NoteCommandsTest, HideOnARolledUpNoteBringsItBackWhole)
{
    NoteWindow *window = AddAndShow();
    window->ToggleCollapsed();

    window->ToggleCollapsed();

    EXPECT_EQ(window->Settings.Collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
}

TEST_F(NoteCommandsTest, OnTopTogglesThePinAndTheStayOnTopBand)
{
    NoteWindow *window = AddAndShow();

    window->ToggleOnTop();

    EXPECT_EQ(window->Settings.OnTop, 1);
    EXPECT_EQ(window->ListNode->Note.OnTop, 1);
    EXPECT_EQ(Notes->Modified, 1);
    EXPECT_FALSE(window->PinButton->isHidden());
    EXPECT_TRUE(window->UnpinButton->isHidden());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());

    window->ToggleOnTop();

    EXPECT_EQ(window->Settings.OnTop, 0);
    EXPECT_EQ(window->ListNode->Note.OnTop, 0);
    EXPECT_TRUE(window->PinButton->isHidden());
    EXPECT_FALSE(window->UnpinButton->isHidden());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(NoteCommandsTest, TheNoteMenuIsTaggedWithTheNotesNumber)
{
    AddNote();
    NoteWindow *window = AddAndShow();

    window->TagPopupMenu();

    EXPECT_EQ(form->PopupMenu2Tag, 2);
}

TEST_F(NoteCommandsTest, AVipNoteFlashesItsColoursAndSoundEveryTime)
{
    SoundRecorder sounds;
    NoteSetup setup;
    setup.Vip = true;
    NoteWindow *window = AddAndShow(setup);
    const TColor backgr = window->Settings.BackgrColor;
    const TColor head = window->Settings.HeadColor;
    ASSERT_NE(backgr, head);

    for (int second = 1; second <= 3; ++second) {
        window->VipFlash();
        const bool swapped = second % 2 == 1;
        EXPECT_EQ(window->Settings.BackgrColor, swapped ? head : backgr) << second;
        EXPECT_EQ(window->Settings.HeadColor, swapped ? backgr : head) << second;
        EXPECT_EQ(window->Panel->palette().color(QPalette::Window), ToQColor(window->Settings.BackgrColor));
    }
    EXPECT_EQ(sounds.played, QStringList(3, Vars->SoundFiles[seVIP]));
    // The stored record keeps the note's own colours.
    EXPECT_EQ(window->ListNode->Note.BackgrColor, backgr);
    EXPECT_EQ(window->ListNode->Note.HeadColor, head);
}

TEST_F(NoteCommandsTest, ASkinnedVipNoteFlashesBetweenItsBackgroundAndHeaderColour)
{
    SoundRecorder sounds;
    One_Note note;
    note.Assign(Notes->DefaultNote);
    note.Width = 300;
    note.Height = 200;
    note.Vip = 1;
    note.setUseSkin(1);
    note.setSkinIndex(2);
    NoteWindow *window = Show(AddNote(note));
    const TSkin &skin = Notes->Skins[2];

    window->VipFlash();
    EXPECT_EQ(window->Settings.BackgrColor, skin.Head);
    EXPECT_EQ(window->Settings.HeadColor, skin.Head);
    window->VipFlash();
    EXPECT_EQ(window->Settings.BackgrColor, skin.Backgr);
    EXPECT_EQ(sounds.played.size(), 2);
}

TEST_F(NoteCommandsTest, EditingAFlashingVipNoteOpensTheDialogWithItsOwnColours)
{
    NoteSetup setup;
    setup.Vip = true;
    NoteWindow *window = AddAndShow(setup);
    Note_List *node = window->ListNode;
    const TColor backgr = window->Settings.BackgrColor;
    window->VipFlash();

    window->EditNote();

    QPointer<TFormNew> dialog = window->EditDialog;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Mode, nmEditWindow);
    EXPECT_EQ(dialog->ListNode, node);
    EXPECT_EQ(dialog->WorkNote.BackgrColor, backgr);
    EXPECT_EQ(node->Shown, 0);
    EXPECT_FALSE(window->isVisible());

    // A window that goes while its dialog is open detaches and closes it.
    AList *entry = window->FindOwnEntry();
    form->ShownWindows.removeOne(entry);
    delete entry;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (dialog) {
        EXPECT_EQ(dialog->Mode, nmDetached);
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(NoteCommandsTest, EditingARolledUpNoteShowsTheDialogItsFullPlace)
{
    NoteWindow *window = AddAndShow();
    window->ToggleCollapsed();

    window->EditNote();

    ASSERT_TRUE(window->EditDialog);
    EXPECT_EQ(window->EditDialog->WorkNote.Left, 100);
    EXPECT_EQ(window->EditDialog->WorkNote.Height, 200);
}
