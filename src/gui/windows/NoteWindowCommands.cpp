// What the user can do with a note on the desktop: the commands of its
// button row and of the shared note menu, and the VIP flash.

#include "windows/NoteWindow.h"

#include "ProgramContext.h"
#include "notes/NoteStore.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "platform/WindowHelper.h"
#include "rules/AlarmRules.h"
#include "rules/VipFlash.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/ShownNote.h"
#include "windows/Opacity.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteLabel.h"

#include <cmath>
#include <utility>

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
    QPoint at(m_face.left, m_face.top + 30);
    if (at.x() + 350 > right)
        at.setX(right - 350);
    if (at.y() + 150 > bottom)
        at.setY(bottom - 150);
    emit systemDialogOpening();
    m_asking = true;
    // No is the default: an Enter meant for something else keeps the note.
    const MessageBox::Answer answer =
        MessageBox::show(this, m_program.texts.text(DialogText::DeleteNoteQuestion), MessageBox::Icon::Question,
                         MessageBox::Buttons::YesNoCancel, QString(), &at, MessageBox::Answer::No);
    m_asking = false;
    emit systemDialogClosed();
    emit questionEnded();
    if (answer == MessageBox::Answer::Yes)
        return true;
    setClosing(false);
    return false;
}

// Off the desktop for good: the store hears of it first, then the window
// hides and awaits its removal by the next tick.
void NoteWindow::leaveDesktop(CloseState state)
{
    hideInPlace();
    m_program.notes.markClosed(m_id);
    m_closeState = state;
}

// A one-off note brought up before its time, or one put off to a moment
// still ahead, would be lost by a close: it goes away until it is due.
bool NoteWindow::closesUntilDue() const
{
    const bool waits = AlarmKinds::info(m_stored.alarmKind).oneOff || m_stored.reminderActive() == 1;
    return waits && m_program.notes.contains(m_id)
           && AlarmRules::isAheadOfDue(m_stored, now(), m_program.settings.dueTolerance);
}

void NoteWindow::closeNote()
{
    finishEditInPlace(true);
    if (closesUntilDue()) {
        putAwayUntilDue();
        return;
    }
    setClosing(true);
    const bool asks = AlarmKinds::info(m_stored.alarmKind).oneOff && m_program.settings.warning
                      && m_stored.reminderActive() != 1 && m_program.notes.contains(m_id);
    if (asks && !confirmPermanentLoss())
        return;
    leaveDesktop(asks ? CloseState::Deleted : CloseState::Closed);
    if (asks)
        emit deleteRequested(m_id);
    emit changed();
}

void NoteWindow::deletePermanently()
{
    finishEditInPlace(true);
    setClosing(true);
    if (m_program.settings.warning && !confirmPermanentLoss())
        return;
    leaveDesktop(CloseState::Deleted);
    emit deleteRequested(m_id);
    emit changed();
}

void NoteWindow::detachDeletedNote()
{
    hideInPlace();
    m_closeState = CloseState::Deleted;
}

void NoteWindow::rollOut()
{
    m_face.collapsed = false;
    if (m_savedLeft != -1)
        m_face.left = m_savedLeft;
    if (m_savedHeight != -1)
        m_face.height += m_savedHeight;
    m_savedLeft = -1;
    m_savedHeight = -1;
    m_program.notes.setCollapsed(m_id, false);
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
    if (!m_entry)
        return;
    m_opaque = true;
    m_fadedOut = false;
    m_entry->fadeState = FadeState::Solid;
    m_entry->offTicks = 0;
    m_alpha = static_cast<float>(m_program.settings.maxAValue);
    // Without transparency a solid note is fully opaque, whatever the
    // highest level says.
    showOpacity(m_program.settings.useAlpha ? static_cast<int>(std::ceil(m_alpha)) : 255);
}

void NoteWindow::hoverMove()
{
    if (m_face.collapsed) {
        rollOut();
        markSolidAfterRollOut();
        applyLayout();
    } else if (m_program.settings.useAlpha && !m_opaque) {
        makeSolid();
    }
}

// Rolling up parks the note at the screen edge (applyLayout). A note that
// is already rolled up is rolled out with its saved place and height, the
// way the mouse brings it back.
void NoteWindow::toggleCollapsed()
{
    finishEditInPlace(true);
    if (m_face.collapsed) {
        hoverMove();
        return;
    }
    m_face.collapsed = true;
    m_program.notes.setCollapsed(m_id, true);
    applyLayout();
}

// A rolled-up note is solid, as the hover check would make it, so it does
// not stay faded at the screen edge.
void NoteWindow::rollUp()
{
    finishEditInPlace(true);
    if (m_face.collapsed)
        return;
    m_face.collapsed = true;
    m_program.notes.setCollapsed(m_id, true);
    const bool solid = m_entry && m_entry->fadeState == FadeState::Solid && m_opaque && m_fadedOut;
    if (opacityApplier() && m_program.settings.useAlpha && !solid)
        makeSolid();
    applyLayout();
}

void NoteWindow::putAway()
{
    m_program.notes.startCountdown(
        m_id, AlarmRules::countdownTicks(m_program.settings.remindInterval, m_program.settings.tickMs));
    hideInPlace();
}

// An edit in place is stored first: the dialog opens on what was typed.
void NoteWindow::editNote()
{
    finishEditInPlace(true);
    const NoteEntry *entry = m_program.notes.find(m_id);
    if (!entry || entry->editing)
        return;
    hideInPlace();
    emit editRequested(m_id);
}

// The place the note dialog shows: rolled out, in the window's copy.
void NoteWindow::hideForEditing()
{
    finishEditInPlace(true);
    WindowHelper::place(this, WindowHelper::Band::NotTopmost, noteRect(), WindowHelper::Visibility::Hide);
    if (m_face.collapsed && m_savedHeight != -1 && m_savedLeft != -1) {
        m_face.height += m_savedHeight;
        m_face.left = m_savedLeft;
    }
}

void NoteWindow::toggleOnTop()
{
    const bool onTop = !m_stored.onTop;
    m_program.notes.setOnTop(m_id, onTop);
    m_stored.onTop = onTop; // also for a note the store no longer has
    NoteButton *shown = m_stored.onTop ? m_pinButton : m_unpinButton;
    NoteButton *hidden = m_stored.onTop ? m_unpinButton : m_pinButton;
    shown->move(4, 4);
    shown->show();
    hidden->hide();
    placeAndShow();
}

void NoteWindow::vipFlash()
{
    m_vipBright = !m_vipBright;
    const FlashColors shown = VipFlash::colors(ownColors(), m_vipBright);
    m_face.backgrColor = shown.backgr;
    m_face.headColor = shown.head;
    m_face.textColor = shown.text;
    if (m_panel) {
        showFaceColors();
        relayout();
    }
    Sound::playAsync(m_program.settings.soundFiles[VipSound]);
}

void NoteWindow::remindLater(int minutes)
{
    if (!m_program.notes.contains(m_id))
        return;
    m_program.notes.startCountdown(m_id, AlarmRules::countdownTicks(minutes * 60000, m_program.settings.tickMs));
    hideInPlace();
}

void NoteWindow::putAwayUntilDue()
{
    if (!m_program.notes.contains(m_id))
        return;
    hideInPlace();
    m_program.notes.putAwayUntilDue(m_id);
    m_closeState = CloseState::Closed;
    emit changed();
}

void NoteWindow::remindAt(DateTime moment)
{
    if (!m_program.notes.contains(m_id))
        return;
    hideInPlace();
    m_program.notes.remindAt(m_id, moment);
    m_program.notes.saveInBackgroundIfModified();
    m_closeState = CloseState::Closed;
    emit changed();
}

// The window takes the colours when the store announces them.
void NoteWindow::takeScheme(const ColorScheme &scheme)
{
    NoteStore &notes = m_program.notes;
    notes.setColors(m_id, {scheme.backgrColor, scheme.headColor, scheme.textColor});
    notes.saveInBackgroundIfModified();
}
