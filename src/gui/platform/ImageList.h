#pragma once
// A row of equally sized pictures addressed by index, as the buttons and
// menus of the program use them. Each picture may hold two glyphs side by
// side (normal and grey), as the note window buttons do.

#include <QImage>
#include <QList>
#include <QPixmap>

struct ImageList
{
    int width = 0;  // of one picture
    int height = 0;
    QList<QPixmap> images;

    QPixmap image(int index) const { return index >= 0 && index < images.size() ? images[index] : QPixmap(); }
    // The normal (0) or grey (1) half of a two-glyph picture.
    QPixmap glyph(int index, int half) const
    {
        const QPixmap picture = image(index);
        if (picture.isNull() || picture.width() < 2 * height)
            return picture;
        const int w = picture.width() / 2;
        return picture.copy(half * w, 0, w, picture.height());
    }
};

// The same picture in grey, for a disabled control: each pixel's grey level
// halved and lifted by `lift` (0..255), its opacity scaled to
// opacityPercent.
QImage greyedImage(const QImage &picture, int lift, int opacityPercent = 100);
