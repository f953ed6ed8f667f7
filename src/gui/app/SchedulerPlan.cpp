// The scheduler's sleep: the beat its ticks keep, the countdowns it follows
// across the seconds it sleeps through, and the next moment it must wake.

#include "app/Scheduler.h"

#include "notes/NoteStore.h"
#include "rules/AlarmRules.h"
#include "settings/Settings.h"
#include "windows/NoteDesk.h"
#include "windows/NoteWindow.h"
#include "windows/ShownNote.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 BeatMs = 1000;
// A timer may fire a little before the wall clock reaches its moment (the
// two clocks drift apart while the time is slewed): such a tick still
// counts as on the beat.
constexpr qint64 EarlyMs = 50;
// QTimer takes an int; a day is plenty, as the plan is made again then.
constexpr qint64 LongestSleepMs = 24 * 3600 * BeatMs;

qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

bool takesPartInHover(const NoteWindow &window, const NoteStore &notes)
{
    const NoteEntry *note = notes.find(window.noteId());
    return note && note->shown && !window.storedNote().vip && !window.isDragging();
}

bool flashes(const NoteWindow &window, const NoteStore &notes)
{
    const NoteEntry *note = notes.find(window.noteId());
    return window.isNoteOnDesktop() && window.storedNote().vip && note && !note->editing;
}

} // namespace

qint64 Scheduler::msOf(DateTime moment)
{
    return std::llround(moment * 86400000.0);
}

DateTime Scheduler::momentOf(qint64 ms)
{
    return static_cast<DateTime>(ms) / 86400000.0;
}

int Scheduler::advanceBeat(qint64 nowMs)
{
    if (nowMs + EarlyMs < m_beatMs) {
        // The clock went back: the beat and the countdowns go back with it,
        // so that a countdown still has its seconds to run.
        const qint64 shift = nowMs - m_beatMs;
        m_beatMs = nowMs;
        for (Countdown &countdown : m_countdowns)
            countdown.fromMs += shift;
        forgetDueMoments();
        return 0;
    }
    const qint64 beats = std::max<qint64>(0, (nowMs + EarlyMs - m_beatMs) / BeatMs);
    m_beatMs += beats * BeatMs;
    return static_cast<int>(std::min<qint64>(beats, INT32_MAX));
}

// The last beat before the moment: a countdown started now takes its first
// tick at the next beat, as it did when the tick came every second.
qint64 Scheduler::lastBeatBefore(qint64 nowMs) const
{
    return m_beatMs + floorDiv(nowMs - 1 - m_beatMs, BeatMs) * BeatMs;
}

// The first beat at or after the moment.
qint64 Scheduler::firstBeatFrom(qint64 ms) const
{
    return m_beatMs - floorDiv(m_beatMs - ms, BeatMs) * BeatMs;
}

Scheduler::Countdown &Scheduler::countdownOf(const NoteEntry &note, qint64 nowMs)
{
    const int left = note.record.remindCountdown;
    auto found = m_countdowns.find(note.id());
    if (found == m_countdowns.end() || found->left != left)
        found = m_countdowns.insert(note.id(), Countdown{lastBeatBefore(nowMs), left, left});
    return *found;
}

void Scheduler::followNoteState(const NoteId &id)
{
    m_dueMs.remove(id);
    const NoteEntry *note = m_program.notes.find(id);
    if (note && note->isCountingDown())
        countdownOf(*note, msOf(now())); // it counts from the moment it was put away
    else
        m_countdowns.remove(id);
    requestPlan();
}

void Scheduler::forgetNote(const NoteId &id)
{
    m_dueMs.remove(id);
    m_countdowns.remove(id);
    requestPlan();
}

void Scheduler::forgetDueMoments()
{
    m_dueMs.clear();
    requestPlan();
}

void Scheduler::requestPlan()
{
    if (m_running && !m_planTimer.isActive())
        m_planTimer.start();
}

// The windows on the desktop tell the scheduler when the pointer crosses
// their edge (installing a filter twice keeps one).
void Scheduler::watchWindows()
{
    for (ShownNote *entry : m_desk.entries())
        entry->window->installEventFilter(this);
}

bool Scheduler::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Hide:
        requestPlan();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Scheduler::plan()
{
    m_planTimer.stop();
    if (!m_running)
        return;
    watchWindows();
    const qint64 nowMs = msOf(now());
    const std::optional<qint64> wake = nextWakeMs(nowMs);
    if (!wake) {
        m_wakeTimer.stop();
        return;
    }
    m_wakeTimer.start(static_cast<int>(std::clamp<qint64>(*wake - nowMs, 0, LongestSleepMs)));
}

std::optional<DateTime> Scheduler::nextWake()
{
    const std::optional<qint64> wake = nextWakeMs(msOf(now()));
    if (!wake)
        return std::nullopt;
    return momentOf(*wake);
}

std::optional<qint64> Scheduler::nextWakeMs(qint64 nowMs)
{
    // Never twice within a beat: a due moment that has passed without the
    // note coming (the rules' seconds within a minute) is tried at each beat.
    const qint64 nextBeat = std::max(m_beatMs + BeatMs, firstBeatFrom(nowMs));
    if (needsNextBeat())
        return nextBeat;
    std::optional<qint64> wake;
    const auto consider = [&](qint64 ms) { wake = std::min(wake.value_or(ms), ms); };
    const NoteStore &notes = m_program.notes;
    for (const NoteEntry &note : notes.entries()) {
        if (note.isCountingDown()) {
            if (note.shown)
                return nextBeat; // its window goes at the next tick
            const Countdown &countdown = countdownOf(note, nowMs);
            consider(countdown.fromMs + (countdown.ticks + 1) * BeatMs);
        } else if (!note.shown && !note.editing) {
            if (const std::optional<qint64> due = dueMsOf(note, nowMs))
                consider(firstBeatFrom(*due));
        }
    }
    if (!wake)
        return std::nullopt;
    return std::max(*wake, nextBeat);
}

// What cannot wait past the next beat: a window to remove, a VIP note to
// flash, a fade about to start, the notes file to write or a write to
// collect.
bool Scheduler::needsNextBeat() const
{
    const NoteStore &notes = m_program.notes;
    if (notes.isModified() || notes.isSavingInBackground() || m_desk.hasClosedWindow())
        return true;
    for (const ShownNote *entry : m_desk.entries()) {
        if (flashes(*entry->window, notes))
            return true;
    }
    return hoverNeedsNextBeat();
}

// A solid note counts the ticks since the pointer left it, and starts to
// fade at the third; a note the pointer came onto turns solid at the next
// tick. While the pointer rests on a solid note nothing changes.
bool Scheduler::hoverNeedsNextBeat() const
{
    const Settings &settings = m_program.settings;
    if (!settings.useAlpha)
        return false;
    for (const ShownNote *entry : m_desk.entries()) {
        const NoteWindow &window = *entry->window;
        const bool hovering = takesPartInHover(window, m_program.notes);
        if (hovering && window.isPointerInside()) {
            // The next tick makes it solid, or starts its count afresh.
            if (entry->fadeState != FadeState::Solid || !window.isOpaque() || entry->offTicks != 0)
                return true;
        } else if (entry->fadeState == FadeState::Solid && entry->offTicks < settings.fadeDelayTicks) {
            return true;
        }
    }
    return false;
}

// The note's next due moment by the alarm rules. One still ahead stays
// right until the note changes, the day changes or the clock is set; one
// that has come is asked again.
std::optional<qint64> Scheduler::dueMsOf(const NoteEntry &note, qint64 nowMs)
{
    const auto known = m_dueMs.constFind(note.id());
    if (known != m_dueMs.constEnd() && (!*known || **known > nowMs))
        return *known;
    const std::optional<DueMoment> due =
        AlarmRules::nextDue(note.record, note.fired, momentOf(nowMs), m_program.settings.dueTolerance);
    std::optional<qint64> dueMs;
    if (due)
        dueMs = msOf(due->at);
    m_dueMs.insert(note.id(), dueMs);
    return dueMs;
}
