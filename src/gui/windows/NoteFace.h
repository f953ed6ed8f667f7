#pragma once
// What a note window shows of its note where that is the window's own: its
// place and size on the screen (a rolled-up note parks at the screen edge, a
// size code shows as pixels), whether it is rolled up, and its colours (a
// skin's, or swapped by a VIP flash). The stored note keeps its own.

#include "platform/Color.h"

#include <QRect>

struct NoteFace
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool collapsed = false;
    Rgb backgrColor = 0;
    Rgb headColor = 0;
    Rgb textColor = 0;

    QRect rect() const { return QRect(left, top, width, height); }
};
