#pragma once
// The panel's background picture (Image1): paints the plate behind the
// buttons and lets the user drag the panel by it.

#include <QPixmap>
#include <QWidget>

class TForm1;

class PanelBackground : public QWidget
{
public:
    explicit PanelBackground(TForm1 *form);

    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TForm1 *form;
    QPixmap picture;
};
