#pragma once
// Opacity of a note window: the one place that talks to the window system's
// translucency, and the way back to full opacity from a fade.

class NoteWindow;

// Sets the window's opacity (0..255) where the window system can show it;
// nothing otherwise. Safe from the fade thread.
void SetAlpha(NoteWindow *window, int value);

// Ends any fade of the window and shows it at MaxAValue. Takes the main lock;
// nothing changes when the window has no entry among the shown windows.
void MakeOpaque(NoteWindow *window);
