/*
 * Draws a caption in its own font, colour and alignment with no background, so the panel below
 * shows through. Each setter stores its value and schedules a repaint.
 */
#include "windows/NoteLabel.h"

#include <QPainter>

NoteLabel::NoteLabel(QWidget *parent) : QWidget(parent)
{
    // Nothing of its own is painted but the text: the note's colour shows
    // through.
    setAutoFillBackground(false);
}

void NoteLabel::SetCaption(const QString &value)
{
    caption = value;
    update();
}

void NoteLabel::SetTextFont(const QFont &value)
{
    setFont(value);
    update();
}

void NoteLabel::SetColor(TColor value)
{
    color = value;
    update();
}

void NoteLabel::SetAlignment(Qt::Alignment value)
{
    alignment = value;
    update();
}

void NoteLabel::SetWordWrap(bool value)
{
    wordWrap = value;
    update();
}

void NoteLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ToQColor(color));
    // Horizontal alignment comes from SetAlignment, and the text is always placed at the top. Tabs
    // are expanded, and the text either wraps at words or stays on one line.
    const int flags = int(alignment) | Qt::AlignTop | Qt::TextExpandTabs
                      | (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect(), flags, caption);
}
