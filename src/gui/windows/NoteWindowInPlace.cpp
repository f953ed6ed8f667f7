// Typing into the note where it stands: the header or the text becomes an
// editor in the very place of its line, in its font and colours; the note
// keeps its size. What is typed goes to the notes store when the editor
// asks for it (the focus left, Ctrl+Enter) or when the note or the program
// goes; Escape puts the line back as it was.

#include "windows/NoteWindow.h"

#include "ProgramContext.h"
#include "notes/NoteStore.h"
#include "platform/DateTime.h"
#include "rules/NoteTextSplit.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/NoteInPlaceEditor.h"
#include "windows/NoteLabel.h"

#include <algorithm>
#include <utility>

NoteLabel *NoteWindow::labelOf(EditedLine line) const
{
    return line == EditedLine::Header ? m_headerLabel : m_textLabel;
}

// The room the note would have with `content` as the edited line, counted as
// the note dialog counts it.
int NoteWindow::roomWith(EditedLine line, const QString &content) const
{
    const LegacyTexts *legacy = &m_stored.legacyTexts;
    if (line == EditedLine::Text)
        return NoteTextSplit::roomLeftOf(m_stored.header, content, legacy);
    return std::min(NoteTextSplit::roomLeftOf(content, m_stored.text, legacy),
                    NoteTextSplit::headerRoomLeft(content, legacy));
}

void NoteWindow::beginEditInPlace(EditedLine line, bool quickNote)
{
    if (!m_panel || isClosed() || m_face.collapsed || m_sizing)
        return;
    if (m_inPlace) {
        if (m_editedLine == line)
            return;
        // From the text of a quick note to its header: still a quick note.
        quickNote = std::exchange(m_quickNote, false) || quickNote;
        finishEditInPlace(true);
    }
    m_editedLine = line;
    m_quickNote = quickNote;
    NoteLabel *label = labelOf(line);
    const auto editorLine = line == EditedLine::Header ? NoteInPlaceEditor::Line::Header : NoteInPlaceEditor::Line::Text;
    m_inPlace = new NoteInPlaceEditor(
        editorLine, [this, line](const QString &content) { return roomWith(line, content); }, m_panel);
    m_inPlace->setFont(label->font());
    m_inPlace->setColors(m_face.backgrColor, label->color());
    m_inPlace->setAlignment(label->alignment());
    m_inPlace->setContent(label->caption());
    m_inPlace->setRoomText(m_program.texts.text(CaptionText::NoteRoomLeft));
    nameInPlaceEditor();
    connect(m_inPlace, &NoteInPlaceEditor::storeRequested, this, [this] { finishEditInPlace(true); });
    connect(m_inPlace, &NoteInPlaceEditor::revertRequested, this, [this] { finishEditInPlace(false); });
    placeInPlaceEditor();
    label->hide();
    m_inPlace->show();
    makeSolid();
    m_program.notes.beginEditingInPlace(m_id);
    // A note is shown without taking the focus; typing into it needs it.
    activateWindow();
    m_inPlace->setFocus(Qt::OtherFocusReason);
    emit changed();
}

// Screen readers announce it as the note being edited, by its header (or,
// without one, its first line); its hint tells the keys that end the edit.
void NoteWindow::nameInPlaceEditor()
{
    if (!m_inPlace)
        return;
    const QString named = m_stored.header.isEmpty() ? m_stored.text.section(QLatin1Char('\n'), 0, 0) : m_stored.header;
    m_inPlace->setAccessibleName(m_program.texts.text(CaptionText::NoteEditingInPlace).arg(named).trimmed());
    m_inPlace->setToolTip(m_program.texts.text(HintText::NoteInPlaceKeys));
}

void NoteWindow::placeInPlaceEditor()
{
    if (m_inPlace)
        m_inPlace->setGeometry(labelOf(m_editedLine)->geometry());
}

void NoteWindow::finishEditInPlace(bool store)
{
    if (!m_inPlace)
        return;
    // Taken first: hiding the editor moves the focus, which asks to store
    // once more.
    NoteInPlaceEditor *editor = std::exchange(m_inPlace, nullptr);
    const QString typed = editor->content();
    editor->hide();
    editor->deleteLater();
    QString header = m_stored.header;
    QString text = m_stored.text;
    (m_editedLine == EditedLine::Header ? header : text) = typed;
    NoteStore &notes = m_program.notes;
    notes.endEditingInPlace(m_id);
    if (store) {
        notes.setTexts(m_id, header, text, now());
        notes.saveInBackgroundIfModified();
    }
    if (!isClosed() && !m_face.collapsed)
        labelOf(m_editedLine)->show();
    const bool quickNote = std::exchange(m_quickNote, false);
    emit changed();
    const NoteEntry *entry = notes.find(m_id);
    const bool empty = entry && entry->record.text.trimmed().isEmpty()
                       && entry->record.header == notes.defaultNote().header;
    if (quickNote && empty)
        emit emptyQuickNoteLeft(m_id);
}
