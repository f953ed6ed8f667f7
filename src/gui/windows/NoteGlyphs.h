#pragma once
// The pictures of the note window buttons, drawn by code: each 28 x 14, a
// 14 x 14 glyph in colour followed by the same glyph in grey, drawn at the
// screens' pixel ratio so they are as sharp as the text beside them.

#include "platform/ImageList.h"

ImageList makeNoteButtonImages(qreal ratio = screenPixelRatio());
