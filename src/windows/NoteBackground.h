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
    void SetColor(TColor color);
    TColor Color() const { return color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor color = 0;
};
