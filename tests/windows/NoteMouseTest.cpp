// The note under the mouse: dragging by the body, resizing by the border,
// hovering, double click and F1.

#include "WindowFixture.h"

#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
#include "platform/HelpPage.h"
#include "windows/Opacity.h"
#include "platform/Cursor.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QContextMenuEvent>
#include <QUrl>

namespace {

// Sends a mouse event to a control of the note at a point given in the
// note window's coordinates.
void sendMouse(QWidget *target, NoteWindow *window, QEvent::Type type, QPoint windowPos,
               Qt::MouseButton button = Qt::LeftButton)
{
    // Points go through global coordinates, so one window position works for any child. On release
    // no buttons are held; on a move the changed button is none.
    const QPoint global = window->mapToGlobal(windowPos);
    const QPoint local = target->mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// Records each URL that QDesktopServices hands to it for the file scheme. The handler is called by
// slot name, so open must be a slot.
class HelpCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

using NoteMouseTest = WindowTest;

TEST_F(NoteMouseTest, DraggingTheBodyMovesTheNoteAndStoresItsPlace)
{
    NoteWindow *window = addAndShow();
    ShownNote *entry = window->entry();
    // Set beforehand so the test can show that ending the drag resets it to 0.
    entry->offTicks = 2;
    const QPoint grip(60, 80);

    sendMouse(part<NoteBackground>(window, "noteBody"), window, QEvent::MouseButtonPress, grip);
    EXPECT_TRUE(window->isDragging());
    // Moving by (30, 40) takes the window from (100, 100) to (130, 140).
    sendMouse(part<NoteBackground>(window, "noteBody"), window, QEvent::MouseMove, grip + QPoint(30, 40));
    // The window follows the mouse; the note takes its place at the end.
    EXPECT_EQ(window->pos(), QPoint(130, 140));
    EXPECT_EQ(window->face().left, 100);
    sendMouse(part<NoteBackground>(window, "noteBody"), window, QEvent::MouseButtonRelease, QPoint(60, 80));

    EXPECT_FALSE(window->isDragging());
    EXPECT_EQ(window->face().left, 130);
    EXPECT_EQ(window->face().top, 140);
    EXPECT_EQ(noteOf(window)->record.left, 130);
    EXPECT_EQ(noteOf(window)->record.top, 140);
    // After the release the place is marked modified, but it is not yet written to disk.
    EXPECT_EQ(notes().isModified(), 1);
    EXPECT_EQ(entry->offTicks, 0);
}

TEST_F(NoteMouseTest, TheHeaderAndTextLinesDragTooButTheRightButtonDoesNot)
{
    NoteWindow *window = addAndShow();

    // A right-button press on the text does not start a drag.
    sendMouse(part<NoteLabel>(window, "textLabel"), window, QEvent::MouseButtonPress, QPoint(60, 80), Qt::RightButton);
    EXPECT_FALSE(window->isDragging());

    sendMouse(part<NoteLabel>(window, "headerLabel"), window, QEvent::MouseButtonPress, QPoint(60, 30));
    sendMouse(part<NoteLabel>(window, "headerLabel"), window, QEvent::MouseMove, QPoint(50, 30));
    sendMouse(part<NoteLabel>(window, "headerLabel"), window, QEvent::MouseButtonRelease, QPoint(60, 30));
    // The header drag moved 10 pixels to the left, so the note goes from 100 to 90.
    EXPECT_EQ(window->face().left, 90);
}

TEST_F(NoteMouseTest, ADragMakesAFadedNoteSolid)
{
    static QList<int> applied;
    applied.clear();
    setOpacityApplier([](QWidget *, int alpha) { applied.append(alpha); });
    NoteWindow *window = addAndShow();
    ShownNote *entry = window->entry();
    // The note is put into a faded-out state at alpha 100. The left press below must restore full
    // opacity, and the applier's last call must be 255.
    entry->fadeState = FadeState::FadedOut;
    window->setAlpha(100);
    window->showOpacity(100);
    window->setOpaque(false);
    window->setFadedOut(true);

    sendMouse(part<NoteBackground>(window, "noteBody"), window, QEvent::MouseButtonPress, QPoint(60, 80));

    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_TRUE(window->isOpaque());
    EXPECT_FALSE(window->isFadedOut());
    EXPECT_EQ(window->alpha(), 255.0f);
    EXPECT_EQ(applied.last(), 255);
    // The release ends the drag that the press started.
    sendMouse(part<NoteBackground>(window, "noteBody"), window, QEvent::MouseButtonRelease, QPoint(60, 80));
}

TEST_F(NoteMouseTest, TheMouseOverAFadingNoteMakesItSolid)
{
    NoteWindow *window = addAndShow();
    ShownNote *entry = window->entry();
    entry->fadeState = FadeState::Fading;
    window->setAlpha(180);
    window->setOpaque(false);

    // A plain move with no button held, over the text of a fading note.
    sendMouse(part<NoteLabel>(window, "textLabel"), window, QEvent::MouseMove, QPoint(60, 80), Qt::NoButton);

    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_EQ(entry->offTicks, 0);
    EXPECT_TRUE(window->isOpaque());
    EXPECT_EQ(window->alpha(), 255.0f);
}

TEST_F(NoteMouseTest, ResizingIsClampedToTheSmallestSizeAndTheWorkArea)
{
    struct Case
    {
        QRect proposed;
        QRect result;
    };
    // 100 by 80 grows to the smallest size, 150 by 120. Left -20 becomes 0, and the size is cut to
    // 1279 by 988, so the right edge stops at 1279 and the bottom at 5 + 988 = 993, both one pixel
    // inside the 1280 by 994 work area. 400 by 250 fits unchanged.
    const Case cases[] = {
        {QRect(10, 10, 100, 80), QRect(10, 10, 150, 120)},
        {QRect(-20, 5, 1400, 1100), QRect(0, 5, 1279, 988)},
        {QRect(200, 300, 400, 250), QRect(200, 300, 400, 250)},
    };
    for (const Case &c : cases) {
        NoteWindow *window = addAndShow();
        QRect rect = c.proposed;

        // onSizing corrects the rect in place and applies it. isSizing stays set until
        // onExitSizeMove.
        window->onSizing(rect);

        EXPECT_EQ(rect, c.result);
        EXPECT_EQ(window->geometry(), c.result);
        EXPECT_EQ(QRect(window->face().left, window->face().top, window->face().width, window->face().height),
                  c.result);
        EXPECT_TRUE(window->isSizing());
        window->onExitSizeMove();
        EXPECT_FALSE(window->isSizing());
    }
}

TEST_F(NoteMouseTest, ResizingByTheBorderDrawsPlainlyAndStoresTheSizeAtTheEnd)
{
    NoteWindow *window = addAndShow();
    ShownNote *entry = window->entry();
    entry->offTicks = 3;
    // (298, 198) lies outside the body (2 to 292, 2 to 192) on the panel's border, so a press
    // there starts a resize. Moving by (-200, -150) asks for 100 by 50, which is clamped to 150 by
    // 120.
    const QPoint corner(298, 198);

    sendMouse(part<QWidget>(window, "notePanel"), window, QEvent::MouseButtonPress, corner);
    sendMouse(part<QWidget>(window, "notePanel"), window, QEvent::MouseMove, corner - QPoint(200, 150));

    EXPECT_TRUE(window->isSizing());
    EXPECT_EQ(window->geometry(), QRect(100, 100, 150, 120));
    // While resizing, the body and buttons are hidden but the text stays. The header width is 150
    // - 13 = 137, and the record keeps 300 until the end.
    EXPECT_TRUE(part<NoteBackground>(window, "noteBody")->isHidden());
    EXPECT_TRUE(part<NoteButton>(window, "closeButton")->isHidden());
    EXPECT_FALSE(part<NoteLabel>(window, "textLabel")->isHidden());
    EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->width(), 150 - 13);
    EXPECT_EQ(noteOf(window)->record.width, 300);

    sendMouse(part<QWidget>(window, "notePanel"), window, QEvent::MouseMove, corner + QPoint(20, 10) - QPoint(0, 0));
    sendMouse(part<QWidget>(window, "notePanel"), window, QEvent::MouseButtonRelease, corner);

    EXPECT_FALSE(window->isSizing());
    // The second move, to the corner plus (20, 10), gives 320 by 210. The body becomes 310 by 200
    // and close moves to 320 - 26 = 294.
    EXPECT_EQ(window->geometry(), QRect(100, 100, 320, 210));
    EXPECT_FALSE(part<NoteBackground>(window, "noteBody")->isHidden());
    EXPECT_EQ(part<NoteBackground>(window, "noteBody")->geometry(), QRect(2, 2, 310, 200));
    EXPECT_EQ(part<NoteButton>(window, "closeButton")->x(), 320 - 26);
    for (NoteButton *button : {part<NoteButton>(window, "closeButton"), part<NoteButton>(window, "rollUpButton"), part<NoteButton>(window, "remindLaterButton"), part<NoteButton>(window, "deleteButton"),
                               part<NoteButton>(window, "editButton"), part<NoteButton>(window, "unpinButton")})
        EXPECT_FALSE(button->isHidden());
    // Pin stays hidden because the default note is not on top.
    EXPECT_TRUE(part<NoteButton>(window, "pinButton")->isHidden());
    EXPECT_EQ(noteOf(window)->record.width, 320);
    EXPECT_EQ(noteOf(window)->record.height, 210);
    EXPECT_TRUE(notes().collectBackgroundSave(true));
    EXPECT_EQ(notes().isModified(), 0);
    EXPECT_EQ(entry->offTicks, 0);
}

TEST_F(NoteMouseTest, ResizingARolledUpNoteRollsItOut)
{
    NoteWindow *window = addAndShow();
    window->toggleCollapsed();
    QRect rect(0, 0, 500, 500);

    window->onSizing(rect);

    // On a rolled-up note the proposed rect is left untouched; the note is rolled out to its old
    // 300 by 200 place instead.
    EXPECT_EQ(rect, QRect(0, 0, 500, 500));
    EXPECT_EQ(window->face().collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
    EXPECT_FALSE(window->isSizing());
}

// The header and the text are typed into where they stand; the rest of
// the body opens the dialog.
TEST_F(NoteMouseTest, DoubleClickOnTheBodyOutsideItsLinesEditsTheNote)
{
    NoteWindow *window = addAndShow();

    // A double click sent to the body opens the dialog in EditFromWindow mode and hides the note
    // window.
    sendMouse(part<NoteBackground>(window, "noteBody"), window, QEvent::MouseButtonDblClick, QPoint(150, 190));

    NoteDialog *dialog = dialogEditing(noteOf(window));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->mode(), NoteDialog::Mode::EditFromWindow);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(NoteMouseTest, F1OpensTheHelpPage)
{
    HelpCatcher catcher;
    // File URLs go to the catcher, and the help opener is routed through QDesktopServices. Both
    // are reset before the checks so a failure cannot leak them into other tests.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    // A desktop with a browser, which the catcher stands for.
    HelpPage::setOpener([](const QUrl &page) { return QDesktopServices::openUrl(page); });
    NoteWindow *window = addAndShow();

    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    HelpPage::setOpener({});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(settings().programDir + QStringLiteral("help.html")));
}

TEST_F(NoteMouseTest, TheRightButtonOpensTheNoteMenuForThisNote)
{
    ASSERT_NE(&program->noteMenu(), nullptr);
    // One note is added first, so the window's note has number 2, as the check below expects.
    addNote();
    NoteWindow *window = addAndShow();
    Cursor::fix(QPoint(150, 160));
    int shownFor = -1;
    // Records the menu's target as it opens. A zero-delay timer then closes the menu so the event
    // send can return.
    QObject::connect(&program->noteMenu(), &QMenu::aboutToShow, window, [&] {
        shownFor = program->noteMenu().target() ? program->noteMenu().target()->storedNote().number : 0;
        QTimer::singleShot(0, &program->noteMenu(), &QMenu::close);
    });

    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(50, 60), QPoint(150, 160));
    QCoreApplication::sendEvent(part<NoteBackground>(window, "noteBody"), &request);
    Cursor::unfix();

    EXPECT_EQ(shownFor, 2);
    EXPECT_EQ(program->noteMenu().target(), window);
}

#include "NoteMouseTest.moc"
