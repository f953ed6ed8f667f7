// Feeds arbitrary bytes to the reading of a calendar file: each task or
// event that becomes a note, and each that is skipped. Checked:
//  - every item is taken or skipped, a skipped one with its reason;
//  - a note taken from a file runs no actions;
//  - a note taken, written as a task and read again is the same note in
//    every field a task carries (the mapping is stable after one pass).
// Everything happens in memory.

#include "FuzzSupport.h"
#include "rules/NoteActions.h"
#include "sync/CalendarFile.h"
#include "sync/TaskCodec.h"

#include <cmath>
#include <cstdint>

namespace {

qint64 secondsOf(DateTime value)
{
    return std::llround(value * 86400);
}

bool sameTask(const Note &a, const Note &b)
{
    const bool timed = AlarmKinds::info(a.alarmKind).usesTime;
    const bool dated = AlarmKinds::info(a.alarmKind).usesDate;
    const bool weekly = AlarmKinds::info(a.alarmKind).usesDays;
    return a.id == b.id && a.header == b.header && a.text == b.text && a.alarmKind == b.alarmKind
           && (!timed || secondsOf(a.alarmTime) % 86400 == secondsOf(b.alarmTime) % 86400)
           && (!dated || std::floor(a.alarmDate) == std::floor(b.alarmDate))
           && (!weekly || (a.weekDays() == b.weekDays() && a.monthly() == b.monthly()))
           && wizardRuleOf(a) == wizardRuleOf(b) && a.backgrColor == b.backgrColor && a.headColor == b.headColor
           && a.textColor == b.textColor && a.width == b.width && a.height == b.height && a.vip == b.vip
           && a.onTop == b.onTop && a.playSound == b.playSound && a.soundFile == b.soundFile
           && NoteActionsText::read(actionsTextOf(a)) == NoteActionsText::read(actionsTextOf(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString problem;
    const std::optional<CalendarImport> import = CalendarFile::read(bytes, FuzzStartingNote(), problem);
    if (!import) {
        Check(!problem.isEmpty());
        return 0;
    }
    for (const QString &reason : import->skipped)
        Check(!reason.isEmpty());
    for (const Note &note : import->notes) {
        Check(!NoteActionsText::read(actionsTextOf(note)).enabled);
        const TaskDecoding again = TaskCodec::decode(TaskCodec::encode(note), note);
        Check(again.note.has_value());
        Check(sameTask(*again.note, note));
    }
    return 0;
}
