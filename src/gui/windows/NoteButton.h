#pragma once
// A small flat button of the note's button row: an 18 x 18 square showing a
// 14 x 14 glyph, m_grey while disabled, with a light frame under the mouse.

#include <QAbstractButton>
#include <QPixmap>

struct ImageList;

class NoteButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int Side = 18;

    explicit NoteButton(QWidget *parent);

    // Picture i of the list: its left half is the glyph, its right half the
    // m_grey twin.
    void setGlyph(const ImageList *images, int index);
    int glyphIndex() const { return m_glyphIndex; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap m_normal;
    QPixmap m_grey;
    int m_glyphIndex = -1;
    bool m_hovered = false;
};
