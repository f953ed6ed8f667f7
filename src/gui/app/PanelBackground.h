#pragma once
// The toolbar panel's background picture: paints the plate behind the
// buttons and lets the user drag the panel by it.

#include <QPixmap>
#include <QWidget>

class ToolbarPanel;

class PanelBackground : public QWidget
{
public:
    explicit PanelBackground(ToolbarPanel *panel);

    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ToolbarPanel *m_panel;
    QPixmap m_picture;
};
