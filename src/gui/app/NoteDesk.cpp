/*
 * Keeps the list of note windows on the desktop, each a ShownNote owned by m_entries and deleted
 * only through removeEntry, and keeps each store entry's shown, editing and fired flags in step
 * with it. showNote makes and builds a window for a store entry. A window that is closed stays in
 * the list until flashAndRemoveClosed deletes it, and while one waits, showNote shows nothing. The
 * bulk commands walk the store's linked list (show all, bring forward, hide all) or the window
 * list (topmost band, fonts, layout, language, work area).
 */
#include "app/NoteDesk.h"

#include "ProgramObjects.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "platform/WindowHelper.h"
#include "settings/Settings.h"
#include "windows/NoteGlyphs.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/ShownNote.h"

#include <algorithm>

namespace {

using WindowHelper::Band;

// A window whose note is on the desktop and which no command has closed.
bool onDesktop(const NoteWindow *window)
{
    // A window whose note was deleted has no list node.
    return window->listNode() && window->listNode()->shown && !window->isClosed();
}

bool vipFlashes(const NoteWindow *window)
{
    // Only open, attached, shown VIP notes that are not being edited flash.
    return !window->isClosed() && window->listNode() && window->note().vip && window->listNode()->shown
           && !window->listNode()->editing;
}

// Brings a note's window to the front. A window that was put away for later
// is hidden while it still counts as shown; once the commands have cancelled
// its countdown nothing else would ever show it again, so it is shown here.
void bringForward(ShownNote *entry)
{
    if (!entry)
        return;
    NoteWindow *window = entry->window;
    const NoteEntry *node = window->listNode();
    // Shown again only when hidden, in the band the note's onTop asks for; bringToFront follows
    // either way.
    if (node && node->shown && !node->editing && !window->isClosed() && !window->isVisible())
        WindowHelper::setWindowPos(window, window->note().onTop ? Band::Topmost : Band::NotTopmost, window->noteRect(),
                                   WindowHelper::ShowWindow);
    WindowHelper::bringToFront(window);
}

void cancelCountdown(NoteEntry *node)
{
    // -1 means no countdown; showNote refuses any entry whose countdown is 0 or more.
    if (node->record.remindCountdown != -1)
        node->record.remindCountdown = -1;
}

// A rolled-up note on the desktop is solid again, as the hover check would
// make it, so it does not stay faded at the screen edge.
void makeSolidForRollUp(ShownNote *entry)
{
    const NoteWindow *window = entry->window;
    // Nothing to do without an opacity applier or with transparency turned off.
    if (!opacityApplier() || !appSettings()->useAlpha)
        return;
    if (entry->fadeState == FadeState::Solid && window->isOpaque() && window->isFadedOut())
        return;
    entry->window->makeSolid();
}

} // namespace

NoteDesk::NoteDesk(QObject *parent)
    : QObject(parent), m_buttonImages(makeNoteButtonImages()), m_fader(m_entries)
{
}

NoteDesk::~NoteDesk()
{
    // The windows go with the desk.
    destroyAll();
}

ShownNote *NoteDesk::entryOf(const NoteEntry *node) const
{
    for (ShownNote *entry : m_entries) {
        // A null node matches nothing, not even a window whose note was deleted.
        if (node && entry->window->listNode() == node)
            return entry;
    }
    return nullptr;
}

ShownNote *NoteDesk::entryOfNumber(int number) const
{
    for (ShownNote *entry : m_entries) {
        const NoteEntry *node = entry->window->listNode();
        if (node && node->record.number == number)
            return entry;
    }
    return nullptr;
}

bool NoteDesk::hasClosedWindow() const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const ShownNote *entry) { return entry->window->isClosed(); });
}

void NoteDesk::connectWindow(NoteWindow *window)
{
    connect(window, &NoteWindow::changed, this, &NoteDesk::changed);
    connect(window, &NoteWindow::closeConfirmationChanged, this, &NoteDesk::closeConfirmationChanged);
    connect(window, &NoteWindow::editRequested, this, &NoteDesk::editRequested);
    connect(window, &NoteWindow::contextMenuRequested, this, &NoteDesk::contextMenuRequested);
    connect(window, &NoteWindow::deleteRequested, this, &NoteDesk::deleteNote);
    connect(window, &NoteWindow::systemDialogOpening, this, &NoteDesk::dropTopmost);
    connect(window, &NoteWindow::systemDialogClosed, this, &NoteDesk::restoreTopmost);
}

void NoteDesk::showNote(NoteEntry *node)
{
    const Settings *settings = appSettings();
    // A note still counting down stays hidden.
    if (!node || !settings || node->record.remindCountdown >= 0)
        return;
    // While a closed window awaits removal by the tick, no note is shown.
    if (hasClosedWindow())
        return;
    // One window per note: an existing window is closed first and its flags are reset, and then
    // the note is shown anew.
    if (entryOfNumber(node->record.number)) {
        closeNote(node->record.number);
        node->fired = 0;
        node->editing = 0;
    }

    auto *entry = new ShownNote;
    NoteWindow &window = *entry->window;
    // The stored record is copied into the window's note. The settings' fonts then replace the
    // name, size and style.
    storedToNote(node->record, window.note());
    window.note().headerFont.assignNameSizeStyle(settings->headerFont);
    window.note().textFont.assignNameSizeStyle(settings->textFont);
    window.setButtonImages(&m_buttonImages);
    window.setListNode(node);
    // A stored height below 3 is a size code, not pixels.
    if (node->record.height < 3)
        applySizeCode(window, node->record.height);
    m_entries.append(entry);
    // Marked as shown before the window is built; the sound plays without waiting.
    node->shown = 1;
    if (node->record.playSound)
        Sound::playAsync(node->record.soundFile);
    connectWindow(&window);
    window.buildWindow();
}

// A note window keeps its stored size code until it is shown: the code
// stands for a share of the screen, never less than the window's minimum.
void NoteDesk::applySizeCode(NoteWindow &window, int code) const
{
    // The code is clamped to 0..2. Example: divisor 4 on a 1920×1080 screen gives 480×270, raised
    // to the minimum size if smaller. A divisor of 0 or less gives exactly the minimum.
    const int divisor = appSettings()->sizeDivisors[std::clamp(code, 0, 2)];
    const QSize screen = Screen::size();
    const int width = divisor > 0 ? screen.width() / divisor : 0;
    const int height = divisor > 0 ? screen.height() / divisor : 0;
    window.note().width = std::max(width, NoteWindow::MinWidth);
    window.note().height = std::max(height, NoteWindow::MinHeight);
    window.setSizeCode(std::clamp(code, 0, 2));
}

void NoteDesk::removeEntry(qsizetype index)
{
    // takeAt drops the pointer from the list, and delete frees the ShownNote.
    delete m_entries.takeAt(index);
}

void NoteDesk::closeNote(int number)
{
    // Only the first window with that number is closed.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        NoteEntry *node = m_entries[i]->window->listNode();
        if (node && node->record.number == number) {
            node->editing = 0;
            node->shown = 0;
            removeEntry(i);
            break;
        }
    }
    // Numbers shift when notes are deleted; every window follows its note.
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow &window = *entry->window;
        if (window.listNode() && window.listNode()->record.number != window.note().number)
            window.note().number = window.listNode()->record.number;
    }
}

// After a removal the pass goes on with the entry that took the removed
// one's place: none is passed over, and none before it flashes twice in a
// second (its colours would swap back, its sound play twice).
bool NoteDesk::flashAndRemoveClosed()
{
    bool removed = false;
    for (qsizetype i = 0; i < m_entries.size();) {
        NoteWindow *window = m_entries[i]->window;
        if (vipFlashes(window))
            window->vipFlash();
        // A closed window is deleted, and i stays on the entry that moved into its place.
        if (window->isClosed()) {
            removeEntry(i);
            removed = true;
            continue;
        }
        ++i;
    }
    return removed;
}

void NoteDesk::deleteNote(NoteEntry *node)
{
    NoteStore *notes = appNotes();
    if (!node || !notes)
        return;
    const int32_t number = node->record.number;
    // The windows above the deleted number move down with the store. Example: deleting note 3
    // makes windows 4 and 5 into 3 and 4; the deleted note's own window is detached.
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow *window = entry->window;
        if (window->listNode() == node)
            window->detachDeletedNote();
        else if (window->note().number > number)
            --window->note().number;
    }
    // The store deletes last, so the node stays valid through the loop.
    notes->deleteNote(number);
}

void NoteDesk::rollOut(ShownNote *entry)
{
    NoteWindow *window = entry->window;
    window->rollOut();
    window->applyLayout();
    window->update();
}

void NoteDesk::hideForEditing(NoteEntry *node)
{
    ShownNote *entry = node ? entryOfNumber(node->record.number) : nullptr;
    if (!entry)
        return;
    NoteWindow *window = entry->window;
    WindowHelper::setWindowPos(window, Band::NotTopmost, window->noteRect(), WindowHelper::HideWindow);
    Note &note = window->note();
    // A rolled-up window gets back its saved height and left edge before editing; -1 means nothing
    // was saved.
    if (note.collapsed && window->savedHeight() != -1 && window->savedLeft() != -1) {
        note.height += window->savedHeight();
        note.left = window->savedLeft();
    }
}

void NoteDesk::destroyAll()
{
    // Stopped before the entries it walks are deleted.
    m_fader.stop();
    while (!m_entries.isEmpty())
        removeEntry(0);
}

void NoteDesk::bringScheduledForward(bool classic)
{
    // Needs the store to exist; unlike deleteNote, there is no check for null.
    for (NoteEntry *node = appNotes()->head; node; node = node->next) {
        cancelCountdown(node);
        // A note off the desktop and not being edited loses its fired mark.
        if (!node->shown && !node->editing && node->fired)
            node->fired = 0;
        if (!node->shown || node->editing)
            continue;
        ShownNote *entry = entryOf(node);
        // Outside classic mode, a rolled-up note is rolled out as it comes forward.
        if (!classic && entry && entry->window->note().collapsed)
            rollOut(entry);
        bringForward(entry);
    }
}

void NoteDesk::showAll(bool classic)
{
    for (NoteEntry *node = appNotes()->head; node; node = node->next) {
        cancelCountdown(node);
        // Outside classic mode, the record is unrolled before showing, and the new window needs no
        // bringing forward. In classic mode it falls through and is brought forward like the rest.
        if (!node->shown && !node->editing) {
            node->fired = 0;
            if (!classic)
                node->record.collapsed = 0;
            showNote(node);
            if (!classic)
                continue;
        }
        // A note being edited stays as its dialog left it: rolling its
        // window out would add the height the edit already gave back.
        if (!node->shown || node->editing)
            continue;
        ShownNote *entry = entryOf(node);
        if (!classic && entry && entry->window->note().collapsed)
            rollOut(entry);
        bringForward(entry);
    }
}

void NoteDesk::hideAll(bool classic)
{
    NoteStore *notes = appNotes();
    // Unsaved changes are saved in the background first.
    if (notes->modified)
        notes->startBackgroundSave();
    if (classic) {
        // Classic mode removes each shown window and marks its note fired.
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            NoteWindow *window = m_entries[i]->window;
            NoteEntry *node = window->listNode();
            if (!node || !node->shown || node->editing)
                continue;
            WindowHelper::setWindowPos(window, Band::NotTopmost, window->noteRect(), WindowHelper::HideWindow);
            node->editing = 0;
            node->shown = 0;
            node->fired = 1;
            removeEntry(i);
            // With ++i this restarts at entry 0, because removal shifted the list.
            i = -1; // from the first entry again
        }
    } else {
        for (ShownNote *entry : std::as_const(m_entries)) {
            NoteWindow *window = entry->window;
            NoteEntry *node = window->listNode();
            // Otherwise each shown window is rolled up, both in the window and in the record, and
            // the store is marked modified.
            if (!node || !node->shown || node->editing || window->note().collapsed)
                continue;
            window->note().collapsed = 1;
            node->record.collapsed = 1;
            notes->modified = 1;
            makeSolidForRollUp(entry);
            window->applyLayout();
        }
    }
    emit changed();
}

void NoteDesk::dropTopmost()
{
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow *window = entry->window;
        if (!onDesktop(window))
            continue;
        // A window put away for later stays hidden; only its band changes.
        WindowHelper::setWindowPos(window, Band::NotTopmost, window->noteRect(),
                                   window->isVisible() ? unsigned(WindowHelper::ShowWindow) : 0u);
    }
    emit topmostDropped();
}

void NoteDesk::restoreTopmost()
{
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow *window = entry->window;
        if (!onDesktop(window))
            continue;
        // Each window returns to the band its note's onTop setting asks for.
        WindowHelper::setWindowPos(window, window->note().onTop ? Band::Topmost : Band::NotTopmost, window->noteRect(),
                                   window->isVisible() ? unsigned(WindowHelper::ShowWindow) : 0u);
    }
    emit topmostRestored();
}

void NoteDesk::applyNoteFonts()
{
    const Settings *settings = appSettings();
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow *window = entry->window;
        if (!onDesktop(window))
            continue;
        // The settings' fonts replace those of every window on the desktop, and the window is laid
        // out again to fit them.
        window->note().headerFont.assignNameSizeStyle(settings->headerFont);
        window->note().textFont.assignNameSizeStyle(settings->textFont);
        window->applyFonts();
        window->applyLayout();
    }
}

void NoteDesk::repaintNotes()
{
    // Unlike the font pass, every entry is laid out, closed windows too.
    for (ShownNote *entry : std::as_const(m_entries))
        entry->window->applyLayout();
}

void NoteDesk::sendOpacity()
{
    for (ShownNote *entry : std::as_const(m_entries))
        entry->window->sendOpacity();
}

void NoteDesk::retranslateUi()
{
    for (ShownNote *entry : std::as_const(m_entries))
        entry->window->applyLanguage();
}

void NoteDesk::keepNotesOnScreen()
{
    // Each window is asked to stay within the screen's work area.
    for (ShownNote *entry : std::as_const(m_entries))
        entry->window->followWorkArea();
}
