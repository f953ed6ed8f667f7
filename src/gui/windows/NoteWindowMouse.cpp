// The note under the mouse and the keyboard: hovering, dragging by the body,
// resizing by the border, the context menu, F1 and close requests.
//
// Dragging and resizing are done here rather than by the window manager's
// move and resize loops: those do not tell the window when they end, and the
// note must store its place at that moment.

#include "windows/NoteWindow.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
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
        if (isBody(watched) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            editNote();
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
    return watched && (watched == background || watched == headerLabel || watched == textLabel
                       || (dateLabel && watched == dateLabel));
}

Qt::Edges NoteWindow::bordersAt(QPoint at) const
{
    Qt::Edges edges;
    if (at.x() < BorderWidth)
        edges |= Qt::LeftEdge;
    if (at.x() >= width() - BorderWidth)
        edges |= Qt::RightEdge;
    if (at.y() < BorderWidth)
        edges |= Qt::TopEdge;
    if (at.y() >= height() - BorderWidth)
        edges |= Qt::BottomEdge;
    return edges;
}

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
    startDrag(event->buttons());
    return gesture == Gesture::Drag;
}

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
    const Qt::Edges edges = bordersAt(mapFromGlobal(global));
    if (edges)
        setCursor(cursorFor(edges));
    else
        unsetCursor();
    hoverMove();
}

void NoteWindow::mouseReleased()
{
    const Gesture ended = gesture;
    gesture = Gesture::None;
    if (ended == Gesture::Drag)
        finishDrag();
    else if (ended == Gesture::Resize)
        onExitSizeMove();
}

void NoteWindow::contextMenuEvent(QContextMenuEvent *event)
{
    tagPopupMenu();
    if (!Form1 || !Form1->popupMenu2)
        return;
    Form1->popupMenu2Popup();
    QPoint at = Cursor::pos();
    if (at == QPoint(-1, -1))
        at = event->globalPos();
    Form1->popupMenu2->exec(at);
}

void NoteWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NoteWindow::openHelp()
{
    if (Vars)
        QDesktopServices::openUrl(QUrl::fromLocalFile(Vars->programDir + QStringLiteral("help.html")));
}

// A close request from the window manager is the Close command, question
// included; the window itself stays until the next tick removes it.
void NoteWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (closeState == -1)
        closeNote(Form1);
}

// ---------------------------------------------------------------- dragging

void NoteWindow::startDrag(Qt::MouseButtons buttons)
{
    if (buttons & Qt::RightButton)
        return;
    if (Vars && Vars->useAlpha && !opaque)
        makeOpaque(this);
    dragging = true;
    gesture = Gesture::Drag;
    gestureGeometry = geometry();
}

void NoteWindow::finishDrag()
{
    dragRect = geometry();
    note.left = dragRect.left();
    note.top = dragRect.top();
    if (listNode) {
        listNode->record.left = dragRect.left();
        listNode->record.top = dragRect.top();
    }
    if (Notes)
        Notes->modified = 1;
    dragging = false;
    if (ShownNote *entry = findOwnEntry())
        entry->offTicks = 0;
}

// ---------------------------------------------------------------- resizing

// The rectangle the border drag proposes, from the geometry at the press.
void NoteWindow::resizeTo(QPoint global)
{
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
    const bool wasCollapsed = note.collapsed;
    onSizing(proposed);
    if (wasCollapsed) {
        // Rolled out under the mouse: the resize goes on from the full note.
        gestureStart = global;
        gestureGeometry = geometry();
    }
}

void NoteWindow::onSizing(QRect &proposed)
{
    if (note.collapsed) {
        rollOut();
        applyLayout();
        return;
    }
    if (Vars && Vars->useAlpha && !opaque)
        makeOpaque(this);

    // Edges as the window system gives them: right and bottom lie one past
    // the last pixel.
    int left = proposed.x();
    int top = proposed.y();
    int right = left + proposed.width();
    int bottom = top + proposed.height();
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right - left < minWidth)
        right = left + minWidth;
    if (bottom - top < minHeight)
        bottom = top + minHeight;
    if (right - left > Screen::workWidth())
        right = Screen::workWidth() - 1;
    if (bottom - top > Screen::workHeight())
        bottom = Screen::workHeight() - 1;
    proposed = QRect(left, top, right - left, bottom - top);

    note.left = left;
    note.top = top;
    note.width = right - left;
    note.height = bottom - top;
    if (Notes)
        Notes->modified = 1;
    beginSizing();
}

void NoteWindow::onExitSizeMove()
{
    if (!sizing)
        return;
    if (ShownNote *entry = findOwnEntry())
        entry->offTicks = 0;
    endSizing();
}

// While the border is dragged the note is drawn plainly: no body, no
// buttons, no translucency, only its lines on the panel colour.
void NoteWindow::beginSizing()
{
    if (!panel)
        return;
    if (!sizing) {
        sizing = true;
        background->hide();
        for (NoteButton *button :
             {closeButton, hideButton, remindButton, editButton, pinButton, unpinButton, deleteButton})
            button->hide();
        if (Vars && Vars->useAlpha)
            setAlpha(this, 255);
    }
    panel->resize(note.width, note.height);
    textLabel->show();
    headerLabel->show();
    if (dateLineShown() && !note.collapsed)
        dateLabel->show();
    layoutLabelsWhileSizing();
    if (listNode && listNode->shown)
        placeAndShow();
}

void NoteWindow::layoutLabelsWhileSizing()
{
    const int pw = panelWidth();
    const int ph = panelHeight();
    headerLabel->resize(pw - 13, headerLabel->height());
    int textHeight = ph - headerLabel->height() - headerTop - BorderWidth - BevelWidth - 4;
    if (dateLineSet())
        textHeight -= dateHeight;
    textLabel->setGeometry(textLabel->x(), headerTop + headerHeight, pw + BevelWidth - BorderWidth - 10, textHeight);
    if (dateLineShown())
        dateLabel->setGeometry(dateLabel->x(), headerTop + headerHeight + textLabel->height(), pw - BorderWidth - BevelWidth - 10,
                               dateLabel->height());
}

void NoteWindow::endSizing()
{
    if (!panel)
        return;
    sizing = false;
    background->show();
    for (NoteButton *button : {closeButton, remindButton, deleteButton, hideButton, editButton})
        button->show();
    background->resize(panelWidth() - 10, panelHeight() - 10);
    relayout();
    layoutLabelsWhileSizing();
    headerLabel->update();
    textLabel->update();
    if (dateLabel)
        dateLabel->update();
    refreshEditorList();
    if (Notes && Notes->modified)
        storePlaceAndSave();
    if (Vars && Vars->useAlpha)
        setAlpha(this, static_cast<int>(std::ceil(alpha)));
    panel->update();
    if (listNode && listNode->shown) {
        placeAndShow();
        (note.onTop ? pinButton : unpinButton)->show();
    }
}
