/*
 * Draws the note buttons' pictures with QPainter rather than loading them. Each painter function
 * draws one glyph in 14 x 14 logical coordinates. drawGlyph runs a painter function on an
 * antialiased transparent canvas at the given pixel ratio. glyphAndGreyTwin puts that glyph beside
 * a greyed copy on a 28 x 14 canvas. makeNoteButtonImages collects the eight pictures in a fixed
 * order, so a button's glyph index is its place in the painters array.
 */
#include "windows/NoteGlyphs.h"

#include "platform/ImageList.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int GlyphSize = 14;

using GlyphPainter = std::function<void(QPainter &)>;

void drawCross(QPainter &p)
{
    p.setPen(QPen(QColor(200, 20, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The diagonals keep a margin of 3, so the round caps of the 2.6-wide pen, reaching 1.3 past
    // each end, stay inside the canvas.
    p.drawLine(QPointF(3, 3), QPointF(11, 11));
    p.drawLine(QPointF(11, 3), QPointF(3, 11));
}

void drawBar(QPainter &p)
{
    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.setBrush(QColor(40, 180, 40));
    p.drawRoundedRect(QRectF(3.5, 9.5, 7, 2.5), 1, 1);
}

void drawClock(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(255, 250, 220));
    // A radius of 5.6 around (7, 7), with half of the 1.2 pen outside it, leaves 0.8 to each edge.
    p.drawEllipse(QPointF(7, 7), 5.6, 5.6);
    p.setPen(QPen(QColor(20, 20, 120), 1.3, Qt::SolidLine, Qt::RoundCap));
    // One hand points straight up and the other toward the lower right.
    p.drawLine(QPointF(7, 7), QPointF(7, 3.3));
    p.drawLine(QPointF(7, 7), QPointF(9.8, 8.2));
}

// A pen lying from the upper right to the lower left, its tip at the lower left.
void drawPen(QPainter &p)
{
    QPainterPath body;
    body.moveTo(12.5, 3.0);
    body.lineTo(11.0, 1.5);
    // The body is a slanted strip four corners long; the tip below is joined to its lower-left
    // edge from (3.5, 9) to (5, 10.5).
    body.lineTo(3.5, 9.0);
    body.lineTo(5.0, 10.5);
    body.closeSubpath();
    p.setPen(QPen(QColor(10, 30, 110), 0.8));
    p.setBrush(QColor(40, 90, 220));
    p.drawPath(body);
    QPainterPath tip;
    tip.moveTo(3.5, 9.0);
    tip.lineTo(1.5, 12.5);
    tip.lineTo(5.0, 10.5);
    tip.closeSubpath();
    p.setBrush(QColor(230, 200, 150));
    p.drawPath(tip);
}

// A drawing pin seen from above: a round head with its shine.
void drawPinFromAbove(QPainter &p)
{
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPointF(7, 7), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 170));
    // The shine sits up and left of the head's centre.
    p.drawEllipse(QPointF(5.5, 5.5), 1.6, 1.6);
}

// A drawing pin seen from the side, tilted: head upper right, needle lower left.
void drawPinFromSide(QPainter &p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 12), QPointF(6.5, 7.5));
    // The head is drawn around the origin, then moved to (9, 5) and turned 45 degrees so it tilts
    // toward the needle ending at (6.5, 7.5).
    p.translate(9, 5);
    p.rotate(45);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawRect(QRectF(-4, 0.5, 8, 2));
    p.drawRect(QRectF(-2, -3.5, 4, 4));
    // The painter leaves without its move and turn, so nothing drawn after the pin is shifted.
    p.resetTransform();
}

// A small box with flames rising from it.
void drawBurningBox(QPainter &p)
{
    QPainterPath flames;
    flames.moveTo(2, 8);
    flames.cubicTo(1, 5, 4, 4, 4, 1);
    flames.cubicTo(6, 3, 5.5, 5, 7, 6);
    flames.cubicTo(7, 4, 9, 3, 9, 0.5);
    flames.cubicTo(12, 3, 13, 6, 12, 8);
    flames.closeSubpath();
    p.setPen(QPen(QColor(200, 60, 0), 0.8));
    p.setBrush(QColor(255, 150, 0));
    p.drawPath(flames);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 60));
    p.drawEllipse(QPointF(7, 7), 2.5, 1.5);
    p.setPen(QPen(QColor(90, 50, 10), 1));
    p.setBrush(QColor(170, 110, 50));
    // The box is drawn last: the flames' closing edge runs along y 8, where the box's top begins,
    // so the box covers it.
    p.drawRect(QRectF(2.5, 8, 9, 5));
    p.drawLine(QPointF(2.5, 10.5), QPointF(11.5, 10.5));
}

// Index 6 is not used by the note buttons; it stays empty.
void drawNothing(QPainter &) {}

QImage drawGlyph(const GlyphPainter &paint, qreal ratio)
{
    QImage glyph = transparentCanvas(QSize(GlyphSize, GlyphSize), ratio);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return glyph;
}

QPixmap glyphAndGreyTwin(const GlyphPainter &paint, qreal ratio)
{
    const QImage glyph = drawGlyph(paint, ratio);
    QImage picture = transparentCanvas(QSize(2 * GlyphSize, GlyphSize), ratio);
    QPainter painter(&picture);
    painter.drawImage(0, 0, glyph);
    // Colour takes logical columns 0 to 13 and grey takes 14 to 27, which is the split NoteButton
    // reads.
    painter.drawImage(GlyphSize, 0, greyedImage(glyph, 96)); // the grey twin, for a disabled button
    painter.end();
    return QPixmap::fromImage(picture);
}

} // namespace

ImageList makeNoteButtonImages(qreal ratio)
{
    // A button's glyph index is its place here: 0 is the cross, 2 the clock, 6 stays blank and 7
    // is the burning box.
    const GlyphPainter painters[] = {drawCross,        drawBar,         drawClock,   drawPen,
                                     drawPinFromAbove, drawPinFromSide, drawNothing, drawBurningBox};
    ImageList images;
    // Each entry is two glyphs side by side and one glyph high.
    images.width = 2 * GlyphSize;
    images.height = GlyphSize;
    for (const GlyphPainter &paint : painters)
        images.images.append(glyphAndGreyTwin(paint, ratio));
    images.splitGlyphs();
    return images;
}
