#pragma once
// The built-in English interface texts: the three tables that a language
// file can replace, made from the lists of named rows.

#include "texts/CaptionTexts.h"
#include "texts/DialogTexts.h"
#include "texts/HintTexts.h"

#include <QStringList>

namespace BuiltInTexts {

constexpr int DialogCount = 104;
constexpr int CaptionCount = 402;
constexpr int TextHintCount = 110;

QStringList dialogs();
QStringList captions();
QStringList textsHints();

// The English text of one row, whatever language is current.
QString english(CaptionText row);

} // namespace BuiltInTexts
