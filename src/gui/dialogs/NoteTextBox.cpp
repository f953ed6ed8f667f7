#include "dialogs/NoteTextBox.h"

#include "rules/NoteTextSplit.h"
#include "windows/RoomLine.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace {

QString withLineFeeds(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

NoteTextBox::NoteTextBox(QWidget *parent) : QPlainTextEdit(parent), m_roomLine(new RoomLine(this))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_roomLine->setContentsMargins(4, 0, 4, 0);
    connect(m_roomLine, &RoomLine::marginWanted, this, [this](int bottom) { setViewportMargins(0, 0, 0, bottom); });
    setTabChangesFocus(true);
    // Every way text comes in (keys, input methods, paste, drop, undo) ends
    // in a contents change; whatever goes past the room is taken out there.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { refuseExcess(position, added); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_roomLine->follow(roomLeft()); });
}

QString NoteTextBox::wholeText() const
{
    return withLineFeeds(toPlainText());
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

void NoteTextBox::setNoteText(const QString &text, const LegacyTexts &legacy)
{
    m_legacy = legacy;
    m_cutting = true; // what the note holds is shown whole
    setPlainText(text);
    m_cutting = false;
    m_roomLine->follow(roomLeft());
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

void NoteTextBox::setRoomText(const QString &text)
{
    m_roomLine->setWording(text);
}

int NoteTextBox::roomLeft() const
{
    return NoteTextSplit::roomLeft(firstDisplayedLine(), wholeText(), &m_legacy);
}

// The room for a text whose first displayed line is its first headerLength
// characters (or its first paragraph, if shorter).
int NoteTextBox::roomLeftFor(const QString &text, int headerLength) const
{
    const qsizetype paragraphEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype length = paragraphEnd < 0 ? headerLength : std::min<qsizetype>(headerLength, paragraphEnd);
    return NoteTextSplit::roomLeft(text.left(length), text, &m_legacy);
}

void NoteTextBox::insertFromMimeData(const QMimeData *source)
{
    // Plain text only; what does not fit is taken out again at once.
    if (source && source->hasText())
        textCursor().insertText(source->text());
}

// Keeps as much of what came in at `position` as the note can store and
// takes out the rest, so the box never shows more than OK stores. What was
// there before is never touched.
void NoteTextBox::refuseExcess(int position, int added)
{
    if (m_cutting || added <= 0 || roomLeft() >= 0)
        return;
    m_cutting = true;
    const QString text = wholeText();
    const int end = std::min<int>(position + added, text.size());
    const int headerLength = firstDisplayedLine().size();
    const auto without = [&](int kept) { return text.left(position + kept) + text.mid(end); };
    int low = 0;
    int high = end - position;
    while (low < high) { // the most characters of the addition that still fit
        const int middle = (low + high + 1) / 2;
        if (roomLeftFor(without(middle), headerLength) >= 0)
            low = middle;
        else
            high = middle - 1;
    }
    int kept = low;
    if (kept > 0 && text.at(position + kept - 1).isHighSurrogate())
        --kept; // never half a character
    QTextCursor cursor(document());
    cursor.setPosition(position + kept);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // The first displayed line may change with the cut: while the rest still
    // does not fit, one more character of the addition goes.
    while (kept > 0 && roomLeft() < 0) {
        const bool pair = kept > 1 && document()->characterAt(position + kept - 1).isLowSurrogate();
        const int count = pair ? 2 : 1;
        cursor.setPosition(position + kept - count);
        cursor.setPosition(position + kept, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        kept -= count;
    }
    m_cutting = false;
}




QLabel *NoteTextBox::roomLine() const
{
    return m_roomLine;
}
