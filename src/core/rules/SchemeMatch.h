#pragma once
// Which built-in colour scheme a note's three colours belong to.

#include "settings/Settings.h"

namespace SchemeMatch {

constexpr int OtherItem = 8; // the custom scheme, after the eight built-in ones

// The first of the eight schemes whose three colours all equal these, or
// OtherItem when none does.
int find(const std::array<ColorScheme, 8> &schemes, const ColorScheme &colors);

} // namespace SchemeMatch
