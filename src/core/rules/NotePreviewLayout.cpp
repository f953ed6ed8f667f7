/*
 * Works out where the parts of a note miniature go, without painting anything. FontTextMeasure
 * measures and wraps text with the real fonts. layOutNotePreview takes a Note and any TextMeasure
 * and places the frame, the button pictures, the header and the body lines. headerOffset and
 * lineOffset turn the alignment numbers into an x offset inside a box 8 pixels narrower than the
 * note. defaultNoteExample builds the note that the template's example picture shows.
 */
#include "rules/NotePreviewLayout.h"

#include "notes/Note.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace {

// The note window's layout as the miniature repeats it: the button row 4
// pixels from the top, the header 26 pixels down, 4 pixels of border left
// and right.
constexpr int ButtonTop = 4;
constexpr int HeaderTop = 26;
constexpr int SideMargin = 4;

// The header's x offset in its box. With 1 the header starts at the left edge, with 3 it ends at
// the right edge, and any other value centres it. Each width is halved on its own: a 192-pixel box
// and a 51-pixel header give 96 - 25 = 71. A header wider than the box gets a negative offset and
// is clipped by headerBox.
int headerOffset(int headAlign, int boxWidth, int textWidth)
{
    switch (headAlign) {
    case 1:
        return 0;
    case 3:
        return boxWidth - textWidth;
    default:
        return boxWidth / 2 - textWidth / 2;
    }
}

// Works like headerOffset, but the defaults differ: here any value other than 2 or 3 gives the
// left edge, and 2 centres the line.
int lineOffset(int textAlign, int boxWidth, int lineWidth)
{
    switch (textAlign) {
    case 2:
        return boxWidth / 2 - lineWidth / 2;
    case 3:
        return boxWidth - lineWidth;
    default:
        return 0;
    }
}

} // namespace

int FontTextMeasure::lineHeight(const FontSpec &font) const
{
    return QFontMetrics(font.toQFont()).height();
}

int FontTextMeasure::width(const FontSpec &font, const QString &text) const
{
    return QFontMetrics(font.toQFont()).horizontalAdvance(text);
}

// CR is removed first, so CR LF and LF each start one new line. Each LF-separated paragraph is
// laid out on its own, and an empty paragraph gives an empty line, so blank lines keep their place
// in the result.
QStringList FontTextMeasure::wrap(const FontSpec &font, const QString &text, int width) const
{
    const QFont qfont = font.toQFont();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString &paragraph : plain.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, qfont);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is held to at least 1, so a note narrower than its two 4-pixel borders
            // still wraps instead of getting a zero or negative line width.
            line.setLineWidth(qMax(width, 1));
            // The blanks a line breaks after take no room on it.
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
    }
    return lines;
}

NotePreviewLayout layOutNotePreview(const Note &note, int headAlign, int textAlign, const TextMeasure &measure)
{
    const int left = note.left;
    const int top = note.top;
    const int width = note.width;
    const int height = note.height;
    const int right = left + width;

    NotePreviewLayout layout;
    // The frame reaches one pixel past the note on every side: a 100 x 80 note at (10,10) gets a
    // frame at (9,9) that is 102 x 82.
    layout.frame = QRect(left - 1, top - 1, width + 2, height + 2);
    layout.note = QRect(left, top, width, height);
    // Close, hide, remind later and delete from the right; pin and edit
    // from the left.
    layout.glyphs = {{
        {0, QPoint(right - 22, top + ButtonTop)},
        {1, QPoint(right - 42, top + ButtonTop)},
        {2, QPoint(right - 62, top + ButtonTop)},
        {7, QPoint(right - 82, top + ButtonTop)},
        {4, QPoint(left + 4, top + ButtonTop)},
        {3, QPoint(left + 26, top + ButtonTop)},
    }};

    // The box loses 4 pixels on each side: a 200-pixel note gives a 192-pixel box for both the
    // header and the body.
    const int boxWidth = width - 2 * SideMargin;
    const int headerHeight = measure.lineHeight(note.headerFont);
    layout.headerBox = QRect(left + SideMargin, top + HeaderTop, boxWidth, headerHeight);
    const int headerWidth = measure.width(note.headerFont, note.header);
    layout.header = {note.header,
                     QPoint(left + SideMargin + headerOffset(headAlign, boxWidth, headerWidth), top + HeaderTop)};

    const int bodyTop = headerHeight + HeaderTop;
    const int lineHeight = measure.lineHeight(note.textFont);
    const QStringList wrapped = measure.wrap(note.textFont, note.text, boxWidth);
    for (int i = 0; i < wrapped.size(); ++i) {
        // A line that would end below the note's bottom edge is not drawn,
        // nor any after it.
        if (height < (i + 1) * lineHeight + bodyTop)
            break;
        const int lineWidth = measure.width(note.textFont, wrapped[i]);
        layout.lines.append({wrapped[i], QPoint(left + SideMargin + lineOffset(textAlign, boxWidth, lineWidth),
                                                top + bodyTop + lineHeight * i)});
    }
    return layout;
}

// assign copies the template into a fresh Note, so the template itself is not changed. A 220 x 160
// picture gives a note at (10,10) that is 200 x 140. An empty text becomes the body word three
// times, joined by blanks.
Note defaultNoteExample(const Note &defaultNote, QSize picture, const QString &headerWord, const QString &bodyWord)
{
    Note example;
    example.assign(defaultNote);
    example.left = 10;
    example.top = 10;
    example.width = picture.width() - 20;
    example.height = picture.height() - 20;
    if (example.header.isEmpty())
        example.header = headerWord;
    if (example.text.isEmpty())
        example.text = QStringList{bodyWord, bodyWord, bodyWord}.join(QLatin1Char(' '));
    return example;
}
