// The note dialog's life: showing, OK, Cancel, closing, destruction, the
// keys and the topmost band.

#include "dialogs/TFormNew.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "dialogs/ColorBox.h"
#include "dialogs/NoteTextBox.h"
#include "dialogs/NoteTextSplit.h"
#include "notes/TNote.h"
#include "platform/MessageBox.h"
#include "platform/WindowHelper.h"
#include "settings/Config.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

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

bool IsEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool IsShiftEnter(const QKeyEvent *event)
{
    return IsEnterKey(event) && (event->modifiers() & Qt::ShiftModifier);
}

// The box holds the header as its first line and the text after it. A text
// that ends in a line break gets one more, as OK removes one final break:
// opening and confirming keeps the text as it was. An empty text adds no
// line, so a new note's box has no hidden second line to type into.
QString BoxTextOf(const One_Note &note)
{
    QString text = note.Header;
    if (note.Text.isEmpty())
        return text;
    text += QLatin1Char('\n') + note.Text;
    if (note.Text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

} // namespace

// --- showing

void TFormNew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormNew::FormShow()
{
    if (!countedOpen && Vars) {
        countedOpen = true;
        Vars->OpenWindows += 1;
    }
    ApplyTaskbarRule();
    ShowModeCaption();
    PreparePicker();
    LoadColorBoxes();
    LoadAlarmControls();
    CheckBox4->setChecked(WorkNote.AddModDate() == 1);
    LoadPicker();
    Memo1->setPlainText(BoxTextOf(WorkNote));
    CheckBox1->setChecked(WorkNote.OnTop != 0);
    CheckBox3->setChecked(WorkNote.Vip != 0);
    DrawPicker();
    UpdateAlarmControls();
    LoadSoundControls();
    if (Mode != nmDefaultNote)
        RefreshEditorList();
    WindowHelper::BringToFront(this);
    Memo1->setFocus();
    Memo1->moveCursor(QTextCursor::Start);
}

void TFormNew::ShowModeCaption()
{
    switch (Mode) {
    case nmNew:
        setWindowTitle(Language ? Language->Dialog(41) : QString());
        ListNode = nullptr;
        break;
    case nmEditWindow:
    case nmEditEditor:
        setWindowTitle(Language ? Language->Dialog(42) : QString());
        if (ListNode)
            ListNode->Editing = 1;
        break;
    case nmDefaultNote:
        setWindowTitle(Language ? Language->Dialog(49) : QString());
        ListNode = nullptr;
        break;
    case nmDetached:
        break;
    }
}

void TFormNew::ApplyTaskbarRule()
{
    if (Form1)
        Form1->ApplyTaskbarRule();
}

// --- activation and the topmost band

void TFormNew::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormNew::FormActivate()
{
    ApplyTaskbarRule();
    EnterTopmostBand();
}

void TFormNew::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TFormNew::FormHide()
{
    if (!destroying)
        LeaveTopmostBand();
}

void TFormNew::EnterTopmostBand()
{
    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        WindowHelper::SetStayOnTop(this, true);
}

void TFormNew::LeaveTopmostBand()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        WindowHelper::SetStayOnTop(this, false);
}

// --- OK

void TFormNew::OkButtonPressed()
{
    Button1Click();
    if (Mode == nmDefaultNote)
        done(QDialog::Accepted);
}

bool TFormNew::Button1Click()
{
    if (ComboBox1->currentIndex() == OtherSchemeItem)
        SaveCustomScheme();
    WorkNote.setReminderActive(0);
    if (ListNode && ListNode->Shown) {
        LeaveTopmostBand();
        MessageBox::Show(this, Language ? Language->Dialog(38) : QString(), MessageBox::Icon::Information,
                         MessageBox::Buttons::Ok);
        if (Mode == nmEditEditor)
            close();
        return false;
    }
    WorkNote.BackgrColor = StaticText1->Color();
    WorkNote.HeadColor = StaticText2->Color();
    WorkNote.TextColor = StaticText3->Color();
    StoreAlarmControls();
    if (CheckBox4->isChecked()) {
        WorkNote.setAddModDate(1);
        WorkNote.setModDate(Now());
    } else {
        WorkNote.setAddModDate(0);
    }
    WorkNote.setUseSkin(0);
    StorePicker();
    StoreText();
    WorkNote.OnTop = CheckBox1->isChecked() ? 1 : 0;
    WorkNote.SoundFile = Edit1->text();
    WorkNote.Vip = CheckBox3->isChecked() ? 1 : 0;
    bool failed = false;
    StoreByMode(failed);
    if (failed) {
        ShowStoreFailure();
        return false;
    }
    if (ListNode)
        ListNode->Fired = 0;
    if (Notes && Notes->Modified)
        Notes->SaveNotes(); // a failure leaves Modified set; the next tick tries again
    if (Mode != nmDefaultNote)
        close();
    return true;
}

// The custom colours reach notes.cfg now, not only at the next settings change.
void TFormNew::SaveCustomScheme()
{
    if (!Vars)
        return;
    ConfigTargets targets;
    targets.Panel = Form1;
    targets.Notes = Notes;
    targets.Language = Language;
    const QString failure = SaveConfig(*Vars, Vars->ConfigPath, targets);
    if (!failure.isEmpty()) {
        LeaveTopmostBand();
        MessageBox::Show(this, failure, MessageBox::Icon::Error, MessageBox::Buttons::Ok);
    }
}

// The first line as the box shows it is the header, the rest the text.
void TFormNew::StoreText()
{
    const NoteTextParts parts = NoteTextSplit::Split(Memo1->FirstDisplayedLine(), Memo1->WholeText());
    WorkNote.Header = parts.Header;
    WorkNote.Text = parts.Text;
}

void TFormNew::StoreByMode(bool &failed)
{
    if (!Notes)
        return;
    switch (Mode) {
    case nmNew:
        WorkNote.Collapsed = 0;
        WorkNote.RemindCountdown = -1;
        failed = Notes->AddNote(WorkNote, 0) < 0;
        break;
    case nmEditEditor:
    case nmEditWindow:
        if (!ListNode)
            break;
        WorkNote.RemindCountdown = -1;
        failed = Notes->ReplaceNote(ListNode->Note.Number, WorkNote) < 0;
        ListNode->Editing = 0;
        break;
    case nmDefaultNote:
    case nmDetached:
        break; // the Options dialog takes WorkNote itself; a detached dialog stores nothing
    }
}

void TFormNew::ShowStoreFailure()
{
    LeaveTopmostBand();
    MessageBox::Show(this, Language ? Language->Dialog(39) : QString(), MessageBox::Icon::Error,
                     MessageBox::Buttons::Ok);
    TerminateApplication();
}

void TFormNew::TerminateApplication()
{
    QCoreApplication::exit(1);
}

// --- Cancel and closing

void TFormNew::CancelButtonPressed()
{
    Button2Click();
    if (Mode == nmDefaultNote)
        done(QDialog::Rejected);
}

void TFormNew::Button2Click()
{
    if (ListNode) {
        ListNode->Fired = 0;
        ListNode->Shown = 0;
    }
    if (Mode != nmDefaultNote)
        close();
}

void TFormNew::reject()
{
    CancelButtonPressed();
}

// The close box only closes. The modeless uses are freed once closed; the
// modal template dialog is only hidden (its modal loop ends with Cancel) and
// its opener frees it. Decided here, as the mode is set after creation and
// QDialog::exec() must not see the attribute.
void TFormNew::closeEvent(QCloseEvent *event)
{
    setAttribute(Qt::WA_DeleteOnClose, Mode != nmDefaultNote);
    event->accept();
}

// --- destruction

void TFormNew::FormDestroy()
{
    destroying = true;
    if (Form1) {
        if (Mode == nmEditEditor)
            Form1->EditorDialogs.removeAll(this);
        if (Mode == nmNew && Form1->NewNoteDialog == this)
            Form1->NewNoteDialog = nullptr;
        // Whatever number the window's note has now: renumbering may have
        // moved it since the dialog was opened.
        for (AList *entry : Form1->ShownWindows)
            if (entry && entry->Window && entry->Window->EditDialog == this)
                entry->Window->EditDialog = nullptr;
        if (!Form1->DeletingNote && (Mode == nmEditWindow || Mode == nmEditEditor))
            ReleaseListNode();
    }
    if (Mode != nmDefaultNote)
        RefreshEditorList();
    if (countedOpen && Vars)
        Vars->OpenWindows -= 1;
    ApplyTaskbarRule();
    const bool shuttingDown = !Vars || Vars->Terminating;
    if (Notes && Form1 && Mode != nmDefaultNote && !shuttingDown) {
        // A note that fell due while it was being edited comes up at once.
        std::lock_guard<std::recursive_mutex> lock(Form1->MainLock);
        Form1->CheckAlarms();
    }
}

void TFormNew::ReleaseListNode()
{
    if (!ListNode)
        return;
    ListNode->Shown = 0;
    ListNode->Editing = 0;
    ListNode->Fired = 0;
}

// --- keys

bool TFormNew::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress)
        return Memo1KeyDown(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

bool TFormNew::Memo1KeyDown(QKeyEvent *event)
{
    if (IsShiftEnter(event)) {
        Button1Click();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        CancelButtonPressed();
        return true;
    }
    return false; // plain Enter makes a new line
}

void TFormNew::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && Form1 && !Form1->HelpFile.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(Form1->HelpFile)); // the form's help page
        return;
    }
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

bool TFormNew::FormKeyDown(QKeyEvent *event)
{
    if (!IsShiftEnter(event))
        return false;
    Button1Click();
    return true;
}
