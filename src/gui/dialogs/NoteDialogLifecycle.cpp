// The note dialog's life: showing, OK, Cancel, closing, destruction, the
// keys and the topmost band.

#include "dialogs/NoteDialog.h"

#include "ProgramObjects.h"
#include "dialogs/ColorBox.h"
#include "dialogs/NoteTextBox.h"
#include "rules/NoteTextSplit.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/WindowHelper.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int OtherSchemeItem = 8;

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isShiftEnter(const QKeyEvent *event)
{
    return isEnterKey(event) && (event->modifiers() & Qt::ShiftModifier);
}

// The box holds the header as its first line and the text after it. A text
// that ends in a line break gets one more, as OK removes one final break:
// opening and confirming keeps the text as it was. An empty text adds no
// line, so a new note's box has no hidden second line to type into.
QString boxTextOf(const Note &note)
{
    QString text = note.header;
    if (note.text.isEmpty())
        return text;
    text += QLatin1Char('\n') + note.text;
    if (note.text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

} // namespace

// --- showing

void NoteDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        startEditing();
}

// Every showing loads the controls from workNote.
void NoteDialog::startEditing()
{
    if (!m_countedOpen) {
        m_countedOpen = true;
        ++s_openCount;
    }
    applyTaskbarRule();
    applyMode();
    preparePicker();
    loadColorBoxes();
    loadAlarmControls();
    m_modDateCheck->setChecked(workNote.addModDate() == 1);
    loadPicker();
    m_textBox->setNoteText(boxTextOf(workNote), workNote.legacyTexts);
    m_onTopCheck->setChecked(workNote.onTop != 0);
    m_vipCheck->setChecked(workNote.vip != 0);
    drawPicker();
    updateAlarmControls();
    loadSoundControls();
    if (mode != Mode::DefaultNote)
        emit listChanged();
    WindowHelper::bringToFront(this);
    m_textBox->setFocus();
    m_textBox->moveCursor(QTextCursor::Start);
    m_shownState = controlState();
}

// The title by the use; an edited note's node is marked as being edited.
void NoteDialog::applyMode()
{
    switch (mode) {
    case Mode::New:
        setWindowTitle(appTexts() ? appTexts()->text(DialogText::NewNoteTitle) : QString());
        listNode = nullptr;
        break;
    case Mode::EditFromWindow:
    case Mode::EditFromEditor:
        setWindowTitle(appTexts() ? appTexts()->text(DialogText::EditNoteTitle) : QString());
        if (listNode)
            listNode->editing = true;
        break;
    case Mode::DefaultNote:
        setWindowTitle(appTexts() ? appTexts()->text(DialogText::DefaultNoteTitle) : QString());
        listNode = nullptr;
        break;
    case Mode::Detached:
        break;
    }
}

// The dialogs are ordinary top-level windows here: each has its own taskbar
// entry exactly while it is open, which is what the count of open dialogs
// stands for. The panel and the notes never have one.
void NoteDialog::applyTaskbarRule()
{
}

// --- activation and the topmost band

void NoteDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        applyTaskbarRule();
        enterTopmostBand();
    }
}

void NoteDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && !m_destroying)
        leaveTopmostBand();
}

void NoteDialog::enterTopmostBand()
{
    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        WindowHelper::setStayOnTop(this, true);
}

void NoteDialog::leaveTopmostBand()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        WindowHelper::setStayOnTop(this, false);
}

// --- OK

// The OK button; Shift+Enter stores without ending the modal template dialog.
void NoteDialog::confirm()
{
    storeNote();
    if (mode == Mode::DefaultNote)
        done(QDialog::Accepted);
}

bool NoteDialog::storeNote(Feedback feedback)
{
    if (m_schemeCombo->currentIndex() == OtherSchemeItem)
        saveCustomScheme();
    workNote.setReminderActive(0);
    if (listNode && listNode->shown && feedback == Feedback::Messages) {
        leaveTopmostBand();
        MessageBox::show(this, appTexts() ? appTexts()->text(DialogText::NoteOnDesktopUnchangeable) : QString(),
                         MessageBox::Icon::Information, MessageBox::Buttons::Ok);
        if (mode == Mode::EditFromEditor)
            close();
        return false;
    }
    workNote.backgrColor = m_backgroundColorBox->color();
    workNote.headColor = m_headerColorBox->color();
    workNote.textColor = m_textColorBox->color();
    storeAlarmControls();
    if (m_modDateCheck->isChecked()) {
        workNote.setAddModDate(1);
        workNote.setModDate(now());
    } else {
        workNote.setAddModDate(0);
    }
    workNote.setUseSkin(0);
    storePicker();
    storeText();
    workNote.onTop = m_onTopCheck->isChecked() ? 1 : 0;
    workNote.soundFile = m_soundPathEdit->text();
    workNote.vip = m_vipCheck->isChecked() ? 1 : 0;
    bool failed = false;
    storeByMode(failed);
    if (failed) {
        if (feedback == Feedback::Messages)
            showStoreFailure();
        return false;
    }
    if (listNode)
        listNode->fired = false;
    if (appNotes() && appNotes()->modified)
        appNotes()->startBackgroundSave(); // a failure sets Modified again; the next tick tries again
    if (mode != Mode::DefaultNote)
        close();
    return true;
}

// The custom colours reach notes.cfg now, not only at the next settings change.
void NoteDialog::saveCustomScheme()
{
    emit configurationChanged();
}

// The first line as the box shows it is the header, the rest the text.
void NoteDialog::storeText()
{
    const NoteTextParts parts =
        NoteTextSplit::split(m_textBox->firstDisplayedLine(), m_textBox->wholeText(), &workNote.legacyTexts);
    workNote.header = parts.header;
    workNote.text = parts.text;
}

void NoteDialog::storeByMode(bool &failed)
{
    if (!appNotes())
        return;
    switch (mode) {
    case Mode::New:
        workNote.collapsed = 0;
        workNote.remindCountdown = -1;
        failed = appNotes()->addNote(workNote, 0) < 0;
        break;
    case Mode::EditFromEditor:
    case Mode::EditFromWindow:
        if (!listNode)
            break;
        workNote.remindCountdown = -1;
        failed = appNotes()->replaceNote(listNode->record.number, workNote) < 0;
        listNode->editing = false;
        break;
    case Mode::DefaultNote:
    case Mode::Detached:
        break; // the Options dialog takes workNote itself; a detached dialog stores nothing
    }
}

void NoteDialog::showStoreFailure()
{
    leaveTopmostBand();
    MessageBox::show(this, appTexts() ? appTexts()->text(DialogText::NoteStoreError) : QString(),
                     MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    terminateApplication();
}

void NoteDialog::terminateApplication()
{
    QCoreApplication::exit(1);
}

// --- Cancel and closing

void NoteDialog::cancel()
{
    if (listNode) {
        listNode->fired = false;
        listNode->shown = false;
    }
    if (mode == Mode::DefaultNote)
        done(QDialog::Rejected);
    else
        close();
}

void NoteDialog::reject()
{
    cancel();
}

// The close box only closes. The modeless uses are freed once closed; the
// modal template dialog is only hidden (its modal loop ends with Cancel) and
// its opener frees it. Decided here, as the mode is set after creation and
// QDialog::exec() must not see the attribute.
void NoteDialog::closeEvent(QCloseEvent *event)
{
    setAttribute(Qt::WA_DeleteOnClose, mode != Mode::DefaultNote);
    event->accept();
}

int NoteDialog::s_openCount = 0;

int NoteDialog::openCount()
{
    return s_openCount;
}

void NoteDialog::detach()
{
    mode = Mode::Detached;
}

// --- destruction

NoteDialog::~NoteDialog()
{
    finishEditing();
}

// Lets go of the note and of the opener's references, then gives the
// scheduler a pass.
void NoteDialog::finishEditing()
{
    m_destroying = true;
    emit aboutToBeDestroyed(this);
    if (mode == Mode::EditFromWindow || mode == Mode::EditFromEditor)
        releaseListNode();
    if (m_countedOpen)
        --s_openCount;
    applyTaskbarRule();
    // The opener refreshes what lists the notes, and a note that fell due
    // while it was being edited comes up at once.
    if (mode != Mode::DefaultNote)
        emit editingEnded();
}

void NoteDialog::releaseListNode()
{
    if (!listNode)
        return;
    listNode->shown = false;
    listNode->editing = false;
    listNode->fired = false;
}

// --- keys

bool NoteDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textBox && event->type() == QEvent::KeyPress)
        return handleTextBoxKey(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

bool NoteDialog::handleTextBoxKey(QKeyEvent *event)
{
    if (isShiftEnter(event)) {
        storeNote();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    return false; // plain Enter makes a new line
}

void NoteDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && appSettings()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(appSettings()->programDir + QStringLiteral("help.html")));
        return;
    }
    if (!handleDialogKey(event))
        QDialog::keyPressEvent(event);
}

bool NoteDialog::handleDialogKey(QKeyEvent *event)
{
    if (!isShiftEnter(event))
        return false;
    storeNote();
    return true;
}
