#include "app/PanelBackground.h"

#include "app/PinvaleApp.h"

#include <QMouseEvent>
#include <QPainter>

PanelBackground::PanelBackground(PinvaleApp *form) : QWidget(form), form(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelBackground::setPicture(const QPixmap &newPicture)
{
    picture = newPicture;
    update();
}

void PanelBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

// Any mouse button drags the panel; the window follows until the button
// that started the drag is let go.
void PanelBackground::mousePressEvent(QMouseEvent *event)
{
    form->panelDragStart(event->globalPosition().toPoint());
    event->accept();
}

void PanelBackground::mouseMoveEvent(QMouseEvent *event)
{
    form->panelDragMove(event->globalPosition().toPoint());
    event->accept();
}

void PanelBackground::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        form->panelDragEnd();
    event->accept();
}
