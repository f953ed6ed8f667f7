#include "app/Scheduler.h"

#include "windows/NoteDesk.h"
#include "rules/AlarmRules.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

#include <algorithm>

namespace {

// Larger notes fade faster, so that every fade takes about as long to see.
float sizeFactorFor(float areaRatio)
{
    float factor = 2.5f;
    if (areaRatio <= 0.3333f)
        factor = 2.0f;
    if (areaRatio <= 0.1444f)
        factor = 1.5f;
    if (areaRatio <= 0.0625f)
        factor = 1.2f;
    if (areaRatio <= 0.04f)
        factor = 1.0f;
    return factor;
}

bool takesPartInHover(const NoteWindow &window, const NoteStore &notes)
{
    const NoteEntry *note = notes.find(window.noteId());
    return note && note->shown && !window.storedNote().vip && !window.isDragging();
}

} // namespace

Scheduler::Scheduler(const ProgramContext &program, NoteDesk &desk, QObject *parent)
    : QObject(parent), m_program(program), m_desk(desk)
{
    // A coarse timer fires up to 5 % early while it aligns itself.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Scheduler::tick);
}

void Scheduler::start()
{
    m_today = now();
    decodeDate(m_today, m_todayYear, m_todayMonth, m_todayDay);
    m_timer.start();
}

void Scheduler::stop()
{
    m_timer.stop();
}

void Scheduler::tick()
{
    emit tickStarted();
    NoteStore &notes = m_program.notes;
    notes.collectBackgroundSave(false);
    resetFired();
    checkAlarms();
    bool changed = runCountdowns();
    changed = m_desk.flashAndRemoveClosed() || changed;
    if (changed)
        emit notesChanged();
    checkHover();
    notes.saveInBackgroundIfModified(); // a failure sets the list modified again: the next tick tries again
    // Last: the message it may bring is a modal box, whose event loop runs
    // the next ticks while this one waits.
    followSaveResult(notes);
}

// A full disk or a folder made read-only fails every save until it is put
// right; the user hears of it once, not every second.
void Scheduler::followSaveResult(const NoteStore &notes)
{
    if (notes.lastSaveResult() == 0) {
        m_saveFailureReported = false;
    } else if (!m_saveFailureReported) {
        m_saveFailureReported = true;
        emit saveFailed();
    }
}

// Counts put-away notes down; a note whose countdown ends comes back with
// the remind sound. Returns whether a window was taken away or shown.
bool Scheduler::runCountdowns()
{
    NoteStore &notes = m_program.notes;
    bool changed = false;
    for (const NoteId &id : notes.ids()) {
        const NoteEntry *note = notes.find(id);
        if (note->record.remindCountdown > 0) {
            if (note->shown) {
                m_desk.closeNote(id);
                changed = true;
            }
            notes.countDown(id);
        } else if (note->record.remindCountdown == 0) {
            if (!note->shown) {
                // A closed window still awaiting removal keeps the note off
                // the desktop: the reminder comes at the next tick rather
                // than being lost.
                if (m_desk.hasClosedWindow())
                    continue;
                notes.countDown(id);
                m_desk.showNote(id);
                changed = true;
            } else {
                notes.countDown(id);
            }
            playEventSound(RemindSound);
        }
    }
    return changed;
}

void Scheduler::resetFired()
{
    NoteStore &notes = m_program.notes;
    const DateTime moment = now();
    const AlarmRules::DecodedNow decoded = AlarmRules::decode(moment);
    const auto armable = [](const NoteEntry &note) { return !note.shown && !note.editing && note.fired; };
    if (m_todayDay != decoded.day) {
        m_today = moment;
        decodeDate(m_today, m_todayYear, m_todayMonth, m_todayDay);
        for (const NoteId &id : notes.ids()) {
            const NoteEntry &note = *notes.find(id);
            if (armable(note) && AlarmRules::rearmsOnNewDay(note.record))
                notes.arm(id);
        }
    }
    for (const NoteId &id : notes.ids()) {
        const NoteEntry &note = *notes.find(id);
        if (armable(note) && AlarmRules::rearmsAfterDueWindow(note.record, decoded, m_program.settings.dueTolerance))
            notes.arm(id);
    }
}

void Scheduler::checkAlarms()
{
    NoteStore &notes = m_program.notes;
    const AlarmRules::DecodedNow current = AlarmRules::decode(now());
    bool shown = false;
    for (const NoteId &id : notes.ids()) {
        const NoteEntry *note = notes.find(id);
        if (note->shown || note->editing || note->fired)
            continue;
        const AlarmRules::Verdict verdict =
            AlarmRules::evaluate(note->record, current, m_program.settings.dueTolerance);
        if (verdict.reminderSpent)
            notes.spendReminder(id); // or a restart would show it again as late
        // A note put away for later waits for its countdown, which brings
        // it back with its own sound; no show, no late sound every second.
        // A note the desk refused this second comes at the next tick, with
        // its sound then and not twice.
        if (!verdict.due || note->isCountingDown() || !m_desk.showNote(id))
            continue;
        shown = true;
        if (verdict.late)
            playEventSound(LateSound);
        if (verdict.onTime)
            playEventSound(RemindSound);
    }
    if (shown)
        emit notesChanged();
}

void Scheduler::playEventSound(SoundEvent event) const
{
    Sound::playAsync(m_program.settings.soundFiles[event]);
}

void Scheduler::startFade(ShownNote &entry)
{
    const Settings &settings = m_program.settings;
    const NoteFace &face = entry.window->face();
    entry.fadeState = FadeState::Fading;
    entry.window->setAlpha(settings.maxAValue);
    const float area = static_cast<float>(face.width) * static_cast<float>(face.height);
    const QSize screen = Screen::size();
    const int screenArea = screen.width() * screen.height();
    entry.areaRatio = screenArea > 0 ? area / static_cast<float>(screenArea) : 1.0f;
    entry.sizeFactor = sizeFactorFor(entry.areaRatio);
    entry.fadeStep = std::max(settings.alphaStep * settings.alphaSpeed * entry.sizeFactor, 0.1f);
    m_desk.fader().start();
}

void Scheduler::checkHover()
{
    const Settings &settings = m_program.settings;
    if (!settings.useAlpha)
        return;
    // Where the pointer is comes from the windows' enter and leave events:
    // asking the window server every second would wake the program's X
    // connection with it.
    for (ShownNote *entry : m_desk.entries()) {
        if (entry->fadeState == FadeState::Solid && entry->offTicks < settings.fadeDelayTicks)
            ++entry->offTicks;
        NoteWindow &window = *entry->window;
        if (!takesPartInHover(window, m_program.notes))
            continue;
        if (window.isPointerInside() || window.isEditedInPlace()) { // no fading while typed into
            entry->offTicks = 0;
            if (entry->fadeState != FadeState::Solid || !window.isOpaque())
                window.makeSolid();
        } else if (entry->fadeState == FadeState::Solid && entry->offTicks == settings.fadeDelayTicks) {
            startFade(*entry);
        }
    }
}
