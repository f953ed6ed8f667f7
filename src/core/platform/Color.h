#pragma once
// Colours as the stored files keep them: red + 256 * green + 65536 * blue.

#include <QColor>
#include <cstdint>

using Rgb = uint32_t;

constexpr Rgb rgbColor(int red, int green, int blue)
{
    return static_cast<Rgb>(red) | static_cast<Rgb>(green) << 8 | static_cast<Rgb>(blue) << 16;
}

inline QColor toQColor(Rgb color)
{
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

inline Rgb fromQColor(const QColor &color)
{
    return rgbColor(color.red(), color.green(), color.blue());
}
