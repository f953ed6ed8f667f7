// The note under the mouse and the keyboard: hovering, dragging by the body,
// resizing by the border, the context menu, F1 and close requests.
//
// Dragging and resizing are done here rather than by the window manager's
// move and resize loops: those do not tell the window when they end, and the
// note must store its place at that moment.

#include "windows/NoteWindow.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "platform/Cursor.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>
#include <cmath>

namespace {

// Picks the cursor for the border under the mouse. Two edges mean a corner: top-left and
// bottom-right share the falling diagonal, while top-right and bottom-left share the rising one. A
// single side gives the horizontal or vertical arrow, and no edge gives the plain arrow.
Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

} // namespace

// ---------------------------------------------------------------- events

bool NoteWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the event from the watched object. A move or release is consumed only
    // while a drag or resize runs, so plain hovering and clicks still reach the child.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePressed(watched, static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        mouseMoved(static_cast<QMouseEvent *>(event));
        return gesture != Gesture::None;
    case QEvent::MouseButtonRelease:
        if (gesture == Gesture::None)
            return false;
        mouseReleased();
        return true;
    case QEvent::MouseButtonDblClick:
        // Only a left double click on the body edits. EditNote returns at once when there is no
        // list node or a dialog is already open.
        if (isBody(watched) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            EditNote();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The body: what a press drags and a double click edits.
bool NoteWindow::isBody(QObject *watched) const
{
    // watched is tested first, so a null watched never matches a null DateLabel.
    return watched && (watched == Background || watched == HeaderLabel || watched == TextLabel
                       || (DateLabel && watched == DateLabel));
}

// The window's own coordinates are used. A point within BW (3) pixels of a side counts as that
// side. In a 200-wide window, x 0 to 2 is the left edge and x 197 to 199 the right, and a point
// near a corner gets two edges.
Qt::Edges NoteWindow::bordersAt(QPoint at) const
{
    Qt::Edges edges;
    if (at.x() < BW)
        edges |= Qt::LeftEdge;
    if (at.x() >= width() - BW)
        edges |= Qt::RightEdge;
    if (at.y() < BW)
        edges |= Qt::TopEdge;
    if (at.y() >= height() - BW)
        edges |= Qt::BottomEdge;
    return edges;
}

// The global press position and the window geometry become the base of either gesture. A left
// press on the border resizes whichever child took it, and otherwise only a body press drags.
// StartDrag leaves the gesture unset when the right button is held, so that press is passed on.
bool NoteWindow::mousePressed(QObject *watched, QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    gestureStart = global;
    gestureGeometry = geometry();
    if (event->button() == Qt::LeftButton) {
        const Qt::Edges edges = bordersAt(mapFromGlobal(global));
        if (edges) {
            resizeEdges = edges;
            gesture = Gesture::Resize;
            return true;
        }
    }
    if (!isBody(watched))
        return false;
    StartDrag(event->buttons());
    return gesture == Gesture::Drag;
}

// A drag keeps the press offset. With the press at (500,300), the window at (100,80) and the mouse
// now at (520,310), the window moves to (120,90).
void NoteWindow::mouseMoved(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    switch (gesture) {
    case Gesture::Drag:
        move(gestureGeometry.topLeft() + (global - gestureStart));
        return;
    case Gesture::Resize:
        resizeTo(global);
        return;
    case Gesture::None:
        break;
    }
    // Without a gesture this is hovering: the cursor shows the border, and HoverMove rolls out a
    // collapsed note or makes a translucent one opaque.
    const Qt::Edges edges = bordersAt(mapFromGlobal(global));
    if (edges)
        setCursor(cursorFor(edges));
    else
        unsetCursor();
    HoverMove();
}

void NoteWindow::mouseReleased()
{
    // The gesture is cleared before the handlers run. A finished drag stores the new place, and a
    // finished resize leaves sizing mode.
    const Gesture ended = gesture;
    gesture = Gesture::None;
    if (ended == Gesture::Drag)
        finishDrag();
    else if (ended == Gesture::Resize)
        OnExitSizeMove();
}

// The shared menu is tagged with this note's number before it opens. When Cursor::Pos gives
// (-1,-1), the event's own position is used instead.
void NoteWindow::contextMenuEvent(QContextMenuEvent *event)
{
    TagPopupMenu();
    if (!Form1 || !Form1->PopupMenu2)
        return;
    Form1->PopupMenu2Popup();
    QPoint at = Cursor::Pos();
    if (at == QPoint(-1, -1))
        at = event->globalPos();
    Form1->PopupMenu2->exec(at);
}

void NoteWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
        return;
    }
    // Keys other than F1 get QWidget's default handling.
    QWidget::keyPressEvent(event);
}

void NoteWindow::OpenHelp()
{
    // help.html is appended to ProgramDir with no separator, so ProgramDir must end with one.
    if (Vars)
        QDesktopServices::openUrl(QUrl::fromLocalFile(Vars->ProgramDir + QStringLiteral("help.html")));
}

// A close request from the window manager is the Close command, question
// included; the window itself stays until the next tick removes it.
void NoteWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open. Only a note still on the desktop (CloseState -1)
    // runs CloseNote, so later close requests do nothing.
    event->ignore();
    if (CloseState == -1)
        CloseNote(Form1);
}

// ---------------------------------------------------------------- dragging

void NoteWindow::StartDrag(Qt::MouseButtons buttons)
{
    // A translucent note turns opaque while it is dragged. gestureStart is not set here and comes
    // from the press in mousePressed.
    if (buttons & Qt::RightButton)
        return;
    if (Vars && Vars->UseAlpha && !Opaque)
        MakeOpaque(this);
    Dragging = true;
    gesture = Gesture::Drag;
    gestureGeometry = geometry();
}

// The final top-left is written to both the window's Settings and the list node's note, and the
// list is marked modified.
void NoteWindow::finishDrag()
{
    DragRect = geometry();
    Settings.Left = DragRect.left();
    Settings.Top = DragRect.top();
    if (ListNode) {
        ListNode->Note.Left = DragRect.left();
        ListNode->Note.Top = DragRect.top();
    }
    if (Notes)
        Notes->Modified = 1;
    Dragging = false;
    if (AList *entry = FindOwnEntry())
        entry->OffTicks = 0;
}

// ---------------------------------------------------------------- resizing

// The rectangle the border drag proposes, from the geometry at the press.
void NoteWindow::resizeTo(QPoint global)
{
    // Only the grabbed edges follow the mouse delta from the press. For example, take geometry
    // (100,80,200,150) with the right edge grabbed: after a move of 30 right and 10 down, the
    // right edge goes from 300 to 330, giving (100,80,230,150).
    const QPoint delta = global - gestureStart;
    int left = gestureGeometry.x();
    int top = gestureGeometry.y();
    int right = left + gestureGeometry.width();
    int bottom = top + gestureGeometry.height();
    if (resizeEdges & Qt::LeftEdge)
        left += delta.x();
    if (resizeEdges & Qt::RightEdge)
        right += delta.x();
    if (resizeEdges & Qt::TopEdge)
        top += delta.y();
    if (resizeEdges & Qt::BottomEdge)
        bottom += delta.y();
    QRect proposed(left, top, right - left, bottom - top);
    const bool wasCollapsed = Settings.Collapsed;
    OnSizing(proposed);
    // On a collapsed note, OnSizing only rolls the note out and ignores the rectangle. The base is
    // therefore retaken so later moves resize the full note, not the parked strip.
    if (wasCollapsed) {
        // Rolled out under the mouse: the resize goes on from the full note.
        gestureStart = global;
        gestureGeometry = geometry();
    }
}

// Clamps the rectangle: left and top at least 0, size at least MinWidth by MinHeight. For example,
// (-20,50,100,400) has right 80; left becomes 0, the width 80 is raised to 150, and the result is
// (0,50,150,400).
void NoteWindow::OnSizing(QRect &proposed)
{
    if (Settings.Collapsed) {
        RollOut();
        ApplyLayout();
        return;
    }
    if (Vars && Vars->UseAlpha && !Opaque)
        MakeOpaque(this);

    // Edges as the window system gives them: right and bottom lie one past
    // the last pixel.
    int left = proposed.x();
    int top = proposed.y();
    int right = left + proposed.width();
    int bottom = top + proposed.height();
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right - left < MinWidth)
        right = left + MinWidth;
    if (bottom - top < MinHeight)
        bottom = top + MinHeight;
    // A size over the work area sets the far edge to one less than the work width or height. With
    // a work width of 1920, left 100 and right 2200, right becomes 1919 and the width 1819.
    if (right - left > Screen::WorkWidth())
        right = Screen::WorkWidth() - 1;
    if (bottom - top > Screen::WorkHeight())
        bottom = Screen::WorkHeight() - 1;
    proposed = QRect(left, top, right - left, bottom - top);

    Settings.Left = left;
    Settings.Top = top;
    Settings.Width = right - left;
    Settings.Height = bottom - top;
    if (Notes)
        Notes->Modified = 1;
    BeginSizing();
}

void NoteWindow::OnExitSizeMove()
{
    // Sizing is false when every move only rolled a collapsed note out, so nothing is restored
    // then.
    if (!Sizing)
        return;
    if (AList *entry = FindOwnEntry())
        entry->OffTicks = 0;
    EndSizing();
}

// While the border is dragged the note is drawn plainly: no body, no
// buttons, no translucency, only its lines on the panel colour.
void NoteWindow::BeginSizing()
{
    // Runs on every resize move. Only the first call hides the body and all seven buttons and
    // forces full opacity; later calls just resize the panel and lay out the labels again.
    if (!Panel)
        return;
    if (!Sizing) {
        Sizing = true;
        Background->hide();
        for (NoteButton *button :
             {CloseButton, HideButton, RemindButton, EditButton, PinButton, UnpinButton, DeleteButton})
            button->hide();
        if (Vars && Vars->UseAlpha)
            SetAlpha(this, 255);
    }
    Panel->resize(Settings.Width, Settings.Height);
    TextLabel->show();
    HeaderLabel->show();
    if (dateLineShown() && !Settings.Collapsed)
        DateLabel->show();
    layoutLabelsWhileSizing();
    if (ListNode && ListNode->Shown)
        placeAndShow();
}

void NoteWindow::layoutLabelsWhileSizing()
{
    const int pw = panelWidth();
    const int ph = panelHeight();
    HeaderLabel->resize(pw - 13, HeaderLabel->height());
    // The text fills the space between the header and the bottom border. With a panel height of
    // 200, a header height of 20 and HeaderTop 22, this gives 200-20-22-3-1-4 = 150, less
    // DateHeight when a date line is set.
    int textHeight = ph - HeaderLabel->height() - HeaderTop - BW - BV - 4;
    if (dateLineSet())
        textHeight -= DateHeight;
    TextLabel->setGeometry(TextLabel->x(), HeaderTop + HeaderHeight, pw + BV - BW - 10, textHeight);
    if (dateLineShown())
        DateLabel->setGeometry(DateLabel->x(), HeaderTop + HeaderHeight + TextLabel->height(), pw - BW - BV - 10,
                               DateLabel->height());
}

void NoteWindow::EndSizing()
{
    if (!Panel)
        return;
    Sizing = false;
    Background->show();
    // Pin and Unpin stay hidden here. Only the one that matches OnTop is shown, and only if the
    // note is shown.
    for (NoteButton *button : {CloseButton, RemindButton, DeleteButton, HideButton, EditButton})
        button->show();
    // The body is inset 10 pixels from the panel. Relayout runs before the sizing layout so the
    // labels end at their final sizes.
    Background->resize(panelWidth() - 10, panelHeight() - 10);
    Relayout();
    layoutLabelsWhileSizing();
    HeaderLabel->update();
    TextLabel->update();
    if (DateLabel)
        DateLabel->update();
    RefreshEditorList();
    if (Notes && Notes->Modified)
        storePlaceAndSave();
    // The stored Alpha is rounded up, so 200.3 becomes 201.
    if (Vars && Vars->UseAlpha)
        SetAlpha(this, static_cast<int>(std::ceil(Alpha)));
    Panel->update();
    if (ListNode && ListNode->Shown) {
        placeAndShow();
        (Settings.OnTop ? PinButton : UnpinButton)->show();
    }
}
