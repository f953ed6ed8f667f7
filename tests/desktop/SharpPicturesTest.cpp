// On a screen scaled up, the program's pictures are drawn at the screen's
// pixel ratio, not small pictures blown up: the same size in
// device-independent pixels, with the detail of the larger pixel grid.

#include "app/PanelGlyphs.h"
#include "platform/ImageList.h"
#include "windows/NoteButton.h"
#include "windows/NoteGlyphs.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Whether `sharp` is more than `plain` blown up to its pixel count.
bool drawnAtItsRatio(const QPixmap &sharp, const QPixmap &plain)
{
    const QImage blownUp =
        plain.toImage().scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int different = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = blownUp.pixel(x, y);
            if (std::abs(qAlpha(a) - qAlpha(b)) > 24 || std::abs(qGray(a) - qGray(b)) > 24)
                ++different;
        }
    }
    return different > drawn.width(); // more than a line's worth of pixels
}

struct Scale
{
    qreal ratio;
    QSize pixels; // of a 16 x 16 picture
};

class SharpPicturesTest : public ::testing::TestWithParam<Scale>
{
};

TEST_P(SharpPicturesTest, PanelPicturesAndSwatchesKeepTheirSizeAndGainDetail)
{
    const Scale scale = GetParam();
    for (int index : {int(ppNewNote), int(ppEditor), int(ppOptions), int(ppShowAll), int(ppTray)}) {
        const QPixmap sharp = PanelGlyphs::picture(index, 16, scale.ratio);
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(16, 16)) << index;
        EXPECT_EQ(sharp.size(), scale.pixels) << index;
        EXPECT_TRUE(drawnAtItsRatio(sharp, PanelGlyphs::picture(index, 16, 1.0))) << index;
    }
    const QPixmap swatch = PanelGlyphs::schemeSwatch(16, Qt::yellow, Qt::red, Qt::blue, scale.ratio);
    EXPECT_EQ(swatch.size(), scale.pixels);
    EXPECT_TRUE(drawnAtItsRatio(swatch, PanelGlyphs::schemeSwatch(16, Qt::yellow, Qt::red, Qt::blue, 1.0)));
}

// A note button centres its glyph by the glyph's size on the screen, not
// by its pixel count, and shows every pixel of it.
TEST_P(SharpPicturesTest, NoteButtonsShowTheirGlyphsPixelForPixel)
{
    const Scale scale = GetParam();
    const ImageList images = makeNoteButtonImages(scale.ratio);
    const ImageList plain = makeNoteButtonImages(1.0);
    NoteButton button(nullptr);
    for (int index : {0, 2, 3, 4, 7}) {
        const QPixmap glyph = images.glyph(index, 0);
        EXPECT_EQ(glyph.deviceIndependentSize(), QSizeF(14, 14)) << index;
        EXPECT_TRUE(drawnAtItsRatio(glyph, plain.glyph(index, 0))) << index;

        button.setGlyph(&images, index);
        QImage screen = transparentCanvas(QSize(NoteButton::Side, NoteButton::Side), scale.ratio);
        button.render(&screen, QPoint(), QRegion(), QWidget::DrawChildren); // no window background
        const int offset = int(2 * scale.ratio); // (18 - 14) / 2 on the screen's pixel grid
        const QImage shown = screen.copy(offset, offset, glyph.width(), glyph.height());
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  glyph.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, SharpPicturesTest,
                         ::testing::Values(Scale{2.0, QSize(32, 32)}, Scale{1.5, QSize(24, 24)}));

} // namespace
