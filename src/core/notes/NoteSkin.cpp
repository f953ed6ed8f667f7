/*
 * Supplies the built-in skins, numbered by their place in the list, and maps a stored skin index
 * to one that exists.
 */
#include "notes/NoteSkin.h"

namespace {

// Every skin shares the same author and contact texts; only name, number and colours differ.
NoteSkin makeSkin(int32_t number, const char *name, Rgb backgr, Rgb head, Rgb text)
{
    return NoteSkin{QString::fromLatin1(name), QStringLiteral("Pinvale"), QStringLiteral("https://pinvale.org"),
                 number, backgr, head, text};
}

} // namespace

std::vector<NoteSkin> builtInSkins()
{
    return {
        makeSkin(0, "Classic paper", rgbColor(250, 250, 200), rgbColor(160, 70, 160), rgbColor(0, 0, 0)),
        makeSkin(1, "Bubbles", rgbColor(230, 230, 230), rgbColor(0, 0, 0), rgbColor(100, 100, 100)),
        makeSkin(2, "School", rgbColor(240, 170, 255), rgbColor(0, 0, 160), rgbColor(0, 0, 0)),
        makeSkin(3, "Squares", rgbColor(165, 255, 255), rgbColor(64, 0, 128), rgbColor(0, 0, 0)),
    };
}

int shownSkinIndex(int32_t storedIndex, size_t skinCount)
{
    // With four skins, a stored 3 stays 3, while -1 or 4 falls back to 0.
    return storedIndex >= 0 && static_cast<size_t>(storedIndex) < skinCount ? storedIndex : 0;
}
