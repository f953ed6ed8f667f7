// What the user can do with a note on the desktop: the commands of its
// button row and of the shared note menu, and the VIP flash.

#include "windows/NoteWindow.h"

#include "ProgramObjects.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "rules/AlarmRules.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <cmath>
#include <utility>

namespace {

// Kinds shown once ("Now!", "Date & Time:", "Date:"): closing one may delete it.
bool isOneOffKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 3;
}

} // namespace

void NoteWindow::setClosing(bool closing)
{
    m_closing = closing;
    emit closeConfirmationChanged();
}

// Asks whether the note may be lost for good, with the box near the note.
// False when the user declines; the command is then over.
bool NoteWindow::confirmPermanentLoss()
{
    const QRect area = Screen::workAreaFor(noteRect());
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    QPoint at(m_note.left, m_note.top + 30);
    if (at.x() + 350 > right)
        at.setX(right - 350);
    if (at.y() + 150 > bottom)
        at.setY(bottom - 150);
    emit systemDialogOpening();
    // No is the default: an Enter meant for something else keeps the note.
    const int answer =
        MessageBox::show(this, appTexts() ? appTexts()->text(DialogText::DeleteNoteQuestion) : QString(),
                         MessageBox::Icon::Question, MessageBox::Buttons::YesNoCancel, QString(), &at, MessageBox::No);
    emit systemDialogClosed();
    if (answer == MessageBox::Yes)
        return true;
    setClosing(false);
    return false;
}

void NoteWindow::closeNote()
{
    setClosing(true);
    const bool asks = m_listNode && isOneOffKind(m_note.alarmKind()) && appSettings() && appSettings()->warning
                      && m_listNode->record.reminderActive() != 1;
    if (asks && !confirmPermanentLoss())
        return;

    hideInPlace();
    if (m_listNode) {
        m_listNode->editing = false;
        m_listNode->shown = false;
        m_listNode->fired = true;
    }
    if (asks) {
        m_closeState = CloseState::Deleted;
        if (m_listNode)
            emit deleteRequested(m_listNode);
    } else {
        m_closeState = CloseState::Closed;
    }
    emit changed();
}

void NoteWindow::deletePermanently()
{
    setClosing(true);
    if (appSettings() && appSettings()->warning && !confirmPermanentLoss())
        return;

    m_closeState = CloseState::Deleted;
    hideInPlace();
    if (m_listNode) {
        m_listNode->editing = false;
        m_listNode->shown = false;
        m_listNode->fired = true;
        emit deleteRequested(m_listNode);
    }
    emit changed();
}

void NoteWindow::detachDeletedNote()
{
    m_listNode = nullptr;
    m_closeState = CloseState::Deleted;
}

void NoteWindow::rollOut()
{
    m_note.collapsed = 0;
    if (m_listNode)
        m_listNode->record.collapsed = 0;
    if (m_savedLeft != -1)
        m_note.left = m_savedLeft;
    if (m_savedHeight != -1)
        m_note.height += m_savedHeight;
    m_savedLeft = -1;
    m_savedHeight = -1;
    if (appNotes())
        appNotes()->modified = true;
    m_dragging = false;
}

// A note that comes back from the screen edge is solid at once; its layout
// applies the opacity.
void NoteWindow::markSolidAfterRollOut()
{
    m_opaque = true;
    m_fadedOut = false;
    if (m_entry) {
        m_entry->fadeState = FadeState::Solid;
        m_entry->offTicks = 0;
    }
}

void NoteWindow::makeSolid()
{
    const Settings *settings = appSettings();
    if (!m_entry || !settings)
        return;
    m_opaque = true;
    m_fadedOut = false;
    m_entry->fadeState = FadeState::Solid;
    m_entry->offTicks = 0;
    m_alpha = static_cast<float>(settings->maxAValue);
    showOpacity(static_cast<int>(std::ceil(m_alpha)));
}

void NoteWindow::hoverMove()
{
    if (m_note.collapsed) {
        rollOut();
        markSolidAfterRollOut();
        applyLayout();
    } else if (appSettings() && appSettings()->useAlpha && !m_opaque) {
        makeSolid();
    }
}

// Rolling up parks the note at the screen edge (applyLayout). A note that
// is already rolled up is rolled out with its saved place and height, the
// way the mouse brings it back.
void NoteWindow::toggleCollapsed()
{
    if (m_note.collapsed) {
        hoverMove();
        return;
    }
    m_note.collapsed = 1;
    if (m_listNode)
        m_listNode->record.collapsed = 1;
    if (appNotes())
        appNotes()->modified = true;
    applyLayout();
}

void NoteWindow::putAway()
{
    if (m_listNode && appSettings()) {
        m_listNode->record.remindCountdown =
            AlarmRules::countdownTicks(appSettings()->remindInterval, appSettings()->tickMs);
        m_listNode->fired = true;
    }
    hideInPlace();
}

void NoteWindow::editNote()
{
    if (!m_listNode || editDialog())
        return;
    hideInPlace();
    if (m_note.collapsed && m_savedHeight != -1 && m_savedLeft != -1) {
        m_note.height += m_savedHeight;
        m_note.left = m_savedLeft;
    }
    if (m_note.vip) {
        m_note.backgrColor = m_vipBackgr;
        m_note.headColor = m_vipHead;
    }
    m_listNode->shown = false;
    emit editRequested(this);
}

void NoteWindow::toggleOnTop()
{
    m_note.onTop = m_note.onTop ? 0 : 1;
    if (m_listNode)
        m_listNode->record.onTop = m_note.onTop;
    if (appNotes())
        appNotes()->modified = true;
    NoteButton *shown = m_note.onTop ? m_pinButton : m_unpinButton;
    NoteButton *hidden = m_note.onTop ? m_unpinButton : m_pinButton;
    shown->move(4, 4);
    shown->show();
    hidden->hide();
    placeAndShow();
}

void NoteWindow::vipFlash()
{
    if (m_note.useSkin() == 0) {
        std::swap(m_note.backgrColor, m_note.headColor);
    } else if (m_note.backgrColor != m_note.headColor) {
        m_vipSavedColor = m_note.backgrColor;
        m_note.backgrColor = m_note.headColor;
    } else {
        m_note.backgrColor = m_vipSavedColor;
    }
    if (m_panel) {
        setPanelColor(m_note.backgrColor);
        m_background->setColor(m_note.backgrColor);
        m_headerLabel->setColor(m_note.headColor);
        relayout();
    }
    if (appSettings())
        Sound::playAsync(appSettings()->soundFiles[VipSound]);
}

void NoteWindow::remindLater(int minutes)
{
    if (!m_listNode)
        return;
    const int tickMs = appSettings() ? appSettings()->tickMs : 1000;
    m_listNode->record.remindCountdown = AlarmRules::countdownTicks(minutes * 60000, tickMs);
    m_listNode->fired = true;
    hideInPlace();
}

void NoteWindow::takeScheme(const ColorScheme &scheme)
{
    m_note.backgrColor = scheme.backgrColor;
    m_note.headColor = scheme.headColor;
    m_note.textColor = scheme.textColor;
    m_note.setUseSkin(0);
    if (m_listNode) {
        m_listNode->record.backgrColor = scheme.backgrColor;
        m_listNode->record.headColor = scheme.headColor;
        m_listNode->record.textColor = scheme.textColor;
        m_listNode->record.setUseSkin(0);
    }
    // A flashing note swaps these colours; editing it puts back the ones kept
    // here, which must be the new ones.
    m_vipBackgr = scheme.backgrColor;
    m_vipHead = scheme.headColor;
    if (appNotes()) {
        appNotes()->modified = true;
        appNotes()->startBackgroundSave();
    }
    applyColors();
}
