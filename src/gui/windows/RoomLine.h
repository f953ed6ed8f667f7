#pragma once
// The line at the bottom of a text box that says how many bytes of the
// note's room are left, once that runs low. It sits inside the box, under
// the text, and follows the box's size; the box makes way for it by
// moving its text's bottom margin when asked (marginWanted).

#include <QLabel>

class QPlainTextEdit;

class RoomLine : public QLabel
{
    Q_OBJECT
public:
    explicit RoomLine(QPlainTextEdit *box);

    // The words shown, with %1 for the bytes left; none keeps the line hidden.
    void setWording(const QString &wording);
    // Shown while `room` is at or under the warning mark, hidden above it.
    void follow(int room);

signals:
    // The box's text should leave this many pixels free at its bottom.
    void marginWanted(int bottom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPlainTextEdit *const m_box;
    QString m_wording;
    int m_room = 0;
    bool m_shown = false;
};
