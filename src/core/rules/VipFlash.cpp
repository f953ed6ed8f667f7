/*
 * Works out the flash colours from sRGB relative luminance: each channel is linearised and
 * weighted, and two luminances are compared as a contrast ratio. In the bright phase the header
 * colour becomes the background, and readableOn keeps the other two colours only when they reach
 * ReadableContrast against it.
 */
#include "rules/VipFlash.h"

#include <algorithm>
#include <cmath>

namespace {

double channelLight(Rgb color, int shift)
{
    // Shift 0 is red and shift 16 blue, as the weights in luminance show.
    const double value = static_cast<double>(color >> shift & 0xFF) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The relative luminance of a colour on an sRGB screen.
double luminance(Rgb color)
{
    return 0.2126 * channelLight(color, 0) + 0.7152 * channelLight(color, 8) + 0.0722 * channelLight(color, 16);
}

constexpr Rgb Black = rgbColor(0, 0, 0);
constexpr Rgb White = rgbColor(255, 255, 255);

} // namespace

namespace VipFlash {

double contrast(Rgb first, Rgb second)
{
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

Rgb readableOn(Rgb preferred, Rgb background)
{
    if (contrast(preferred, background) >= ReadableContrast)
        return preferred;
    // On a tie black is chosen.
    return contrast(Black, background) >= contrast(White, background) ? Black : White;
}

FlashColors colors(const FlashColors &own, bool bright)
{
    if (!bright)
        return own;
    FlashColors shown;
    shown.backgr = own.head;
    shown.head = readableOn(own.backgr, shown.backgr);
    shown.text = readableOn(own.text, shown.backgr);
    return shown;
}

} // namespace VipFlash
