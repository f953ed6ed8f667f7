#include "rules/OptionsScales.h"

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

int speedPosition(float speed)
{
    return static_cast<int>(std::floor(static_cast<double>(speed) * 5.0));
}

float speedOfPosition(int position)
{
    return static_cast<float>(position * 0.2);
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
