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
    m_picture = picture;
    update();
}

void PickerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void PickerView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint());
}

void PickerView::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->position().toPoint());
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->position().toPoint());
}
