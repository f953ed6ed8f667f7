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

    void SetCaption(const QString &caption);
    void SetTextFont(const QFont &font);
    void SetColor(TColor color);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; the text always
    // starts at the top.
    void SetAlignment(Qt::Alignment alignment);
    void SetWordWrap(bool wrap);

    QString Caption() const { return caption; }
    TColor Color() const { return color; }
    Qt::Alignment Alignment() const { return alignment; }
    bool WordWrap() const { return wordWrap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption;
    TColor color = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
};
