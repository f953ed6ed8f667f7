#pragma once
// The one-second heartbeat of the program: which notes come onto the
// desktop and when, the remind-later countdowns, the removal of closed
// windows, the VIP flash step, the hover check that starts fades, and the
// writing of the notes file after every change (on a thread of its own, so
// a large list never holds up the interface).

#include "ProgramContext.h"
#include "notes/NoteId.h"
#include "platform/DateTime.h"
#include "settings/Settings.h"

#include <QObject>
#include <QTimer>
#include <cstdint>

class NoteDesk;

class Scheduler : public QObject
{
    Q_OBJECT
public:
    Scheduler(const ProgramContext &program, NoteDesk &desk, QObject *parent = nullptr);

    // Takes today's date and starts the one-second timer.
    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

    // One tick: what the timer runs every second.
    void tick();
    // The alarm pass: every note that is due and not on the desktop comes
    // onto it, with its sound.
    void checkAlarms();
    void playEventSound(SoundEvent event) const;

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

private:
    void resetFired();
    bool runCountdowns();
    void checkHover();
    void startFade(class ShownNote &entry);
    void followSaveResult(const class NoteStore &notes);

    ProgramContext m_program;
    NoteDesk &m_desk;
    QTimer m_timer;
    DateTime m_today = 0;
    uint16_t m_todayYear = 0;
    uint16_t m_todayMonth = 0;
    uint16_t m_todayDay = 0;
    bool m_saveFailureReported = false;
};
