#include "windows/RoomLine.h"

#include "rules/NoteTextSplit.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <algorithm>

RoomLine::RoomLine(QPlainTextEdit *box) : QLabel(box), m_box(box)
{
    setObjectName(QStringLiteral("roomLine"));
    hide();
    // The text's area moves when the box is resized or the margin changes:
    // the line follows it there.
    box->viewport()->installEventFilter(this);
}

void RoomLine::setWording(const QString &wording)
{
    m_wording = wording;
    follow(m_room);
}

void RoomLine::follow(int room)
{
    m_room = room;
    const bool low = room <= NoteTextSplit::RoomWarning && !m_wording.isEmpty();
    if (low)
        setText(m_wording.arg(std::max(room, 0)));
    if (low != m_shown) {
        m_shown = low;
        setVisible(low);
        emit marginWanted(low ? sizeHint().height() : 0);
    }
    place();
}

bool RoomLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        place();
    return QLabel::eventFilter(watched, event);
}

// Under the text, inside the box's frame, where the viewport leaves room.
void RoomLine::place()
{
    const QRect area = m_box->viewport()->geometry();
    setGeometry(area.left(), area.bottom() + 1, area.width(), sizeHint().height());
}
