#pragma once
// The note dialog's position picker without its widgets: a miniature of the
// whole screen on which the note is a small rectangle. Converts place and
// size between screen and picker pixels with integer arithmetic, drags the
// rectangle with its edge rules, applies the size boxes' rules, and paints
// the picture.

#include "platform/Color.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QImage;

class PickerGeometry
{
public:
    static constexpr int DefaultImageWidth = 160;
    static constexpr int DefaultImageHeight = 120;

    explicit PickerGeometry(int imageWidth = DefaultImageWidth, int imageHeight = DefaultImageHeight);

    // Clears the mouse state before a showing.
    void Prepare();

    // The note's place on the screen into picker pixels.
    void LoadPlace(int left, int top, QSize screen);
    // The rectangle's size from pixel sizes (a custom size, unraised).
    void SetSizeFromPixels(int width, int height, QSize screen);
    // The rectangle's size for a size code's divisor.
    void SetSizeFromDivisor(int divisor);

    // A preset was chosen: its size, then kept inside the picture.
    void ChoosePreset(int divisor);
    // A size box changed: the boxes' values raised to the smallest note,
    // then kept inside the picture.
    void SizeBoxesChanged(int widthBox, int heightBox, QSize screen);
    // Moves the rectangle back when its right or bottom edge leaves the picture.
    void KeepInside();

    // Edges included.
    bool Inside(int x, int y) const;
    void MouseDown(int x, int y);
    // True when the rectangle moved (the picture needs drawing).
    bool MouseMove(int x, int y);
    void MouseUp();

    // The place the rectangle stands for, in screen pixels.
    QPoint StoredPlace(QSize screen) const;

    QRect Mini() const { return QRect(MiniLeft, MiniTop, MiniWidth, MiniHeight); }

    int ImageWidth;
    int ImageHeight;
    int MiniLeft = 0;
    int MiniTop = 0;
    int MiniWidth = 0;
    int MiniHeight = 0;
    int GrabX = 0;
    int GrabY = 0;
    bool Pressed = false;
    bool Dragging = false;
};

// The two size boxes: their limits and what a custom size stores.
namespace SizeBoxRules {

constexpr int MinNoteWidth = 150;
constexpr int MinNoteHeight = 120;
constexpr int Step = 10;
constexpr int CustomItem = 3; // "Custom..." after the three size codes

// The largest values the boxes take: the work area less 4 pixels.
QSize Maximum(const QRect &workArea);
// A size code read from a record; anything outside 0..2 reads as code 0.
int SizeCode(int storedHeight);
// A stored Height of 3 or more means pixels.
bool IsPixelSize(int storedHeight);
// What OK stores from the boxes of a custom size.
QSize RaisedToMinimum(QSize boxes);

} // namespace SizeBoxRules

// Paints the picker: the desktop colour, and with `draw` the note's
// rectangle in the background colour, its header line and its text lines.
// Right and bottom edges and the end points of lines are excluded.
struct PickerColors
{
    TColor Background = 0;
    TColor Header = 0;
    TColor Text = 0;
};
void PaintPicker(QImage &picture, const QColor &desktop, bool draw, const QRect &mini, const PickerColors &colors);
