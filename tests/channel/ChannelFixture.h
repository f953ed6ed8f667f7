#pragma once
// Runs a script's side of the channel on a thread of its own while the
// test's thread serves: the serving side only works from the event loop,
// which the test keeps turning until the script is done.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <thread>

// Turns the event loop until the condition holds; false when it did not
// within `ms`.
inline bool turnEventsUntil(const std::function<bool()> &condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

template <typename Result>
Result whileServing(const std::function<Result()> &script)
{
    std::atomic<bool> finished = false;
    Result result{};
    std::thread worker([&] {
        result = script();
        finished = true;
    });
    QElapsedTimer guard;
    guard.start();
    while (!finished && guard.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();
    return result;
}
