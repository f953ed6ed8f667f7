// What the user can do with a note on the desktop: the commands of its
// button row and of the shared note menu, and the VIP flash.

#include "windows/NoteWindow.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "dialogs/NoteDialog.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "settings/UiTexts.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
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
    return Form1 ? std::unique_lock<std::recursive_mutex>(Form1->mainLock) : std::unique_lock<std::recursive_mutex>();
}

} // namespace

ShownNote *NoteWindow::findOwnEntry() const
{
    if (!Form1)
        return nullptr;
    // By the window itself rather than by its note's number: a window whose
    // note was just deleted keeps its number until the tick removes it, and
    // the renumbered window after it may have the same number meanwhile.
    for (ShownNote *entry : std::as_const(Form1->shownWindows)) {
        if (entry->window == this)
            return entry;
    }
    return nullptr;
}

// Asks whether the note may be lost for good, with the box near the note.
// False when the user declines; the command is then over.
bool NoteWindow::confirmPermanentLoss(QObject *sender)
{
    const int workWidth = Screen::workWidth();
    const int workHeight = Screen::workHeight();
    QPoint at(note.left, note.top + 30);
    if (at.x() + 350 > workWidth)
        at.setX(workWidth - 350);
    if (at.y() + 150 > workHeight)
        at.setY(workHeight - 150);
    if (Form1)
        Form1->dropTopmost();
    const int answer = MessageBox::show(this, Language ? Language->dialog(27) : QString(), MessageBox::Icon::Question,
                                        MessageBox::Buttons::YesNoCancel, QString(), &at);
    if (Form1)
        Form1->restoreTopmost();
    if (answer == MessageBox::Yes)
        return true;
    closing = false;
    updateEditorButtons(sender);
    return false;
}

void NoteWindow::closeNote(QObject *sender)
{
    closing = true;
    updateEditorButtons(sender);
    const bool asks = listNode && isOneOffKind(note.AlarmKind()) && Vars && Vars->warning
                      && listNode->record.reminderActive() != 1;
    if (asks && !confirmPermanentLoss(sender))
        return;

    hideInPlace();
    if (listNode) {
        listNode->editing = 0;
        listNode->shown = 0;
        listNode->fired = 1;
    }
    auto guard = lockMain();
    if (asks) {
        closeState = 1;
        deleteNoteOfWindow(listNode);
    } else {
        closeState = 0;
    }
    refreshEditorList();
}

void NoteWindow::deletePermanently(QObject *sender)
{
    closing = true;
    updateEditorButtons(sender);
    if (Vars && Vars->warning && !confirmPermanentLoss(sender))
        return;

    auto guard = lockMain();
    closeState = 1;
    hideInPlace();
    if (listNode) {
        listNode->editing = 0;
        listNode->shown = 0;
        listNode->fired = 1;
    }
    deleteNoteOfWindow(listNode);
    refreshEditorList();
}

void NoteWindow::deleteNoteOfWindow(NoteEntry *node)
{
    if (!node)
        return;
    const int32_t number = node->record.number;
    if (Form1) {
        for (ShownNote *entry : std::as_const(Form1->shownWindows)) {
            NoteWindow *window = entry->window;
            if (window->listNode == node) {
                window->listNode = nullptr;
                window->closeState = 1;
            } else if (window->note.number > number) {
                --window->note.number;
            }
        }
    }
    if (Notes)
        Notes->deleteNote(number);
}

void NoteWindow::rollOut()
{
    note.collapsed = 0;
    if (listNode)
        listNode->record.collapsed = 0;
    if (savedLeft != -1)
        note.left = savedLeft;
    if (savedHeight != -1)
        note.height += savedHeight;
    savedLeft = -1;
    savedHeight = -1;
    if (Notes)
        Notes->modified = 1;
    dragging = false;
}

// A note that comes back from the screen edge is solid at once.
void NoteWindow::markEntrySolid()
{
    auto guard = lockMain();
    opaque = true;
    fadedOut = false;
    if (ShownNote *entry = findOwnEntry()) {
        entry->fadeState = 1;
        entry->offTicks = 0;
    }
}

void NoteWindow::hoverMove()
{
    if (note.collapsed) {
        rollOut();
        markEntrySolid();
        applyLayout();
    } else if (Vars && Vars->useAlpha && !opaque) {
        makeOpaque(this);
    }
}

// Rolling up parks the note at the screen edge (applyLayout). A note that
// is already rolled up is rolled out with its saved place and height, the
// way the mouse brings it back.
void NoteWindow::toggleCollapsed()
{
    if (note.collapsed) {
        hoverMove();
        return;
    }
    note.collapsed = 1;
    if (listNode)
        listNode->record.collapsed = 1;
    if (Notes)
        Notes->modified = 1;
    applyLayout();
}

void NoteWindow::putAway()
{
    if (listNode && Vars) {
        listNode->record.remindCountdown = Vars->remindInterval / std::max(1, Vars->tickMs);
        listNode->fired = 1;
    }
    hideInPlace();
}

void NoteWindow::editNote()
{
    if (!listNode || editDialog)
        return;
    hideInPlace();
    if (note.collapsed && savedHeight != -1 && savedLeft != -1) {
        note.height += savedHeight;
        note.left = savedLeft;
    }
    if (note.vip) {
        note.backgrColor = vipBackgr;
        note.headColor = vipHead;
    }
    openEditDialog();
}

void NoteWindow::openEditDialog()
{
    auto *dialog = new NoteDialog(Form1);
    dialog->mode = NoteDialog::Mode::EditFromWindow;
    dialog->workNote.assign(note);
    listNode->shown = 0;
    dialog->listNode = listNode;
    editDialog = dialog;
    dialog->show();
}

void NoteWindow::toggleOnTop()
{
    note.onTop = note.onTop ? 0 : 1;
    if (listNode)
        listNode->record.onTop = note.onTop;
    if (Notes)
        Notes->modified = 1;
    NoteButton *shown = note.onTop ? pinButton : unpinButton;
    NoteButton *hidden = note.onTop ? unpinButton : pinButton;
    shown->move(4, 4);
    shown->show();
    hidden->hide();
    placeAndShow();
}

void NoteWindow::tagPopupMenu()
{
    if (Form1)
        Form1->popupMenu2Tag = listNode ? listNode->record.number : 0;
}

void NoteWindow::vipFlash()
{
    if (note.useSkin() == 0) {
        std::swap(note.backgrColor, note.headColor);
    } else if (note.backgrColor != note.headColor) {
        vipSavedColor = note.backgrColor;
        note.backgrColor = note.headColor;
    } else {
        note.backgrColor = vipSavedColor;
    }
    if (panel) {
        setPanelColor(note.backgrColor);
        background->setColor(note.backgrColor);
        headerLabel->setColor(note.headColor);
        relayout();
    }
    if (Form1)
        Form1->playEventSound(seVIP);
}
