/*
 * Holds a fixed-size RGB32 image, first filled with the window colour, that callers draw into
 * through canvas(); painting copies it to the origin, and a left press emits clicked().
 */
#include "dialogs/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

PictureView::PictureView(QSize size, QWidget *parent)
    : QWidget(parent), m_picture(size, QImage::Format_RGB32)
{
    setFixedSize(size);
    m_picture.fill(palette().color(QPalette::Window));
    // The picture covers the whole view.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
