#pragma once
// The note dialog's text box: word-wrapped plain text that never takes in
// more than the note can store (4096 bytes, header and line breaks
// included), whether typed, pasted, dropped or undone, so OK stores exactly
// what it shows. The room is measured as the note will be stored (a line
// break takes two bytes, a letter its UTF-8, an unchanged text of an older
// file its old bytes); once it runs low a line under the text says how much
// is left. Tab moves on to the next control, as in the other boxes; Ctrl+Tab
// types a tab.

#include "notes/LegacyTexts.h"
#include "rules/NoteTextSplit.h"

#include <QPlainTextEdit>

class QLabel;
class RoomLine;

class NoteTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    // The room left, in bytes, from which the line under the text shows.
    static constexpr int RoomWarning = NoteTextSplit::RoomWarning;

    explicit NoteTextBox(QWidget *parent = nullptr);

    // The first line as the box shows it: with word wrap only the first
    // displayed line of the first paragraph.
    QString firstDisplayedLine() const;
    // The whole text, line breaks as LF.
    QString wholeText() const;

    // Puts a note's text into the box as it stands, with what an older file
    // held for its header and text; nothing of it is taken out, even where
    // it holds more than the room (the line then says 0).
    void setNoteText(const QString &text, const LegacyTexts &legacy);
    // The line under the text, with %1 for the bytes left.
    void setRoomText(const QString &text);
    // Bytes left; below 0 only for a note that came in fuller than the room.
    int roomLeft() const;
    // The line under the text; hidden while there is room enough.
    QLabel *roomLine() const;

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int roomLeftFor(const QString &text, int headerLength) const;
    void refuseExcess(int position, int added);

    LegacyTexts m_legacy;
    RoomLine *m_roomLine = nullptr;
    bool m_cutting = false;
};
