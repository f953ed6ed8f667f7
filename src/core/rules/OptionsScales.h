#pragma once
// The arithmetic of the Options dialog's controls: the transparency and
// speed sliders (0..100), the remind interval in whole minutes, the text that
// describes a font, and which notes-commands style three check boxes make.

#include "platform/Font.h"

#include <QString>
#include <cstdint>

namespace OptionsScales {

// A level slider shows an alpha value (0..255) as a percentage, rounded
// down; a percentage becomes an alpha value rounded up (40 % is 102, 39 %
// is 100, 99 % is 253), so showing and confirming never raises a level.
int levelPosition(int alpha);
int alphaOfLevel(int position);

// The speed slider shows the fade speed in steps of 0.2, rounded down;
// every step's speed shows as the same step again.
int speedPosition(float speed);
float speedOfPosition(int position);
// The lowest position the speed slider may rest at: a speed of 0 would
// never fade.
constexpr int MinSpeedPosition = 1;
constexpr int MaxSpeedPosition = 100;

// Keeps the lowest level below the highest, as confirming the dialog
// stores them: a highest level below the lowest pulls the lowest to one
// step under it, or to 0 when the highest is 0.
void orderAlphaLevels(uint8_t &minAlpha, uint8_t maxAlpha);

// The remind interval (milliseconds) in whole minutes, rounded down, and
// back.
int remindMinutes(int intervalMs);
int remindIntervalMs(int minutes);
constexpr int MinRemindMinutes = 1;
constexpr int MaxRemindMinutes = 60;

// "Comic Sans MS,  12pt.": name, a comma, two blanks, the size in points.
QString fontDescription(const FontSpec &font);

// The panel's Show All, Scheduled and Hide All commands: all three in the
// new style, all three classical, or a mix.
enum class CommandsStyle { Classical, New, Custom };
CommandsStyle commandsStyleOf(bool newShowAll, bool newScheduled, bool newHideAll);

} // namespace OptionsScales
