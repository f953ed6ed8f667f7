#include "platform/ImageList.h"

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
