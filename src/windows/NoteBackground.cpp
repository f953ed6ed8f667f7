/*
 * Paints the note body as one solid rectangle and repaints only when the colour really changes.
 */
#include "windows/NoteBackground.h"

#include <QPainter>

NoteBackground::NoteBackground(QWidget *parent) : QWidget(parent)
{
    // The fill covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NoteBackground::SetColor(TColor value)
{
    if (color == value)
        return;
    color = value;
    update();
}

void NoteBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color));
}
