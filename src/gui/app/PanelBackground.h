#pragma once
// The panel's background picture (image1): paints the plate behind the
// buttons and lets the user drag the panel by it.

#include <QPixmap>
#include <QWidget>

class PinvaleApp;

class PanelBackground : public QWidget
{
public:
    explicit PanelBackground(PinvaleApp *form);

    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PinvaleApp *form;
    QPixmap picture;
};
