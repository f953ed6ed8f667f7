/*
 * Tests the message layer between a script and the running copy: requests and replies encoded as
 * JSON and read back, the strict reading that refuses a malformed request whole, and the frame
 * that wraps a payload in a header of fixed size, checked for being ours and for its length before
 * the payload arrives.
 */
#include "cli/ChannelMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Sets every field of a new note, each away from its default, so the round trip checks each one.
NewNoteRequest fullNote()
{
    NewNoteRequest note;
    note.text = QStringLiteral("Dentist\nbring the card");
    note.alarm = AlarmKind::DateAndTime;
    note.alarmDate = encodeDate(2024, 5, 1);
    note.alarmTime = encodeTime(10, 15, 30);
    note.colorScheme = 6;
    note.vip = true;
    note.onTop = false;
    note.soundFile = QStringLiteral("/home/me/bell.wav");
    return note;
}

TEST(ChannelMessageTest, EveryRequestReadsBackAsItWasSent)
{
    // Commands that take neither a note nor a name.
    for (ScriptCommand command : {ScriptCommand::Start, ScriptCommand::List, ScriptCommand::ShowAll,
                                  ScriptCommand::HideAll, ScriptCommand::Scheduled, ScriptCommand::Quit}) {
        const std::optional<ScriptRequest> back = Channel::parseRequest(Channel::encodeRequest({command, {}, {}}));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->command, command);
    }
    for (ScriptCommand command : {ScriptCommand::ShowNote, ScriptCommand::DeleteNote}) {
        // A note may be named by its number or by its id.
        for (const char *name : {"7", "0f8fad5b-d9cb-469f-a165-70867728950e"}) {
            const std::optional<ScriptRequest> named =
                Channel::parseRequest(Channel::encodeRequest({command, {}, QString::fromLatin1(name)}));
            ASSERT_TRUE(named.has_value()) << name;
            EXPECT_EQ(named->command, command);
            EXPECT_EQ(named->noteName, QString::fromLatin1(name));
        }
    }
    for (ScriptCommand command : {ScriptCommand::ExportCalendar, ScriptCommand::ImportCalendar}) {
        // An absolute path with a space and quotes, so the file name must survive JSON escaping.
        const QString file = QStringLiteral("/home/me/notes \"2027\".ics");
        const std::optional<ScriptRequest> named = Channel::parseRequest(Channel::encodeRequest({command, {}, {}, file}));
        ASSERT_TRUE(named.has_value());
        EXPECT_EQ(named->command, command);
        EXPECT_EQ(named->file, file);
        // The running copy has another working folder: a relative path would name another file.
        EXPECT_FALSE(Channel::parseRequest(Channel::encodeRequest({command, {}, {}, QStringLiteral("notes.ics")})));
    }
    const std::optional<ScriptRequest> back =
        Channel::parseRequest(Channel::encodeRequest({ScriptCommand::NewNote, fullNote(), {}}));
    ASSERT_TRUE(back.has_value());
    const NewNoteRequest &note = back->note;
    EXPECT_EQ(note.text, fullNote().text);
    EXPECT_EQ(note.alarm, AlarmKind::DateAndTime);
    EXPECT_DOUBLE_EQ(note.alarmDate, fullNote().alarmDate);
    // The time is compared to within 1e-9 of a day, not exactly.
    EXPECT_NEAR(note.alarmTime, fullNote().alarmTime, 1e-9);
    EXPECT_EQ(note.colorScheme, 6);
    EXPECT_TRUE(note.vip);
    // onTop comes back as a set false, not as unset.
    EXPECT_EQ(note.onTop, std::optional<bool>(false));
    EXPECT_EQ(note.soundFile, fullNote().soundFile);
}

// A request whose payload is the new-note request with one field replaced.
QByteArray withNoteField(const char *field, const QJsonValue &value)
{
    // Starts from a valid new-note request, so each bad case breaks one field only.
    QJsonObject request =
        QJsonDocument::fromJson(Channel::encodeRequest({ScriptCommand::NewNote, fullNote(), {}})).object();
    QJsonObject note = request.value(QStringLiteral("note")).toObject();
    // An undefined value removes the field instead of setting it.
    if (value.isUndefined())
        note.remove(QLatin1String(field));
    else
        note.insert(QLatin1String(field), value);
    request.insert(QStringLiteral("note"), note);
    // The changed note is put back and the whole request written out as JSON.
    return QJsonDocument(request).toJson();
}

// The name doubles as the test's name and as what gtest prints for the case.
struct BadPayload
{
    const char *name;
    QByteArray payload;
};

// Prints only the name, so a failure does not print the raw payload.
std::ostream &operator<<(std::ostream &out, const BadPayload &c)
{
    return out << c.name;
}

class MalformedRequestTest : public ::testing::TestWithParam<BadPayload>
{
};

TEST_P(MalformedRequestTest, IsRefusedWhole)
{
    // Any flaw must refuse the request entirely, never yield part of it.
    EXPECT_FALSE(Channel::parseRequest(GetParam().payload).has_value());
}

// Covers flaws of form (empty, not JSON, an array, cut short by one byte), of command (unknown,
// not text, name missing, name not a note, name or note on a command that takes neither, an
// unknown key), and of each note field: blank text, text too long, alarm kind 5 or a fraction, a
// missing or impossible date, time 86400, colour 9, vip as a number, a relative sound path, an
// unknown note key. The last lambda turns each case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Payloads, MalformedRequestTest,
    ::testing::Values(
        BadPayload{"Empty", ""}, BadPayload{"NotJson", "new note please"}, BadPayload{"JsonArray", "[]"},
        BadPayload{"TruncatedJson", Channel::encodeRequest({ScriptCommand::List, {}, {}}).chopped(1)},
        BadPayload{"UnknownCommand", R"({"command":"format-disk"})"},
        BadPayload{"ShowWithoutItsNote", R"({"command":"show"})"},
        BadPayload{"DeleteOfANameThatIsNoNote", R"({"command":"delete","name":"../notes.lst"})"},
        BadPayload{"NoteNameForACommandOfAllNotes", R"({"command":"show-all","name":"1"})"},
        BadPayload{"CommandNotText", R"({"command":7})"},
        BadPayload{"UnknownKey", R"({"command":"list","also":1})"},
        BadPayload{"NewWithoutNote", R"({"command":"new"})"},
        BadPayload{"NoteOnAnotherCommand", R"({"command":"quit","note":{}})"},
        BadPayload{"EmptyText", withNoteField("text", QStringLiteral(" "))},
        BadPayload{"TextTooLong", withNoteField("text", QStringLiteral("h\n") + QString(5000, QLatin1Char('x')))},
        BadPayload{"AlarmKindFive", withNoteField("alarm", 5)},
        BadPayload{"AlarmKindFraction", withNoteField("alarm", 1.5)},
        BadPayload{"DateMissing", withNoteField("date", QJsonValue::Undefined)},
        BadPayload{"DateNotADate", withNoteField("date", QStringLiteral("2024-02-30"))},
        BadPayload{"TimePastMidnight", withNoteField("time", 86400)},
        BadPayload{"ColourNine", withNoteField("color", 9)},
        BadPayload{"VipNotABool", withNoteField("vip", 1)},
        BadPayload{"RelativeSound", withNoteField("sound", QStringLiteral("bell.wav"))},
        BadPayload{"UnknownNoteKey", withNoteField("size", 3)}),
    [](const ::testing::TestParamInfo<BadPayload> &info) { return std::string(info.param.name); });

TEST(ChannelFrameTest, AFrameIsCompleteOnlyWithAllItsBytesAndRefusedWhenNotOurs)
{
    const QByteArray payload = Channel::encodeRequest({ScriptCommand::List, {}, {}});
    const QByteArray whole = Channel::frame(payload);
    // Every proper prefix of a frame, down to zero bytes, is still incomplete, never malformed.
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_EQ(Channel::scanFrame(whole.left(n), Channel::MaxRequestPayload).state, Channel::FrameState::Incomplete)
            << n << " bytes";
    // Bytes after a frame are left alone: frameSize tells where the next bytes begin.
    const Channel::FrameScan scan = Channel::scanFrame(whole + "next", Channel::MaxRequestPayload);
    ASSERT_EQ(scan.state, Channel::FrameState::Complete);
    EXPECT_EQ(scan.payload, payload);
    EXPECT_EQ(scan.frameSize, whole.size());

    QByteArray otherVersion = whole;
    // Another value in the byte at index 4 is refused.
    otherVersion[4] = 2;
    QByteArray otherMagic = whole;
    otherMagic[0] = 'X';
    // A wrong first byte is enough to refuse, even alone, as is text of another protocol.
    for (const QByteArray &bad : {otherVersion, otherMagic, otherMagic.left(1), QByteArray("GET / HTTP/1.1\r\n")})
        EXPECT_EQ(Channel::scanFrame(bad, Channel::MaxRequestPayload).state, Channel::FrameState::Malformed);
    // The longest request allowed is taken whole; one byte more is too long,
    // refused from its header, before its bytes arrive.
    const QByteArray longest = Channel::frame(QByteArray(Channel::MaxRequestPayload, ' '));
    // A payload of exactly MaxRequestPayload bytes is complete.
    EXPECT_EQ(Channel::scanFrame(longest, Channel::MaxRequestPayload).state, Channel::FrameState::Complete);
    // Only the header of a frame one byte too long: the length it gives is enough for refusal.
    const QByteArray huge = Channel::frame(QByteArray(Channel::MaxRequestPayload + 1, ' ')).left(Channel::HeaderSize);
    EXPECT_EQ(Channel::scanFrame(huge, Channel::MaxRequestPayload).state, Channel::FrameState::Malformed);
}

TEST(ChannelReplyTest, RepliesReadBack)
{
    Channel::Reply added;
    added.done = true;
    added.noteNumber = 12;
    // A reply that added a note keeps its number.
    std::optional<Channel::Reply> back = Channel::parseReply(Channel::encodeReply(added));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->done);
    EXPECT_EQ(back->noteNumber, 12);

    Channel::Reply imported;
    imported.done = true;
    // An import report of several lines, with quotes, comes back unchanged.
    imported.report = QStringLiteral("1 taken, 1 skipped\nskipped: event \"Lunch\": an event without an alarm\n");
    back = Channel::parseReply(Channel::encodeReply(imported));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->report, imported.report);

    Channel::Reply refused;
    refused.problem = QStringLiteral("notes.lst could not be written");
    // A refusal keeps its problem and reads back as not done.
    back = Channel::parseReply(Channel::encodeReply(refused));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->done);
    EXPECT_EQ(back->problem, refused.problem);

    Channel::Reply listed;
    listed.done = true;
    // One listed note given in field order; only its header is checked after the round trip.
    listed.notes = {{1, QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"), QStringLiteral("now"),
                     QStringLiteral("Now!"), QString(), QStringLiteral("desktop"), QStringLiteral("Desktop"),
                     QStringLiteral("Milk"), QString(), QString()}};
    back = Channel::parseReply(Channel::encodeReply(listed));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->notes.size(), 1);
    EXPECT_EQ(back->notes[0].header, QStringLiteral("Milk"));

    // A done that is not a bool, or a note number that is text, refuses the whole reply.
    EXPECT_FALSE(Channel::parseReply(R"({"done":"yes"})"));
    EXPECT_FALSE(Channel::parseReply(R"({"done":true,"notes":[{"number":"one"}]})"));
}

} // namespace
