#pragma once
// The fade thread: lowers the opacity of every fading note window in
// passes, one frame apart, and sleeps while nothing fades.

#include <QList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class ShownNote;
class Settings;

class NoteFader
{
public:
    // Created suspended: no pass runs before the first Resume().
    NoteFader(QList<ShownNote *> &shownWindows, std::recursive_mutex &mainLock, Settings &vars);
    ~NoteFader(); // stops the thread if it still runs
    NoteFader(const NoteFader &) = delete;
    NoteFader &operator=(const NoteFader &) = delete;

    bool suspended() const;
    // Wakes the thread; the first call starts it.
    void resume();
    // The end of the thread: Terminating is set, the thread is woken and
    // waited for. It leaves within one pass.
    void stop();
    // Whether a thread has been started and not yet joined.
    bool running() const;
    // Waits until the thread has suspended itself (or ended); false when the
    // timeout passed first.
    bool waitUntilSuspended(std::chrono::milliseconds timeout);

    // One pass over the shown windows under the main lock; returns how many
    // windows are still fading. Tests drive passes through it directly.
    int runPass();

    // The wait between passes: about one frame.
    std::chrono::milliseconds passInterval{16};

private:
    void execute();
    void suspendSelf();
    bool waitUntilResumed();
    void waitBetweenPasses();
    bool fadeOneStep(ShownNote &entry);

    QList<ShownNote *> &shownWindows;
    std::recursive_mutex &mainLock;
    Settings &Vars;

    mutable std::mutex m_stateMutex;
    std::condition_variable m_wake;
    std::condition_variable m_suspendedChanged;
    bool m_suspended = true;
    bool m_finished = false;
    std::thread m_worker;
};
