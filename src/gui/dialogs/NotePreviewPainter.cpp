#include "dialogs/NotePreviewPainter.h"

#include "notes/Note.h"
#include "platform/ImageList.h"
#include "rules/NotePreviewLayout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

// Outlines as the desktop's own: the shadow of a button and its face.
QColor shadowColor()
{
    return QGuiApplication::palette().color(QPalette::Dark);
}

QColor faceColor()
{
    return QGuiApplication::palette().color(QPalette::Button);
}

// QPainter::drawRect with a one-pixel pen covers width + 1 pixels; the
// outline here covers exactly the rectangle.
void outline(QPainter &painter, const QRect &rect, const QColor &color)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

void paintNotePreview(QImage &picture, const Note &note, int headAlign, int textAlign,
                      const ImageList &buttonImages, const TextMeasure &measure)
{
    const NotePreviewLayout layout = layOutNotePreview(note, headAlign, textAlign, measure);
    QPainter painter(&picture);

    outline(painter, layout.frame, shadowColor());
    painter.fillRect(layout.note, toQColor(note.backgrColor));
    outline(painter, layout.note, faceColor());

    for (const PreviewGlyph &glyph : layout.glyphs)
        painter.drawPixmap(glyph.at, buttonImages.glyph(glyph.image, 0));

    // Text without a background of its own: the note's colour shows through.
    painter.setFont(note.headerFont.toQFont());
    painter.setPen(toQColor(note.headColor));
    painter.save();
    painter.setClipRect(layout.headerBox);
    const QFontMetrics headerMetrics(painter.font());
    painter.drawText(layout.header.at + QPoint(0, headerMetrics.ascent()), layout.header.text);
    painter.restore();

    painter.setFont(note.textFont.toQFont());
    painter.setPen(toQColor(note.textColor));
    const QFontMetrics textMetrics(painter.font());
    for (const PreviewText &line : layout.lines)
        painter.drawText(line.at + QPoint(0, textMetrics.ascent()), line.text);
}
