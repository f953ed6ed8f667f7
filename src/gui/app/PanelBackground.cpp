#include "app/PanelBackground.h"

#include "app/ToolbarPanel.h"

#include <QMouseEvent>
#include <QPainter>

PanelBackground::PanelBackground(ToolbarPanel *panel) : QWidget(panel), m_panel(panel)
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
    m_panel->dragStart(event->globalPosition().toPoint());
    event->accept();
}

void PanelBackground::mouseMoveEvent(QMouseEvent *event)
{
    m_panel->dragMove(event->globalPosition().toPoint());
    event->accept();
}

void PanelBackground::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        m_panel->dragEnd();
    event->accept();
}
