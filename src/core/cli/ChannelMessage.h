#pragma once
// The messages between a script's `pinvale` and the running copy, over the
// user's local socket. Every message is one frame:
//
//   "PNVC"  version (1 byte)  three zero bytes  payload length (4 bytes, big-endian)  payload
//
// and the payload a JSON object. A request is at most MaxRequestPayload
// bytes; anything that is not exactly a frame of this version holding a
// well-formed request is refused whole, so a broken or truncated message
// never has an effect.

#include "cli/NoteListing.h"
#include "cli/ScriptRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace Channel {

constexpr int Version = 1;
constexpr int HeaderSize = 12;
constexpr quint32 MaxRequestPayload = 64 * 1024;
constexpr quint32 MaxReplyPayload = 16 * 1024 * 1024;

enum class FrameState {
    Incomplete, // more bytes are needed
    Complete,
    Malformed, // not our magic, another version, or longer than allowed
};

struct FrameScan
{
    FrameState state = FrameState::Incomplete;
    QByteArray payload; // when Complete
    qsizetype frameSize = 0; // bytes of the buffer the frame takes, when Complete
};

QByteArray frame(const QByteArray &payload);
// Looks at the start of `buffer` for one frame whose payload is at most `maxPayload` bytes.
FrameScan scanFrame(const QByteArray &buffer, quint32 maxPayload);

QByteArray encodeRequest(const ScriptRequest &request);
// The request in the payload, or nothing when it is not a well-formed,
// acceptable request (ScriptRequests::checkNewNote for a new note).
std::optional<ScriptRequest> parseRequest(const QByteArray &payload);

struct Reply
{
    bool done = false;
    QString problem;          // when not done: one line
    int noteNumber = 0;       // a new note's number
    QList<NoteListRow> notes; // for a list
    QString report;           // for an import: what was taken and skipped, lines for standard output
};

QByteArray encodeReply(const Reply &reply);
std::optional<Reply> parseReply(const QByteArray &payload);

} // namespace Channel
