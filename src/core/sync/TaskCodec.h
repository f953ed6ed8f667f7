#pragma once
// A note as an iCalendar task (VTODO), and a task, or an event with an
// alarm, as a note: the mapping that calendar files and calendar servers
// share. libical reads and writes every line; nothing here builds iCalendar
// text by hand.
//
// A task carries the note's identity (UID), header (SUMMARY), text
// (DESCRIPTION), its alarm (DUE or DTSTART, a DISPLAY alarm, an RRULE for
// the repeating kinds, an all-day DUE for a date note) and its look as
// X-PINVALE-* properties. Where the note stands on the screen stays on this
// computer. Times are the local wall-clock times the notes keep.

#include "notes/Note.h"

#include <libical/ical.h>

#include <QString>
#include <memory>
#include <optional>

struct TaskDecoding
{
    std::optional<Note> note;
    QString problem; // when there is no note: why, in one line
};

struct IcalComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using IcalComponent = std::unique_ptr<icalcomponent, IcalComponentFree>;

namespace TaskCodec {

// The note's VTODO. previous: the task as it was last sent, or null; every
// property and component of it that the note does not own goes back
// unchanged.
IcalComponent toTask(const Note &note, const icalcomponent *previous);
// The same as text; previous may be empty, a VTODO or a calendar holding one.
QString encode(const Note &note, const QString &previous = QString());

// The note a VTODO or a VEVENT stands for. base: the note of the same
// identity on this computer, or the default note for one made elsewhere;
// what the item does not carry (the place, the fonts, the look of a task
// made elsewhere) stays as base has it. Fails with the reason for an item
// that is malformed, an event without an alarm or a recurrence a note
// cannot keep.
TaskDecoding fromItem(icalcomponent *item, const Note &base);
// The same from text: a VTODO or VEVENT, or a calendar whose first one is taken.
TaskDecoding decode(const QString &text, const Note &base);

} // namespace TaskCodec
