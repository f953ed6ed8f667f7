#pragma once
// Where the parts of a note miniature go: the default-note example and the
// About page's tips draw a note as its window looks, scaled to nothing but
// its own place and size in the picture. Everything is decided here from
// the note and a way to measure text, so it can be checked without a
// window; the painter only draws what this says.

#include "platform/Font.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

class Note;

// How text is measured: the program uses the fonts themselves; tests may
// use a measure of fixed sizes.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    // Height of one line in the font.
    virtual int lineHeight(const FontSpec &font) const = 0;
    // Width of the text on one line.
    virtual int width(const FontSpec &font, const QString &text) const = 0;
    // The lines the text takes in a box `width` pixels wide that wraps at
    // words (a word longer than the box is broken); every line break of the
    // text starts a new line.
    virtual QStringList wrap(const FontSpec &font, const QString &text, int width) const = 0;
};

class FontTextMeasure : public TextMeasure
{
public:
    int lineHeight(const FontSpec &font) const override;
    int width(const FontSpec &font, const QString &text) const override;
    QStringList wrap(const FontSpec &font, const QString &text, int width) const override;
};

struct PreviewText
{
    QString text;
    QPoint at; // top left corner of the text
};

struct PreviewGlyph
{
    int image;  // index in the note buttons' pictures
    QPoint at;  // top left corner of the 14 x 14 picture
};

struct NotePreviewLayout
{
    QRect frame; // a one-pixel outline around the note, in the shadow colour
    QRect note;  // the note: an outline in the button colour, filled with its background
    std::array<PreviewGlyph, 6> glyphs{};
    QRect headerBox;      // the header is clipped to it
    PreviewText header;
    QList<PreviewText> lines; // the body lines that end above the note's bottom edge
};

// The note is drawn at its left, top, width and height (pixels of the
// picture). The header and the body lines are aligned as headAlign and
// textAlign say (1 left, 3 right, else centre for the header; 2 centre,
// 3 right, else left for the body), which are the template's alignments,
// not necessarily the drawn note's.
NotePreviewLayout layOutNotePreview(const Note &note, int headAlign, int textAlign, const TextMeasure &measure);

// The template for new notes as its example picture shows it: 10 pixels
// inside the picture, an empty header as headerWord and an empty text as
// bodyWord three times. The template itself is left as it is.
Note defaultNoteExample(const Note &defaultNote, QSize picture, const QString &headerWord, const QString &bodyWord);
