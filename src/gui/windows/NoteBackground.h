#pragma once
// The note's body: a plain area in the background colour under the labels.
// It takes the mouse for dragging and the context menu.

#include "platform/Color.h"

#include <QWidget>

class NoteBackground : public QWidget
{
    Q_OBJECT
public:
    explicit NoteBackground(QWidget *parent);

    // The colour the whole area is filled with.
    void setColor(Rgb color);
    Rgb color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Rgb m_color = 0;
};
