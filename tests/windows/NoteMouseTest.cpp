// The note under the mouse: dragging by the body, resizing by the border,
// hovering, double click and F1.

#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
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
    ShownNote *entry = window->findOwnEntry();
    entry->offTicks = 2;
    const QPoint grip(60, 80);

    sendMouse(window->background, window, QEvent::MouseButtonPress, grip);
    EXPECT_TRUE(window->dragging);
    sendMouse(window->background, window, QEvent::MouseMove, grip + QPoint(30, 40));
    // The window follows the mouse; the note takes its place at the end.
    EXPECT_EQ(window->pos(), QPoint(130, 140));
    EXPECT_EQ(window->note.left, 100);
    sendMouse(window->background, window, QEvent::MouseButtonRelease, QPoint(60, 80));

    EXPECT_FALSE(window->dragging);
    EXPECT_EQ(window->note.left, 130);
    EXPECT_EQ(window->note.top, 140);
    EXPECT_EQ(window->listNode->record.left, 130);
    EXPECT_EQ(window->listNode->record.top, 140);
    EXPECT_EQ(Notes->modified, 1);
    EXPECT_EQ(entry->offTicks, 0);
}

TEST_F(NoteMouseTest, TheHeaderAndTextLinesDragTooButTheRightButtonDoesNot)
{
    NoteWindow *window = AddAndShow();

    sendMouse(window->textLabel, window, QEvent::MouseButtonPress, QPoint(60, 80), Qt::RightButton);
    EXPECT_FALSE(window->dragging);

    sendMouse(window->headerLabel, window, QEvent::MouseButtonPress, QPoint(60, 30));
    sendMouse(window->headerLabel, window, QEvent::MouseMove, QPoint(50, 30));
    sendMouse(window->headerLabel, window, QEvent::MouseButtonRelease, QPoint(60, 30));
    EXPECT_EQ(window->note.left, 90);
}

TEST_F(NoteMouseTest, ADragMakesAFadedNoteSolid)
{
    static QList<int> applied;
    applied.clear();
    setOpacityApplier([](QWidget *, int alpha) { applied.append(alpha); });
    NoteWindow *window = AddAndShow();
    ShownNote *entry = window->findOwnEntry();
    entry->fadeState = 0;
    window->alpha = 100;
    window->opaque = false;
    window->fadedOut = true;

    sendMouse(window->background, window, QEvent::MouseButtonPress, QPoint(60, 80));

    EXPECT_EQ(entry->fadeState, 1);
    EXPECT_TRUE(window->opaque);
    EXPECT_FALSE(window->fadedOut);
    EXPECT_EQ(window->alpha, 255.0f);
    EXPECT_EQ(applied.last(), 255);
    sendMouse(window->background, window, QEvent::MouseButtonRelease, QPoint(60, 80));
}

TEST_F(NoteMouseTest, TheMouseOverAFadingNoteMakesItSolid)
{
    NoteWindow *window = AddAndShow();
    ShownNote *entry = window->findOwnEntry();
    entry->fadeState = -1;
    window->alpha = 180;
    window->opaque = false;

    sendMouse(window->textLabel, window, QEvent::MouseMove, QPoint(60, 80), Qt::NoButton);

    EXPECT_EQ(entry->fadeState, 1);
    EXPECT_EQ(entry->offTicks, 0);
    EXPECT_TRUE(window->opaque);
    EXPECT_EQ(window->alpha, 255.0f);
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

        window->onSizing(rect);

        EXPECT_EQ(rect, c.result);
        EXPECT_EQ(window->geometry(), c.result);
        EXPECT_EQ(QRect(window->note.left, window->note.top, window->note.width, window->note.height),
                  c.result);
        EXPECT_TRUE(window->sizing);
        window->onExitSizeMove();
        EXPECT_FALSE(window->sizing);
    }
}

TEST_F(NoteMouseTest, ResizingByTheBorderDrawsPlainlyAndStoresTheSizeAtTheEnd)
{
    NoteWindow *window = AddAndShow();
    ShownNote *entry = window->findOwnEntry();
    entry->offTicks = 3;
    const QPoint corner(298, 198);

    sendMouse(window->panel, window, QEvent::MouseButtonPress, corner);
    sendMouse(window->panel, window, QEvent::MouseMove, corner - QPoint(200, 150));

    EXPECT_TRUE(window->sizing);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 150, 120));
    EXPECT_TRUE(window->background->isHidden());
    EXPECT_TRUE(window->closeButton->isHidden());
    EXPECT_FALSE(window->textLabel->isHidden());
    EXPECT_EQ(window->headerLabel->width(), 150 - 13);
    EXPECT_EQ(window->listNode->record.width, 300);

    sendMouse(window->panel, window, QEvent::MouseMove, corner + QPoint(20, 10) - QPoint(0, 0));
    sendMouse(window->panel, window, QEvent::MouseButtonRelease, corner);

    EXPECT_FALSE(window->sizing);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 320, 210));
    EXPECT_FALSE(window->background->isHidden());
    EXPECT_EQ(window->background->geometry(), QRect(2, 2, 310, 200));
    EXPECT_EQ(window->closeButton->x(), 320 - 26);
    for (NoteButton *button : {window->closeButton, window->hideButton, window->remindButton, window->deleteButton,
                               window->editButton, window->unpinButton})
        EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(window->pinButton->isHidden());
    EXPECT_EQ(window->listNode->record.width, 320);
    EXPECT_EQ(window->listNode->record.height, 210);
    EXPECT_EQ(Notes->modified, 0);
    EXPECT_EQ(entry->offTicks, 0);
}

TEST_F(NoteMouseTest, ResizingARolledUpNoteRollsItOut)
{
    NoteWindow *window = AddAndShow();
    window->toggleCollapsed();
    QRect rect(0, 0, 500, 500);

    window->onSizing(rect);

    EXPECT_EQ(rect, QRect(0, 0, 500, 500));
    EXPECT_EQ(window->note.collapsed, 0);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
    EXPECT_FALSE(window->sizing);
}

TEST_F(NoteMouseTest, DoubleClickOnTheBodyEditsTheNote)
{
    NoteWindow *window = AddAndShow();

    sendMouse(window->textLabel, window, QEvent::MouseButtonDblClick, QPoint(60, 80));

    ASSERT_TRUE(window->editDialog);
    EXPECT_EQ(window->editDialog->mode, NoteDialog::Mode::EditFromWindow);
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
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(Vars->programDir + QStringLiteral("help.html")));
}

TEST_F(NoteMouseTest, TheRightButtonOpensTheNoteMenuForThisNote)
{
    ASSERT_NE(form->popupMenu2, nullptr);
    addNote();
    NoteWindow *window = AddAndShow();
    Cursor::fix(QPoint(150, 160));
    int shownFor = -1;
    QObject::connect(form->popupMenu2, &QMenu::aboutToShow, window, [&] {
        shownFor = form->popupMenu2Tag;
        QTimer::singleShot(0, form->popupMenu2, &QMenu::close);
    });

    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(50, 60), QPoint(150, 160));
    QCoreApplication::sendEvent(window->background, &request);
    Cursor::unfix();

    EXPECT_EQ(shownFor, 2);
    EXPECT_EQ(form->popupMenu2Tag, 2);
}

#include "NoteMouseTest.moc"
