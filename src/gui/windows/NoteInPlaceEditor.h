#pragma once
// Typing straight into a note where it stands: plain text over the note's
// own colour, in the note's font and colour, in place of the line it
// edits (the header or the text). It never takes in more than the note can
// store: what would not fit is refused whole, never cut, whether typed,
// pasted, dropped or composed. Once the room runs low a line at its bottom
// says how much is left, as in the note dialog.
//
// It ends itself by signals: Ctrl+Enter and leaving the focus (Tab, a click
// elsewhere) ask to store, Escape to put the text back. The note window
// decides what that means.

#include "platform/Color.h"

#include <QPlainTextEdit>
#include <functional>

class RoomLine;

class NoteInPlaceEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    enum class Line {
        Header, // one line: Enter stores it
        Text,   // word-wrapped; Enter breaks the line
    };
    // The room (bytes) the note would have left with this content in place of
    // the edited line's; negative when it would not fit.
    using RoomFor = std::function<int(const QString &content)>;

    NoteInPlaceEditor(Line line, RoomFor roomFor, QWidget *parent);

    Line line() const { return m_line; }
    void setContent(const QString &content);
    // Line breaks as LF.
    QString content() const;
    void setColors(Rgb background, Rgb text);
    void setAlignment(Qt::Alignment alignment);
    // The line shown while the room is low, with %1 for the bytes left.
    void setRoomText(const QString &text);
    int roomLeft() const;
    QLabel *roomLine() const;

signals:
    void storeRequested();
    void revertRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Whether the content fits with `typed` in place of the selection; a
    // refusal beeps.
    bool admits(const QString &typed);

    const Line m_line;
    const RoomFor m_roomFor;
    RoomLine *m_roomLine = nullptr;
};
