// Typing straight into a note on the desktop: how an edit starts, the ways
// it is stored or put back, the room a note has, and the quick note that
// starts out that way.

#include "WindowFixture.h"

#include "app/PinvaleApp.h"
#include "app/ToolbarPanel.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/NoteTextBox.h"
#include "notes/NoteStore.h"
#include "rules/NoteStatus.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/NoteDesk.h"
#include "windows/NoteInPlaceEditor.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Only a press is sent, with no release. An empty text is a key that types nothing, which is how
// F2, Tab and Escape are sent.
void sendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
}

// Types the text character by character (a pair of surrogates as one key).
void type(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate with a unit after it goes out as one two-unit key, so a four-byte
        // character is measured against the room as a whole.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QString typed = text.mid(i, pair ? 2 : 1);
        // A line break is sent as Return with the text "\r", as a keyboard gives it. Every other
        // character goes as Key_A carrying the typed text.
        if (typed == QLatin1String("\n"))
            sendKey(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            sendKey(target, Qt::Key_A, Qt::NoModifier, typed);
        i += pair ? 1 : 0;
    }
}

void leaveFocus(QWidget *editor)
{
    // MouseFocusReason ends the edit. A PopupFocusReason focus-out does not end it (see the menu
    // case below).
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(editor, &out);
}

void paste(NoteInPlaceEditor *editor, const QString &text)
{
    // This overwrites the system clipboard before the editor's own paste reads it.
    QGuiApplication::clipboard()->setText(text);
    editor->paste();
}

void doubleClick(QWidget *target)
{
    // (5, 5) is a point inside the target; the global position is mapped from it.
    const QPointF at(5, 5);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class NoteInPlaceTest : public WindowTest
{
protected:
    // The stored text of the note as a fresh read of notes.lst gives it.
    QString textOnDisk(const NoteId &id) const
    {
        // Waits for any background save so that the file is current, then reads it into a separate
        // store. The two markers make a missing or unreadable note fail visibly; "<missing>" is
        // also an expected value below.
        notes().collectBackgroundSave(true);
        NoteStore reread(notes().fileName(), notes().defaultNote());
        if (reread.loadNotes() != 0)
            return QStringLiteral("<unreadable>");
        const NoteEntry *node = reread.find(id);
        return node ? node->record.text : QStringLiteral("<missing>");
    }
};

TEST_F(NoteInPlaceTest, DoubleClickOnTheTextEditsItWhereItStandsAndLeavingStoresIt)
{
    NoteWindow *window = addAndShow();
    const NoteId id = window->noteId();
    auto *label = part<NoteLabel>(window, "textLabel");

    doubleClick(label);

    NoteInPlaceEditor *editor = window->inPlaceEditor();
    ASSERT_NE(editor, nullptr);
    // The editor takes the label's place and font, and the label is hidden. The default note is
    // "Shopping" with the text "Milk\nBread".
    EXPECT_EQ(editor->geometry(), label->geometry());
    EXPECT_EQ(editor->font(), label->font());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(editor->content(), QStringLiteral("Milk\nBread"));
    EXPECT_EQ(editor->accessibleName(), QStringLiteral("Editing note Shopping"));
    EXPECT_EQ(editor->toolTip(), texts().text(HintText::NoteInPlaceKeys));
    // While the edit lasts, the note's status is Editing and it stays shown on the desktop.
    EXPECT_EQ(noteStatus(*notes().find(id)), NoteStatus::Editing) << "the Notes Editor shows it as edited";
    EXPECT_TRUE(notes().find(id)->shown) << "it stays on the desktop meanwhile";
    const QRect before = window->geometry();

    type(editor, QStringLiteral("\nEggs"));
    EXPECT_EQ(notes().find(id)->record.text, QStringLiteral("Milk\nBread")) << "nothing stored while typing";
    // Only leaving the editor stores the text, to the record and to notes.lst, and puts the label
    // and status back.
    leaveFocus(editor);

    EXPECT_EQ(window->inPlaceEditor(), nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->caption(), QStringLiteral("Milk\nBread\nEggs"));
    EXPECT_EQ(notes().find(id)->record.text, QStringLiteral("Milk\nBread\nEggs"));
    EXPECT_EQ(textOnDisk(id), QStringLiteral("Milk\nBread\nEggs"));
    EXPECT_EQ(noteStatus(*notes().find(id)), NoteStatus::OnDesktop);
    EXPECT_EQ(window->geometry(), before) << "the note keeps its size";
}

TEST_F(NoteInPlaceTest, EachWayOfEndingAnEditStoresOrPutsTheTextBack)
{
    struct Case
    {
        const char *name;
        std::function<void(NoteWindow *, QWidget *)> end;
        QString expected;
    };
    const QString typed = QStringLiteral("Milk\nBread!");
    // Escape alone puts the old text back. A focus-out caused by the editor's own menu is ignored,
    // and the edit ends only on the real focus-out after it. Closing, rolling up or putting the
    // note away all store what was typed.
    const Case cases[] = {
        {"focus leaves", [](NoteWindow *, QWidget *editor) { leaveFocus(editor); }, typed},
        {"Ctrl+Enter", [](NoteWindow *, QWidget *editor) { sendKey(editor, Qt::Key_Return, Qt::ControlModifier); },
         typed},
        {"Tab", [](NoteWindow *, QWidget *editor) { sendKey(editor, Qt::Key_Tab); }, typed},
        {"Escape", [](NoteWindow *, QWidget *editor) { sendKey(editor, Qt::Key_Escape); }, QStringLiteral("Milk\nBread")},
        {"its own menu opens",
         [](NoteWindow *window, QWidget *editor) {
             QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
             QCoreApplication::sendEvent(editor, &out);
             EXPECT_NE(window->inPlaceEditor(), nullptr) << "a menu of the editor does not end the edit";
             leaveFocus(editor);
         },
         typed},
        {"the note is closed", [](NoteWindow *window, QWidget *) { window->closeNote(); }, typed},
        {"the note is rolled up", [](NoteWindow *window, QWidget *) { window->toggleCollapsed(); }, typed},
        {"the note is put away", [](NoteWindow *window, QWidget *) { window->putAway(); }, typed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NoteWindow *window = addAndShow();
        const NoteId id = window->noteId();
        // Each case opens a fresh note with F2 and types "!". The note is closed at the end of the
        // case so that the next one starts clean.
        sendKey(window, Qt::Key_F2);
        QWidget *editor = window->inPlaceEditor();
        ASSERT_NE(editor, nullptr);
        type(editor, QStringLiteral("!"));
        c.end(window, editor);
        EXPECT_EQ(window->inPlaceEditor(), nullptr);
        EXPECT_EQ(notes().find(id)->record.text, c.expected);
        // However the edit ends, the note is no longer marked as edited in place.
        EXPECT_FALSE(notes().find(id)->editedInPlace);
        program->desk().closeNote(id);
    }
}

TEST_F(NoteInPlaceTest, TheHeaderIsEditedAsOneLineAndEnterStoresIt)
{
    NoteWindow *window = addAndShow();
    const NoteId id = window->noteId();
    doubleClick(part<NoteLabel>(window, "headerLabel"));
    NoteInPlaceEditor *editor = window->inPlaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->line(), NoteInPlaceEditor::Line::Header);

    // In the one-line header the pasted line break comes out as a space, and Enter stores the
    // header instead of adding a new line.
    paste(editor, QStringLiteral(" for\nSunday"));
    sendKey(editor, Qt::Key_Return);

    EXPECT_EQ(window->inPlaceEditor(), nullptr);
    EXPECT_EQ(notes().find(id)->record.header, QStringLiteral("Shopping for Sunday"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Shopping for Sunday"));
    EXPECT_EQ(notes().find(id)->record.text, QStringLiteral("Milk\nBread"));
}

TEST_F(NoteInPlaceTest, TypingBeyondTheRoomIsRefusedWholeAtTheBoundary)
{
    // header "Shopping" (8 bytes) + a line break (2) + the text: the room
    // is counted as notes.lst stores it, a line break as CR LF.
    struct Case
    {
        const char *name;
        int roomLeft;
        QString typed;
        bool taken;
    };
    // Measured as UTF-8: "é" is 2 bytes, "€" is 3, the surrogate pair is 4, and a line break is 2
    // (CR LF). Anything too big is refused whole, never cut to fit.
    const Case cases[] = {
        {"two-byte letter into two bytes", 2, QStringLiteral("é"), true},
        {"two-byte letter into one byte", 1, QStringLiteral("é"), false},
        {"three-byte sign into three bytes", 3, QStringLiteral("€"), true},
        {"four-byte pair into three bytes", 3, QStringLiteral("😀"), false},
        {"four-byte pair into four bytes", 4, QStringLiteral("😀"), true},
        {"line break into two bytes", 2, QStringLiteral("\n"), true},
        {"line break into one byte", 1, QStringLiteral("\n"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NoteSetup setup;
        // For example, a room of 2 gives 4096-8-2-2 = 4084 letters 'a'.
        setup.text = QString(4096 - 8 - 2 - c.roomLeft, QLatin1Char('a'));
        NoteWindow *window = addAndShow(setup);
        window->beginEditInPlace();
        NoteInPlaceEditor *editor = window->inPlaceEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->roomLeft(), c.roomLeft);
        type(editor, c.typed);
        EXPECT_EQ(editor->content(), c.taken ? setup.text + c.typed : setup.text);
        EXPECT_GE(editor->roomLeft(), 0);
        // The room line shows while the note is this close to the limit. It hides again once
        // typing "x" over the whole selection leaves plenty of room.
        EXPECT_TRUE(editor->roomLine()->isVisibleTo(editor));
        EXPECT_EQ(editor->roomLine()->text(), QStringLiteral("Room left: %1 bytes").arg(editor->roomLeft()));
        editor->selectAll();
        type(editor, QStringLiteral("x"));
        EXPECT_EQ(editor->content(), QStringLiteral("x")) << "what replaces a selection is measured without it";
        EXPECT_FALSE(editor->roomLine()->isVisibleTo(editor));
        // Escape puts the note back, so the case leaves no change behind.
        sendKey(editor, Qt::Key_Escape);
        program->desk().closeNote(window->noteId());
    }
}

TEST_F(NoteInPlaceTest, APasteThatDoesNotFitIsRefusedNotCut)
{
    NoteSetup setup;
    // With 3 bytes left, "bcde" (4 bytes) is refused whole and "bcd" fills the room exactly.
    setup.text = QString(4096 - 8 - 2 - 3, QLatin1Char('a'));
    NoteWindow *window = addAndShow(setup);
    window->beginEditInPlace();
    NoteInPlaceEditor *editor = window->inPlaceEditor();
    paste(editor, QStringLiteral("bcde"));
    EXPECT_EQ(editor->content(), setup.text);
    paste(editor, QStringLiteral("bcd"));
    EXPECT_EQ(editor->content(), setup.text + QStringLiteral("bcd"));
}

TEST_F(NoteInPlaceTest, OpeningTheDialogMidEditStoresTheEditFirst)
{
    NoteWindow *window = addAndShow();
    const NoteId id = window->noteId();
    window->beginEditInPlace();
    type(window->inPlaceEditor(), QStringLiteral(" and butter"));

    // editNote stores the edit first, so the dialog opens on the stored text with the typed words
    // in it.
    window->editNote();

    EXPECT_EQ(notes().find(id)->record.text, QStringLiteral("Milk\nBread and butter"));
    NoteDialog *dialog = dialogEditing(notes().find(id));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChild<NoteTextBox *>(QStringLiteral("textBox"))->wholeText().endsWith(
        QStringLiteral("Bread and butter")));
}

TEST_F(NoteInPlaceTest, HideAllAndTheCloseQuestionKeepWhatWasTyped)
{
    NoteWindow *hidden = addAndShow();
    NoteSetup oneOff;
    oneOff.kind = 0; // Now!: a close loses it, so the close asks
    oneOff.left = 500;
    NoteWindow *closed = addAndShow(oneOff);
    settings().warning = true;

    closed->beginEditInPlace();
    ASSERT_NE(closed->inPlaceEditor(), nullptr);
    type(closed->inPlaceEditor(), QStringLiteral(" rolls"));
    // The close question is answered No, yet the text typed before it is already stored in the
    // record and on disk.
    messageAnswer = MessageBox::Answer::No;
    closed->closeNote();
    EXPECT_EQ(messages.size(), 1) << "the close still asks";
    EXPECT_EQ(notes().find(closed->noteId())->record.text, QStringLiteral("Milk\nBread rolls"));
    EXPECT_EQ(textOnDisk(closed->noteId()), QStringLiteral("Milk\nBread rolls"));

    hidden->beginEditInPlace();
    ASSERT_NE(hidden->inPlaceEditor(), nullptr);
    type(hidden->inPlaceEditor(), QStringLiteral(" rolls"));
    // hideAll stores the open edit as well.
    program->hideAll();
    EXPECT_EQ(notes().find(hidden->noteId())->record.text, QStringLiteral("Milk\nBread rolls"));
}

TEST_F(NoteInPlaceTest, ANoteTypedIntoDoesNotFade)
{
    settings().useAlpha = true;
    NoteWindow *window = addAndShow();
    // With the pointer away from the notes, nothing but the edit keeps the note solid. After the
    // edit ends, the same delay plus 3 ticks starts its fade.
    movePointer(awayFromNotes());
    window->beginEditInPlace();
    tick(settings().fadeDelayTicks + 3);
    EXPECT_EQ(entryOf(notes().find(window->noteId()))->fadeState, FadeState::Solid);
    leaveFocus(window->inPlaceEditor());
    tick(settings().fadeDelayTicks + 3);
    EXPECT_NE(entryOf(notes().find(window->noteId()))->fadeState, FadeState::Solid) << "it fades once the edit ended";
}

// --- the quick note

TEST_F(NoteInPlaceTest, AQuickNoteFromThePanelMenuIsOnTheDesktopReadyToType)
{
    QAction *command = program->panel().findChild<QAction *>(QStringLiteral("quickNoteAction"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(program->panel().menu()->actions().contains(command)) << "the tray shows the panel's menu";
    EXPECT_EQ(command->text(), QStringLiteral("Quick Note"));
    // One note with the alarm kind Now, dated by the test clock, shown at once with no dialog and
    // with the editor open on its text line.
    command->trigger();

    ASSERT_EQ(notes().count(), 1);
    const NoteEntry *node = lastNote();
    EXPECT_EQ(node->record.alarmKind, AlarmKind::Now);
    EXPECT_EQ(node->record.modDate(), clock.moment()) << "its date line says when it was made";
    NoteWindow *window = windowOf(node);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(program->newNoteDialog(), nullptr) << "no dialog";
    NoteInPlaceEditor *editor = window->inPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->line(), NoteInPlaceEditor::Line::Text);

    type(editor, QStringLiteral("Call Anna"));
    leaveFocus(editor);

    ASSERT_EQ(notes().count(), 1);
    EXPECT_EQ(textOnDisk(lastNote()->id()), QStringLiteral("Call Anna"));
}

TEST_F(NoteInPlaceTest, AQuickNoteLeftEmptyGoesWithoutAQuestion)
{
    settings().warning = true;
    program->quickNote();
    const NoteId id = lastNote()->id();
    NoteWindow *window = windowOf(lastNote());
    ASSERT_NE(window, nullptr);
    // Text made only of spaces counts as empty. Even with warnings on, the note is removed from
    // the store and from disk with no question, and its window is hidden.
    type(window->inPlaceEditor(), QStringLiteral("  "));
    leaveFocus(window->inPlaceEditor());

    EXPECT_FALSE(notes().contains(id));
    EXPECT_EQ(textOnDisk(id), QStringLiteral("<missing>"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(NoteInPlaceTest, TheQuickNoteShortcutPutsTheNoteUnderThePointer)
{
    cursor.set(QPoint(600, 450));
    program->runShortcut(GlobalShortcuts::Action::QuickNote);
    // Left empty, the first quick note goes when the second comes, window
    // and all: it is watched, not held.
    const QPointer<NoteWindow> window = windowOf(lastNote());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(600, 450));
    EXPECT_TRUE(window->isEditedInPlace());

    cursor.set(QPoint(1270, 990)); // near the corner: the note stays on the work area
    program->runShortcut(GlobalShortcuts::Action::QuickNote);
    NoteWindow *cornered = windowOf(lastNote());
    ASSERT_NE(cornered, nullptr);
    // Placed near the corner, the note is moved so that it stays whole inside the 1280 by 994 work
    // area.
    EXPECT_TRUE(QRect(0, 0, 1280, 994).contains(cornered->geometry()));
    EXPECT_TRUE(window.isNull() || !window->isEditedInPlace()) << "the first one was left for the second";
}
