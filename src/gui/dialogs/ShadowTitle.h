#pragma once
// The About page's title: the program's name and version drawn twice, one
// pixel apart, in a dark and a light green, so it stands out like a
// shadowed sign.

#include <QWidget>

class ShadowTitle : public QWidget
{
    Q_OBJECT
public:
    explicit ShadowTitle(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
