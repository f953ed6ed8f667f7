#pragma once
// The built-in English interface texts: the three tables that a language
// file can replace. Row numbers are fixed; every part of the program fetches
// its texts by them.

#include <QStringList>

namespace BuiltInTexts {

constexpr int DialogCount = 104;
constexpr int CaptionCount = 402;
constexpr int TextHintCount = 110;

QStringList dialogs();
QStringList captions();
QStringList textsHints();

} // namespace BuiltInTexts
