#pragma once
// --new, --list, --delete, --export-ics and --import-ics while Pinvale is not running: the notes files
// are read and written directly. The caller holds the single-instance lock, so no
// copy of the program starts while the files change.

#include "cli/ChannelMessage.h"
#include "cli/ScriptRequest.h"

#include <QString>

namespace OfflineCommands {

// resourceDir: Lang/ for the stored language; dataDir: notes.cfg, dnote.dat
// and notes.lst. A new note is in notes.lst when the reply says done; a
// notes file that cannot be read is never written.
Channel::Reply run(const ScriptRequest &request, const QString &resourceDir, const QString &dataDir);

} // namespace OfflineCommands
