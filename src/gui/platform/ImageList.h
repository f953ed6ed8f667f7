#pragma once
// A row of equally sized pictures addressed by index, as the buttons and
// menus of the program use them. Each picture may hold two glyphs side by
// side (normal and grey), as the note window buttons do. Sizes are in
// device-independent pixels; a picture may hold more pixels than that (its
// device pixel ratio), to stay sharp on a screen scaled up.

#include <QImage>
#include <QList>
#include <QPixmap>

// The device pixel ratio pictures are drawn at: the highest of the screens'
// (1 before there is an application).
qreal screenPixelRatio();

// An empty, transparent picture of this device-independent size, holding
// `ratio` times as many pixels each way.
QImage transparentCanvas(QSize size, qreal ratio);

struct ImageList
{
    int width = 0;  // of one picture
    int height = 0;
    QList<QPixmap> images;
    // The two glyphs of each picture, once cut by splitGlyphs(): every
    // button of every note window then shares them instead of a copy.
    QList<QPixmap> glyphs;

    QPixmap image(int index) const { return index >= 0 && index < images.size() ? images[index] : QPixmap(); }
    // The normal (0) or grey (1) half of a two-glyph picture.
    QPixmap glyph(int index, int half) const;
    void splitGlyphs();
};

// The same picture in grey, for a disabled control: each pixel's grey level
// halved and lifted by `lift` (0..255), its opacity scaled to
// opacityPercent.
QImage greyedImage(const QImage &picture, int lift, int opacityPercent = 100);
