#pragma once
// Opacity of a note window: the one place that talks to the window system's
// translucency, and the way back to full opacity from a fade.

class QWidget;

// What sets a window's opacity (0..255): the window system's own where it
// supports translucency, else null. Tests put a recorder in its place.
using OpacityApplier = void (*)(QWidget *window, int alpha);
OpacityApplier opacityApplier();
void setOpacityApplier(OpacityApplier applier);
// The window system's own applier; null where it has no translucency.
OpacityApplier systemOpacityApplier();

// Whether the desktop shows window opacity at all. On X11 it does only while
// a compositing manager runs; until one does, note windows keep their
// opacity to themselves and send none. True until the program learns
// otherwise.
bool opacityShown();
void setOpacityShown(bool shown);

// Sets the window's opacity (0..255) where the window system can show it;
// nothing otherwise.
void applyAlpha(QWidget *window, int value);
