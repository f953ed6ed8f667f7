/*
 * Paints a flat button that never takes the focus, using a pair of pixmaps from an image list.
 * setGlyph loads the normal and grey glyphs, the enter and leave handlers track hover, and
 * paintEvent centres the glyph. While the button is enabled and hovered or pressed, paintEvent
 * also draws a raised or sunken edge.
 */
#include "windows/NoteButton.h"

#include "platform/ImageList.h"

#include <QEnterEvent>
#include <QPainter>

NoteButton::NoteButton(QWidget *parent) : QAbstractButton(parent)
{
    resize(Side, Side);
    // A click on it leaves the keyboard focus where it was in the note.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void NoteButton::setGlyph(const ImageList *images, int index)
{
    m_glyphIndex = index;
    // Without an image list both pixmaps become null, and paintEvent then skips the glyph.
    m_normal = images ? images->glyph(index, 0) : QPixmap();
    m_grey = images ? images->glyph(index, 1) : QPixmap();
    update();
}

void NoteButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NoteButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NoteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &glyph = isEnabled() ? m_normal : m_grey;
    // The size is in device-independent pixels, so a 14 x 14 glyph at ratio 2 still centres as 14
    // x 14. On the 18-pixel side it lands at (2, 2), or at (3, 3) while pressed.
    const QSize glyphSize = glyph.deviceIndependentSize().toSize();
    QPoint at((width() - glyphSize.width()) / 2, (height() - glyphSize.height()) / 2);
    if (isDown())
        at += QPoint(1, 1);
    if (isEnabled() && (m_hovered || isDown())) {
        // A flat button shows its edge only under the mouse: raised, or
        // sunken while pressed.
        const QColor light(255, 255, 255, 200), dark(0, 0, 0, 110);
        // One pixel is taken off so the right and bottom lines fall inside the widget rather than
        // just past it.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(isDown() ? dark : light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(isDown() ? light : dark);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!glyph.isNull())
        painter.drawPixmap(at, glyph);
}
