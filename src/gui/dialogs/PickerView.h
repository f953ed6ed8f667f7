#pragma once
// The picture of the note dialog's position picker: shows the picker's
// off-screen picture as a whole and reports every mouse event to its owner,
// and the arrow keys: one picker pixel a press, ten with Shift.

#include <QImage>
#include <QWidget>

class PickerView : public QWidget
{
    Q_OBJECT
public:
    explicit PickerView(QSize size, QWidget *parent = nullptr);

    // Copies the picture onto the view at (0, 0).
    void showPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

signals:
    // Any button; positions in picture pixels.
    void pressed(QPoint at);
    void moved(QPoint at);
    void released(QPoint at);
    void keyMoved(int dx, int dy);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QImage m_picture;
};
