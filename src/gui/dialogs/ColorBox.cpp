/*
 * Paints a sunken framed box filled with its colour and, while it has focus, a dotted highlight
 * rectangle inside it. A left-button release inside the box or the Space key emits clicked; other
 * mouse and key events go on to QFrame.
 */
#include "dialogs/ColorBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ColorBox::ColorBox(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(40, 20);
}

void ColorBox::setColor(Rgb value)
{
    // An unchanged colour asks for no repaint.
    if (m_color == value)
        return;
    m_color = value;
    update();
}

void ColorBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(contentsRect(), toQColor(m_color));
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
}

void ColorBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the box and released outside it is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    else
        QFrame::mouseReleaseEvent(event);
}

void ColorBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        emit clicked();
    else
        QFrame::keyPressEvent(event);
}
