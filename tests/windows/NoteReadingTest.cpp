// Reading a note on the desktop: a long text scrolls by the wheel and marks
// that more follows, a long header is cut at its end, and window lists and
// screen readers get the note's header, text and button names.

#include "WindowFixture.h"

#include "texts/UiTexts.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QWheelEvent>

namespace {

QString NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

// One notch is 120 angle-delta units in Qt. A positive count scrolls toward the top and a negative
// one toward the end. sendEvent delivers the event synchronously, so checks made right after a
// call see the new position.
void Wheel(QWidget *target, int notches)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

class NoteReadingTest : public WindowTest
{
protected:
    // Whether the note shows anything but its background colour inside the
    // rectangle (window pixels).
    static bool InkIn(NoteWindow *window, const QRect &area)
    {
        // Compares each pixel with the exact background RGB, so anti-aliased edges count as ink.
        // QRect's bottom() and right() are inclusive, so the loops cover exactly the given area.
        const QImage picture = window->grab().toImage();
        const QRgb background = toQColor(window->face().backgrColor).rgb();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.pixel(x, y) != background)
                    return true;
        return false;
    }

    // Where the "more" mark goes: the bottom right corner of the text.
    static QRect MarkArea(const NoteLabel *text)
    {
        const QRect label = text->geometry();
        // The area is 9 pixels wide and MarkHeight tall, and it ends on the label's bottom row.
        // For a label whose right() is 299, it covers columns 290 to 298.
        return QRect(label.right() - 9, label.bottom() - NoteLabel::MarkHeight + 1, 9, NoteLabel::MarkHeight);
    }
};

TEST_F(NoteReadingTest, TheWheelScrollsALongTextByWholeLinesAndTheMarkShowsWhileMoreFollows)
{
    NoteSetup setup;
    setup.text = NumberedLines(30);
    // The date line takes space below the text. The 30 lines overflow the default 300x200 note, so
    // moreFollows starts out true.
    setup.dateLine = true;
    NoteWindow *window = addAndShow(setup);
    auto *text = part<NoteLabel>(window, "textLabel");

    EXPECT_EQ(text->firstVisibleLine(), 0);
    EXPECT_TRUE(text->moreFollows());
    EXPECT_TRUE(InkIn(window, MarkArea(text)));
    // Only whole lines: nothing is drawn in the strip above the mark, where
    // a cut line would reach down to the date line.
    const QRect label = text->geometry();
    // The strip is 12 pixels narrower than the label, so it stops short of the mark's 9-pixel
    // column, and it is as tall as the mark.
    EXPECT_FALSE(InkIn(window, QRect(label.left(), label.bottom() - NoteLabel::MarkHeight + 1, label.width() - 12,
                                     NoteLabel::MarkHeight)));

    Wheel(text, 1);
    EXPECT_EQ(text->firstVisibleLine(), 0) << "nothing above the first line";
    Wheel(text, -1);
    // One notch down moves the first visible line by the platform's wheelScrollLines setting.
    EXPECT_EQ(text->firstVisibleLine(), QApplication::wheelScrollLines());
    // Twenty notches overshoot the end. The first line is clamped so that the last line stays in
    // view and the mark goes away.
    Wheel(text, -20);
    EXPECT_GT(text->firstVisibleLine(), 0);
    EXPECT_FALSE(text->moreFollows()) << "stops with the last line in view";
    EXPECT_FALSE(InkIn(window, MarkArea(text)));
    const int last = text->firstVisibleLine();
    // Once at the end, further scrolling down changes nothing.
    Wheel(text, -1);
    EXPECT_EQ(text->firstVisibleLine(), last);
}

TEST_F(NoteReadingTest, AShortTextNeitherScrollsNorShowsTheMark)
{
    NoteWindow *window = addAndShow();
    auto *text = part<NoteLabel>(window, "textLabel");
    Wheel(text, -1);
    EXPECT_EQ(text->firstVisibleLine(), 0);
    EXPECT_FALSE(text->moreFollows());
    EXPECT_FALSE(InkIn(window, MarkArea(text)));
}

TEST_F(NoteReadingTest, AHeaderWiderThanTheNoteIsCutAtItsEndAndShownWholeAsTooltip)
{
    NoteSetup setup;
    setup.header = QStringLiteral("Dentist on Thursday at ten, bring the insurance card and the X-rays");
    NoteWindow *window = addAndShow(setup);
    auto *header = part<NoteLabel>(window, "headerLabel");
    EXPECT_TRUE(header->shownText().startsWith(QStringLiteral("Dentist on")));
    // The cut header ends with a single cut-off character, after the start of the text that still
    // fits.
    EXPECT_TRUE(header->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(header->toolTip(), setup.header);

    // A header that fits is shown whole and gets no tooltip. A tooltip appears only when the
    // header is cut.
    NoteWindow *shortOne = addAndShow(NoteSetup());
    EXPECT_EQ(part<NoteLabel>(shortOne, "headerLabel")->shownText(), QStringLiteral("Shopping"));
    EXPECT_TRUE(part<NoteLabel>(shortOne, "headerLabel")->toolTip().isEmpty());
}

TEST_F(NoteReadingTest, TheWindowIsTitledByItsHeaderAndScreenReadersGetItsTextAndButtons)
{
    NoteWindow *window = addAndShow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Shopping"));
    // This attribute lets hints show even when another window is active.
    EXPECT_TRUE(window->testAttribute(Qt::WA_AlwaysShowToolTips)) << "hints while another window is active";

    for (const char *name : {"headerLabel", "textLabel"}) {
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(part<NoteLabel>(window, name));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->role(), QAccessible::StaticText) << name;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(part<NoteLabel>(window, "headerLabel"))->text(QAccessible::Name),
              QStringLiteral("Shopping"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(part<NoteLabel>(window, "textLabel"))->text(QAccessible::Name),
              QStringLiteral("Milk\nBread"));
    // A note with no NoteButton children passes this loop without checking anything. The object
    // name is streamed so that a failure names the button.
    for (NoteButton *button : window->findChildren<NoteButton *>()) {
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        EXPECT_EQ(button->accessibleName(), button->toolTip());
    }
}

} // namespace
