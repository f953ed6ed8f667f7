/*
 * Tests how a note preview is laid out. layOutNotePreview turns a note's rectangle, header, text
 * and two alignment values into a frame, button pictures, a header box and position, and wrapped
 * body lines. It takes every size from a TextMeasure. A fixed measure here turns each position
 * into a plain sum, FontTextMeasure is checked with a real font, and defaultNoteExample fills an
 * empty template for display.
 */
#include "notes/Note.h"
#include "rules/NotePreviewLayout.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Every character 6 pixels wide; header lines 20 high, body lines 10; the
// text wraps at blanks and at line breaks.
class FixedMeasure : public TextMeasure
{
public:
    // NoteAt gives the header font size 12, so header lines are 20 high and every other font gets
    // 10.
    int lineHeight(const FontSpec &font) const override { return font.size == 12 ? 20 : 10; }
    int width(const FontSpec &, const QString &text) const override { return int(text.size()) * 6; }
    // Wrapping is greedy: a word joins the line unless the line already has text and would grow
    // past the width. A word wider than the width therefore sits alone on an over-wide line. Each
    // line break starts a new paragraph, and an empty paragraph gives an empty line.
    QStringList wrap(const FontSpec &, const QString &text, int width) const override
    {
        QStringList lines;
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString &word : paragraph.split(QLatin1Char(' '))) {
                const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (!line.isEmpty() && longer.size() * 6 > width) {
                    lines.append(line);
                    line = word;
                } else {
                    line = longer;
                }
            }
            lines.append(line);
        }
        return lines;
    }
};

Note NoteAt(int left, int top, int width, int height, const QString &header, const QString &text)
{
    Note note;
    note.left = left;
    note.top = top;
    note.width = width;
    note.height = height;
    note.header = header;
    note.text = text;
    note.headerFont.size = 12;
    note.textFont.size = 10;
    return note;
}

const FixedMeasure Measure;

TEST(NotePreviewLayout, OutlinesAndButtonPicturesAsTheNoteWindowHasThem)
{
    const NotePreviewLayout layout = layOutNotePreview(NoteAt(10, 10, 213, 109, {}, {}), 0, 0, Measure);
    // The frame lies one pixel outside the note on every side: 213 + 2 = 215 wide, 109 + 2 = 111
    // high.
    EXPECT_EQ(layout.frame, QRect(9, 9, 215, 111));
    EXPECT_EQ(layout.note, QRect(10, 10, 213, 109));
    // Each pair is an image index and its top-left corner. Four pictures step left by 20 pixels
    // from x 201, and two sit at the left, at x 14 and 36, all at y 14.
    const std::pair<int, QPoint> expected[] = {{0, {201, 14}}, {1, {181, 14}}, {2, {161, 14}},
                                               {7, {141, 14}}, {4, {14, 14}},  {3, {36, 14}}};
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        EXPECT_EQ(layout.glyphs[i].image, expected[i].first) << i;
        EXPECT_EQ(layout.glyphs[i].at, expected[i].second) << i;
    }
    // The header box starts 4 pixels in from the note's left (10 + 4) and 26 below its top (10 +
    // 26). It is 213 - 8 = 205 wide and one header line high.
    EXPECT_EQ(layout.headerBox, QRect(14, 36, 205, 20));
}

struct AlignCase
{
    int align;
    int headerX; // header "Head" (24 px) in a box of 205 from x = 14
    int lineX;   // body line "ab" (12 px)
};

class PreviewAlignmentTest : public ::testing::TestWithParam<AlignCase>
{
};

// The header takes 1 left, 3 right, anything else centre; the body takes
// 2 centre, 3 right, anything else left. Halves are truncated.
TEST_P(PreviewAlignmentTest, FollowsTheTemplatesAlignment)
{
    const NotePreviewLayout layout = layOutNotePreview(NoteAt(10, 10, 213, 109, QStringLiteral("Head"),
                                                              QStringLiteral("ab")),
                                                       GetParam().align, GetParam().align, Measure);
    EXPECT_EQ(layout.header.at, QPoint(GetParam().headerX, 36));
    ASSERT_EQ(layout.lines.size(), 1);
    // The body line starts right under the header: 36 + 20 = 56.
    EXPECT_EQ(layout.lines[0].at, QPoint(GetParam().lineX, 56));
}

INSTANTIATE_TEST_SUITE_P(Alignments, PreviewAlignmentTest,
                         ::testing::Values(AlignCase{1, 14, 14},                   // left, left
                                           AlignCase{2, 14 + 102 - 12, 14 + 102 - 6}, // centre, centre
                                           AlignCase{3, 14 + 205 - 24, 14 + 205 - 12}, // right, right
                                           AlignCase{0, 14 + 102 - 12, 14}));      // centre, left

TEST(NotePreviewLayout, ABodyLineEndingBelowTheBottomEdgeIsNotDrawn)
{
    // Body from 20 + 26 = 46 pixels down, 10 per line: a note 78 high holds
    // three lines (76), not a fourth (86).
    const NotePreviewLayout layout =
        layOutNotePreview(NoteAt(0, 0, 100, 78, QStringLiteral("H"), QStringLiteral("one\ntwo\nthree\nfour")), 0, 0,
                          Measure);
    // Body lines end at 46 + 10 per line, so three lines end at 76, within 78, and a fourth would
    // end at 86, past it.
    ASSERT_EQ(layout.lines.size(), 3);
    EXPECT_EQ(layout.lines[2].text, QStringLiteral("three"));
    // The third line starts two lines below the body top: 46 + 2 * 10 = 66.
    EXPECT_EQ(layout.lines[2].at.y(), 46 + 20);

    const NotePreviewLayout taller =
        layOutNotePreview(NoteAt(0, 0, 100, 86, QStringLiteral("H"), QStringLiteral("one\ntwo\nthree\nfour")), 0, 0,
                          Measure);
    EXPECT_EQ(taller.lines.size(), 4) << "a line ending exactly on the edge is drawn";
}

TEST(NotePreviewLayout, TextWrapsInTheBoxBetweenTheSideMargins)
{
    // A box of 100 - 8 = 92 pixels holds 15 characters.
    const NotePreviewLayout layout = layOutNotePreview(
        NoteAt(0, 0, 100, 200, {}, QStringLiteral("aaaa bbbb cccc dddd eeee")), 0, 0, Measure);
    // A box of 92 pixels holds 92 / 6 = 15 characters. "aaaa bbbb cccc" is 14, and adding " dddd"
    // would make 19.
    ASSERT_EQ(layout.lines.size(), 2);
    EXPECT_EQ(layout.lines[0].text, QStringLiteral("aaaa bbbb cccc"));
    EXPECT_EQ(layout.lines[1].text, QStringLiteral("dddd eeee"));
}

TEST(FontTextMeasure, WrapsWithinTheWidthAndStartsALineAtEveryBreak)
{
    FontSpec font;
    font.size = 10;
    const FontTextMeasure measure;
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog\n\nand a Verylongwordthatcannotfit");
    const QStringList lines = measure.wrap(font, text, 90);
    // With a real font only a lower bound on the number of lines is sure. Every line still has to
    // fit within 90 pixels.
    ASSERT_GE(lines.size(), 5);
    for (const QString &line : lines)
        EXPECT_LE(measure.width(font, line), 90) << line.toStdString();
    EXPECT_TRUE(lines.contains(QString())) << "the empty line between the breaks";
    // With the blanks removed, the joined lines end in the whole long word, so it may be split
    // across lines but none of it is lost.
    EXPECT_TRUE(lines.join(QString()).remove(QLatin1Char(' ')).endsWith(QStringLiteral("Verylongwordthatcannotfit")));
}

TEST(DefaultNoteExample, AnEmptyTemplateShowsHeaderAndTextThreeTimesAndStaysEmpty)
{
    Note empty = NoteAt(300, 200, 0, 0, {}, {});
    const Note example = defaultNoteExample(empty, QSize(233, 129), QStringLiteral("Header"), QStringLiteral("Text"));
    EXPECT_EQ(example.header, QStringLiteral("Header"));
    EXPECT_EQ(example.text, QStringLiteral("Text Text Text"));
    // A size of 233 x 129 gives a note 10 pixels in from each edge: 233 - 20 = 213 and 129 - 20 =
    // 109.
    EXPECT_EQ(QRect(example.left, example.top, example.width, example.height), QRect(10, 10, 213, 109));
    // The template passed in is left as it was: its header and text stay empty and its left edge
    // stays 300.
    EXPECT_TRUE(empty.header.isEmpty());
    EXPECT_TRUE(empty.text.isEmpty());
    EXPECT_EQ(empty.left, 300);

    Note written = NoteAt(0, 0, 0, 0, QStringLiteral("Mine"), QStringLiteral("body"));
    // A template that has its own header and text shows them unchanged instead of the
    // placeholders.
    const Note shown = defaultNoteExample(written, QSize(233, 129), QStringLiteral("Header"), QStringLiteral("Text"));
    EXPECT_EQ(shown.header, QStringLiteral("Mine"));
    EXPECT_EQ(shown.text, QStringLiteral("body"));
}

} // namespace
