/*
 * Draws one caption over its parent's colour, clipped, elided or as scrolling whole lines. Every
 * setter that affects layout stores its value and calls textChanged, which drops the line cache,
 * pulls the first shown line back into range, refreshes the tooltip and repaints. For Scroll,
 * ensureLines lazily lays each paragraph into its own QTextLayout and flattens the lines into one
 * list with tops measured from the start of the whole text. linesShownFrom, lastFirstLine and
 * paintScrolling all read that list. The accessibility factory is installed once, on the first
 * construction, so screen readers get the caption as the label's name.
 */
#include "windows/NoteLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>

namespace {

// Screen readers read a note's lines as static text, whole, whatever part
// of them the note shows.
class NoteLabelAccessible : public QAccessibleWidget
{
public:
    explicit NoteLabelAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // The name falls back to the caption only when no accessible name was set; every other text
    // type comes from the base class.
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const NoteLabel *>(widget())->caption();
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface *accessibleNoteLabel(const QString &className, QObject *object)
{
    // For any other class it returns null, so Qt goes on to its other factories and its defaults.
    if (className == QLatin1String("NoteLabel") && object && object->isWidgetType())
        return new NoteLabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// A wheel notch is 120 eighths of a degree.
constexpr int WheelStep = 120;

} // namespace

NoteLabel::NoteLabel(QWidget *parent) : QWidget(parent)
{
    // A function-local static runs once per process; the comma operator only gives it a bool to
    // hold.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleNoteLabel), true);
    Q_UNUSED(factoryInstalled);
    // Nothing of its own is painted but the text: the note's colour shows
    // through.
    setAutoFillBackground(false);
}

NoteLabel::~NoteLabel() = default;

void NoteLabel::setCaption(const QString &value)
{
    m_caption = value;
    // A new caption starts again from its first line.
    m_firstLine = 0;
    textChanged();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void NoteLabel::setTextFont(const QFont &value)
{
    setFont(value);
    textChanged();
}

void NoteLabel::setColor(Rgb value)
{
    m_color = value;
    update();
}

void NoteLabel::setAlignment(Qt::Alignment value)
{
    m_alignment = value;
    textChanged();
}

void NoteLabel::setWordWrap(bool value)
{
    m_wordWrap = value;
    textChanged();
}

void NoteLabel::setOverflow(Overflow overflow)
{
    m_overflow = overflow;
    textChanged();
}

void NoteLabel::textChanged()
{
    m_linesValid = false;
    // lastFirstLine calls ensureLines, so the cache just marked stale is rebuilt here at once.
    // Outside Scroll the list stays empty and the first line falls back to 0.
    m_firstLine = std::min(m_firstLine, lastFirstLine());
    updateToolTip();
    update();
}

void NoteLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width changes the wrapping, so the lines are laid out anew.
    textChanged();
}

// Only a header cut short needs its whole text as a tooltip.
void NoteLabel::updateToolTip()
{
    if (m_overflow != Overflow::Elide)
        return;
    // For example, a caption 180 pixels wide in a 150-pixel label gets its whole text as the
    // tooltip; one that fits gets none.
    const bool cut = QFontMetrics(font()).horizontalAdvance(m_caption) > width();
    setToolTip(cut ? m_caption : QString());
}

// --- the lines of a scrolling text

void NoteLabel::ensureLines() const
{
    if (m_linesValid)
        return;
    // The cache counts as valid even when left empty for Clip and Elide.
    m_linesValid = true;
    m_paragraphs.clear();
    m_lines.clear();
    if (m_overflow != Overflow::Scroll)
        return;
    QTextOption option(m_alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal top = 0;
    // Removing CR turns CRLF into LF; each LF then starts a paragraph with its own layout.
    const QStringList paragraphs = QString(m_caption).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font());
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width());
            line.setPosition(QPointF(0, top));
            // The raw layout pointer stays valid because the unique_ptr in m_paragraphs keeps the
            // layout's address fixed when the vector grows.
            m_lines.push_back({layout.get(), line.lineNumber(), top, line.height()});
            top += line.height();
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
    }
}

// How many lines from `first` fit whole; room for the mark is kept when
// not all of the rest fits.
int NoteLabel::linesShownFrom(int first, bool *more) const
{
    ensureLines();
    // This counts lines from first whose bottom, measured from first's top, stays within room, and
    // stops at the first one that does not fit.
    const auto fitting = [this, first](qreal room) {
        int count = 0;
        for (size_t i = static_cast<size_t>(first); i < m_lines.size(); ++i) {
            if (m_lines[i].top + m_lines[i].height - m_lines[static_cast<size_t>(first)].top > room)
                break;
            ++count;
        }
        return count;
    };
    const int rest = static_cast<int>(m_lines.size()) - first;
    int count = fitting(height());
    const bool overflow = count < rest;
    if (overflow)
        count = fitting(height() - MarkHeight);
    if (more)
        *more = overflow;
    return count;
}

// The first line from which the rest of the text fits whole.
int NoteLabel::lastFirstLine() const
{
    ensureLines();
    if (m_lines.empty())
        return 0;
    const qreal bottom = m_lines.back().top + m_lines.back().height;
    int first = static_cast<int>(m_lines.size()) - 1;
    while (first > 0 && bottom - m_lines[static_cast<size_t>(first - 1)].top <= height())
        --first;
    return first;
}

bool NoteLabel::moreFollows() const
{
    if (m_overflow != Overflow::Scroll)
        return false;
    bool more = false;
    linesShownFrom(m_firstLine, &more);
    return more;
}

void NoteLabel::scrollLines(int lines)
{
    const int first = std::clamp(m_firstLine + lines, 0, lastFirstLine());
    // An unchanged position skips the repaint.
    if (first == m_firstLine)
        return;
    m_firstLine = first;
    update();
}

void NoteLabel::wheelEvent(QWheelEvent *event)
{
    // Ignoring the event lets the wheel reach the parent when there is nothing to scroll.
    if (m_overflow != Overflow::Scroll || lastFirstLine() == 0) {
        event->ignore();
        return;
    }
    // Small deltas from high-resolution wheels add up, so three deltas of 40 make one step.
    // Truncating division keeps the remainder of either sign, and a forward turn moves toward
    // earlier lines.
    m_wheelRest += event->angleDelta().y();
    const int steps = m_wheelRest / WheelStep;
    m_wheelRest -= steps * WheelStep;
    scrollLines(-steps * QApplication::wheelScrollLines());
    event->accept();
}

// --- painting

void NoteLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(toQColor(m_color));
    if (m_overflow == Overflow::Scroll) {
        paintScrolling(painter);
        return;
    }
    // Only Clip with word wrap wraps; Elide draws one line of the already elided text.
    const int flags = int(m_alignment) | Qt::AlignTop | Qt::TextExpandTabs
                      | (m_wordWrap && m_overflow == Overflow::Clip ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect(), flags, shownText());
}

QString NoteLabel::shownText() const
{
    if (m_overflow == Overflow::Elide)
        return QFontMetrics(font()).elidedText(m_caption, Qt::ElideRight, width());
    return m_caption;
}

void NoteLabel::paintScrolling(QPainter &painter)
{
    bool more = false;
    const int count = linesShownFrom(m_firstLine, &more);
    if (count == 0)
        return;
    // The lines sit at whole-text positions, so shifting by the first shown line's top puts that
    // line at y = 0.
    const qreal offset = m_lines[static_cast<size_t>(m_firstLine)].top;
    for (int i = m_firstLine; i < m_firstLine + count; ++i) {
        const Line &line = m_lines[static_cast<size_t>(i)];
        line.layout->lineAt(line.index).draw(&painter, QPointF(0, -offset));
    }
    if (more)
        paintMoreMark(painter);
}

// A small triangle pointing down in the bottom right corner.
void NoteLabel::paintMoreMark(QPainter &painter)
{
    const int right = width() - 2;
    const int bottom = height() - 1;
    QColor color = toQColor(m_color);
    color.setAlpha(170);
    // The rows are 7, 5, 3 and 1 pixels wide, each starting one pixel further right and one lower,
    // which gives a centred downward triangle drawn at alpha 170 of 255.
    for (int row = 0; row < MarkHeight - 1; ++row)
        painter.fillRect(QRect(right - 7 + row, bottom - 3 + row, 7 - 2 * row, 1), color);
}
