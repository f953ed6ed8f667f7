// What the user can do with a note on the desktop: the commands of its
// button row and of the shared note menu, and the VIP flash.

#include "windows/NoteWindow.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "dialogs/TFormNew.h"
#include "notes/TNote.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "settings/MLanguage.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <QMenu>
#include <mutex>
#include <utility>

namespace {

// Kinds shown once ("Now!", "Date & Time:", "Date:"): closing one may delete it.
bool isOneOffKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 3;
}

std::unique_lock<std::recursive_mutex> lockMain()
{
    return Form1 ? std::unique_lock<std::recursive_mutex>(Form1->MainLock) : std::unique_lock<std::recursive_mutex>();
}

} // namespace

AList *NoteWindow::FindOwnEntry() const
{
    if (!Form1)
        return nullptr;
    // By the window itself rather than by its note's number: a window whose
    // note was just deleted keeps its number until the tick removes it, and
    // the renumbered window after it may have the same number meanwhile.
    for (AList *entry : std::as_const(Form1->ShownWindows)) {
        if (entry->Window == this)
            return entry;
    }
    return nullptr;
}

// Asks whether the note may be lost for good, with the box near the note.
// False when the user declines; the command is then over.
bool NoteWindow::confirmPermanentLoss(QObject *sender)
{
    const int workWidth = Screen::WorkWidth();
    const int workHeight = Screen::WorkHeight();
    QPoint at(Settings.Left, Settings.Top + 30);
    if (at.x() + 350 > workWidth)
        at.setX(workWidth - 350);
    if (at.y() + 150 > workHeight)
        at.setY(workHeight - 150);
    if (Form1)
        Form1->DropTopmost();
    const int answer = MessageBox::Show(this, Language ? Language->Dialog(27) : QString(), MessageBox::Icon::Question,
                                        MessageBox::Buttons::YesNoCancel, QString(), &at);
    if (Form1)
        Form1->RestoreTopmost();
    if (answer == MessageBox::Yes)
        return true;
    Closing = false;
    UpdateEditorButtons(sender);
    return false;
}

void NoteWindow::CloseNote(QObject *sender)
{
    Closing = true;
    UpdateEditorButtons(sender);
    const bool asks = ListNode && isOneOffKind(Settings.AlarmKind()) && Vars && Vars->Warning
                      && ListNode->Note.ReminderActive() != 1;
    if (asks && !confirmPermanentLoss(sender))
        return;

    hideInPlace();
    if (ListNode) {
        ListNode->Editing = 0;
        ListNode->Shown = 0;
        ListNode->Fired = 1;
    }
    auto guard = lockMain();
    if (asks) {
        CloseState = 1;
        DeleteNoteOfWindow(ListNode);
    } else {
        CloseState = 0;
    }
    RefreshEditorList();
}

void NoteWindow::DeletePermanently(QObject *sender)
{
    Closing = true;
    UpdateEditorButtons(sender);
    if (Vars && Vars->Warning && !confirmPermanentLoss(sender))
        return;

    auto guard = lockMain();
    CloseState = 1;
    hideInPlace();
    if (ListNode) {
        ListNode->Editing = 0;
        ListNode->Shown = 0;
        ListNode->Fired = 1;
    }
    DeleteNoteOfWindow(ListNode);
    RefreshEditorList();
}

void NoteWindow::DeleteNoteOfWindow(Note_List *node)
{
    if (!node)
        return;
    const int32_t number = node->Note.Number;
    if (Form1) {
        for (AList *entry : std::as_const(Form1->ShownWindows)) {
            NoteWindow *window = entry->Window;
            if (window->ListNode == node) {
                window->ListNode = nullptr;
                window->CloseState = 1;
            } else if (window->Settings.Number > number) {
                --window->Settings.Number;
            }
        }
    }
    if (Notes)
        Notes->DeleteNote(number);
}

void NoteWindow::RollOut()
{
    Settings.Collapsed = 0;
    if (ListNode)
        ListNode->Note.Collapsed = 0;
    if (SavedLeft != -1)
        Settings.Left = SavedLeft;
    if (SavedHeight != -1)
        Settings.Height += SavedHeight;
    SavedLeft = -1;
    SavedHeight = -1;
    if (Notes)
        Notes->Modified = 1;
    Dragging = false;
}

// A note that comes back from the screen edge is solid at once.
void NoteWindow::markEntrySolid()
{
    auto guard = lockMain();
    Opaque = true;
    FadedOut = false;
    if (AList *entry = FindOwnEntry()) {
        entry->FadeState = 1;
        entry->OffTicks = 0;
    }
}

void NoteWindow::HoverMove()
{
    if (Settings.Collapsed) {
        RollOut();
        markEntrySolid();
        ApplyLayout();
    } else if (Vars && Vars->UseAlpha && !Opaque) {
        MakeOpaque(this);
    }
}

// Rolling up parks the note at the screen edge (ApplyLayout). A note that
// is already rolled up is rolled out with its saved place and height, the
// way the mouse brings it back.
void NoteWindow::ToggleCollapsed()
{
    if (Settings.Collapsed) {
        HoverMove();
        return;
    }
    Settings.Collapsed = 1;
    if (ListNode)
        ListNode->Note.Collapsed = 1;
    if (Notes)
        Notes->Modified = 1;
    ApplyLayout();
}

void NoteWindow::PutAway()
{
    if (ListNode && Vars) {
        ListNode->Note.RemindCountdown = Vars->RemindInterval / std::max(1, Vars->TickMs);
        ListNode->Fired = 1;
    }
    hideInPlace();
}

void NoteWindow::EditNote()
{
    if (!ListNode || EditDialog)
        return;
    hideInPlace();
    if (Settings.Collapsed && SavedHeight != -1 && SavedLeft != -1) {
        Settings.Height += SavedHeight;
        Settings.Left = SavedLeft;
    }
    if (Settings.Vip) {
        Settings.BackgrColor = VipBackgr;
        Settings.HeadColor = VipHead;
    }
    OpenEditDialog();
}

void NoteWindow::OpenEditDialog()
{
    auto *dialog = new TFormNew(Form1);
    dialog->Mode = nmEditWindow;
    dialog->WorkNote.Assign(Settings);
    ListNode->Shown = 0;
    dialog->ListNode = ListNode;
    EditDialog = dialog;
    dialog->show();
}

void NoteWindow::ToggleOnTop()
{
    Settings.OnTop = Settings.OnTop ? 0 : 1;
    if (ListNode)
        ListNode->Note.OnTop = Settings.OnTop;
    if (Notes)
        Notes->Modified = 1;
    NoteButton *shown = Settings.OnTop ? PinButton : UnpinButton;
    NoteButton *hidden = Settings.OnTop ? UnpinButton : PinButton;
    shown->move(4, 4);
    shown->show();
    hidden->hide();
    placeAndShow();
}

void NoteWindow::TagPopupMenu()
{
    if (Form1)
        Form1->PopupMenu2Tag = ListNode ? ListNode->Note.Number : 0;
}

void NoteWindow::VipFlash()
{
    if (Settings.UseSkin() == 0) {
        std::swap(Settings.BackgrColor, Settings.HeadColor);
    } else if (Settings.BackgrColor != Settings.HeadColor) {
        VipSavedColor = Settings.BackgrColor;
        Settings.BackgrColor = Settings.HeadColor;
    } else {
        Settings.BackgrColor = VipSavedColor;
    }
    if (Panel) {
        setPanelColor(Settings.BackgrColor);
        Background->SetColor(Settings.BackgrColor);
        HeaderLabel->SetColor(Settings.HeadColor);
        Relayout();
    }
    if (Form1)
        Form1->PlayEventSound(seVIP);
}
