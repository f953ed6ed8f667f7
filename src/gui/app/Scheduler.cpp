#include "rules/AlarmRules.h"
#include "app/NoteDesk.h"
#include "ProgramObjects.h"
#include "app/Scheduler.h"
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

bool takesPartInHover(const NoteWindow &window)
{
    return window.listNode() && window.listNode()->shown && !window.note().vip && !window.isDragging();
}

} // namespace

Scheduler::Scheduler(NoteDesk &desk, QObject *parent) : QObject(parent), m_desk(desk)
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
    NoteStore *notes = appNotes();
    if (!appSettings() || !notes)
        return;
    notes->collectBackgroundSave(false);
    resetFired();
    checkAlarms();
    bool changed = runCountdowns();
    changed = m_desk.flashAndRemoveClosed() || changed;
    if (changed)
        emit notesChanged();
    checkHover();
    if (notes->modified)
        notes->startBackgroundSave(); // a failure sets the list modified again: the next tick tries again
    // Last: the message it may bring is a modal box, whose event loop runs
    // the next ticks while this one waits.
    followSaveResult(*notes);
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
    bool changed = false;
    for (NoteEntry *node = appNotes()->head; node; node = node->next) {
        int32_t &countdown = node->record.remindCountdown;
        if (countdown > 0) {
            if (node->shown) {
                m_desk.closeNote(node->record.number);
                changed = true;
            }
            --countdown;
        } else if (countdown == 0) {
            countdown = -1;
            if (!node->shown) {
                m_desk.showNote(node);
                if (!node->shown) {
                    // A closed window still awaits removal: the reminder
                    // comes at the next tick rather than being lost.
                    countdown = 0;
                    continue;
                }
                changed = true;
            }
            playEventSound(RemindSound);
        }
    }
    return changed;
}

void Scheduler::resetFired()
{
    const DateTime moment = now();
    const AlarmRules::DecodedNow decoded = AlarmRules::decode(moment);
    const auto armable = [](const NoteEntry *node) { return !node->shown && !node->editing && node->fired; };
    if (m_todayDay != decoded.day) {
        m_today = moment;
        decodeDate(m_today, m_todayYear, m_todayMonth, m_todayDay);
        for (NoteEntry *node = appNotes()->head; node; node = node->next) {
            if (armable(node) && AlarmRules::rearmsOnNewDay(node->record))
                node->fired = false;
        }
    }
    for (NoteEntry *node = appNotes()->head; node; node = node->next) {
        if (armable(node) && AlarmRules::rearmsTimeNote(node->record, decoded, appSettings()->dueTolerance))
            node->fired = false;
    }
}

void Scheduler::checkAlarms()
{
    if (!appSettings() || !appNotes())
        return;
    const AlarmRules::DecodedNow current = AlarmRules::decode(now());
    bool shown = false;
    for (NoteEntry *node = appNotes()->head; node; node = node->next) {
        if (node->shown || node->editing || node->fired)
            continue;
        const AlarmRules::Verdict verdict = AlarmRules::evaluate(node->record, current, appSettings()->dueTolerance);
        if (verdict.reminderSpent) {
            node->record.setReminderActive(0);
            appNotes()->modified = true; // or a restart would show it again as late
        }
        // A note put away for later waits for its countdown, which brings
        // it back with its own sound; no show, no late sound every second.
        if (!verdict.due || node->record.remindCountdown >= 0)
            continue;
        m_desk.showNote(node);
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
    Sound::playAsync(appSettings()->soundFiles[event]);
}

void Scheduler::startFade(ShownNote &entry)
{
    const Settings &settings = *appSettings();
    const Note &note = entry.window->note();
    entry.fadeState = FadeState::Fading;
    entry.window->setAlpha(settings.maxAValue);
    const float area = static_cast<float>(note.width) * static_cast<float>(note.height);
    const QSize screen = Screen::size();
    const int screenArea = screen.width() * screen.height();
    entry.areaRatio = screenArea > 0 ? area / static_cast<float>(screenArea) : 1.0f;
    entry.sizeFactor = sizeFactorFor(entry.areaRatio);
    entry.fadeStep = std::max(settings.alphaStep * settings.alphaSpeed * entry.sizeFactor, 0.1f);
    m_desk.fader().start();
}

void Scheduler::checkHover()
{
    const Settings &settings = *appSettings();
    if (!settings.useAlpha)
        return;
    // Where the pointer is comes from the windows' enter and leave events:
    // asking the window server every second would wake the program's X
    // connection with it.
    for (ShownNote *entry : m_desk.entries()) {
        if (entry->fadeState == FadeState::Solid && entry->offTicks < settings.fadeDelayTicks)
            ++entry->offTicks;
        NoteWindow &window = *entry->window;
        if (!takesPartInHover(window))
            continue;
        if (window.isPointerInside()) {
            entry->offTicks = 0;
            if (entry->fadeState != FadeState::Solid || !window.isOpaque())
                window.makeSolid();
        } else if (entry->fadeState == FadeState::Solid && entry->offTicks == settings.fadeDelayTicks) {
            startFade(*entry);
        }
    }
}
