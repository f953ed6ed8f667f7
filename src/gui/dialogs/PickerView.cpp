/*
 * Shows a copy of a picture, unscaled at (0, 0) on a view of fixed size, and passes mouse presses,
 * moves and releases on as positions in its pixels, and arrow keys as steps. It decides nothing
 * itself: whoever connects the signals places the note and calls showPicture with the new picture.
 */
#include "dialogs/PickerView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PickerView::PickerView(QSize size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size);
    setMouseTracking(true); // the cursor tells inside from outside without a button
    // Qt does not clear the view before painting, so the picture drawn at (0, 0) is expected to
    // fill the fixed size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus); // the keyboard places the note too
}

void PickerView::showPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PickerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    if (hasFocus()) {
        // The keyboard's focus: a dotted frame along the edge.
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PickerView::keyPressEvent(QKeyEvent *event)
{
    // For example, Shift+Left emits keyMoved(-10, 0).
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit keyMoved(-step, 0);
        break;
    case Qt::Key_Right:
        emit keyMoved(step, 0);
        break;
    case Qt::Key_Up:
        emit keyMoved(0, -step);
        break;
    case Qt::Key_Down:
        emit keyMoved(0, step);
        break;
    default:
        // Left unaccepted, so keys such as Escape and Enter still reach the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PickerView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so the dotted focus frame appears; focusOutEvent repaints to remove it.
    update();
}

void PickerView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PickerView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint());
}

void PickerView::mouseMoveEvent(QMouseEvent *event)
{
    // With mouse tracking on, moves without a button are reported too.
    emit moved(event->position().toPoint());
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->position().toPoint());
}
