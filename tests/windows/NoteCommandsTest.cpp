// The commands of a note on the desktop: close, delete, remind later,
// roll-up, on top, edit, the VIP flash and the renumbering after a delete.

#include "WindowFixture.h"

#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "rules/VipFlash.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Answers every message box with one button and remembers the questions.
struct Answer
{
    // The responder captures `this`, so the object must stay where it is while installed.
    explicit Answer(MessageBox::Answer button)
    {
        MessageBox::setResponder([this, button](const QString &text) {
            asked.append(text);
            return button;
        });
    }
    // Destruction leaves no responder at all, so later boxes in the test no longer reach the
    // fixture's `messages`.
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
    // Kinds 0, 1 and 3 ask when warning is on and no reminder is pending. Every other kind,
    // warning off, or a pending reminder closes without asking.
    const Case cases[] = {
        {0, true, false, true},   {1, true, false, true},   {3, true, false, true},  {2, true, false, false},
        {4, true, false, false},  {5, true, false, false},  {6, true, false, false}, {7, true, false, false},
        {0, false, false, false}, {3, false, false, false}, {0, true, true, false},  {1, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " warning " << c.warning << " reminder "
                                        << c.reminderPending);
        settings().warning = c.warning;
        program->desk().flashAndRemoveClosed(); // as the tick would, before the next note comes
        NoteSetup setup;
        setup.kind = c.kind;
        setup.reminderPending = c.reminderPending;
        const NoteEntry *node = addNote(setup);
        NoteWindow *window = show(node);
        const int count = notes().count();
        // Yes to every box, so each asking case ends in a delete.
        Answer yes(MessageBox::Answer::Yes);

        window->closeNote();

        EXPECT_EQ(yes.asked.size(), c.asks ? 1 : 0);
        EXPECT_FALSE(window->isVisible());
        // An answered question deletes the note (count down by one). Otherwise the note stays with
        // shown 0, editing 0 and fired 1.
        if (c.asks) {
            EXPECT_EQ(yes.asked.value(0), LostQuestion);
            EXPECT_EQ(window->closeState(), NoteWindow::CloseState::Deleted);
            EXPECT_EQ(noteOf(window), nullptr);
            EXPECT_EQ(notes().count(), count - 1);
        } else {
            EXPECT_EQ(window->closeState(), NoteWindow::CloseState::Closed);
            ASSERT_EQ(noteOf(window), node);
            EXPECT_EQ(node->shown, 0);
            EXPECT_EQ(node->editing, 0);
            EXPECT_EQ(node->fired, 1);
            EXPECT_EQ(notes().count(), count);
        }
    }
}

// Brought up early (Show All), a one-off note whose time is still ahead is
// neither deleted nor asked about when closed: it comes back at its time.
TEST_F(NoteCommandsTest, ClosingAOneOffNoteBeforeItsTimePutsItAwayUntilThen)
{
    settings().warning = true;
    // At 12:00 the note, due at 15:00, is three hours early.
    clock.set(2014, 12, 22, 12, 0, 0);
    Note note;
    note.assign(notes().defaultNote());
    note.alarmKind = AlarmKind::DateAndTime; // today, 22 December 2014, at 15:00
    note.alarmDate = encodeDate(2014, 12, 22);
    note.alarmTime = encodeTime(15, 0, 0);
    note.setReminderActive(0);
    const NoteEntry *node = addNote(note);
    const NoteId id = node->id();
    NoteWindow *window = show(node);
    Answer yes(MessageBox::Answer::Yes);

    window->closeNote();

    EXPECT_TRUE(yes.asked.isEmpty());
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(notes().contains(id));
    // The tick removes the closed window; the note itself is not shown again yet.
    tickNow();
    EXPECT_EQ(windowOf(node), nullptr);
    clock.set(2014, 12, 22, 14, 59, 0);
    // Sixty ticks from 14:59:00 run up to 14:59:59 and leave the clock at 15:00:00, where the next
    // tick shows the note.
    tick(60);
    EXPECT_EQ(windowOf(node), nullptr) << "came back early";
    tick();
    ASSERT_NE(windowOf(node), nullptr);
    EXPECT_TRUE(windowOf(node)->isVisible());

    // Due now, the question stays.
    windowOf(node)->closeNote();
    // Exactly one question was asked in the whole test: this one, at the due time.
    EXPECT_EQ(yes.asked, QStringList{LostQuestion});
    EXPECT_FALSE(notes().contains(id));
}

TEST_F(NoteCommandsTest, DecliningTheQuestionLeavesTheNoteOnTheDesktop)
{
    // No and Cancel must both count as declining.
    for (const MessageBox::Answer answer : {MessageBox::Answer::No, MessageBox::Answer::Cancel}) {
        NoteSetup setup;
        setup.kind = 3; // "Date:"
        NoteWindow *window = addAndShow(setup);
        const NoteEntry *node = noteOf(window);
        const int count = notes().count();
        Answer declined(answer);

        window->closeNote();

        EXPECT_EQ(declined.asked.size(), 1);
        EXPECT_EQ(window->closeState(), NoteWindow::CloseState::OnDesktop);
        EXPECT_FALSE(window->isClosing());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(noteOf(window), node);
        EXPECT_EQ(node->shown, 1);
        EXPECT_EQ(node->fired, 0);
        EXPECT_EQ(notes().count(), count);
    }
}

// The real question box: Enter, pressed for something else, keeps the note.
TEST_F(NoteCommandsTest, EnterOnTheDeleteQuestionKeepsTheNote)
{
    NoteWindow *window = addAndShow();
    const int count = notes().count();
    // With no responder, a real modal QMessageBox opens. The zero-delay timer runs inside its
    // event loop and presses Enter there.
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
    // The fixture's recording responder is put back for the rest of the test.
    MessageBox::setResponder([this](const QString &text) {
        messages.append(text);
        return messageAnswer;
    });
    // The captured text shows that the real box asked the delete question.
    EXPECT_EQ(question, texts().text(DialogText::DeleteNoteQuestion));
    EXPECT_EQ(notes().count(), count);
    EXPECT_EQ(window->closeState(), NoteWindow::CloseState::OnDesktop);
}

TEST_F(NoteCommandsTest, ClosingAndDeletingADateNoteRemovesItFromTheNotesFile)
{
    NoteSetup setup;
    setup.kind = 3;
    NoteWindow *window = addAndShow(setup);
    Answer yes(MessageBox::Answer::Yes);

    window->closeNote();
    // The save is what the reread below checks.
    notes().saveNotes();

    // A separate store on the same file shows what reached the disk, not what is in memory.
    NoteStore reread(notes().fileName(), notes().defaultNote());
    ASSERT_EQ(reread.loadNotes(), 0);
    EXPECT_EQ(reread.count(), 0);
}

TEST_F(NoteCommandsTest, PermanentDeleteAsksOnlyWithWarningOn)
{
    struct Case
    {
        bool warning;
        MessageBox::Answer answer;
        bool deleted;
        int questions;
    };
    // With warning off, the No answer is never consulted and the delete goes ahead without a
    // question.
    const Case cases[] = {
        {true, MessageBox::Answer::Yes, true, 1},
        {true, MessageBox::Answer::No, false, 1},
        {true, MessageBox::Answer::Cancel, false, 1},
        {false, MessageBox::Answer::No, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "warning " << c.warning << " answer " << int(c.answer));
        settings().warning = c.warning;
        program->desk().flashAndRemoveClosed(); // as the tick would, before the next note comes
        NoteWindow *window = addAndShow(); // a "Time:" note: closing would never delete it
        const NoteEntry *node = noteOf(window);
        const int count = notes().count();
        Answer answer(c.answer);

        window->deletePermanently();

        EXPECT_EQ(answer.asked.size(), c.questions);
        EXPECT_EQ(notes().count(), c.deleted ? count - 1 : count);
        EXPECT_EQ(window->closeState(), c.deleted ? NoteWindow::CloseState::Deleted : NoteWindow::CloseState::OnDesktop);
        EXPECT_EQ(noteOf(window), c.deleted ? nullptr : node);
        EXPECT_EQ(window->isClosing(), c.deleted);
        EXPECT_EQ(window->isVisible(), !c.deleted);
    }
}

// Numbers shift when a note is deleted; the windows name their notes by
// identity and stay with them.
TEST_F(NoteCommandsTest, DeletingANoteLeavesTheWindowsOfTheNotesAfterItOnTheirNotes)
{
    settings().warning = false;
    // Note 1 stays hidden, so the shown windows hold notes 2, 3 and 4.
    addNote();
    NoteWindow *second = addAndShow();
    NoteWindow *third = addAndShow();
    NoteWindow *fourth = addAndShow();
    ASSERT_EQ(noteOf(third)->number(), 3);
    ASSERT_EQ(noteOf(fourth)->number(), 4);

    second->deletePermanently();

    EXPECT_EQ(noteOf(second), nullptr);
    EXPECT_EQ(second->closeState(), NoteWindow::CloseState::Deleted);
    // Deleting number 2 moves the third note to 2 and the fourth to 3.
    EXPECT_EQ(noteOf(third)->record.number, 2);
    EXPECT_EQ(noteOf(fourth)->record.number, 3);
    // Until the tick removes the deleted note's window, the mouse still
    // reaches the right ones.
    ShownNote *deletedEntry = second->entry();
    ShownNote *thirdEntry = third->entry();
    ASSERT_NE(thirdEntry, nullptr);
    EXPECT_EQ(thirdEntry->window, third);
    // Both entries are set faded by hand. makeSolid on the third window must change only its own
    // entry, not the deleted note's entry.
    deletedEntry->fadeState = FadeState::FadedOut;
    thirdEntry->fadeState = FadeState::FadedOut;
    third->setOpaque(false);
    third->makeSolid();
    EXPECT_EQ(thirdEntry->fadeState, FadeState::Solid);
    EXPECT_EQ(deletedEntry->fadeState, FadeState::FadedOut);
    // Lookups by the new numbers find the windows that moved with their notes.
    ASSERT_NE(entryOf(nodeOf(2)), nullptr);
    EXPECT_EQ(entryOf(nodeOf(2))->window, third);
    ASSERT_NE(entryOf(nodeOf(3)), nullptr);
    EXPECT_EQ(entryOf(nodeOf(3))->window, fourth);
}

TEST_F(NoteCommandsTest, ACloseRequestFromTheWindowManagerIsTheCloseCommand)
{
    NoteSetup setup;
    setup.kind = 0; // "Now!"
    NoteWindow *window = addAndShow(setup);
    Answer no(MessageBox::Answer::No);

    // close() returns false every time: the request becomes closeNote. Declined here, the window
    // stays on the desktop.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(no.asked.size(), 1);
    EXPECT_EQ(window->closeState(), NoteWindow::CloseState::OnDesktop);

    settings().warning = false;
    // With warning off, the same request closes the note without a question.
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
    const NoteEntry *node = noteOf(window);

    // Putting the note away hides the window but keeps it on the desktop, with shown still 1.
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
    ASSERT_EQ(window->face().left, 1270);
    ShownNote *entry = window->entry();
    entry->fadeState = FadeState::FadedOut;
    window->setOpaque(false);

    // Rolls the note out at its stored place (700, 100, 300, 200), clears the saved left and
    // height back to -1, and makes the window solid.
    window->hoverMove();

    EXPECT_EQ(window->face().collapsed, 0);
    EXPECT_EQ(noteOf(window)->record.collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(700, 100, 300, 200));
    EXPECT_EQ(window->savedLeft(), -1);
    EXPECT_EQ(window->savedHeight(), -1);
    EXPECT_FALSE(window->isDragging());
    EXPECT_TRUE(window->isOpaque());
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_EQ(noteOf(window)->record.left, 700);
    EXPECT_EQ(noteOf(window)->record.height, 200);
    // Waits for the background save; afterwards nothing is left modified.
    EXPECT_TRUE(notes().collectBackgroundSave(true));
    EXPECT_EQ(notes().isModified(), 0);
}

TEST_F(NoteCommandsTest, HideOnARolledUpNoteBringsItBackWhole)
{
    NoteWindow *window = addAndShow();
    window->toggleCollapsed();

    // A second toggle restores the full size at the original place.
    window->toggleCollapsed();

    EXPECT_EQ(window->face().collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
}

TEST_F(NoteCommandsTest, OnTopTogglesThePinAndTheStayOnTopBand)
{
    NoteWindow *window = addAndShow();

    // The pin shows the state: pinButton is visible when the note is on top, unpinButton when it
    // is not.
    window->toggleOnTop();

    EXPECT_EQ(window->storedNote().onTop, 1);
    EXPECT_EQ(noteOf(window)->record.onTop, 1);
    EXPECT_EQ(notes().isModified(), 1);
    EXPECT_FALSE(part<NoteButton>(window, "pinButton")->isHidden());
    EXPECT_TRUE(part<NoteButton>(window, "unpinButton")->isHidden());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());

    window->toggleOnTop();

    EXPECT_EQ(window->storedNote().onTop, 0);
    EXPECT_EQ(noteOf(window)->record.onTop, 0);
    EXPECT_TRUE(part<NoteButton>(window, "pinButton")->isHidden());
    EXPECT_FALSE(part<NoteButton>(window, "unpinButton")->isHidden());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(NoteCommandsTest, AVipNoteFlashesItsColoursAndSoundEveryTime)
{
    NoteSetup setup;
    setup.vip = true;
    NoteWindow *window = addAndShow(setup);
    const Rgb backgr = window->face().backgrColor;
    const Rgb head = window->face().headColor;
    ASSERT_NE(backgr, head);

    // Odd flashes swap the background and header colours and even flashes swap them back; each
    // flash plays the VIP sound once.
    for (int second = 1; second <= 3; ++second) {
        window->vipFlash();
        const bool swapped = second % 2 == 1;
        EXPECT_EQ(window->face().backgrColor, swapped ? head : backgr) << second;
        EXPECT_EQ(window->face().headColor, swapped ? backgr : head) << second;
        EXPECT_EQ(part<QWidget>(window, "notePanel")->palette().color(QPalette::Window), toQColor(window->face().backgrColor));
    }
    EXPECT_EQ(sounds.played, QStringList(3, settings().soundFiles[VipSound]));
    // The stored record keeps the note's own colours.
    EXPECT_EQ(noteOf(window)->record.backgrColor, backgr);
    EXPECT_EQ(noteOf(window)->record.headColor, head);
}

TEST_F(NoteCommandsTest, ASkinnedVipNoteFlashesBetweenItsBackgroundAndHeaderColour)
{
    Note note;
    note.assign(notes().defaultNote());
    note.width = 300;
    note.height = 200;
    note.vip = 1;
    note.setUseSkin(1);
    note.setSkinIndex(2);
    NoteWindow *window = show(addNote(note));
    // Skin 2 is the one set on the note above.
    const NoteSkin &skin = notes().skins()[2];

    window->vipFlash();
    // The flashed background is the skin's header colour, and the header text is switched to a
    // colour readable on it.
    EXPECT_EQ(window->face().backgrColor, skin.head);
    EXPECT_GE(VipFlash::contrast(window->face().headColor, skin.head), VipFlash::ReadableContrast);
    window->vipFlash();
    EXPECT_EQ(window->face().backgrColor, skin.backgr);
    EXPECT_EQ(window->face().headColor, skin.head);
    EXPECT_EQ(sounds.played.size(), 2);
}

// In the bright phase of the flash the header, the text and the date line
// stand out from the flashed background; the other phase shows the note's
// own colours. Every built-in scheme, and dark red text on a red header.
TEST_F(NoteCommandsTest, AFlashingVipNoteStaysReadableInBothPhases)
{
    std::vector<ColorScheme> schemes(settings().colorSchemes.begin(), settings().colorSchemes.end());
    // An extra scheme with dark red text on a red header.
    schemes.push_back({rgbColor(250, 60, 60), rgbColor(255, 0, 0), rgbColor(128, 0, 0)});
    for (const ColorScheme &scheme : schemes) {
        SCOPED_TRACE(testing::Message() << std::hex << scheme.backgrColor << " " << scheme.headColor);
        program->desk().flashAndRemoveClosed();
        NoteSetup setup;
        setup.vip = true;
        setup.dateLine = true;
        NoteWindow *window = addAndShow(setup);
        // Colours are set by id after the window is shown, so the window takes them from the
        // store.
        notes().setColors(window->noteId(), {scheme.backgrColor, scheme.headColor, scheme.textColor});
        const auto shown = [window](const char *line) { return part<NoteLabel>(window, line)->color(); };

        window->vipFlash();
        const Rgb flashed = window->face().backgrColor;
        EXPECT_EQ(flashed, scheme.headColor);
        for (const char *line : {"headerLabel", "textLabel", "dateLabel"})
            EXPECT_GE(VipFlash::contrast(shown(line), flashed), VipFlash::ReadableContrast) << line;

        window->vipFlash();
        EXPECT_EQ(window->face().backgrColor, scheme.backgrColor);
        EXPECT_EQ(shown("headerLabel"), scheme.headColor);
        EXPECT_EQ(shown("textLabel"), scheme.textColor);
        EXPECT_EQ(shown("dateLabel"), scheme.headColor);
        // Closed so the next scheme starts clean; flashAndRemoveClosed at the top of the loop
        // removes the window.
        window->closeNote();
    }
}

TEST_F(NoteCommandsTest, EditingAFlashingVipNoteOpensTheDialogWithItsOwnColours)
{
    NoteSetup setup;
    setup.vip = true;
    NoteWindow *window = addAndShow(setup);
    const NoteEntry *node = noteOf(window);
    const Rgb backgr = window->face().backgrColor;
    // One flash leaves the colours swapped; the dialog must still get the note's own background.
    window->vipFlash();

    window->editNote();

    QPointer<NoteDialog> dialog = dialogEditing(node);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->mode(), NoteDialog::Mode::EditFromWindow);
    EXPECT_EQ(dialog->noteId(), node->id());
    EXPECT_EQ(dialog->note().backgrColor, backgr);
    EXPECT_EQ(node->shown, 0);
    EXPECT_TRUE(node->editing);
    EXPECT_FALSE(window->isVisible());

    // The dialog works on the note, not on its window: a window that goes
    // leaves it open, the note deleted closes it without storing.
    program->desk().closeNote(node->id());
    EXPECT_TRUE(dialog->isVisible());
    notes().remove(node->id());
    // Deferred deletes are run so that a dialog deleted in the meantime turns the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST_F(NoteCommandsTest, EditingARolledUpNoteShowsTheDialogItsFullPlace)
{
    NoteWindow *window = addAndShow();
    // Rolled up; the dialog must still get the stored left of 100 and height of 200.
    window->toggleCollapsed();

    window->editNote();

    NoteDialog *dialog = dialogEditing(noteOf(window));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->note().left, 100);
    EXPECT_EQ(dialog->note().height, 200);
}

// Edit Note and OK without a change, again and again: the note stays where
// it is, also where the dialog's miniature has to fit it into its picture.
TEST_F(NoteCommandsTest, EditingWithoutAChangeLeavesTheNoteWhereItIs)
{
    Screen::fix(QSize(1280, 1024), QRect(0, 0, 1280, 1024)); // no panel strip: a note may reach the bottom
    // The second place ends exactly at the bottom: 512 + 512 = 1024.
    const QRect places[] = {QRect(37, 59, 300, 200), QRect(600, 512, 300, 512)};
    for (const QRect &place : places) {
        SCOPED_TRACE(testing::Message() << place.x() << "," << place.y());
        NoteSetup setup;
        setup.left = place.x();
        setup.top = place.y();
        setup.width = place.width();
        setup.height = place.height();
        const NoteEntry *node = addNote(setup);
        const NoteId id = node->id();
        ASSERT_TRUE(show(node));
        // Seven rounds, so that a small shift added by each edit would show up.
        for (int edit = 1; edit <= 7; ++edit) {
            NoteWindow *window = program->desk().windowOf(id);
            ASSERT_TRUE(window);
            window->editNote();
            QPointer<NoteDialog> dialog = dialogEditing(notes().find(id));
            ASSERT_TRUE(dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
            // Runs the dialog's deferred delete, then ticks before the place is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            tick();
            ASSERT_EQ(notes().find(id)->record.top, place.y()) << "edit " << edit;
            ASSERT_EQ(notes().find(id)->record.left, place.x()) << "edit " << edit;
        }
        // The window is closed so the next place starts with no window of this note.
        program->desk().closeNote(id);
    }
}
