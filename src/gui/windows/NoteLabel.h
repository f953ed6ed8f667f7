#pragma once
// A line of the note (header, text or date): text in one font and colour,
// drawn transparently over whatever lies below it.
//
// What does not fit is handled as the line needs it: the header is cut at
// its end with "…" and tells its whole text as a tooltip; the note's text
// shows only the lines that fit whole, scrolls by the mouse wheel (the note
// has no scroll bar) and marks its bottom edge while more text follows.

#include "platform/Color.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QTextLayout;

class NoteLabel : public QWidget
{
    Q_OBJECT
public:
    enum class Overflow {
        Clip,   // drawn as it comes, cut at the label's edges
        Elide,  // one line, cut at its end with "…"; the whole text as tooltip
        Scroll, // wrapped; whole lines only, scrolled by the wheel
    };

    explicit NoteLabel(QWidget *parent);
    ~NoteLabel() override;

    void setCaption(const QString &caption);
    void setTextFont(const QFont &font);
    void setColor(Rgb color);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; the text always
    // starts at the top.
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);
    void setOverflow(Overflow overflow);

    QString caption() const { return m_caption; }
    Rgb color() const { return m_color; }
    Qt::Alignment alignment() const { return m_alignment; }
    bool wordWrap() const { return m_wordWrap; }
    // The caption as a clipped or elided line shows it.
    QString shownText() const;

    // Scrolling text: the first line shown, and whether lines follow below
    // the last one shown (the mark at the bottom edge says so).
    int firstVisibleLine() const { return m_firstLine; }
    bool moreFollows() const;
    // Moves the text by whole lines (positive: further down the text),
    // within the text.
    void scrollLines(int lines);
    // The height of the mark at the bottom edge, kept free of text while it
    // shows.
    static constexpr int MarkHeight = 5;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Line
    {
        const QTextLayout *layout;
        int index; // within its layout
        qreal top; // within the whole text
        qreal height;
    };

    void textChanged();
    void updateToolTip();
    void ensureLines() const;
    int lastFirstLine() const;
    int linesShownFrom(int first, bool *more) const;
    void paintScrolling(QPainter &painter);
    void paintMoreMark(QPainter &painter);

    QString m_caption;
    Rgb m_color = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_wordWrap = false;
    Overflow m_overflow = Overflow::Clip;
    int m_firstLine = 0;
    int m_wheelRest = 0; // wheel turn not yet worth a step

    // Laid out on demand for the current text, font and width.
    mutable std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    mutable std::vector<Line> m_lines;
    mutable bool m_linesValid = false;
};
