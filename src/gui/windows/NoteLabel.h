#pragma once
// A line of the note (header, text or date): text in one font and colour,
// drawn transparently over whatever lies below it.

#include "platform/Color.h"

#include <QFont>
#include <QString>
#include <QWidget>

class NoteLabel : public QWidget
{
    Q_OBJECT
public:
    explicit NoteLabel(QWidget *parent);

    void setCaption(const QString &caption);
    void setTextFont(const QFont &font);
    void setColor(Rgb color);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; the text always
    // starts at the top.
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);

    QString caption() const { return m_caption; }
    Rgb color() const { return m_color; }
    Qt::Alignment alignment() const { return m_alignment; }
    bool wordWrap() const { return m_wordWrap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    Rgb m_color = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_wordWrap = false;
};
