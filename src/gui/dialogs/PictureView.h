#pragma once
// A picture of a fixed size that the program draws into, shown as it is;
// a click on it is reported.

#include <QImage>
#include <QWidget>

class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QSize size, QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    // To draw into; call update() when done.
    QImage &canvas() { return m_picture; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};
