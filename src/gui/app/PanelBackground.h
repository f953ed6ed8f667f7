#pragma once
// The toolbar panel's background picture: paints the plate behind the
// buttons and tells of the mouse dragging it, which moves the panel.

#include <QPixmap>
#include <QWidget>

class PanelBackground : public QWidget
{
    Q_OBJECT
public:
    explicit PanelBackground(QWidget *panel);

    void setPicture(const QPixmap &picture);

signals:
    // Any mouse button drags; the drag ends when the last button is let go.
    void dragStarted(QPoint globalPos);
    void dragMoved(QPoint globalPos);
    void dragEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};
