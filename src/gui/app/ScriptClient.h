#pragma once
// A script's `pinvale --new/--list/...`: the request goes to the running
// copy; without one, --new and --list work on the notes files under the
// single-instance lock and the other commands say Pinvale is not running.

#include "cli/ScriptRequest.h"

#include <QByteArray>
#include <QString>

class SingleInstance;

struct ScriptOutcome
{
    int exitCode = 0;       // 0 done, 1 not done
    QByteArray output;      // for standard output
    QString problem;        // one line for standard error, when not done
};

class ScriptClient
{
public:
    // resourceDir and dataDir: the folders the program itself would use.
    ScriptClient(SingleInstance &guard, QString resourceDir, QString dataDir);

    ScriptOutcome run(const ScriptRequest &request, bool json);

    // How long a copy that is starting, or another script holding the lock,
    // is waited for; how long the running copy may take to answer.
    void setPatience(int waitMs, int replyMs);

private:
    SingleInstance &m_guard;
    QString m_resourceDir;
    QString m_dataDir;
    int m_waitMs = 10000;
    int m_replyMs = 15000;
};
