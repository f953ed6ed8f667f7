#pragma once
// One entry of the main form's list of note windows on the desktop: the
// window and its fade state.

class NoteWindow;

class AList
{
public:
    AList();  // creates its NoteWindow
    ~AList(); // destroys it
    AList(const AList &) = delete;
    AList &operator=(const AList &) = delete;

    NoteWindow *Window = nullptr;
    int FadeState = 1; // 1 solid, -1 fading, 0 faded out
    int OffTicks = 0;  // ticks since the mouse was last over the window
    float AreaRatio = 0;
    float SizeFactor = 0;
    float FadeStep = 0;
};
