#include "windows/NoteDesk.h"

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

// A window put away for later stays hidden; a shown one comes above the
// others of its band.
WindowHelper::Visibility keptVisibility(const QWidget *window)
{
    return window->isVisible() ? WindowHelper::Visibility::Show : WindowHelper::Visibility::Keep;
}

bool vipFlashes(const NoteWindow *window, const NoteStore &notes)
{
    const NoteEntry *entry = notes.find(window->noteId());
    return window->isNoteOnDesktop() && window->storedNote().vip && entry && !entry->editing;
}

// Brings a note's window to the front. A window that was put away for later
// is hidden while it still counts as shown; once the commands have cancelled
// its countdown nothing else would ever show it again, so it is shown here.
void bringForward(ShownNote *entry, const NoteStore &notes)
{
    if (!entry)
        return;
    NoteWindow *window = entry->window;
    const NoteEntry *note = notes.find(window->noteId());
    if (note && note->shown && !note->editing && !window->isClosed() && !window->isVisible())
        WindowHelper::place(window, window->storedNote().onTop ? Band::Topmost : Band::NotTopmost,
                            window->noteRect(), WindowHelper::Visibility::Show);
    WindowHelper::bringToFront(window);
}

} // namespace

NoteDesk::NoteDesk(const ProgramContext &program, QObject *parent)
    : QObject(parent), m_program(program), m_buttonImages(makeNoteButtonImages()),
      m_fader(m_entries, program.settings)
{
    connect(&m_program.notes, &NoteStore::noteChanged, this, &NoteDesk::followNote);
    connect(&m_program.notes, &NoteStore::noteRemoved, this, &NoteDesk::forgetNote);
}

NoteDesk::~NoteDesk()
{
    destroyAll();
    for (const QPointer<NoteWindow> &window : std::as_const(m_leaving))
        delete window.data();
}

ShownNote *NoteDesk::entryOf(const NoteId &id) const
{
    for (ShownNote *entry : m_entries) {
        if (entry->window->noteId() == id)
            return entry;
    }
    return nullptr;
}

NoteWindow *NoteDesk::windowOf(const NoteId &id) const
{
    ShownNote *entry = entryOf(id);
    return entry ? entry->window : nullptr;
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
    connect(window, &NoteWindow::emptyQuickNoteLeft, this, &NoteDesk::dropEmptyQuickNote);
}

// Nothing was typed into it: it goes without a question, as if never made.
void NoteDesk::dropEmptyQuickNote(const NoteId &id)
{
    NoteStore &notes = m_program.notes;
    notes.markClosed(id);
    deleteNote(id);
    notes.saveInBackgroundIfModified();
    emit changed();
}

void NoteDesk::storeEditsInPlace()
{
    const QList<ShownNote *> entries = m_entries; // an empty quick note leaves the desk
    for (ShownNote *entry : entries)
        entry->window->finishEditInPlace(true);
}

void NoteDesk::followNote(const NoteId &id)
{
    if (NoteWindow *window = windowOf(id))
        window->followStoredNote();
}

// Whoever deleted the note, its window leaves with it.
void NoteDesk::forgetNote(const NoteId &id)
{
    for (ShownNote *entry : std::as_const(m_entries)) {
        if (entry->window->noteId() == id)
            entry->window->detachDeletedNote();
    }
}

bool NoteDesk::showNote(const NoteId &id)
{
    NoteStore &notes = m_program.notes;
    const NoteEntry *note = notes.find(id);
    if (!note || note->isCountingDown())
        return false;
    // While a closed window awaits removal by the tick, no note is shown.
    if (hasClosedWindow())
        return false;
    if (entryOf(id)) {
        closeNote(id);
        notes.arm(id);
    }

    auto *entry = new ShownNote(m_program, id);
    NoteWindow &window = *entry->window;
    window.setButtonImages(&m_buttonImages);
    if (note->record.height < 3)
        applySizeCode(window, note->record.height);
    m_entries.append(entry);
    notes.markShown(id);
    if (note->record.playSound)
        Sound::playAsync(note->record.soundFile);
    connectWindow(&window);
    window.buildWindow();
    return true;
}

void NoteDesk::showNoteNow(const NoteId &id)
{
    removeClosedWindows();
    showNote(id);
}

void NoteDesk::removeClosedWindows()
{
    for (qsizetype i = 0; i < m_entries.size();) {
        if (m_entries[i]->window->isClosed())
            removeEntry(i);
        else
            ++i;
    }
}

// A note window keeps its stored size code until it is shown: the code
// stands for a share of the screen, never less than the window's minimum.
void NoteDesk::applySizeCode(NoteWindow &window, int code) const
{
    window.setSizeCode(std::clamp(code, 0, 2), codePixels(code));
}

QSize NoteDesk::codePixels(int code) const
{
    const int divisor = m_program.settings.sizeDivisors[std::clamp(code, 0, 2)];
    const QSize screen = Screen::size();
    const int width = divisor > 0 ? screen.width() / divisor : 0;
    const int height = divisor > 0 ? screen.height() / divisor : 0;
    return QSize(std::max(width, NoteWindow::MinWidth), std::max(height, NoteWindow::MinHeight));
}

QSize NoteDesk::shownSize(const Note &note) const
{
    return note.height < 3 ? codePixels(note.height) : QSize(note.width, note.height);
}

// A window asking its question runs the box's event loop inside one of its
// own calls: a script, a shortcut, the tray or the Notes Editor can reach
// the desk from that loop. Deleted there, the window would free the box
// under its loop and return into freed memory; even a deferred delete would
// run inside that loop. So it leaves the desk at once, hidden, and is
// deleted once its question has ended and control is back in an event loop.
void NoteDesk::removeEntry(qsizetype index)
{
    ShownNote *entry = m_entries.takeAt(index);
    if (entry->window->isAsking()) {
        NoteWindow *window = entry->releaseWindow();
        WindowHelper::hideInPlace(window);
        connect(window, &NoteWindow::questionEnded, window, &QObject::deleteLater);
        m_leaving.removeAll(nullptr);
        m_leaving.append(window);
    }
    delete entry;
}

void NoteDesk::closeNote(const NoteId &id)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->window->noteId() == id) {
            m_program.notes.markOffDesktop(id);
            removeEntry(i);
            break;
        }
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
        if (vipFlashes(window, m_program.notes))
            window->vipFlash();
        if (window->isClosed()) {
            removeEntry(i);
            removed = true;
            continue;
        }
        ++i;
    }
    return removed;
}

void NoteDesk::deleteNote(const NoteId &id)
{
    m_program.notes.remove(id);
}

void NoteDesk::rollOut(ShownNote *entry)
{
    NoteWindow *window = entry->window;
    window->rollOut();
    window->applyLayout();
    window->update();
}

void NoteDesk::hideForEditing(const NoteId &id)
{
    if (NoteWindow *window = windowOf(id))
        window->hideForEditing();
}

void NoteDesk::destroyAll()
{
    m_fader.stop();
    while (!m_entries.isEmpty())
        removeEntry(0);
}

// A note on the desktop comes to the front, rolled out unless classic.
void NoteDesk::raiseShownNote(const NoteId &id, bool classic)
{
    ShownNote *entry = entryOf(id);
    if (!classic && entry && entry->window->face().collapsed)
        rollOut(entry);
    bringForward(entry, m_program.notes);
}

void NoteDesk::bringScheduledForward(bool classic)
{
    NoteStore &notes = m_program.notes;
    for (const NoteId &id : notes.ids()) {
        notes.cancelCountdown(id);
        const NoteEntry *note = notes.find(id);
        if (!note->shown && !note->editing && note->fired)
            notes.arm(id);
        if (note->shown && !note->editing)
            raiseShownNote(id, classic);
    }
}

void NoteDesk::showAll(bool classic)
{
    NoteStore &notes = m_program.notes;
    // Every countdown ends here: a closed window awaiting the tick must not
    // keep those notes off the desktop.
    removeClosedWindows();
    for (const NoteId &id : notes.ids()) {
        notes.cancelCountdown(id);
        const NoteEntry *note = notes.find(id);
        if (!note->shown && !note->editing) {
            notes.arm(id);
            if (!classic)
                notes.setCollapsed(id, false);
            showNote(id);
            if (!classic)
                continue;
        }
        // A note being edited stays as its dialog left it: rolling its
        // window out would add the height the edit already gave back.
        if (note->shown && !note->editing)
            raiseShownNote(id, classic);
    }
}

void NoteDesk::hideAll(bool classic)
{
    NoteStore &notes = m_program.notes;
    notes.saveInBackgroundIfModified();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        NoteWindow *window = m_entries[i]->window;
        const NoteEntry *note = notes.find(window->noteId());
        if (!note || !note->shown || note->editing)
            continue;
        if (!classic) {
            window->rollUp();
            continue;
        }
        WindowHelper::place(window, Band::NotTopmost, window->noteRect(), WindowHelper::Visibility::Hide);
        notes.markClosed(window->noteId());
        removeEntry(i);
        i = -1; // from the first entry again
    }
    emit changed();
}

void NoteDesk::dropTopmost()
{
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow *window = entry->window;
        if (!window->isNoteOnDesktop())
            continue;
        // A window put away for later stays hidden; only its band changes.
        WindowHelper::place(window, Band::NotTopmost, window->noteRect(), keptVisibility(window));
    }
    emit topmostDropped();
}

void NoteDesk::restoreTopmost()
{
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow *window = entry->window;
        if (!window->isNoteOnDesktop())
            continue;
        WindowHelper::place(window, window->storedNote().onTop ? Band::Topmost : Band::NotTopmost,
                            window->noteRect(), keptVisibility(window));
    }
    emit topmostRestored();
}

void NoteDesk::applyNoteFonts()
{
    for (ShownNote *entry : std::as_const(m_entries)) {
        NoteWindow *window = entry->window;
        if (!window->isNoteOnDesktop())
            continue;
        window->applyFonts();
        window->applyLayout();
    }
}

// Also after the settings changed: with transparency turned off, a note
// that is faded or fading (rolled up too) is solid again.
void NoteDesk::repaintNotes()
{
    for (ShownNote *entry : std::as_const(m_entries)) {
        if (!m_program.settings.useAlpha && (entry->fadeState != FadeState::Solid || !entry->window->isOpaque()))
            entry->window->makeSolid();
        entry->window->applyLayout();
    }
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
    for (ShownNote *entry : std::as_const(m_entries))
        entry->window->followWorkArea();
}
