/*
 * Turns requests and replies into framed JSON bytes and back. frame prefixes a payload with the
 * 12-byte header, and scanFrame checks a growing receive buffer for one whole frame. encodeRequest
 * writes exactly the keys its command uses, and parseRequest demands exactly those keys, each of
 * the right type. For a new note, parseNote also runs readAlarm, readLook and
 * ScriptRequests::checkNewNote. Replies go through encodeReply and parseReply, which leave out or
 * accept only the fields that carry something.
 */
#include "cli/ChannelMessage.h"

#include "cli/ScriptValues.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>
#include <cmath>

namespace {

// The first four bytes of every frame; a char array without a terminator, so sizeof gives 4.
constexpr char Magic[4] = {'P', 'N', 'V', 'C'};
// Converts the day fraction of a DateTime to seconds and back.
constexpr int SecondsPerDay = 86400;

const QString CommandKey = QStringLiteral("command");
const QString NoteKey = QStringLiteral("note");
const QString NoteNameKey = QStringLiteral("name");
const QString FileKey = QStringLiteral("file");

// Date, time and rule are written only when the alarm kind uses them, because readAlarm refuses a
// note whose keys differ from exactly that set.
QJsonObject encodeNote(const NewNoteRequest &note)
{
    QJsonObject object;
    object.insert(QStringLiteral("text"), note.text);
    const AlarmKindInfo &kind = AlarmKinds::info(note.alarm);
    object.insert(QStringLiteral("alarm"), AlarmKinds::code(note.alarm));
    if (kind.usesDate)
        object.insert(QStringLiteral("date"), ScriptValues::formatDate(note.alarmDate));
    if (kind.usesTime)
        object.insert(QStringLiteral("time"), static_cast<int>(std::lround(note.alarmTime * SecondsPerDay)) % SecondsPerDay);
    if (note.alarm == AlarmKind::Wizard)
        object.insert(QStringLiteral("rule"), note.wizardRule);
    object.insert(QStringLiteral("color"), note.colorScheme);
    object.insert(QStringLiteral("vip"), note.vip);
    // An unset onTop sends no key, so the receiver also leaves it unset.
    if (note.onTop)
        object.insert(QStringLiteral("onTop"), *note.onTop);
    if (!note.soundFile.isEmpty())
        object.insert(QStringLiteral("sound"), note.soundFile);
    return object;
}

// A whole number within [low, high], not a fraction or a huge double.
std::optional<int> wholeNumber(const QJsonValue &value, int low, int high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Written as a negated range test so that a NaN fails it too. The range is checked before the
    // cast: 2.5 fails the floor test, and 1e300 fails the range without reaching static_cast.
    if (!(number >= low && number <= high) || number != std::floor(number))
        return std::nullopt;
    return static_cast<int>(number);
}

// Any key outside the set refuses the whole object; an empty object passes.
bool onlyKeys(const QJsonObject &object, const QSet<QString> &allowed)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key()))
            return false;
    }
    return true;
}

bool readAlarm(const QJsonObject &object, NewNoteRequest &note)
{
    const std::optional<int> alarm = wholeNumber(object.value(QStringLiteral("alarm")), 0, 7);
    // The code must be in 0..7 and name a kind that scripts may give; other kinds are refused even
    // when known.
    if (!alarm || !AlarmKinds::info(AlarmKinds::fromCode(*alarm)).givenByScripts)
        return false;
    note.alarm = AlarmKinds::fromCode(*alarm);
    const bool dateUsed = AlarmKinds::info(note.alarm).usesDate;
    const bool timeUsed = AlarmKinds::info(note.alarm).usesTime;
    const bool ruleUsed = note.alarm == AlarmKind::Wizard;
    // Each of date, time and rule must be present exactly when the kind uses it; an extra or
    // missing key refuses the note.
    if (dateUsed != object.contains(QStringLiteral("date")) || timeUsed != object.contains(QStringLiteral("time"))
        || ruleUsed != object.contains(QStringLiteral("rule")))
        return false;
    if (ruleUsed) {
        const QJsonValue rule = object.value(QStringLiteral("rule"));
        if (!rule.isString())
            return false;
        note.wizardRule = rule.toString();
    }
    if (dateUsed) {
        const QJsonValue date = object.value(QStringLiteral("date"));
        const std::optional<DateTime> day = date.isString() ? ScriptValues::parseDate(date.toString()) : std::nullopt;
        // The date is formatted back and compared, so only the one spelling that formatDate
        // produces is accepted.
        if (!day || ScriptValues::formatDate(*day) != date.toString())
            return false;
        note.alarmDate = *day;
    }
    if (timeUsed) {
        const std::optional<int> seconds = wholeNumber(object.value(QStringLiteral("time")), 0, SecondsPerDay - 1);
        if (!seconds)
            return false;
        // The seconds are split into hours, minutes and seconds: 3725 gives 1, 2 and 5.
        note.alarmTime = encodeTime(*seconds / 3600, *seconds / 60 % 60, *seconds % 60);
    }
    return true;
}

bool readLook(const QJsonObject &object, NewNoteRequest &note)
{
    // Colour and vip are required; onTop and sound are optional.
    const std::optional<int> color = wholeNumber(object.value(QStringLiteral("color")), -1, 8);
    const QJsonValue vip = object.value(QStringLiteral("vip"));
    if (!color || !vip.isBool())
        return false;
    note.colorScheme = *color;
    note.vip = vip.toBool();
    if (object.contains(QStringLiteral("onTop"))) {
        const QJsonValue onTop = object.value(QStringLiteral("onTop"));
        if (!onTop.isBool())
            return false;
        note.onTop = onTop.toBool();
    }
    if (object.contains(QStringLiteral("sound"))) {
        const QJsonValue sound = object.value(QStringLiteral("sound"));
        // An empty sound is refused, because encodeNote never writes one.
        if (!sound.isString() || sound.toString().isEmpty())
            return false;
        note.soundFile = sound.toString();
    }
    return true;
}

std::optional<NewNoteRequest> parseNote(const QJsonValue &value)
{
    static const QSet<QString> keys = {QStringLiteral("text"),  QStringLiteral("alarm"), QStringLiteral("date"),
                                       QStringLiteral("time"),  QStringLiteral("color"), QStringLiteral("vip"),
                                       QStringLiteral("onTop"), QStringLiteral("sound"), QStringLiteral("rule")};
    // toObject yields an empty object for a non-object, so the isObject check below still refuses
    // it.
    const QJsonObject object = value.toObject();
    const QJsonValue text = object.value(QStringLiteral("text"));
    if (!value.isObject() || !onlyKeys(object, keys) || !text.isString())
        return std::nullopt;
    NewNoteRequest note;
    note.text = text.toString();
    if (!readAlarm(object, note) || !readLook(object, note))
        return std::nullopt;
    // The same check the command line runs, so a note refused there is refused here too.
    if (!ScriptRequests::checkNewNote(note).isEmpty())
        return std::nullopt;
    return note;
}

std::optional<QJsonObject> objectOf(const QByteArray &payload)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    // Only a top-level object is accepted; arrays and parse errors give nothing.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

namespace Channel {

// Header layout: four magic bytes, the version, three zero bytes, then the length big-endian. A
// 300-byte payload gets length bytes 00 00 01 2C.
QByteArray frame(const QByteArray &payload)
{
    QByteArray bytes(Magic, sizeof Magic);
    bytes.append(static_cast<char>(Version));
    bytes.append(3, '\0');
    char length[4];
    qToBigEndian(static_cast<quint32>(payload.size()), length);
    bytes.append(length, sizeof length);
    bytes.append(payload);
    return bytes;
}

FrameScan scanFrame(const QByteArray &buffer, quint32 maxPayload)
{
    FrameScan scan;
    const qsizetype known = std::min<qsizetype>(buffer.size(), HeaderSize);
    // What has arrived of the header must already be right.
    const QByteArray header = frame(QByteArray()).left(8);
    if (buffer.left(std::min<qsizetype>(known, 8)) != header.left(std::min<qsizetype>(known, 8))) {
        scan.state = FrameState::Malformed;
        return scan;
    }
    if (buffer.size() < HeaderSize)
        return scan;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 8);
    // A length over the limit is refused before its payload arrives, so a large declared length
    // never makes the reader wait for or hold it.
    if (length > maxPayload) {
        scan.state = FrameState::Malformed;
        return scan;
    }
    // Incomplete; the caller reads more and scans again from the buffer's start.
    if (buffer.size() - HeaderSize < static_cast<qsizetype>(length))
        return scan;
    scan.state = FrameState::Complete;
    scan.payload = buffer.mid(HeaderSize, length);
    // Header plus payload. With length 5 this is 17. Bytes past it belong to the next frame.
    scan.frameSize = HeaderSize + length;
    return scan;
}

QByteArray encodeRequest(const ScriptRequest &request)
{
    QJsonObject object;
    object.insert(CommandKey, ScriptRequests::commandName(request.command));
    if (request.command == ScriptCommand::NewNote)
        object.insert(NoteKey, encodeNote(request.note));
    if (ScriptRequests::namesANote(request.command))
        object.insert(NoteNameKey, request.noteName);
    if (ScriptRequests::namesAFile(request.command))
        object.insert(FileKey, request.file);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ScriptRequest> parseRequest(const QByteArray &payload)
{
    const std::optional<QJsonObject> object = objectOf(payload);
    // Unknown top-level keys refuse the request.
    if (!object || !onlyKeys(*object, {CommandKey, NoteKey, NoteNameKey, FileKey}))
        return std::nullopt;
    const QJsonValue name = object->value(CommandKey);
    const std::optional<ScriptCommand> command =
        name.isString() ? ScriptRequests::commandFromName(name.toString()) : std::nullopt;
    // Each optional key must appear exactly when the command needs it, mirroring encodeRequest.
    if (!command || (*command == ScriptCommand::NewNote) != object->contains(NoteKey)
        || ScriptRequests::namesANote(*command) != object->contains(NoteNameKey)
        || ScriptRequests::namesAFile(*command) != object->contains(FileKey))
        return std::nullopt;
    ScriptRequest request;
    request.command = *command;
    if (ScriptRequests::namesAFile(*command)) {
        const QJsonValue file = object->value(FileKey);
        // The running copy has its own working directory, so a relative path is refused; the
        // command line makes it absolute first.
        if (!file.isString() || !QDir::isAbsolutePath(file.toString()))
            return std::nullopt;
        request.file = file.toString();
    }
    if (ScriptRequests::namesANote(*command)) {
        const QJsonValue noteName = object->value(NoteNameKey);
        if (!noteName.isString() || !ScriptRequests::isNoteName(noteName.toString()))
            return std::nullopt;
        request.noteName = noteName.toString();
    }
    if (*command == ScriptCommand::NewNote) {
        const std::optional<NewNoteRequest> note = parseNote(object->value(NoteKey));
        if (!note)
            return std::nullopt;
        request.note = *note;
    }
    return request;
}

QByteArray encodeReply(const Reply &reply)
{
    QJsonObject object;
    object.insert(QStringLiteral("done"), reply.done);
    if (!reply.done)
        object.insert(QStringLiteral("problem"), reply.problem);
    // The number goes out only when positive, which parseReply's 1..INT_MAX range expects.
    if (reply.noteNumber > 0)
        object.insert(QStringLiteral("number"), reply.noteNumber);
    if (!reply.notes.isEmpty())
        object.insert(QStringLiteral("notes"), NoteListing::toJson(reply.notes));
    if (!reply.report.isEmpty())
        object.insert(QStringLiteral("report"), reply.report);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Reply> parseReply(const QByteArray &payload)
{
    const std::optional<QJsonObject> object = objectOf(payload);
    if (!object)
        return std::nullopt;
    const QJsonValue done = object->value(QStringLiteral("done"));
    if (!done.isBool())
        return std::nullopt;
    Reply reply;
    reply.done = done.toBool();
    // A missing or non-string problem or report reads as an empty string rather than refusing the
    // reply.
    reply.problem = object->value(QStringLiteral("problem")).toString();
    reply.report = object->value(QStringLiteral("report")).toString();
    if (object->contains(QStringLiteral("number"))) {
        const std::optional<int> number = wholeNumber(object->value(QStringLiteral("number")), 1, INT_MAX);
        if (!number)
            return std::nullopt;
        reply.noteNumber = *number;
    }
    const QJsonValue notes = object->value(QStringLiteral("notes"));
    // Notes are optional, but when present they must be an array that NoteListing accepts.
    if (!notes.isUndefined() && (!notes.isArray() || !NoteListing::fromJson(notes.toArray(), reply.notes)))
        return std::nullopt;
    return reply;
}

} // namespace Channel
