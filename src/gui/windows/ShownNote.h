#pragma once
// One note on the desktop: its window and the state of its fade.

#include "notes/NoteId.h"

class NoteWindow;
struct ProgramContext;

enum class FadeState {
    Solid,    // at full opacity; the mouse may start a fade once it has left
    Fading,   // growing translucent, a step each frame
    FadedOut, // at the lowest opacity until the mouse comes back
};

class ShownNote
{
public:
    ShownNote(const ProgramContext &program, const NoteId &id); // creates its NoteWindow
    ~ShownNote(); // destroys it, unless released
    ShownNote(const ShownNote &) = delete;
    ShownNote &operator=(const ShownNote &) = delete;

    // Hands the window over to the caller: the entry no longer destroys it,
    // and the window no longer reaches the entry.
    NoteWindow *releaseWindow();

    NoteWindow *window = nullptr;
    FadeState fadeState = FadeState::Solid;
    int offTicks = 0; // ticks since the mouse was last over the window
    float areaRatio = 0;
    float sizeFactor = 0;
    float fadeStep = 0;
};
