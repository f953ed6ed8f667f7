/*
 * Edits a note's header or text right in the note window, using a frameless plain-text edit. Every
 * insertion passes through admits, whether typed, committed by an input method or pasted. admits
 * builds the text as it would be after the change and asks the RoomFor callback how much room is
 * left. A RoomLine follows that room after each change and asks for a bottom viewport margin to
 * stand in. Escape emits revertRequested. Ctrl+Enter, Tab, Enter in a header, or losing the focus
 * other than to a popup emit storeRequested.
 */
#include "windows/NoteInPlaceEditor.h"

#include "rules/NoteTextSplit.h"
#include "windows/RoomLine.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Brings every break to one '\n': line and paragraph separators become line feeds and carriage
// returns go. So "a\r\nb" comes out as "a\nb", and the room count sees one character per break.
QString withLineFeeds(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

bool isStoreKey(const QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    return enter && (event->modifiers() & Qt::ControlModifier);
}

} // namespace

NoteInPlaceEditor::NoteInPlaceEditor(Line line, RoomFor roomFor, QWidget *parent)
    : QPlainTextEdit(parent), m_line(line), m_roomFor(std::move(roomFor)), m_roomLine(new RoomLine(this))
{
    setObjectName(line == Line::Header ? QStringLiteral("headerEditor") : QStringLiteral("textEditor"));
    // It stands where the line stood: no frame, no scroll bars, no margin,
    // the note's colour behind it; the wheel and the keys still scroll.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(0);
    // A header never wraps; the text wraps at the widget's width, inside a word when a word is too
    // long for the line.
    setLineWrapMode(line == Line::Header ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(m_roomLine, &RoomLine::marginWanted, this, [this](int bottom) { setViewportMargins(0, 0, 0, bottom); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_roomLine->follow(roomLeft()); });
}

void NoteInPlaceEditor::setContent(const QString &content)
{
    setPlainText(content);
    // Typing goes on from the end of the stored text.
    moveCursor(QTextCursor::End);
    document()->clearUndoRedoStacks(); // Undo never goes back before the edit began
    // The room line shows the room of the loaded content, not of what stood there before.
    m_roomLine->follow(roomLeft());
}

QString NoteInPlaceEditor::content() const
{
    return withLineFeeds(toPlainText());
}

void NoteInPlaceEditor::setColors(Rgb background, Rgb text)
{
    QPalette palette = this->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, toQColor(background));
        palette.setColor(group, QPalette::Window, toQColor(background));
        palette.setColor(group, QPalette::Text, toQColor(text));
        palette.setColor(group, QPalette::WindowText, toQColor(text));
    }
    setPalette(palette);
}

void NoteInPlaceEditor::setAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void NoteInPlaceEditor::setRoomText(const QString &text)
{
    m_roomLine->setWording(text);
}

int NoteInPlaceEditor::roomLeft() const
{
    // Zero or more means the content fits; a negative value means it is over its room.
    return m_roomFor(content());
}

bool NoteInPlaceEditor::admits(const QString &typed)
{
    const QTextCursor cursor = textCursor();
    const QString text = toPlainText();
    // The text after the change is the part before the selection, the typed text and the part
    // after it. With "abcd", "bc" selected and "X" typed, it is "aXd".
    const QString after = withLineFeeds(text.left(cursor.selectionStart()) + typed + text.mid(cursor.selectionEnd()));
    // A note that came in fuller than its room may still lose text.
    if (m_roomFor(after) >= 0 || after.size() < content().size())
        return true;
    QApplication::beep();
    return false;
}

void NoteInPlaceEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit revertRequested();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Tab leaves the editor even where the note has nothing else to take
    // the focus.
    const bool tab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
                     && !(event->modifiers() & Qt::ControlModifier);
    // Enter in a header stores instead of breaking the line, since the header takes no line
    // breaks.
    if (isStoreKey(event) || (enter && m_line == Line::Header) || tab) {
        event->accept();
        emit storeRequested();
        return;
    }
    // Enter in the text inserts a line feed, so it is checked as one; the check below skips it.
    if (enter && !admits(QStringLiteral("\n"))) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Keys whose text is a control character, such as Backspace, and Ctrl or Meta shortcuts pass
    // unchecked, so deleting and shortcuts still reach the base class. Pasted text is checked in
    // insertFromMimeData instead.
    const bool text = !typed.isEmpty() && typed.at(0).category() != QChar::Other_Control;
    if (!enter && !command && text && !admits(typed)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NoteInPlaceEditor::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && !admits(event->commitString())) {
        // A refused commit is passed on with its preedit and attributes but an empty commit
        // string, so the composition still shows while nothing is inserted.
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        withoutCommit.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool NoteInPlaceEditor::canInsertFromMimeData(const QMimeData *source) const
{
    // Only sources that carry text are offered for drops and pastes.
    return source && source->hasText();
}

// Plain text only; a header takes it as one line.
void NoteInPlaceEditor::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    QString text = withLineFeeds(source->text());
    // In a header every line feed becomes a space: "a\nb" is pasted as "a b".
    if (m_line == Line::Header)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Pasted text goes in whole or not at all; admits beeps when it does not fit.
    if (admits(text))
        textCursor().insertText(text);
}

// Its own menu (cut, copy, paste) takes the focus for a moment: that is
// not leaving the note.
void NoteInPlaceEditor::focusOutEvent(QFocusEvent *event)
{
    // The base class runs first, so the editor has already lost the focus when the store is asked
    // for.
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit storeRequested();
}




QLabel *NoteInPlaceEditor::roomLine() const
{
    // The room line's owner can place and show it beside the editor.
    return m_roomLine;
}
