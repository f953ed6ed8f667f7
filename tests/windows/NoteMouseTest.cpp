// The note under the mouse: dragging by the body, resizing by the border,
// hovering, double click and F1.

#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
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
    const QPoint global = window->mapToGlobal(windowPos);
    const QPoint local = target->mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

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
    NoteWindow *window = AddAndShow();
    AList *entry = window->FindOwnEntry();
    entry->OffTicks = 2;
    const QPoint grip(60, 80);

    sendMouse(window->Background, window, QEvent::MouseButtonPress, grip);
    EXPECT_TRUE(window->Dragging);
    sendMouse(window->Background, window, QEvent::MouseMove, grip + QPoint(30, 40));
    // The window follows the mouse; the note takes its place at the end.
    EXPECT_EQ(window->pos(), QPoint(130, 140));
    EXPECT_EQ(window->Settings.Left, 100);
    sendMouse(window->Background, window, QEvent::MouseButtonRelease, QPoint(60, 80));

    EXPECT_FALSE(window->Dragging);
    EXPECT_EQ(window->Settings.Left, 130);
    EXPECT_EQ(window->Settings.Top, 140);
    EXPECT_EQ(window->ListNode->Note.Left, 130);
    EXPECT_EQ(window->ListNode->Note.Top, 140);
    EXPECT_EQ(Notes->Modified, 1);
    EXPECT_EQ(entry->OffTicks, 0);
}

TEST_F(NoteMouseTest, TheHeaderAndTextLinesDragTooButTheRightButtonDoesNot)
{
    NoteWindow *window = AddAndShow();

    sendMouse(window->TextLabel, window, QEvent::MouseButtonPress, QPoint(60, 80), Qt::RightButton);
    EXPECT_FALSE(window->Dragging);

    sendMouse(window->HeaderLabel, window, QEvent::MouseButtonPress, QPoint(60, 30));
    sendMouse(window->HeaderLabel, window, QEvent::MouseMove, QPoint(50, 30));
    sendMouse(window->HeaderLabel, window, QEvent::MouseButtonRelease, QPoint(60, 30));
    EXPECT_EQ(window->Settings.Left, 90);
}

TEST_F(NoteMouseTest, ADragMakesAFadedNoteSolid)
{
    static QList<int> applied;
    applied.clear();
    Vars->SetLayeredWindowAttributesProc = [](QWidget *, int alpha) { applied.append(alpha); };
    NoteWindow *window = AddAndShow();
    AList *entry = window->FindOwnEntry();
    entry->FadeState = 0;
    window->Alpha = 100;
    window->Opaque = false;
    window->FadedOut = true;

    sendMouse(window->Background, window, QEvent::MouseButtonPress, QPoint(60, 80));

    EXPECT_EQ(entry->FadeState, 1);
    EXPECT_TRUE(window->Opaque);
    EXPECT_FALSE(window->FadedOut);
    EXPECT_EQ(window->Alpha, 255.0f);
    EXPECT_EQ(applied.last(), 255);
    sendMouse(window->Background, window, QEvent::MouseButtonRelease, QPoint(60, 80));
}

TEST_F(NoteMouseTest, TheMouseOverAFadingNoteMakesItSolid)
{
    NoteWindow *window = AddAndShow();
    AList *entry = window->FindOwnEntry();
    entry->FadeState = -1;
    window->Alpha = 180;
    window->Opaque = false;

    sendMouse(window->TextLabel, window, QEvent::MouseMove, QPoint(60, 80), Qt::NoButton);

    EXPECT_EQ(entry->FadeState, 1);
    EXPECT_EQ(entry->OffTicks, 0);
    EXPECT_TRUE(window->Opaque);
    EXPECT_EQ(window->Alpha, 255.0f);
}

TEST_F(NoteMouseTest, ResizingIsClampedToTheSmallestSizeAndTheWorkArea)
{
    struct Case
    {
        QRect proposed;
        QRect result;
    };
    const Case cases[] = {
        {QRect(10, 10, 100, 80), QRect(10, 10, 150, 120)},
        {QRect(-20, 5, 1400, 1100), QRect(0, 5, 1279, 988)},
        {QRect(200, 300, 400, 250), QRect(200, 300, 400, 250)},
    };
    for (const Case &c : cases) {
        NoteWindow *window = AddAndShow();
        QRect rect = c.proposed;

        window->OnSizing(rect);

        EXPECT_EQ(rect, c.result);
        EXPECT_EQ(window->geometry(), c.result);
        EXPECT_EQ(QRect(window->Settings.Left, window->Settings.Top, window->Settings.Width, window->Settings.Height),
                  c.result);
        EXPECT_TRUE(window->Sizing);
        window->OnExitSizeMove();
        EXPECT_FALSE(window->Sizing);
    }
}

TEST_F(NoteMouseTest, ResizingByTheBorderDrawsPlainlyAndStoresTheSizeAtTheEnd)
{
    NoteWindow *window = AddAndShow();
    AList *entry = window->FindOwnEntry();
    entry->OffTicks = 3;
    const QPoint corner(298, 198);

    sendMouse(window->Panel, window, QEvent::MouseButtonPress, corner);
    sendMouse(window->Panel, window, QEvent::MouseMove, corner - QPoint(200, 150));

    EXPECT_TRUE(window->Sizing);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 150, 120));
    EXPECT_TRUE(window->Background->isHidden());
    EXPECT_TRUE(window->CloseButton->isHidden());
    EXPECT_FALSE(window->TextLabel->isHidden());
    EXPECT_EQ(window->HeaderLabel->width(), 150 - 13);
    EXPECT_EQ(window->ListNode->Note.Width, 300);

    sendMouse(window->Panel, window, QEvent::MouseMove, corner + QPoint(20, 10) - QPoint(0, 0));
    sendMouse(window->Panel, window, QEvent::MouseButtonRelease, corner);

    EXPECT_FALSE(window->Sizing);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 320, 210));
    EXPECT_FALSE(window->Background->isHidden());
    EXPECT_EQ(window->Background->geometry(), QRect(2, 2, 310, 200));
    EXPECT_EQ(window->CloseButton->x(), 320 - 26);
    for (NoteButton *button : {window->CloseButton, window->HideButton, window->RemindButton, window->DeleteButton,
                               window->EditButton, window->UnpinButton})
        EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(window->PinButton->isHidden());
    EXPECT_EQ(window->ListNode->Note.Width, 320);
    EXPECT_EQ(window->ListNode->Note.Height, 210);
    EXPECT_EQ(Notes->Modified, 0);
    EXPECT_EQ(entry->OffTicks, 0);
}

TEST_F(NoteMouseTest, ResizingARolledUpNoteRollsItOut)
{
    NoteWindow *window = AddAndShow();
    window->ToggleCollapsed();
    QRect rect(0, 0, 500, 500);

    window->OnSizing(rect);

    EXPECT_EQ(rect, QRect(0, 0, 500, 500));
    EXPECT_EQ(window->Settings.Collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
    EXPECT_FALSE(window->Sizing);
}

TEST_F(NoteMouseTest, DoubleClickOnTheBodyEditsTheNote)
{
    NoteWindow *window = AddAndShow();

    sendMouse(window->TextLabel, window, QEvent::MouseButtonDblClick, QPoint(60, 80));

    ASSERT_TRUE(window->EditDialog);
    EXPECT_EQ(window->EditDialog->Mode, nmEditWindow);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(NoteMouseTest, F1OpensTheHelpPage)
{
    HelpCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    NoteWindow *window = AddAndShow();

    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(Vars->ProgramDir + QStringLiteral("help.html")));
}

TEST_F(NoteMouseTest, TheRightButtonOpensTheNoteMenuForThisNote)
{
    ASSERT_NE(form->PopupMenu2, nullptr);
    AddNote();
    NoteWindow *window = AddAndShow();
    Cursor::Fix(QPoint(150, 160));
    int shownFor = -1;
    QObject::connect(form->PopupMenu2, &QMenu::aboutToShow, window, [&] {
        shownFor = form->PopupMenu2Tag;
        QTimer::singleShot(0, form->PopupMenu2, &QMenu::close);
    });

    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(50, 60), QPoint(150, 160));
    QCoreApplication::sendEvent(window->Background, &request);
    Cursor::Unfix();

    EXPECT_EQ(shownFor, 2);
    EXPECT_EQ(form->PopupMenu2Tag, 2);
}

#include "NoteMouseTest.moc"
