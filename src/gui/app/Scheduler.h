#pragma once
// The heartbeat of the program: which notes come onto the desktop and when,
// the remind-later countdowns, the removal of closed windows, the VIP flash
// step, the hover check that starts fades, and the writing of the notes file
// after every change (on a thread of its own, so a large list never holds up
// the interface).
//
// Its ticks keep a one-second beat, but it sleeps through the seconds in
// which nothing would happen: after each tick, and whenever a note or a
// window changes, it works out the next moment that matters (the next due
// note, the end of a countdown, a window to remove, a VIP flash, a fade to
// start, a save to finish) and wakes then, on the beat. With nothing ahead
// no timer runs at all. Countdowns and the beat count the seconds that
// passed, so a tick after a long sleep catches up at once.

#include "ProgramContext.h"
#include "notes/NoteId.h"
#include "platform/DateTime.h"
#include "settings/Settings.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

class ClockWatcher;
struct StoredNote;

class NoteDesk;
struct NoteEntry;

class Scheduler : public QObject
{
    Q_OBJECT
public:
    Scheduler(const ProgramContext &program, NoteDesk &desk, QObject *parent = nullptr);
    ~Scheduler() override;

    // Takes today's date and from then on wakes when something is due.
    void start();
    void stop();
    bool isRunning() const { return m_running; }

    // One tick: what runs at each moment that matters (and, in tests, at
    // every second the clock is moved on).
    void tick();
    // Counts the countdowns on to this moment, as the next tick would, for
    // a question asked while the scheduler sleeps.
    void catchUpCountdowns();
    // The alarm pass: every note that is due and not on the desktop comes
    // onto it, with its sound. With a limit, the pass ends once that many
    // came, and says whether due notes may be left for another pass.
    static constexpr int AllDueNotes = -1;
    bool checkAlarms(int most = AllDueNotes);
    // The alarm pass of the start: the first due note goes to the screen at
    // once, the others follow in batches from the event loop, so that the
    // user sees it before the rest are made.
    void startPass();
    // Shows the notes the start pass still holds back, now.
    void finishStartPass();
    void playEventSound(SoundEvent event) const;
    void runActions(const StoredNote &note) const;

    // The moment of the next tick as planned now; none when nothing is
    // ahead, and then no timer of the scheduler runs.
    std::optional<DateTime> nextWake();
    // The wake-up timer is set (while running).
    bool isWaiting() const { return m_wakeTimer.isActive(); }
    // The wall clock was set, the machine woke from sleep or the time zone
    // changed: whatever fell due meanwhile comes at once (late as the rules
    // say), and the next wake-up is planned from the new time.
    void followClockChange();

signals:
    // The start of every tick, before anything else: the tray is checked.
    void tickStarted();
    // Notes came onto the desktop or left it.
    void notesChanged();
    // The note came onto the desktop by itself: it came due, or its
    // remind-later time ended.
    void noteCameUp(const NoteId &id);
    // The notes could not be written: once when saves start failing, not at
    // every tick that tries again; after a save that succeeds, once more.
    void saveFailed();

protected:
    // The pointer crossing a note's edge changes what the hover check needs.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A remind-later countdown as the scheduler follows it: its ticks left
    // at a moment on the beat, and the value it last gave the note.
    struct Countdown
    {
        qint64 fromMs = 0;
        int ticks = 0;
        int left = 0;
    };

    void resetFired();
    bool runCountdowns();
    void checkHover();
    void startFade(class ShownNote &entry);
    void followSaveResult(const class NoteStore &notes);

    static qint64 msOf(DateTime moment);
    static DateTime momentOf(qint64 ms);
    // The beat: seconds on it since the last tick (none when the clock went
    // back, which moves the beat and the countdowns with it).
    int advanceBeat(qint64 nowMs);
    qint64 lastBeatBefore(qint64 nowMs) const;
    qint64 firstBeatFrom(qint64 ms) const;
    Countdown &countdownOf(const NoteEntry &note, qint64 nowMs);
    void followNoteState(const NoteId &id);
    void forgetNote(const NoteId &id);
    void forgetDueMoments();
    void showMoreDueNotes();
    void watchWindows();

    // Planning the next wake-up.
    void requestPlan();
    void plan();
    std::optional<qint64> nextWakeMs(qint64 nowMs);
    bool needsNextBeat() const;
    bool hoverNeedsNextBeat() const;
    std::optional<qint64> dueMsOf(const NoteEntry &note, qint64 nowMs);

    ProgramContext m_program;
    NoteDesk &m_desk;
    QTimer m_wakeTimer;
    QTimer m_planTimer; // plans once after a burst of changes
    QTimer m_startBatchTimer;
    std::unique_ptr<ClockWatcher> m_clockWatcher; // while running
    bool m_running = false;
    qint64 m_beatMs = 0; // the moment of the last beat, in ms of the clock
    QHash<NoteId, Countdown> m_countdowns;
    QHash<NoteId, std::optional<qint64>> m_dueMs; // due moments still ahead
    DateTime m_today = 0;
    uint16_t m_todayYear = 0;
    uint16_t m_todayMonth = 0;
    uint16_t m_todayDay = 0;
    bool m_saveFailureReported = false;
};
