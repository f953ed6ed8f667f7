#include "dialogs/NoteTextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

NoteTextBox::NoteTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Every way text comes in (keys, input methods, paste, drop, undo) ends
    // in a contents change; whatever goes past the limit is cut there.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { cutExcess(position, added); });
}

QString NoteTextBox::wholeText() const
{
    QString text = toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString NoteTextBox::firstDisplayedLine() const
{
    const QTextBlock block = document()->firstBlock();
    if (auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document()->documentLayout()))
        layout->ensureBlockLayout(block);
    const QTextLayout *textLayout = block.layout();
    if (!textLayout || textLayout->lineCount() == 0)
        return block.text();
    const QTextLine line = textLayout->lineAt(0);
    return block.text().mid(line.textStart(), line.textLength());
}

void NoteTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // Plain text only; cut to the room that is left.
    QTextCursor cursor = textCursor();
    const int room = maxLength - (document()->characterCount() - 1) + (cursor.selectionEnd() - cursor.selectionStart());
    if (room <= 0)
        return;
    cursor.insertText(source->text().left(room));
    setTextCursor(cursor);
}

void NoteTextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NoteTextBox::cutExcess(int position, int added)
{
    const int excess = document()->characterCount() - 1 - maxLength;
    if (m_cutting || excess <= 0 || added <= 0)
        return;
    m_cutting = true;
    QTextCursor cursor(document());
    const int end = std::min(position + added, document()->characterCount() - 1);
    cursor.setPosition(std::max(position, end - excess));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_cutting = false;
}
