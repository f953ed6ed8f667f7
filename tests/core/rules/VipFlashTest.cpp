#include "rules/VipFlash.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgb Black = rgbColor(0, 0, 0);
constexpr Rgb White = rgbColor(255, 255, 255);
constexpr Rgb Red = rgbColor(255, 0, 0);
constexpr Rgb DarkRed = rgbColor(128, 0, 0);
constexpr Rgb Pale = rgbColor(250, 250, 200);
constexpr Rgb Blue = rgbColor(69, 69, 222);

TEST(VipFlash, ContrastRunsFromOneToTwentyOne)
{
    EXPECT_DOUBLE_EQ(VipFlash::contrast(Red, Red), 1.0);
    EXPECT_NEAR(VipFlash::contrast(Black, White), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(VipFlash::contrast(Pale, Blue), VipFlash::contrast(Blue, Pale));
}

TEST(VipFlash, TheBrightPhaseSwapsWhereReadableAndFallsBackToBlackOrWhite)
{
    struct Case
    {
        FlashColors own;
        FlashColors bright;
    };
    const Case cases[] = {
        // A pale note with a blue header: header and background swap, the
        // dark blue text becomes white on the blue.
        {{Pale, Blue, rgbColor(27, 27, 150)}, {Blue, Pale, White}},
        // Dark red text on a red header colour: black, not dark red on red;
        // the header in the background's red would vanish: black too.
        {{rgbColor(250, 60, 60), Red, DarkRed}, {Red, Black, Black}},
        // A header of the background's own colour: nothing to swap.
        {{Pale, Pale, Black}, {Pale, Black, Black}},
    };
    for (const Case &c : cases) {
        const FlashColors bright = VipFlash::colors(c.own, true);
        EXPECT_EQ(bright.backgr, c.bright.backgr);
        EXPECT_EQ(bright.head, c.bright.head);
        EXPECT_EQ(bright.text, c.bright.text);
        const FlashColors normal = VipFlash::colors(c.own, false);
        EXPECT_EQ(normal.backgr, c.own.backgr);
        EXPECT_EQ(normal.head, c.own.head);
        EXPECT_EQ(normal.text, c.own.text);
    }
}

} // namespace
