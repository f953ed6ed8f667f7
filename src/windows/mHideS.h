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
    void Resume();
    // The end of the thread: Terminating is set, the thread is woken and
    // waited for. It leaves within one pass.
    void Stop();

    // One pass over the shown windows under the main lock; returns how many
    // windows are still fading. Tests drive passes through it directly.
    int RunPass();

    // The wait between passes: about one frame.
    std::chrono::milliseconds PassInterval{16};

private:
    void Execute();
    void SuspendSelf();

    QList<AList *> &ShownWindows;
    std::recursive_mutex &MainLock;
    MVARS &Vars;

    mutable std::mutex stateMutex;
    std::condition_variable wake;
    bool suspended = true;
    std::thread worker;
};
