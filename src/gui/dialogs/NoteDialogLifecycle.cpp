// The note dialog's life: showing, OK, Cancel, closing, destruction, the
// keys and the topmost band.

#include "dialogs/NoteDialog.h"

#include "ProgramContext.h"
#include "dialogs/ActionsPage.h"
#include "dialogs/ColorBox.h"
#include "dialogs/NoteTextBox.h"
#include "rules/NoteTextSplit.h"
#include "notes/NoteStore.h"
#include "platform/HelpPage.h"
#include "platform/MessageBox.h"
#include "platform/WindowHelper.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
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

// Every showing loads the controls from the note.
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
    m_modDateCheck->setChecked(m_note.addModDate() == 1);
    loadPicker();
    m_textBox->setNoteText(boxTextOf(m_note), m_note.legacyTexts);
    m_onTopCheck->setChecked(m_note.onTop);
    m_vipCheck->setChecked(m_note.vip);
    drawPicker();
    updateAlarmControls();
    loadSoundControls();
    loadActions();
    WindowHelper::bringToFront(this);
    m_textBox->setFocus();
    m_textBox->moveCursor(QTextCursor::Start);
    m_shownState = controlState();
}

// The title by the use.
void NoteDialog::applyMode()
{
    switch (m_mode) {
    case Mode::New:
        setWindowTitle(dialogText(DialogText::NewNoteTitle));
        break;
    case Mode::EditFromWindow:
    case Mode::EditFromEditor:
        setWindowTitle(dialogText(DialogText::EditNoteTitle));
        break;
    case Mode::DefaultNote:
        setWindowTitle(dialogText(DialogText::DefaultNoteTitle));
        break;
    }
}

bool NoteDialog::editsNote() const
{
    return m_mode == Mode::EditFromWindow || m_mode == Mode::EditFromEditor;
}

bool NoteDialog::lostItsNote() const
{
    return editsNote() && !m_program.notes.contains(m_id);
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
    if (m_mode == Mode::DefaultNote)
        done(QDialog::Accepted);
}

// The note as the controls hold it goes to the opener, which stores it; a
// dialog whose note is gone meanwhile stores nothing.
bool NoteDialog::storeNote(Feedback feedback)
{
    const bool soundPathFits = soundPathStorable();
    if (!soundPathFits && feedback == Feedback::Messages) {
        refuseSoundPath();
        return false;
    }
    if (feedback == Feedback::Messages && refuseAdvancedAlarm())
        return false;
    if (m_schemeCombo->currentIndex() == OtherSchemeItem)
        saveCustomScheme();
    m_note.setReminderActive(0);
    const NoteEntry *edited = editsNote() ? m_program.notes.find(m_id) : nullptr;
    if (edited && edited->shown && feedback == Feedback::Messages) {
        leaveTopmostBand();
        MessageBox::show(this, dialogText(DialogText::NoteOnDesktopUnchangeable), MessageBox::Icon::Information,
                         MessageBox::Buttons::Ok);
        if (m_mode == Mode::EditFromEditor)
            close();
        return false;
    }
    m_note.backgrColor = m_backgroundColorBox->color();
    m_note.headColor = m_headerColorBox->color();
    m_note.textColor = m_textColorBox->color();
    storeAlarmControls();
    if (m_modDateCheck->isChecked()) {
        m_note.setAddModDate(1);
        m_note.setModDate(now());
    } else {
        m_note.setAddModDate(0);
    }
    m_note.setUseSkin(0);
    storePicker();
    storeText();
    storeActions();
    m_note.onTop = m_onTopCheck->isChecked();
    if (soundPathFits) // at the program's end, which cannot ask, the path the note had stays
        m_note.soundFile = m_soundPathEdit->text();
    m_note.vip = m_vipCheck->isChecked();
    m_note.remindCountdown = -1;
    if (m_mode == Mode::New)
        m_note.collapsed = false;
    if (m_mode == Mode::DefaultNote)
        return true; // the Options dialog takes the note itself
    if (!lostItsNote())
        emit storeRequested(m_note);
    close();
    return true;
}

// A path the note's field cannot hold whole would be cut into the name of
// another file. The path the note came with is written back as it was read.
bool NoteDialog::soundPathStorable() const
{
    const QString path = m_soundPathEdit->text();
    return path == m_note.soundFile || fitsSoundField(path);
}

// As the text box takes no more than the note holds, OK takes no longer
// path: the dialog stays open with the path, for the user to choose again.
void NoteDialog::refuseSoundPath()
{
    leaveTopmostBand();
    emit systemDialogOpening();
    MessageBox::show(this, dialogText(DialogText::NoteSoundPathTooLong), MessageBox::Icon::warning,
                     MessageBox::Buttons::Ok);
    returnFromCommonDialog();
    if (m_soundPathEdit->isEnabled()) {
        m_soundPathEdit->setFocus();
        m_soundPathEdit->selectAll();
    }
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
        NoteTextSplit::split(m_textBox->firstDisplayedLine(), m_textBox->wholeText(), &m_note.legacyTexts);
    m_note.header = parts.header;
    m_note.text = parts.text;
}

void NoteDialog::loadActions()
{
    m_actionsPage->load(NoteActionsText::read(actionsTextOf(m_note)));
}

// A text the page shows unchanged is kept as it came, with anything in it
// the page does not know.
void NoteDialog::storeActions()
{
    const NoteActions actions = m_actionsPage->actions();
    if (actions != NoteActionsText::read(actionsTextOf(m_note)))
        actionsTextOf(m_note) = NoteActionsText::write(actions);
}

// --- Cancel and closing

void NoteDialog::cancel()
{
    if (m_mode == Mode::DefaultNote)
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
// its opener frees it.
void NoteDialog::closeEvent(QCloseEvent *event)
{
    setAttribute(Qt::WA_DeleteOnClose, m_mode != Mode::DefaultNote);
    event->accept();
}

int NoteDialog::s_openCount = 0;

int NoteDialog::openCount()
{
    return s_openCount;
}

// --- destruction

NoteDialog::~NoteDialog()
{
    finishEditing();
}

// The opener lets go of the note it edits and gives the scheduler a pass:
// a note that fell due while it was being edited comes up at once.
void NoteDialog::finishEditing()
{
    m_destroying = true;
    if (m_countedOpen)
        --s_openCount;
    applyTaskbarRule();
    emit aboutToBeDestroyed(this);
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
    if (event->key() == Qt::Key_F1) {
        HelpPage::open(this, m_program.settings.programDir, QString(), dialogText(DialogText::HelpNotOpened));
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
