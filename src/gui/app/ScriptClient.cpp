/*
 * Carries out a script's request in one of two ways: on the notes files directly when the
 * single-instance lock can be taken, or by sending it to the running copy over the guard's
 * channel. Either way the reply becomes an exit code, standard-output bytes and a problem line.
 * run keeps trying lock, then send, then a pause of RetryMs, until the patience deadline passes;
 * setPatience sets that deadline and how long a sent request waits for its answer.
 */
#include "app/ScriptClient.h"

#include "cli/ChannelMessage.h"
#include "cli/NoteListing.h"
#include "cli/OfflineCommands.h"
#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace {

constexpr int RetryMs = 100;
// Without a channel a running copy can never be reached; only another
// script's moment at the files is worth waiting for.
constexpr int WaitWithoutChannelMs = 1000;

// Each failure gives exit code 1, the program's prefix on the problem line and empty output.
ScriptOutcome notDone(const QString &problem)
{
    ScriptOutcome outcome;
    outcome.exitCode = 1;
    outcome.problem = QStringLiteral("pinvale: ") + problem;
    return outcome;
}

// Only NewNote, ImportCalendar and List write to standard output; other commands that are done
// give exit 0 with no output. A new note numbered 7 gives "7\n".
ScriptOutcome outcomeOf(const ScriptRequest &request, bool json, const Channel::Reply &reply)
{
    if (!reply.done)
        return notDone(reply.problem);
    ScriptOutcome outcome;
    if (request.command == ScriptCommand::NewNote)
        outcome.output = QByteArray::number(reply.noteNumber) + '\n';
    else if (request.command == ScriptCommand::ImportCalendar)
        outcome.output = reply.report.toUtf8();
    else if (request.command == ScriptCommand::List)
        outcome.output = json ? NoteListing::formatJson(reply.notes) : NoteListing::formatText(reply.notes).toUtf8();
    return outcome;
}

} // namespace

ScriptClient::ScriptClient(SingleInstance &guard, QString resourceDir, QString dataDir)
    : m_guard(guard), m_resourceDir(std::move(resourceDir)), m_dataDir(std::move(dataDir))
{
}

void ScriptClient::setPatience(int waitMs, int replyMs)
{
    m_waitMs = waitMs;
    m_replyMs = replyMs;
}

ScriptOutcome ScriptClient::run(const ScriptRequest &request, bool json)
{
    if (!m_guard.isUsable())
        return notDone(m_guard.problem());
    // With m_waitMs 10000 and no channel, the loop gives up after about 1000 ms, roughly ten tries
    // RetryMs apart.
    const QDeadlineTimer patience(m_guard.hasChannel() ? m_waitMs : std::min(m_waitMs, WaitWithoutChannelMs));
    do {
        if (m_guard.tryLock()) {
            // No copy runs, and none starts while the files change.
            const Channel::Reply reply = OfflineCommands::run(request, m_resourceDir, m_dataDir);
            m_guard.unlock();
            return outcomeOf(request, json, reply);
        }
        // A lock that fails for any other reason than being held ends the run at once instead of
        // being retried.
        if (!m_guard.lockProblem().isEmpty())
            return notDone(m_guard.lockProblem());
        Channel::Reply reply;
        switch (m_guard.send(request, m_replyMs, reply)) {
        case SingleInstance::Delivery::Answered:
            return outcomeOf(request, json, reply);
        // A delivered request is never sent again, since the running copy may still carry it out.
        case SingleInstance::Delivery::NoAnswer:
            if (request.command == ScriptCommand::NewNote)
                return notDone(QStringLiteral("Pinvale did not answer; look with --list whether the note was added"));
            return notDone(QStringLiteral("Pinvale did not answer"));
        case SingleInstance::Delivery::NoListener:
            break; // a copy that is starting, or another script at the files
        }
        QThread::msleep(RetryMs);
    } while (!patience.hasExpired());
    if (!m_guard.hasChannel())
        return notDone(QStringLiteral("Pinvale runs but cannot be reached: %1").arg(m_guard.problem()));
    return notDone(QStringLiteral("Pinvale is starting or busy and did not take the request; try again"));
}
