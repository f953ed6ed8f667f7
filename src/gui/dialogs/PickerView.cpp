#include "dialogs/PickerView.h"

#include <QMouseEvent>
#include <QPainter>

PickerView::PickerView(QSize size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size);
    setMouseTracking(true); // the cursor tells inside from outside without a button
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void PickerView::showPicture(const QImage &picture)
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

void forward(const std::function<void(int, int)> &handler, QMouseEvent *event)
{
    if (handler) {
        const QPoint at = event->position().toPoint();
        handler(at.x(), at.y());
    }
}

} // namespace

void PickerView::mousePressEvent(QMouseEvent *event)
{
    forward(onMouseDown, event);
}

void PickerView::mouseMoveEvent(QMouseEvent *event)
{
    forward(onMouseMove, event);
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    forward(onMouseUp, event);
}
