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
    static constexpr int defaultImageWidth = 160;
    static constexpr int defaultImageHeight = 120;

    explicit PickerGeometry(int imageWidth = defaultImageWidth, int imageHeight = defaultImageHeight);

    // Clears the mouse state before a showing.
    void prepare();

    // The note's place on the screen into picker pixels. A picker pixel
    // stands for several screen pixels: the place itself is kept, and
    // storedPlace gives it back as long as the rectangle stays where it was.
    void loadPlace(int left, int top, QSize screen);
    // The rectangle as it stands now (its size applied and kept inside the
    // picture when it was loaded) still stands for the loaded place: only a
    // move after this changes the note's place.
    void holdLoadedPlace();
    // The rectangle's size from pixel sizes (a custom size, unraised).
    void setSizeFromPixels(int width, int height, QSize screen);
    // The rectangle's size for a size code's divisor.
    void setSizeFromDivisor(int divisor);

    // A preset was chosen: its size, then kept inside the picture.
    void choosePreset(int divisor);
    // A size box changed: the boxes' values raised to the smallest note,
    // then kept inside the picture.
    void sizeBoxesChanged(int widthBox, int heightBox, QSize screen);
    // Moves the rectangle back when its right or bottom edge leaves the picture.
    void keepInside();

    // Edges included.
    bool inside(int x, int y) const;
    void mouseDown(int x, int y);
    // True when the rectangle moved (the picture needs drawing).
    bool mouseMove(int x, int y);
    void mouseUp();
    // The keyboard's way: moves the rectangle by whole picker pixels, kept
    // inside the picture. True when it moved.
    bool moveBy(int dx, int dy);

    // The place the rectangle stands for, in screen pixels: on an axis where
    // the rectangle has not moved since it was loaded, the loaded place.
    QPoint storedPlace(QSize screen) const;

    QRect mini() const { return QRect(miniLeft, miniTop, miniWidth, miniHeight); }

    int imageWidth;
    int imageHeight;
    int miniLeft = 0;
    int miniTop = 0;
    int miniWidth = 0;
    int miniHeight = 0;
    int grabX = 0;
    int grabY = 0;
    bool pressed = false;
    bool dragging = false;

private:
    QPoint m_loadedPlace;     // screen pixels
    QPoint m_loadedMiniPlace; // where the rectangle stood for it
};

// The two size boxes: their limits and what a custom size stores.
namespace SizeBoxRules {

constexpr int MinNoteWidth = 150;
constexpr int MinNoteHeight = 120;
constexpr int Step = 10;
constexpr int CustomItem = 3; // "Custom..." after the three size codes

// The largest values the boxes take: the work area less 4 pixels.
QSize maximum(const QRect &workArea);
// A size code read from a record; anything outside 0..2 reads as code 0.
int sizeCode(int storedHeight);
// A stored Height of 3 or more means pixels.
bool isPixelSize(int storedHeight);
// What OK stores from the boxes of a custom size.
QSize raisedToMinimum(QSize boxes);

} // namespace SizeBoxRules

// Paints the picker: the desktop colour, and with `draw` the note's
// rectangle in the background colour, its header line and its text lines.
// Right and bottom edges and the end points of lines are excluded.
struct PickerColors
{
    Rgb background = 0;
    Rgb header = 0;
    Rgb text = 0;
};
void paintPicker(QImage &picture, const QColor &desktop, bool draw, const QRect &mini, const PickerColors &colors);
