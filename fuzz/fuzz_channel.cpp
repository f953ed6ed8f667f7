// Feeds arbitrary bytes to the running copy's side of the script channel:
// the frame reader, then the request parser on what it finds. Checked:
//  - a complete frame never claims more bytes than it was given, and its
//    payload is within the limit;
//  - a request that is accepted passes the same checks a script's command
//    line does, and reads back the same after it is sent again (so what is
//    carried out is exactly what was accepted);
//  - a reply parses without harm, and one that is accepted reads back the same.

#include "FuzzSupport.h"
#include "cli/ChannelMessage.h"

#include <cmath>
#include <cstdint>

namespace {

bool sameNote(const NewNoteRequest &a, const NewNoteRequest &b)
{
    return a.text == b.text && a.alarm == b.alarm && a.alarmDate == b.alarmDate
           && std::abs(a.alarmTime - b.alarmTime) < 1e-9 && a.colorScheme == b.colorScheme && a.vip == b.vip
           && a.onTop == b.onTop && a.soundFile == b.soundFile;
}

void checkRequest(const QByteArray &payload)
{
    const std::optional<ScriptRequest> request = Channel::parseRequest(payload);
    if (!request)
        return;
    if (request->command == ScriptCommand::NewNote)
        Check(ScriptRequests::checkNewNote(request->note).isEmpty());
    const std::optional<ScriptRequest> again = Channel::parseRequest(Channel::encodeRequest(*request));
    Check(again.has_value());
    Check(again->command == request->command);
    Check(request->command != ScriptCommand::NewNote || sameNote(again->note, request->note));
}

void checkReply(const QByteArray &payload)
{
    const std::optional<Channel::Reply> reply = Channel::parseReply(payload);
    if (!reply)
        return;
    const std::optional<Channel::Reply> again = Channel::parseReply(Channel::encodeReply(*reply));
    Check(again.has_value());
    Check(again->done == reply->done && again->noteNumber == reply->noteNumber
          && again->notes.size() == reply->notes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Channel::FrameScan scan = Channel::scanFrame(bytes, Channel::MaxRequestPayload);
    if (scan.state == Channel::FrameState::Complete) {
        Check(scan.frameSize <= bytes.size());
        Check(scan.payload.size() <= qsizetype(Channel::MaxRequestPayload));
        Check(scan.frameSize == Channel::HeaderSize + scan.payload.size());
        checkRequest(scan.payload);
    }
    // The payload parsers on their own, so the fuzzer need not find the header first.
    checkRequest(bytes);
    checkReply(bytes);
    return 0;
}
