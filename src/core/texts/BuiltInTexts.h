#pragma once
// The built-in English interface texts: the three tables that a language
// file can replace, made from the lists of named rows.

#include "texts/CaptionTexts.h"
#include "texts/DialogTexts.h"
#include "texts/HintTexts.h"

#include <QStringList>

#include <algorithm>

namespace BuiltInTexts {

// A table has at least the rows the language files have always had; a text
// added past them makes it longer, with no count to keep up by hand.
#define PINVALE_TEXT_NUMBER(name, row, english) row,
constexpr int DialogCount = std::max({103, PINVALE_DIALOG_TEXTS(PINVALE_TEXT_NUMBER)}) + 1;
constexpr int CaptionCount = std::max({401, PINVALE_CAPTION_TEXTS(PINVALE_TEXT_NUMBER)}) + 1;
constexpr int TextHintCount = std::max({109, PINVALE_HINT_TEXTS(PINVALE_TEXT_NUMBER)}) + 1;
#undef PINVALE_TEXT_NUMBER

QStringList dialogs();
QStringList captions();
QStringList textsHints();

// The English text of one row, whatever language is current.
QString english(CaptionText row);

} // namespace BuiltInTexts
