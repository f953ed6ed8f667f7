/*
 * Reads and writes a whole iCalendar file of notes with libical and leaves each item to TaskCodec.
 * write turns each stored record into a note and adds it to one calendar as a fresh task. read
 * checks the bytes and parses them, then gathers the notes and the reason for each skipped item
 * into a CalendarImport.
 */
#include "sync/CalendarFile.h"

#include "rules/NoteActions.h"
#include "sync/TaskCodec.h"

#include <QStringDecoder>

namespace {

// A file larger than this is no calendar of notes.
constexpr qsizetype MaxCalendarBytes = 64 * 1024 * 1024;

// Keeps the decoded note or the decoder's reason. The list fields are reset afterwards so that
// defaultNote's values for them do not carry over.
void importItem(icalcomponent *item, const Note &defaultNote, CalendarImport &import)
{
    TaskDecoding decoded = TaskCodec::fromItem(item, defaultNote);
    if (!decoded.note) {
        import.skipped << decoded.problem;
        return;
    }
    Note &note = *decoded.note;
    // Whatever the file says, a note from it runs nothing until its user
    // turns its actions on.
    NoteActions actions = NoteActionsText::read(actionsTextOf(note));
    if (actions.enabled) {
        actions.enabled = false;
        actionsTextOf(note) = NoteActionsText::write(actions);
    }
    note.number = 0;
    note.collapsed = false;
    note.remindCountdown = -1;
    import.notes.push_back(note);
}

} // namespace

QString CalendarImport::report() const
{
    QStringList lines{QStringLiteral("%1 taken, %2 skipped").arg(notes.size()).arg(skipped.size())};
    for (const QString &reason : skipped)
        lines << QStringLiteral("skipped: ") + reason;
    // Example: two notes and one skipped item give "2 taken, 1 skipped" and then "skipped: " with
    // the reason, each line ending in a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace CalendarFile {

QByteArray write(NoteRange notes)
{
    IcalComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Pinvale//Pinvale notes//EN"));
    for (const NoteEntry &entry : notes) {
        Note note;
        storedToNote(entry.record, note);
        // There is no previous task, so each note becomes a new VTODO.
        icalcomponent_add_component(calendar.get(), TaskCodec::toTask(note, nullptr).release());
    }
    // libical returns an allocated string; it is copied into the byte array before it is freed.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    free(text);
    return bytes;
}

std::optional<CalendarImport> read(const QByteArray &bytes, const Note &defaultNote, QString &problem)
{
    if (bytes.size() > MaxCalendarBytes) {
        problem = QStringLiteral("it is larger than a calendar of notes can be");
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // A NUL byte would cut short the C string the parser sees, so it counts as not text.
    if (decoder.hasError() || bytes.contains('\0')) {
        problem = QStringLiteral("it is not UTF-8 text");
        return std::nullopt;
    }
    // Errors must not stop the program; the parser marks what it cannot read inside the tree
    // instead.
    icalerror_set_errors_are_fatal(0);
    IcalComponent calendar(icalparser_parse_string(bytes.constData()));
    icalerror_clear_errno();
    if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT) {
        problem = QStringLiteral("it is not an iCalendar file (no VCALENDAR)");
        return std::nullopt;
    }
    CalendarImport import;
    for (icalcomponent *item = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT); item;
         item = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(item);
        // Other kinds, such as time zones, are passed over without a line in the report.
        if (kind == ICAL_VTODO_COMPONENT || kind == ICAL_VEVENT_COMPONENT)
            importItem(item, defaultNote, import);
        else if (kind == ICAL_XLICINVALID_COMPONENT)
            import.skipped << QStringLiteral("malformed: an item libical cannot read");
    }
    return import;
}

} // namespace CalendarFile
