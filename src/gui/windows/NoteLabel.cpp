#include "windows/NoteLabel.h"

#include <QPainter>

NoteLabel::NoteLabel(QWidget *parent) : QWidget(parent)
{
    // Nothing of its own is painted but the text: the note's colour shows
    // through.
    setAutoFillBackground(false);
}

void NoteLabel::setCaption(const QString &value)
{
    m_caption = value;
    update();
}

void NoteLabel::setTextFont(const QFont &value)
{
    setFont(value);
    update();
}

void NoteLabel::setColor(Rgb value)
{
    m_color = value;
    update();
}

void NoteLabel::setAlignment(Qt::Alignment value)
{
    m_alignment = value;
    update();
}

void NoteLabel::setWordWrap(bool value)
{
    m_wordWrap = value;
    update();
}

void NoteLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(toQColor(m_color));
    const int flags = int(m_alignment) | Qt::AlignTop | Qt::TextExpandTabs
                      | (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect(), flags, m_caption);
}
