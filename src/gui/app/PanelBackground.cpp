#include "app/PanelBackground.h"

#include <QMouseEvent>
#include <QPainter>

PanelBackground::PanelBackground(QWidget *panel) : QWidget(panel)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelBackground::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PanelBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// Any mouse button drags the panel; the window follows until the button
// that started the drag is let go.
void PanelBackground::mousePressEvent(QMouseEvent *event)
{
    emit dragStarted(event->globalPosition().toPoint());
    event->accept();
}

void PanelBackground::mouseMoveEvent(QMouseEvent *event)
{
    emit dragMoved(event->globalPosition().toPoint());
    event->accept();
}

void PanelBackground::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        emit dragEnded();
    event->accept();
}
