#include "app/Scheduler.h"

#include "windows/NoteDesk.h"
#include "rules/AlarmRules.h"
#include "notes/NoteStore.h"
#include "platform/ClockWatcher.h"
#include "platform/Screen.h"
#include "platform/ActionLauncher.h"
#include "platform/Sound.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <xcb/xcb.h>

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

// Sends what waits in the X connection's buffer: the note just shown is to
// be seen before the program makes the next ones.
void flushToWindowSystem()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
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
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    m_wakeTimer.setSingleShot(true);
    connect(&m_wakeTimer, &QTimer::timeout, this, &Scheduler::tick);
    m_planTimer.setSingleShot(true);
    m_planTimer.setInterval(0);
    connect(&m_planTimer, &QTimer::timeout, this, &Scheduler::plan);

    NoteStore &notes = m_program.notes;
    connect(&notes, &NoteStore::noteAdded, this, &Scheduler::followNoteState);
    connect(&notes, &NoteStore::noteChanged, this, &Scheduler::followNoteState);
    connect(&notes, &NoteStore::noteStateChanged, this, &Scheduler::followNoteState);
    connect(&notes, &NoteStore::noteRemoved, this, &Scheduler::forgetNote);
    connect(&notes, &NoteStore::notesReplaced, this, [this] {
        m_countdowns.clear();
        forgetDueMoments();
    });
    connect(&desk, &NoteDesk::changed, this, &Scheduler::requestPlan);
    m_startBatchTimer.setSingleShot(true);
    m_startBatchTimer.setInterval(0);
    connect(&m_startBatchTimer, &QTimer::timeout, this, &Scheduler::showMoreDueNotes);
}

Scheduler::~Scheduler() = default;

void Scheduler::start()
{
    m_today = now();
    decodeDate(m_today, m_todayYear, m_todayMonth, m_todayDay);
    m_beatMs = msOf(m_today);
    m_running = true;
    m_clockWatcher = std::make_unique<ClockWatcher>();
    connect(m_clockWatcher.get(), &ClockWatcher::clockChanged, this, &Scheduler::followClockChange);
    plan();
}

void Scheduler::stop()
{
    m_running = false;
    m_clockWatcher.reset();
    m_wakeTimer.stop();
    m_planTimer.stop();
    m_startBatchTimer.stop();
}

void Scheduler::startPass()
{
    if (checkAlarms(1)) {
        flushToWindowSystem();
        m_startBatchTimer.start();
    }
}

void Scheduler::showMoreDueNotes()
{
    constexpr int Batch = 20;
    if (checkAlarms(Batch)) {
        flushToWindowSystem();
        m_startBatchTimer.start();
    }
}

void Scheduler::finishStartPass()
{
    m_startBatchTimer.stop();
    checkAlarms();
}

void Scheduler::tick()
{
    emit tickStarted();
    advanceBeat(msOf(now()));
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
    plan();
    // Last: the message it may bring is a modal box, whose event loop runs
    // the next ticks while this one waits.
    followSaveResult(notes);
}

void Scheduler::catchUpCountdowns()
{
    advanceBeat(msOf(now()));
    if (runCountdowns())
        emit notesChanged();
    plan();
}

void Scheduler::followClockChange()
{
    forgetDueMoments();
    tick();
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

// Counts put-away notes down by the seconds since the last tick; a note whose
// countdown ends comes back with the remind sound. Returns whether a window
// was taken away or shown.
bool Scheduler::runCountdowns()
{
    NoteStore &notes = m_program.notes;
    const qint64 nowMs = msOf(now());
    bool changed = false;
    for (const NoteId &id : notes.ids()) {
        const NoteEntry *note = notes.find(id);
        if (!note->isCountingDown())
            continue;
        Countdown &countdown = countdownOf(*note, nowMs);
        const qint64 target = countdown.ticks - (m_beatMs - countdown.fromMs) / 1000;
        int left = note->record.remindCountdown;
        if (left > 0 && target < left) {
            if (note->shown) {
                m_desk.closeNote(id);
                changed = true;
            }
            for (qint64 down = left - std::max<qint64>(target, 0); down > 0; --down)
                left = notes.countDown(id);
            countdown.left = left;
        }
        if (left != 0 || target >= 0)
            continue;
        if (!note->shown) {
            // A closed window still awaiting removal keeps the note off the
            // desktop: the reminder comes at the next tick rather than
            // being lost.
            if (m_desk.hasClosedWindow())
                continue;
            notes.countDown(id);
            if (m_desk.showNote(id))
                emit noteCameUp(id);
            changed = true;
        } else {
            notes.countDown(id);
        }
        m_countdowns.remove(id);
        playEventSound(RemindSound);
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
        forgetDueMoments(); // "tomorrow" has come
        m_today = moment;
        decodeDate(m_today, m_todayYear, m_todayMonth, m_todayDay);
        for (const NoteId &id : notes.ids()) {
            const NoteEntry &note = *notes.find(id);
            if (!armable(note) || !AlarmRules::rearmsOnNewDay(note.record))
                continue;
            notes.seeOccurrencesThrough(id, moment); // a wizard note's, while it was shown
            notes.arm(id);
        }
    }
    for (const NoteId &id : notes.ids()) {
        const NoteEntry &note = *notes.find(id);
        if (!armable(note) || !AlarmRules::rearmsAfterDueWindow(note.record, decoded, m_program.settings.dueTolerance))
            continue;
        // A wizard note closed or put away has been seen for every
        // occurrence until now, also those that passed while it was shown.
        notes.seeOccurrencesThrough(id, moment);
        notes.arm(id);
    }
}

bool Scheduler::checkAlarms(int most)
{
    NoteStore &notes = m_program.notes;
    const AlarmRules::DecodedNow current = AlarmRules::decode(now());
    int shown = 0;
    for (const NoteId &id : notes.ids()) {
        const NoteEntry *note = notes.find(id);
        if (note->shown || note->editing || note->fired)
            continue;
        const AlarmRules::Verdict verdict =
            AlarmRules::evaluate(note->record, current, m_program.settings.dueTolerance);
        // A note put away for later waits for its countdown, which brings
        // it back with its own sound; no show, no late sound every second.
        // A note the desk refused this second comes at the next tick, with
        // its sound then and not twice.
        const bool countingDown = note->isCountingDown();
        const bool cameUp = verdict.due && !countingDown && m_desk.showNote(id);
        // Spent once it came (or its countdown holds it), or a restart would
        // show it again as late. Not before: the window says when it was due.
        if (verdict.reminderSpent && (cameUp || countingDown))
            notes.spendReminder(id);
        if (!cameUp)
            continue;
        ++shown;
        if (verdict.occurrence != 0)
            notes.seeOccurrencesThrough(id, verdict.occurrence);
        runActions(note->record);
        emit noteCameUp(id);
        if (verdict.late)
            playEventSound(LateSound);
        if (verdict.onTime)
            playEventSound(RemindSound);
        if (shown == most)
            break;
    }
    if (shown > 0)
        emit notesChanged();
    return shown == most;
}

// A note's actions go with its coming due, and only when its user turned
// them on: a note from outside keeps them off.
void Scheduler::runActions(const StoredNote &note) const
{
    const NoteActions actions = NoteActionsText::read(actionsTextOf(note));
    if (!actions.enabled)
        return;
    for (const QString &problem : ActionLauncher::run(actions))
        qWarning("pinvale: %s", qPrintable(problem));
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
