#include "rules/OptionsScales.h"

#include <algorithm>
#include <cmath>

namespace OptionsScales {

int levelPosition(int alpha)
{
    return alpha * 100 / 255;
}

// ceil(position * 2.55) in whole numbers: 2.55 has no exact binary form, and
// 40 * 2.55 computed in floating point may land just above 102.
int alphaOfLevel(int position)
{
    const int scaled = position * 255;
    return scaled >= 0 ? (scaled + 99) / 100 : -(-scaled / 100);
}

// Counted in whole thousandths first: the float nearest 1.4 lies just below
// it, and 1.4f * 5 rounded down would show 1.2. A speed beyond the slider's
// ends (or no number at all) is held to them before the sum.
int speedPosition(float speed)
{
    constexpr int ThousandthsPerStep = 200;
    const double limit = static_cast<double>(MaxSpeedPosition + 1) * ThousandthsPerStep;
    const double scaled = static_cast<double>(speed) * 1000.0;
    if (std::isnan(scaled))
        return 0;
    const auto thousandths = static_cast<int>(std::lround(std::clamp(scaled, -limit, limit)));
    const int steps = thousandths / ThousandthsPerStep;
    return thousandths % ThousandthsPerStep < 0 ? steps - 1 : steps; // rounded down below 0 too
}

// The quotient of two whole numbers is the float nearest the step itself;
// position * 0.2 would carry 0.2's binary error into it.
float speedOfPosition(int position)
{
    return static_cast<float>(position) / 5.0f;
}

void orderAlphaLevels(uint8_t &minAlpha, uint8_t maxAlpha)
{
    if (maxAlpha >= minAlpha)
        return;
    // One step below a highest level of 0 would be -1, which a byte holds as
    // 255: notes would fade up instead of down.
    minAlpha = maxAlpha == 0 ? 0 : static_cast<uint8_t>(maxAlpha - 1);
}

int remindMinutes(int intervalMs)
{
    return intervalMs / 60000;
}

int remindIntervalMs(int minutes)
{
    return minutes * 60000;
}

QString fontDescription(const FontSpec &font)
{
    return font.name + QStringLiteral(",  ") + QString::number(font.size) + QStringLiteral("pt.");
}

CommandsStyle commandsStyleOf(bool newShowAll, bool newScheduled, bool newHideAll)
{
    if (newShowAll && newScheduled && newHideAll)
        return CommandsStyle::New;
    if (!newShowAll && !newScheduled && !newHideAll)
        return CommandsStyle::Classical;
    return CommandsStyle::Custom;
}

} // namespace OptionsScales
