// The note under the mouse and the keyboard: hovering, dragging by the body,
// resizing by the border, the context menu, F1 and close requests.
//
// Dragging and resizing are done here rather than by the window manager's
// move and resize loops: those do not tell the window when they end, and the
// note must store its place at that moment.

#include "windows/NoteWindow.h"

#include "ProgramContext.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/HelpPage.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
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
        return m_gesture != Gesture::None;
    case QEvent::MouseButtonRelease:
        if (m_gesture == Gesture::None)
            return false;
        mouseReleased();
        return true;
    case QEvent::MouseButtonDblClick:
        if (!isBody(watched) || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        // The header and the text are typed into where they stand; the rest
        // of the body opens the note dialog.
        if (watched == m_textLabel)
            beginEditInPlace(EditedLine::Text);
        else if (watched == m_headerLabel)
            beginEditInPlace(EditedLine::Header);
        else
            editNote();
        return true;
    default:
        return false;
    }
}

// The body: what a press drags and a double click edits.
bool NoteWindow::isBody(QObject *watched) const
{
    return watched && (watched == m_background || watched == m_headerLabel || watched == m_textLabel
                       || (m_dateLabel && watched == m_dateLabel));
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
    m_gestureStart = global;
    m_gestureGeometry = geometry();
    if (event->button() == Qt::LeftButton) {
        const Qt::Edges edges = bordersAt(mapFromGlobal(global));
        if (edges) {
            m_resizeEdges = edges;
            m_gesture = Gesture::Resize;
            return true;
        }
    }
    if (!isBody(watched))
        return false;
    startDrag(event->buttons());
    return m_gesture == Gesture::Drag;
}

void NoteWindow::mouseMoved(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    switch (m_gesture) {
    case Gesture::Drag:
        move(m_gestureGeometry.topLeft() + (global - m_gestureStart));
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
    // A move over the note is proof enough that the pointer is inside, should
    // an enter event have been lost to a grab (a menu that just closed).
    m_pointerInside = true;
    hoverMove();
}

void NoteWindow::mouseReleased()
{
    const Gesture ended = m_gesture;
    m_gesture = Gesture::None;
    if (ended == Gesture::Drag)
        finishDrag();
    else if (ended == Gesture::Resize)
        onExitSizeMove();
}

void NoteWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QPoint at = Cursor::pos();
    if (at == QPoint(-1, -1))
        at = event->globalPos();
    emit contextMenuRequested(this, at);
}

void NoteWindow::enterEvent(QEnterEvent *event)
{
    m_pointerInside = true;
    QWidget::enterEvent(event);
}

void NoteWindow::leaveEvent(QEvent *event)
{
    m_pointerInside = false;
    QWidget::leaveEvent(event);
}

void NoteWindow::hideEvent(QHideEvent *event)
{
    m_pointerInside = false;
    QWidget::hideEvent(event);
}

void NoteWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((enter || event->key() == Qt::Key_F2) && event->modifiers() == Qt::NoModifier && !m_inPlace) {
        beginEditInPlace(EditedLine::Text);
        return;
    }
    QWidget::keyPressEvent(event);
}

void NoteWindow::openHelp()
{
    HelpPage::open(this, m_program.settings.programDir, QString(), m_program.texts.text(DialogText::HelpNotOpened));
}

// A close request from the window manager is the Close command, question
// included; the window itself stays until the next tick removes it.
void NoteWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_closeState == CloseState::OnDesktop)
        closeNote();
}

// ---------------------------------------------------------------- dragging

void NoteWindow::startDrag(Qt::MouseButtons buttons)
{
    if (buttons & Qt::RightButton)
        return;
    if (m_program.settings.useAlpha && !m_opaque)
        makeSolid();
    m_dragging = true;
    m_gesture = Gesture::Drag;
    m_gestureGeometry = geometry();
}

// The new place is stored; the next tick writes it.
void NoteWindow::finishDrag()
{
    const QRect dropped = geometry();
    m_face.left = dropped.left();
    m_face.top = dropped.top();
    m_program.notes.setPosition(m_id, dropped.topLeft());
    m_dragging = false;
    if (m_entry)
        m_entry->offTicks = 0;
}

// ---------------------------------------------------------------- resizing

// The rectangle the border drag proposes, from the geometry at the press.
void NoteWindow::resizeTo(QPoint global)
{
    const QPoint delta = global - m_gestureStart;
    int left = m_gestureGeometry.x();
    int top = m_gestureGeometry.y();
    int right = left + m_gestureGeometry.width();
    int bottom = top + m_gestureGeometry.height();
    if (m_resizeEdges & Qt::LeftEdge)
        left += delta.x();
    if (m_resizeEdges & Qt::RightEdge)
        right += delta.x();
    if (m_resizeEdges & Qt::TopEdge)
        top += delta.y();
    if (m_resizeEdges & Qt::BottomEdge)
        bottom += delta.y();
    QRect proposed(left, top, right - left, bottom - top);
    const bool wasCollapsed = m_face.collapsed;
    onSizing(proposed);
    if (wasCollapsed) {
        // Rolled out under the mouse: the resize goes on from the full note.
        m_gestureStart = global;
        m_gestureGeometry = geometry();
    }
}

void NoteWindow::onSizing(QRect &proposed)
{
    if (m_face.collapsed) {
        rollOut();
        applyLayout();
        return;
    }
    if (m_program.settings.useAlpha && !m_opaque)
        makeSolid();

    // Edges as the window system gives them: right and bottom lie one past
    // the last pixel.
    int left = proposed.x();
    int top = proposed.y();
    int right = left + proposed.width();
    int bottom = top + proposed.height();
    // The work area of the screen the note is on, its origin included.
    const QRect area = Screen::workAreaFor(proposed);
    left = std::max(left, area.x());
    top = std::max(top, area.y());
    if (right - left < MinWidth)
        right = left + MinWidth;
    if (bottom - top < MinHeight)
        bottom = top + MinHeight;
    if (right - left > area.width())
        right = area.x() + area.width() - 1;
    if (bottom - top > area.height())
        bottom = area.y() + area.height() - 1;
    proposed = QRect(left, top, right - left, bottom - top);

    m_face.left = left;
    m_face.top = top;
    m_face.width = right - left;
    m_face.height = bottom - top;
    m_sizeCode = -1; // the user's own size, in pixels
    beginSizing();
}

void NoteWindow::onExitSizeMove()
{
    if (!m_sizing)
        return;
    if (m_entry)
        m_entry->offTicks = 0;
    endSizing();
}

// While the border is dragged the note is drawn plainly: no body, no
// buttons, no translucency, only its lines on the panel colour.
void NoteWindow::beginSizing()
{
    if (!m_panel)
        return;
    finishEditInPlace(true);
    if (!m_sizing) {
        m_sizing = true;
        m_background->hide();
        for (NoteButton *button :
             {m_closeButton, m_hideButton, m_remindButton, m_editButton, m_pinButton, m_unpinButton, m_deleteButton})
            button->hide();
        if (m_program.settings.useAlpha)
            showOpacity(255);
    }
    m_panel->resize(m_face.width, m_face.height);
    m_textLabel->show();
    m_headerLabel->show();
    if (dateLineShown() && !m_face.collapsed)
        m_dateLabel->show();
    layoutLabelsWhileSizing();
    if (isNoteOnDesktop())
        placeAndShow();
}

void NoteWindow::layoutLabelsWhileSizing()
{
    const int pw = panelWidth();
    const int ph = panelHeight();
    m_headerLabel->resize(pw - 13, m_headerLabel->height());
    int textHeight = ph - m_headerLabel->height() - m_headerTop - BorderWidth - BevelWidth - 4;
    if (dateLineSet())
        textHeight -= m_dateHeight;
    m_textLabel->setGeometry(m_textLabel->x(), m_headerTop + m_headerHeight, pw + BevelWidth - BorderWidth - 10, textHeight);
    if (dateLineShown())
        m_dateLabel->setGeometry(m_dateLabel->x(), m_headerTop + m_headerHeight + m_textLabel->height(), pw - BorderWidth - BevelWidth - 10,
                               m_dateLabel->height());
}

void NoteWindow::endSizing()
{
    if (!m_panel)
        return;
    m_sizing = false;
    m_background->show();
    for (NoteButton *button : {m_closeButton, m_remindButton, m_deleteButton, m_hideButton, m_editButton})
        button->show();
    m_background->resize(panelWidth() - 10, panelHeight() - 10);
    relayout();
    layoutLabelsWhileSizing();
    m_headerLabel->update();
    m_textLabel->update();
    if (m_dateLabel)
        m_dateLabel->update();
    emit changed();
    storePlace();
    if (m_program.settings.useAlpha)
        showOpacity(static_cast<int>(std::ceil(m_alpha)));
    m_panel->update();
    if (isNoteOnDesktop()) {
        placeAndShow();
        (m_stored.onTop ? m_pinButton : m_unpinButton)->show();
    }
}
