#pragma once
// The note dialog's text box: word-wrapped plain text that never holds more
// than maxLength characters, whether typed, pasted, dropped or undone. Tab
// moves on to the next control, as in the other boxes; Ctrl+Tab types a tab.

#include <QPlainTextEdit>

class NoteTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int maxLength = 4096;

    explicit NoteTextBox(QWidget *parent = nullptr);

    // The first line as the box shows it: with word wrap only the first
    // displayed line of the first paragraph.
    QString firstDisplayedLine() const;
    // The whole text, line breaks as LF.
    QString wholeText() const;

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cutExcess(int position, int added);
    bool m_cutting = false;
};
