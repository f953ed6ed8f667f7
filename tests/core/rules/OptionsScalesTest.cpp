/*
 * Checks the pure conversions behind the Options dialog: a transparency level to a 0 to 100 slider
 * and back, an animation speed to slider positions of one fifth, the ordering of the lowest and
 * highest alpha, the reminder interval in whole minutes, the font description text, and the
 * commands style chosen from three flags. The parameterised suites push each table row through a
 * conversion and its inverse, so every row shows where a stored value lands after it is shown on a
 * slider and stored again.
 */
#include "rules/OptionsScales.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace OptionsScales;

// One row of the level table: an alpha as stored, the slider position it shows, and the alpha that
// position stores again.
struct LevelCase
{
    int alpha;    // stored
    int position; // shown, rounded down
    int back;     // what the position stores, rounded up
};

class LevelSliderTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(LevelSliderTest, ShowsRoundedDownAndStoresRoundedUp)
{
    // Both directions are checked from the same row, so a row such as 254, 99, 253 shows that a
    // round trip can move the stored alpha by one.
    EXPECT_EQ(levelPosition(GetParam().alpha), GetParam().position);
    EXPECT_EQ(alphaOfLevel(GetParam().position), GetParam().back);
}

// The rows include both ends, 0 and 255, and alpha 1, which shows at position 0 and so comes back
// as 0.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSliderTest,
                         ::testing::Values(LevelCase{100, 39, 100}, LevelCase{254, 99, 253}, LevelCase{255, 100, 255},
                                           LevelCase{102, 40, 102}, LevelCase{51, 20, 51}, LevelCase{0, 0, 0},
                                           LevelCase{1, 0, 0}));

TEST(SpeedSlider, StepsOfOneFifth)
{
    // Positions count fifths: 2.0 gives 10, and 0.59 gives 2.95, rounded down to 2.
    EXPECT_EQ(speedPosition(2.0f), 10);
    EXPECT_EQ(speedPosition(0.2f), 1);
    EXPECT_EQ(speedPosition(0.59f), 2) << "rounded down";
    EXPECT_EQ(speedPosition(1.39f), 6) << "rounded down";
    // Rounding down here means toward the lower number, not toward zero: -0.1 is -0.5 positions
    // and gives -1.
    EXPECT_EQ(speedPosition(-0.1f), -1) << "rounded down";
    EXPECT_FLOAT_EQ(speedOfPosition(10), 2.0f);
    EXPECT_FLOAT_EQ(speedOfPosition(1), 0.2f);
}

// Every position stores a speed that notes.cfg writes as its decimal and
// reads back as the same float: opening Options and pressing OK must show
// and store it at the same position again.
class SpeedPositionTest : public ::testing::TestWithParam<int>
{
};

TEST_P(SpeedPositionTest, ComesBackAtTheSamePosition)
{
    const int position = GetParam();
    const float stored = speedOfPosition(position);
    // The first check ties each position to the float read back from the shortest decimal the
    // position divided by five prints as. The second check must hold even where that float lies
    // just below its decimal, as the float nearest 1.4 does.
    EXPECT_EQ(stored, QString::number(position / 5.0).toFloat()) << "the decimal notes.cfg holds";
    EXPECT_EQ(speedPosition(stored), position);
}

// The end of Range is exclusive, so the +1 includes the top position itself.
INSTANTIATE_TEST_SUITE_P(AllPositions, SpeedPositionTest,
                         ::testing::Range(OptionsScales::MinSpeedPosition, OptionsScales::MaxSpeedPosition + 1));

TEST(SpeedSlider, SpeedsBeyondTheEndsAreHeld)
{
    // Huge speeds give one step past the top position on either side instead of an overflowing
    // integer, and NaN gives position 0.
    EXPECT_EQ(speedPosition(1e30f), MaxSpeedPosition + 1);
    EXPECT_EQ(speedPosition(-1e30f), -(MaxSpeedPosition + 1));
    EXPECT_EQ(speedPosition(std::numeric_limits<float>::quiet_NaN()), 0);
}

struct OrderCase
{
    // The two levels handed to orderAlphaLevels and the lowest level expected after it.
    int min, max, storedMin;
};

class AlphaOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(AlphaOrderTest, KeepsTheLowestLevelBelowTheHighest)
{
    uint8_t min = static_cast<uint8_t>(GetParam().min);
    // Only min is passed as a variable, so it is the only level the call can change.
    orderAlphaLevels(min, static_cast<uint8_t>(GetParam().max));
    EXPECT_EQ(min, GetParam().storedMin);
}

INSTANTIATE_TEST_SUITE_P(Levels, AlphaOrderTest,
                         ::testing::Values(OrderCase{153, 128, 127}, // max below min: one under max
                                           OrderCase{100, 255, 100}, // in order: untouched
                                           OrderCase{100, 100, 100}, // equal: untouched
                                           OrderCase{100, 0, 0},     // no wrap to 255
                                           OrderCase{2, 1, 0}));

TEST(RemindInterval, WholeMinutesRoundedDown)
{
    // 90000 ms is one and a half minutes, kept as 1, which turns back into 60000 ms.
    EXPECT_EQ(remindMinutes(90000), 1);
    EXPECT_EQ(remindIntervalMs(remindMinutes(90000)), 60000);
    EXPECT_EQ(remindMinutes(900000), 15);
}

TEST(FontDescription, NameCommaTwoBlanksSizePt)
{
    FontSpec font;
    font.name = QStringLiteral("Comic Sans MS");
    font.size = 12;
    // Two blanks follow the comma and the size ends in "pt.".
    EXPECT_EQ(fontDescription(font), QStringLiteral("Comic Sans MS,  12pt."));
}

TEST(CommandsStyle, AllNewNoneClassicalAMixCustom)
{
    // All three flags give New, none gives Classical, and any mix of them gives Custom.
    EXPECT_EQ(commandsStyleOf(true, true, true), CommandsStyle::New);
    EXPECT_EQ(commandsStyleOf(false, false, false), CommandsStyle::Classical);
    EXPECT_EQ(commandsStyleOf(true, true, false), CommandsStyle::Custom);
    EXPECT_EQ(commandsStyleOf(false, true, false), CommandsStyle::Custom);
}

} // namespace
