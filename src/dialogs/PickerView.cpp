/*
 * Shows a picture prepared elsewhere in a widget of fixed size and passes each mouse press, move
 * and release, in widget pixels, to the handler set for it; an unset handler drops the event.
 */
#include "dialogs/PickerView.h"

#include <QMouseEvent>
#include <QPainter>

PickerView::PickerView(QSize size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size);
    setMouseTracking(true); // the cursor tells inside from outside without a button
    // Qt does not clear the background first, and paintEvent covers it with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void PickerView::ShowPicture(const QImage &picture)
{
    shown = picture;
    update();
}

void PickerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
}

namespace {

void Forward(const std::function<void(int, int)> &handler, QMouseEvent *event)
{
    if (handler) {
        const QPoint at = event->position().toPoint();
        handler(at.x(), at.y());
    }
}

} // namespace

void PickerView::mousePressEvent(QMouseEvent *event)
{
    Forward(OnMouseDown, event);
}

void PickerView::mouseMoveEvent(QMouseEvent *event)
{
    Forward(OnMouseMove, event);
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    Forward(OnMouseUp, event);
}
