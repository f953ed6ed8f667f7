#pragma once
// A named set of note colours; a note whose useSkin is set takes its colours
// from the skin at skinIndex.

#include "platform/Color.h"

#include <QString>
#include <cstdint>
#include <vector>

struct NoteSkin
{
    QString name;
    QString author;
    QString contact;
    int32_t number = 0;
    Rgb backgr = 0;
    Rgb head = 0;
    Rgb text = 0;
};

// The four skins, in the order of their numbers.
std::vector<NoteSkin> builtInSkins();

// The skin a note's stored index stands for: an index outside the list is
// taken as the first skin's.
int shownSkinIndex(int32_t storedIndex, size_t skinCount);
