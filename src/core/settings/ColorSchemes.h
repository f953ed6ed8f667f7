#pragma once
// The colour schemes of notes: a background, a header and a text colour.
// The built-in ones are the same in every language (their names are texts).

#include "platform/Color.h"

#include <array>

struct ColorScheme
{
    Rgb backgrColor;
    Rgb headColor;
    Rgb textColor;
};

inline constexpr std::array<ColorScheme, 8> BuiltInSchemes{{
    {rgbColor(250, 250, 200), rgbColor(69, 69, 222), rgbColor(27, 27, 150)},  // Yellow
    {rgbColor(185, 220, 255), rgbColor(16, 69, 207), rgbColor(0, 0, 0)},      // Blue
    {rgbColor(219, 254, 214), rgbColor(28, 172, 6), rgbColor(7, 55, 0)},      // Green
    {rgbColor(252, 233, 228), rgbColor(251, 35, 11), rgbColor(128, 0, 0)},    // Red
    {rgbColor(255, 238, 210), rgbColor(255, 128, 0), rgbColor(125, 63, 0)},   // Orange
    {rgbColor(255, 255, 255), rgbColor(0, 0, 0), rgbColor(100, 100, 100)},    // White
    {rgbColor(216, 238, 252), rgbColor(18, 143, 226), rgbColor(12, 92, 146)}, // Sky-blue
    {rgbColor(216, 202, 244), rgbColor(113, 89, 247), rgbColor(120, 39, 112)}, // Violet
}};
