// The commands of a note on the desktop: close, delete, remind later,
// roll-up, on top, edit, the VIP flash and the renumbering after a delete.

#include "WindowFixture.h"

#include "ProgramObjects.h"
#include "app/NoteContextMenu.h"
#include "app/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/NoteButton.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QEvent>
#include <QPointer>

namespace {

// Answers every message box with one button and remembers the questions.
struct Answer
{
    explicit Answer(int button)
    {
        MessageBox::setResponder([this, button](const QString &text) {
            asked.append(text);
            return button;
        });
    }
    ~Answer() { MessageBox::setResponder({}); }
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
        appSettings()->warning = c.warning;
        program->desk().flashAndRemoveClosed(); // as the tick would, before the next note comes
        NoteSetup setup;
        setup.kind = c.kind;
        NoteEntry *node = addNote(setup);
        node->record.setReminderActive(c.reminderPending ? 1 : 0);
        NoteWindow *window = show(node);
        const int count = appNotes()->count();
        Answer yes(MessageBox::Yes);

        window->closeNote();

        EXPECT_EQ(yes.asked.size(), c.asks ? 1 : 0);
        EXPECT_FALSE(window->isVisible());
        if (c.asks) {
            EXPECT_EQ(yes.asked.value(0), LostQuestion);
            EXPECT_EQ(window->closeState(), NoteWindow::CloseState::Deleted);
            EXPECT_EQ(window->listNode(), nullptr);
            EXPECT_EQ(appNotes()->count(), count - 1);
        } else {
            EXPECT_EQ(window->closeState(), NoteWindow::CloseState::Closed);
            ASSERT_EQ(window->listNode(), node);
            EXPECT_EQ(node->shown, 0);
            EXPECT_EQ(node->editing, 0);
            EXPECT_EQ(node->fired, 1);
            EXPECT_EQ(appNotes()->count(), count);
        }
    }
}

TEST_F(NoteCommandsTest, DecliningTheQuestionLeavesTheNoteOnTheDesktop)
{
    for (const int answer : {int(MessageBox::No), int(MessageBox::Cancel)}) {
        NoteSetup setup;
        setup.kind = 3; // "Date:"
        NoteWindow *window = addAndShow(setup);
        NoteEntry *node = window->listNode();
        const int count = appNotes()->count();
        Answer declined(answer);

        window->closeNote();

        EXPECT_EQ(declined.asked.size(), 1);
        EXPECT_EQ(window->closeState(), NoteWindow::CloseState::OnDesktop);
        EXPECT_FALSE(window->isClosing());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->listNode(), node);
        EXPECT_EQ(node->shown, 1);
        EXPECT_EQ(node->fired, 0);
        EXPECT_EQ(appNotes()->count(), count);
    }
}

// The real question box: Enter, pressed for something else, keeps the note.
TEST_F(NoteCommandsTest, EnterOnTheDeleteQuestionKeepsTheNote)
{
    NoteWindow *window = addAndShow();
    const int count = appNotes()->count();
    MessageBox::setResponder({});
    QString question;
    QTimer::singleShot(0, [&question] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        question = box->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        if (box->isVisible())
            box->reject(); // Enter did nothing: end the box all the same
    });
    window->deletePermanently();
    MessageBox::setResponder([this](const QString &text) {
        messages.append(text);
        return messageAnswer;
    });
    EXPECT_EQ(question, appTexts()->text(DialogText::DeleteNoteQuestion));
    EXPECT_EQ(appNotes()->count(), count);
    EXPECT_EQ(window->closeState(), NoteWindow::CloseState::OnDesktop);
}

TEST_F(NoteCommandsTest, ClosingAndDeletingADateNoteRemovesItFromTheNotesFile)
{
    NoteSetup setup;
    setup.kind = 3;
    NoteWindow *window = addAndShow(setup);
    Answer yes(MessageBox::Yes);

    window->closeNote();
    appNotes()->saveNotes();

    NoteStore reread(*appSettings());
    reread.fileName = appNotes()->fileName;
    ASSERT_EQ(reread.loadNotes(), 0);
    EXPECT_EQ(reread.count(), 0);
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
        appSettings()->warning = c.warning;
        program->desk().flashAndRemoveClosed(); // as the tick would, before the next note comes
        NoteWindow *window = addAndShow(); // a "Time:" note: closing would never delete it
        NoteEntry *node = window->listNode();
        const int count = appNotes()->count();
        Answer answer(c.answer);

        window->deletePermanently();

        EXPECT_EQ(answer.asked.size(), c.questions);
        EXPECT_EQ(appNotes()->count(), c.deleted ? count - 1 : count);
        EXPECT_EQ(window->closeState(), c.deleted ? NoteWindow::CloseState::Deleted : NoteWindow::CloseState::OnDesktop);
        EXPECT_EQ(window->listNode(), c.deleted ? nullptr : node);
        EXPECT_EQ(window->isClosing(), c.deleted);
        EXPECT_EQ(window->isVisible(), !c.deleted);
    }
}

TEST_F(NoteCommandsTest, DeletingANoteRenumbersTheWindowsOfTheNotesAfterIt)
{
    appSettings()->warning = false;
    addNote();
    NoteWindow *second = addAndShow();
    NoteWindow *third = addAndShow();
    NoteWindow *fourth = addAndShow();
    ASSERT_EQ(third->note().number, 3);
    ASSERT_EQ(fourth->note().number, 4);

    second->deletePermanently();

    EXPECT_EQ(second->listNode(), nullptr);
    EXPECT_EQ(second->closeState(), NoteWindow::CloseState::Deleted);
    EXPECT_EQ(third->note().number, 2);
    EXPECT_EQ(fourth->note().number, 3);
    EXPECT_EQ(third->listNode()->record.number, 2);
    EXPECT_EQ(fourth->listNode()->record.number, 3);
    // Until the tick removes the deleted note's window, it shares its number
    // with the renumbered window after it; the mouse still reaches the right one.
    ShownNote *deletedEntry = second->entry();
    ShownNote *thirdEntry = third->entry();
    ASSERT_NE(thirdEntry, nullptr);
    EXPECT_EQ(thirdEntry->window, third);
    deletedEntry->fadeState = FadeState::FadedOut;
    thirdEntry->fadeState = FadeState::FadedOut;
    third->setOpaque(false);
    third->makeSolid();
    EXPECT_EQ(thirdEntry->fadeState, FadeState::Solid);
    EXPECT_EQ(deletedEntry->fadeState, FadeState::FadedOut);
    ASSERT_NE(program->desk().entryOfNumber(2), nullptr);
    EXPECT_EQ(program->desk().entryOfNumber(2)->window, third);
    ASSERT_NE(program->desk().entryOfNumber(3), nullptr);
    EXPECT_EQ(program->desk().entryOfNumber(3)->window, fourth);
}

TEST_F(NoteCommandsTest, ACloseRequestFromTheWindowManagerIsTheCloseCommand)
{
    NoteSetup setup;
    setup.kind = 0; // "Now!"
    NoteWindow *window = addAndShow(setup);
    Answer no(MessageBox::No);

    EXPECT_FALSE(window->close());
    EXPECT_EQ(no.asked.size(), 1);
    EXPECT_EQ(window->closeState(), NoteWindow::CloseState::OnDesktop);

    appSettings()->warning = false;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->closeState(), NoteWindow::CloseState::Closed);
    EXPECT_FALSE(window->isVisible());

    // Once closed, further requests change nothing.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(no.asked.size(), 1);
    EXPECT_EQ(window->closeState(), NoteWindow::CloseState::Closed);
}

TEST_F(NoteCommandsTest, RemindLaterHidesTheWindowAndStartsTheCountdown)
{
    NoteWindow *window = addAndShow();
    NoteEntry *node = window->listNode();

    window->putAway();

    EXPECT_EQ(node->record.remindCountdown, 900);
    EXPECT_EQ(node->fired, 1);
    EXPECT_EQ(node->shown, 1);
    EXPECT_EQ(window->closeState(), NoteWindow::CloseState::OnDesktop);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(NoteCommandsTest, ARolledUpNoteRollsOutUnderTheMouseAtItsStoredPlace)
{
    NoteSetup setup;
    setup.left = 700;
    NoteWindow *window = addAndShow(setup);
    window->toggleCollapsed();
    ASSERT_EQ(window->note().left, 1270);
    ShownNote *entry = window->entry();
    entry->fadeState = FadeState::FadedOut;
    window->setOpaque(false);

    window->hoverMove();

    EXPECT_EQ(window->note().collapsed, 0);
    EXPECT_EQ(window->listNode()->record.collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(700, 100, 300, 200));
    EXPECT_EQ(window->savedLeft(), -1);
    EXPECT_EQ(window->savedHeight(), -1);
    EXPECT_FALSE(window->isDragging());
    EXPECT_TRUE(window->isOpaque());
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_EQ(window->listNode()->record.left, 700);
    EXPECT_EQ(window->listNode()->record.height, 200);
    EXPECT_TRUE(appNotes()->collectBackgroundSave(true));
    EXPECT_EQ(appNotes()->modified, 0);
}

TEST_F(NoteCommandsTest, HideOnARolledUpNoteBringsItBackWhole)
{
    NoteWindow *window = addAndShow();
    window->toggleCollapsed();

    window->toggleCollapsed();

    EXPECT_EQ(window->note().collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
}

TEST_F(NoteCommandsTest, OnTopTogglesThePinAndTheStayOnTopBand)
{
    NoteWindow *window = addAndShow();

    window->toggleOnTop();

    EXPECT_EQ(window->note().onTop, 1);
    EXPECT_EQ(window->listNode()->record.onTop, 1);
    EXPECT_EQ(appNotes()->modified, 1);
    EXPECT_FALSE(part<NoteButton>(window, "pinButton")->isHidden());
    EXPECT_TRUE(part<NoteButton>(window, "unpinButton")->isHidden());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());

    window->toggleOnTop();

    EXPECT_EQ(window->note().onTop, 0);
    EXPECT_EQ(window->listNode()->record.onTop, 0);
    EXPECT_TRUE(part<NoteButton>(window, "pinButton")->isHidden());
    EXPECT_FALSE(part<NoteButton>(window, "unpinButton")->isHidden());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(NoteCommandsTest, AVipNoteFlashesItsColoursAndSoundEveryTime)
{
    NoteSetup setup;
    setup.vip = true;
    NoteWindow *window = addAndShow(setup);
    const Rgb backgr = window->note().backgrColor;
    const Rgb head = window->note().headColor;
    ASSERT_NE(backgr, head);

    for (int second = 1; second <= 3; ++second) {
        window->vipFlash();
        const bool swapped = second % 2 == 1;
        EXPECT_EQ(window->note().backgrColor, swapped ? head : backgr) << second;
        EXPECT_EQ(window->note().headColor, swapped ? backgr : head) << second;
        EXPECT_EQ(part<QWidget>(window, "notePanel")->palette().color(QPalette::Window), toQColor(window->note().backgrColor));
    }
    EXPECT_EQ(sounds.played, QStringList(3, appSettings()->soundFiles[VipSound]));
    // The stored record keeps the note's own colours.
    EXPECT_EQ(window->listNode()->record.backgrColor, backgr);
    EXPECT_EQ(window->listNode()->record.headColor, head);
}

TEST_F(NoteCommandsTest, ASkinnedVipNoteFlashesBetweenItsBackgroundAndHeaderColour)
{
    Note note;
    note.assign(appNotes()->defaultNote);
    note.width = 300;
    note.height = 200;
    note.vip = 1;
    note.setUseSkin(1);
    note.setSkinIndex(2);
    NoteWindow *window = show(addNote(note));
    const NoteSkin &skin = appNotes()->skins[2];

    window->vipFlash();
    EXPECT_EQ(window->note().backgrColor, skin.head);
    EXPECT_EQ(window->note().headColor, skin.head);
    window->vipFlash();
    EXPECT_EQ(window->note().backgrColor, skin.backgr);
    EXPECT_EQ(sounds.played.size(), 2);
}

TEST_F(NoteCommandsTest, EditingAFlashingVipNoteOpensTheDialogWithItsOwnColours)
{
    NoteSetup setup;
    setup.vip = true;
    NoteWindow *window = addAndShow(setup);
    NoteEntry *node = window->listNode();
    const Rgb backgr = window->note().backgrColor;
    window->vipFlash();

    window->editNote();

    QPointer<NoteDialog> dialog = window->editDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->mode, NoteDialog::Mode::EditFromWindow);
    EXPECT_EQ(dialog->listNode, node);
    EXPECT_EQ(dialog->workNote.backgrColor, backgr);
    EXPECT_EQ(node->shown, 0);
    EXPECT_FALSE(window->isVisible());

    // A window that goes while its dialog is open detaches and closes it.
    program->desk().closeNote(node->record.number);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (dialog) {
        EXPECT_EQ(dialog->mode, NoteDialog::Mode::Detached);
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(NoteCommandsTest, EditingARolledUpNoteShowsTheDialogItsFullPlace)
{
    NoteWindow *window = addAndShow();
    window->toggleCollapsed();

    window->editNote();

    ASSERT_TRUE(window->editDialog());
    EXPECT_EQ(window->editDialog()->workNote.left, 100);
    EXPECT_EQ(window->editDialog()->workNote.height, 200);
}
