#pragma once
// The colours of a VIP note's flash. Every second the note swaps between
// its own colours and a bright phase in which the background takes the
// header's colour and the header the background's. Whatever would sink into
// the flashed background (a dark red text on red, a header or date line in
// the background's own colour) is drawn in black or white instead, so the
// note stays readable in both phases.

#include "platform/Color.h"

struct FlashColors
{
    Rgb backgr = 0;
    Rgb head = 0; // the header and the date line
    Rgb text = 0;
};

namespace VipFlash {

// The contrast a text needs to be read against its background (the ratio
// of the lighter colour's luminance to the darker's, each plus 0.05).
constexpr double ReadableContrast = 4.5;

// The colours shown in one phase of the flash; own: the note's colours.
FlashColors colors(const FlashColors &own, bool bright);

// Between 1 (the same luminance) and 21 (black on white).
double contrast(Rgb first, Rgb second);
// The preferred colour where it can be read on the background; otherwise
// black or white, whichever stands out more.
Rgb readableOn(Rgb preferred, Rgb background);

} // namespace VipFlash
