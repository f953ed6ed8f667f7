#pragma once
// The fade thread: lowers the opacity of every fading note window in
// passes, one frame apart, and sleeps while nothing fades.

#include <QList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class AList;
class MVARS;

class mHideS
{
public:
    // Created suspended: no pass runs before the first Resume().
    mHideS(QList<AList *> &shownWindows, std::recursive_mutex &mainLock, MVARS &vars);
    ~mHideS(); // stops the thread if it still runs
    mHideS(const mHideS &) = delete;
    mHideS &operator=(const mHideS &) = delete;

    bool Suspended() const;
    // Wakes the thread; the first call starts it.
    void Resume();
    // The end of the thread: Terminating is set, the thread is woken and
    // waited for. It leaves within one pass.
    void Stop();
    // Whether a thread has been started and not yet joined.
    bool Running() const;
    // Waits until the thread has suspended itself (or ended); false when the
    // timeout passed first.
    bool WaitUntilSuspended(std::chrono::milliseconds timeout);

    // One pass over the shown windows under the main lock; returns how many
    // windows are still fading. Tests drive passes through it directly.
    int RunPass();

    // The wait between passes: about one frame.
    std::chrono::milliseconds PassInterval{16};

private:
    void Execute();
    void SuspendSelf();
    bool waitUntilResumed();
    void waitBetweenPasses();
    bool fadeOneStep(AList &entry);

    QList<AList *> &ShownWindows;
    std::recursive_mutex &MainLock;
    MVARS &Vars;

    mutable std::mutex stateMutex;
    std::condition_variable wake;
    std::condition_variable suspendedChanged;
    bool suspended = true;
    bool finished = false;
    std::thread worker;
};
