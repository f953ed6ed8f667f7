#pragma once
// Writes copies of the notes list on a thread of its own, so that the
// interface never waits for the disk. Copies are written one after another
// in the order they were handed over; a copy handed over while another is
// being written waits for it, and a newer one replaces a copy still waiting
// (it holds everything the older one did). The thread touches nothing but
// the copy and the write function, and hands the copies back: the copies
// share their texts with the list (Qt's implicit sharing), so they are let
// go on the thread that made them, once the thread that read them is done.

#include "notes/StoredNote.h"

#include <QString>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

class BackgroundWriter
{
public:
    using Records = std::vector<StoredNote>;
    struct Outcome
    {
        int result = 0; // 0, or the write function's failure
        int error = 0;  // errno of the failure
    };
    using WriteFunction = Outcome (*)(const QString &path, const Records &records);

    explicit BackgroundWriter(WriteFunction write);
    ~BackgroundWriter(); // waits for the copies handed over
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    void write(const QString &path, Records records);
    // The outcome of the last copy written, once every copy handed over is
    // on disk (waiting for that when wait is set); nothing while copies are
    // being written or when the outcome was taken already.
    std::optional<Outcome> takeOutcome(bool wait);
    bool isWriting() const;

private:
    struct Run
    {
        Outcome outcome;
        QString path;
        std::vector<Records> written; // let go by takeOutcome()
    };
    Run run(QString path, Records records);

    WriteFunction m_write;
    mutable std::mutex m_mutex;
    bool m_running = false;            // the thread has not taken its last copy
    std::optional<Records> m_waiting;  // the next copy, for the running thread
    std::future<Run> m_thread;
};
