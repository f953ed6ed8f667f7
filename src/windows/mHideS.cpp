#include "windows/mHideS.h"

#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/Opacity.h"
#include "windows/NoteWindow.h"

#include <cerrno>
#include <cmath>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Fades should never compete with the user interface: the thread runs one
// step below the process's own priority.
void lowerThisThreadsPriority()
{
    const pid_t thread = gettid();
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (errno == 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice + 1);
}

} // namespace

mHideS::mHideS(QList<AList *> &shownWindows, std::recursive_mutex &mainLock, MVARS &vars)
    : ShownWindows(shownWindows), MainLock(mainLock), Vars(vars)
{
}

mHideS::~mHideS()
{
    Stop();
}

bool mHideS::Suspended() const
{
    std::lock_guard<std::mutex> guard(stateMutex);
    return suspended;
}

bool mHideS::Running() const
{
    return worker.joinable();
}

void mHideS::Resume()
{
    {
        std::lock_guard<std::mutex> guard(stateMutex);
        suspended = false;
        if (!worker.joinable() && !Vars.Terminating)
            worker = std::thread([this] { Execute(); });
    }
    wake.notify_all();
}

void mHideS::Stop()
{
    {
        // Set under the state mutex so a thread about to wait cannot miss it.
        std::lock_guard<std::mutex> guard(stateMutex);
        Vars.Terminating = true;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

bool mHideS::WaitUntilSuspended(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(stateMutex);
    return suspendedChanged.wait_for(lock, timeout, [this] { return suspended || finished; });
}

int mHideS::RunPass()
{
    std::lock_guard<std::recursive_mutex> guard(MainLock);
    int fading = 0;
    for (qsizetype i = 0; i < ShownWindows.size(); ++i) {
        AList &entry = *ShownWindows[i];
        if (entry.FadeState == -1 && !Vars.Terminating && fadeOneStep(entry))
            ++fading;
        if (Vars.Terminating) {
            Vars.FadePending = false;
            return fading;
        }
    }
    // Cleared while the lock is still held: a fade started by a tick after
    // this point sets the flag again and is not lost.
    if (fading == 0)
        Vars.FadePending = false;
    return fading;
}

// One step of a fading window; true while it has not reached MinAValue.
bool mHideS::fadeOneStep(AList &entry)
{
    NoteWindow &window = *entry.Window;
    const float minimum = static_cast<float>(Vars.MinAValue);
    window.Opaque = false;
    window.Alpha = window.Alpha - entry.FadeStep;
    if (minimum > window.Alpha)
        window.Alpha = minimum;
    const int shown = static_cast<int>(std::ceil(window.Alpha));
    SetAlpha(&window, shown);
    if (shown <= Vars.MinAValue) {
        entry.FadeState = 0;
        window.FadedOut = true;
        return false;
    }
    return true;
}

void mHideS::Execute()
{
    lowerThisThreadsPriority();
    while (!Vars.Terminating) {
        if (!waitUntilResumed())
            break;
        const int fading = RunPass();
        if (Vars.Terminating)
            break;
        if (fading == 0)
            SuspendSelf();
        else
            waitBetweenPasses();
    }
    std::lock_guard<std::mutex> guard(stateMutex);
    finished = true;
    suspendedChanged.notify_all();
}

// False when the program is ending.
bool mHideS::waitUntilResumed()
{
    std::unique_lock<std::mutex> lock(stateMutex);
    wake.wait(lock, [this] { return !suspended || Vars.Terminating; });
    return !Vars.Terminating;
}

void mHideS::waitBetweenPasses()
{
    std::unique_lock<std::mutex> lock(stateMutex);
    wake.wait_for(lock, PassInterval, [this] { return Vars.Terminating.load(); });
}

// The thread suspends itself; no call to the main thread is needed because
// suspension is only a wait on the condition variable. A tick that started
// a fade since the pass set FadePending again: then the thread stays awake,
// since the tick may have seen it running and not resumed it.
void mHideS::SuspendSelf()
{
    std::lock_guard<std::mutex> guard(stateMutex);
    if (Vars.FadePending)
        return;
    suspended = true;
    suspendedChanged.notify_all();
}
