#pragma once
// How the Options dialog fetches its interface texts: through the program's
// texts, and nothing before the program has them.

#include "ProgramObjects.h"
#include "texts/UiTexts.h"

#include <QString>

namespace OptionsTexts {

constexpr int EventCount = 4; // the sound events, a run from CaptionText::EventRemind

inline QString caption(CaptionText row)
{
    return appTexts() ? appTexts()->text(row) : QString();
}

inline QString caption(CaptionText first, int offset)
{
    return appTexts() ? appTexts()->text(first, offset) : QString();
}

inline QString textHint(HintText row)
{
    return appTexts() ? appTexts()->text(row) : QString();
}

} // namespace OptionsTexts
