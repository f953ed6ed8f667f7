#pragma once
// A named set of note colours; a note whose UseSkin is set takes its colours
// from the skin at SkinIndex.

#include "platform/Color.h"

#include <QString>
#include <cstdint>
#include <vector>

struct TSkin
{
    QString Name;
    QString Author;
    QString Contact;
    int32_t Number = 0;
    TColor Backgr = 0;
    TColor Head = 0;
    TColor Text = 0;
};

// The four skins, in the order of their numbers.
std::vector<TSkin> BuiltInSkins();
