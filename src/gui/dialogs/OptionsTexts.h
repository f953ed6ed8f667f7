#pragma once
// What the Options dialog's texts have in common beyond their names.

namespace OptionsTexts {

constexpr int EventCount = 4; // the sound events, a run from CaptionText::EventRemind

} // namespace OptionsTexts
