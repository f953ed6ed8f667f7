/*
 * Returns the index of the first of the eight schemes whose background, header and text colours
 * all equal the given ones, else OtherItem.
 */
#include "dialogs/SchemeMatch.h"

namespace SchemeMatch {

int Find(const std::array<ColorScheme, 8> &schemes, const ColorScheme &colors)
{
    for (int i = 0; i < static_cast<int>(schemes.size()); ++i) {
        const ColorScheme &scheme = schemes[i];
        if (scheme.BackgrColor == colors.BackgrColor && scheme.HeadColor == colors.HeadColor &&
            scheme.TextColor == colors.TextColor)
            return i;
    }
    return OtherItem;
}

} // namespace SchemeMatch
