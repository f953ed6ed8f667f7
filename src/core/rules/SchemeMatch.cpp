/*
 * Compares the three colours with each built-in scheme in order, so the lowest matching index
 * wins, and gives OtherItem when none matches.
 */
#include "rules/SchemeMatch.h"

namespace SchemeMatch {

int find(const std::array<ColorScheme, 8> &schemes, const ColorScheme &colors)
{
    for (int i = 0; i < static_cast<int>(schemes.size()); ++i) {
        const ColorScheme &scheme = schemes[i];
        if (scheme.backgrColor == colors.backgrColor && scheme.headColor == colors.headColor &&
            scheme.textColor == colors.textColor)
            return i;
    }
    return OtherItem;
}

} // namespace SchemeMatch
