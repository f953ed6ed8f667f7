#pragma once
// One entry of the main form's list of note windows on the desktop: the
// window and its fade state.

class NoteWindow;

class ShownNote
{
public:
    ShownNote();  // creates its NoteWindow
    ~ShownNote(); // destroys it
    ShownNote(const ShownNote &) = delete;
    ShownNote &operator=(const ShownNote &) = delete;

    NoteWindow *window = nullptr;
    int fadeState = 1; // 1 solid, -1 fading, 0 faded out
    int offTicks = 0;  // ticks since the mouse was last over the window
    float areaRatio = 0;
    float sizeFactor = 0;
    float fadeStep = 0;
};
