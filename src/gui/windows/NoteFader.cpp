#include "windows/NoteFader.h"

#include "settings/Settings.h"
#include "windows/ShownNote.h"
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

NoteFader::NoteFader(QList<ShownNote *> &shownWindows, std::recursive_mutex &mainLock, Settings &vars)
    : shownWindows(shownWindows), mainLock(mainLock), Vars(vars)
{
}

NoteFader::~NoteFader()
{
    stop();
}

bool NoteFader::suspended() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_suspended;
}

bool NoteFader::running() const
{
    return m_worker.joinable();
}

void NoteFader::resume()
{
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        m_suspended = false;
        if (!m_worker.joinable() && !Vars.terminating)
            m_worker = std::thread([this] { execute(); });
    }
    m_wake.notify_all();
}

void NoteFader::stop()
{
    {
        // Set under the state mutex so a thread about to wait cannot miss it.
        std::lock_guard<std::mutex> guard(m_stateMutex);
        Vars.terminating = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool NoteFader::waitUntilSuspended(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_stateMutex);
    return m_suspendedChanged.wait_for(lock, timeout, [this] { return m_suspended || m_finished; });
}

int NoteFader::runPass()
{
    std::lock_guard<std::recursive_mutex> guard(mainLock);
    int fading = 0;
    for (qsizetype i = 0; i < shownWindows.size(); ++i) {
        ShownNote &entry = *shownWindows[i];
        if (entry.fadeState == -1 && !Vars.terminating && fadeOneStep(entry))
            ++fading;
        if (Vars.terminating) {
            Vars.fadePending = false;
            return fading;
        }
    }
    // Cleared while the lock is still held: a fade started by a tick after
    // this point sets the flag again and is not lost.
    if (fading == 0)
        Vars.fadePending = false;
    return fading;
}

// One step of a fading window; true while it has not reached minAValue.
bool NoteFader::fadeOneStep(ShownNote &entry)
{
    NoteWindow &window = *entry.window;
    const float minimum = static_cast<float>(Vars.minAValue);
    window.opaque = false;
    window.alpha = window.alpha - entry.fadeStep;
    if (minimum > window.alpha)
        window.alpha = minimum;
    const int shown = static_cast<int>(std::ceil(window.alpha));
    setAlpha(&window, shown);
    if (shown <= Vars.minAValue) {
        entry.fadeState = 0;
        window.fadedOut = true;
        return false;
    }
    return true;
}

void NoteFader::execute()
{
    lowerThisThreadsPriority();
    while (!Vars.terminating) {
        if (!waitUntilResumed())
            break;
        const int fading = runPass();
        if (Vars.terminating)
            break;
        if (fading == 0)
            suspendSelf();
        else
            waitBetweenPasses();
    }
    std::lock_guard<std::mutex> guard(m_stateMutex);
    m_finished = true;
    m_suspendedChanged.notify_all();
}

// False when the program is ending.
bool NoteFader::waitUntilResumed()
{
    std::unique_lock<std::mutex> lock(m_stateMutex);
    m_wake.wait(lock, [this] { return !m_suspended || Vars.terminating; });
    return !Vars.terminating;
}

void NoteFader::waitBetweenPasses()
{
    std::unique_lock<std::mutex> lock(m_stateMutex);
    m_wake.wait_for(lock, passInterval, [this] { return Vars.terminating.load(); });
}

// The thread suspends itself; no call to the main thread is needed because
// suspension is only a wait on the condition variable. A tick that started
// a fade since the pass set fadePending again: then the thread stays awake,
// since the tick may have seen it running and not resumed it.
void NoteFader::suspendSelf()
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    if (Vars.fadePending)
        return;
    m_suspended = true;
    m_suspendedChanged.notify_all();
}
