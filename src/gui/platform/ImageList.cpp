/*
 * Helpers for pictures drawn at the screen's pixel ratio: that ratio, an empty canvas of a given
 * size, cutting two-glyph pictures into halves with a cache in ImageList, and a greyed copy for
 * disabled controls.
 */
#include "platform/ImageList.h"

#include <QGuiApplication>
#include <cmath>

namespace {

// In the picture's own pixels, which may be more than its size says.
QPixmap cutGlyph(const QPixmap &picture, int height, int half)
{
    // A picture narrower than twice its height holds one glyph and is returned whole for either
    // half: height 16 needs at least 32 independent pixels.
    if (picture.isNull() || picture.deviceIndependentSize().width() < 2 * height)
        return picture;
    const int w = picture.width() / 2;
    // The cut is in real pixels: 64 pixels wide at ratio 2 gives 32-pixel halves, shown 16 wide
    // once the ratio is set again.
    QPixmap glyph = picture.copy(half * w, 0, w, picture.height());
    glyph.setDevicePixelRatio(picture.devicePixelRatio());
    return glyph;
}

} // namespace

qreal screenPixelRatio()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? std::max(qGuiApp->devicePixelRatio(), 1.0)
                                                                         : 1.0;
}

QImage transparentCanvas(QSize size, qreal ratio)
{
    QImage canvas(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    return canvas;
}

QPixmap ImageList::glyph(int index, int half) const
{
    // The cache is used once splitGlyphs has run; otherwise the half is cut anew on each call.
    if (index >= 0 && 2 * index + half < glyphs.size())
        return glyphs[2 * index + half];
    return cutGlyph(image(index), height, half);
}

void ImageList::splitGlyphs()
{
    glyphs.clear();
    for (const QPixmap &picture : std::as_const(images))
        glyphs << cutGlyph(picture, height, 0) << cutGlyph(picture, height, 1);
}

QImage greyedImage(const QImage &picture, int lift, int opacityPercent)
{
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = lift + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]) * opacityPercent / 100);
        }
    }
    return grey;
}
