/*
 * Writes copies of the notes on one async task at a time. write either starts a run or, while one
 * is going, parks the copy in m_waiting, replacing any copy already parked there. run keeps
 * writing until nothing is waiting, collecting every copy it wrote. takeOutcome takes the finished
 * Run from the future, so those copies are let go on the caller's thread.
 */
#include "notes/BackgroundWriter.h"

#include <chrono>

BackgroundWriter::BackgroundWriter(WriteFunction write) : m_write(write) {}

BackgroundWriter::~BackgroundWriter()
{
    // A run still going finishes before the members it uses go away.
    if (m_thread.valid())
        m_thread.wait();
}

void BackgroundWriter::write(const QString &path, Records records)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The parked copy is replaced, not queued: only the newest waits.
        if (m_running) {
            m_waiting = std::move(records);
            return;
        }
        m_running = true;
    }
    // The outcome of an earlier run that nobody took is superseded: this
    // copy holds everything that one did.
    if (m_thread.valid())
        m_thread.wait();
    m_thread = std::async(std::launch::async, &BackgroundWriter::run, this, path, std::move(records));
}

BackgroundWriter::Run BackgroundWriter::run(QString path, Records records)
{
    Run done;
    for (;;) {
        done.outcome = m_write(path, records);
        // Kept rather than destroyed here, so the shared texts are let go with the Run on the
        // thread that calls get().
        done.written.push_back(std::move(records));
        // The waiting check and clearing m_running happen under the lock that write() takes, so a
        // copy handed over in between either gets picked up here or starts a new run.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_waiting) {
            m_running = false;
            done.path = std::move(path);
            return done;
        }
        records = std::move(*m_waiting);
        m_waiting.reset();
    }
}

std::optional<BackgroundWriter::Outcome> BackgroundWriter::takeOutcome(bool wait)
{
    if (!m_thread.valid())
        return std::nullopt;
    // A zero wait only asks whether the run is done, without blocking.
    if (!wait && m_thread.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    // get() leaves the future invalid, so a second call returns nothing.
    return m_thread.get().outcome;
}

bool BackgroundWriter::isWriting() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}
