#pragma once
// The About page's slideshow: nine short tips, each drawn as a sticky note
// of its own colour scheme at a random place on a 590 x 193 picture. Over a
// cycle of nine tips every scheme (the eight built-in ones and the custom
// one) is used once and the notes pile up; the next cycle starts on a
// cleared picture. Two tips in a row never stand almost on top of each
// other.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class RandomSource;

struct Tip
{
    QString title; // the row up to its first "."
    QString body;  // after the "." and the blank behind it; "|" became a line break
    int scheme = 0; // the scheme it was drawn with in this cycle; -1: not drawn yet
};

// A tip row of the "Dialogs" table, "Title. Body|more body".
Tip tipFromRow(const QString &row);

class TipSlideshow
{
public:
    static constexpr int TipCount = 9;
    static constexpr int SchemeCount = 9; // 0..7 built in, 8 custom
    static constexpr QSize PictureSize{590, 193};
    static constexpr QSize NoteSize{230, 161};
    static constexpr int Margin = 4;
    // Two successive tips are never both this close vertically and
    // horizontally.
    static constexpr int MinVerticalDistance = 16;
    static constexpr int MinHorizontalDistance = 80;

    // The tips from the nine tip rows of the "Dialogs" table; the show
    // starts again from the first.
    void setTips(const QStringList &rows);
    const QList<Tip> &tips() const { return m_tips; }

    // The next tip comes from the first one again, in a new cycle.
    void restart() { m_index = -1; }

    struct Step
    {
        int tip = 0;           // index in tips()
        bool newCycle = false; // the picture is to be cleared first
        int scheme = 0;        // 0..7 built-in scheme, 8 the custom colours
        QPoint place;          // top left corner of the note in the picture
    };
    // Chooses the next tip, its scheme and its place; `previous` is where
    // the tip before it stood.
    Step next(RandomSource &random, QPoint previous);

private:
    bool schemeTaken(int scheme, int exceptTip) const;

    QList<Tip> m_tips;
    int m_index = -1;
};
