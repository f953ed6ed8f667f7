#pragma once
// The picture of the note dialog's position picker: shows the picker's
// off-screen picture as a whole and hands every mouse event to its owner.

#include <QImage>
#include <QWidget>
#include <functional>

class PickerView : public QWidget
{
    Q_OBJECT
public:
    explicit PickerView(QSize size, QWidget *parent = nullptr);

    // Copies the picture onto the view at (0, 0).
    void showPicture(const QImage &picture);

    std::function<void(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage shown;
};
