/*
 * Builds the fixed skin list. makeSkin gives every skin the same author and contact, plus its
 * number and three colours.
 */
#include "notes/TSkin.h"

namespace {

TSkin makeSkin(int32_t number, const char *name, TColor backgr, TColor head, TColor text)
{
    return TSkin{QString::fromLatin1(name), QStringLiteral("Pinvale"), QStringLiteral("https://pinvale.org"),
                 number, backgr, head, text};
}

} // namespace

std::vector<TSkin> BuiltInSkins()
{
    // Each skin's number matches its index in the vector.
    return {
        makeSkin(0, "Classic paper", RGBColor(250, 250, 200), RGBColor(160, 70, 160), RGBColor(0, 0, 0)),
        makeSkin(1, "Bubbles", RGBColor(230, 230, 230), RGBColor(0, 0, 0), RGBColor(100, 100, 100)),
        makeSkin(2, "School", RGBColor(240, 170, 255), RGBColor(0, 0, 160), RGBColor(0, 0, 0)),
        makeSkin(3, "Squares", RGBColor(165, 255, 255), RGBColor(64, 0, 128), RGBColor(0, 0, 0)),
    };
}
