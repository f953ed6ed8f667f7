/*
 * Paints the note's body as one flat fill of the colour set by setColor, and repaints only when
 * that colour changes.
 */
#include "windows/NoteBackground.h"

#include <QPainter>

NoteBackground::NoteBackground(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NoteBackground::setColor(Rgb value)
{
    if (m_color == value)
        return;
    m_color = value;
    update();
}

void NoteBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_color));
}
