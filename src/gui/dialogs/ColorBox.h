#pragma once
// One of the note dialog's three colour boxes: a framed area filled with
// its colour that reports a click.

#include "platform/Color.h"

#include <QFrame>

class ColorBox : public QFrame
{
    Q_OBJECT
public:
    explicit ColorBox(QWidget *parent = nullptr);

    Rgb color() const { return m_color; }
    void setColor(Rgb value);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Rgb m_color = 0;
};
