#include "notes/AlarmKind.h"

namespace {

// In the order of the kinds' codes.
constexpr AlarmKindInfo Kinds[] = {
    //  kind                    name                                  one-off rearm
    //                                                                date   time   days   dialog script key
    {AlarmKind::Now,          CaptionText::AlarmKindNow,            true,  AlarmRearm::AtDayChange,
                              false, false, false, true,  true,  "now"},
    {AlarmKind::DateAndTime,  CaptionText::AlarmKindDateTime,       true,  AlarmRearm::AtDayChange,
                              true,  true,  false, true,  true,  "date-time"},
    {AlarmKind::Daily,        CaptionText::AlarmKindTime,           false, AlarmRearm::AfterDueWindow,
                              false, true,  false, true,  true,  "daily"},
    {AlarmKind::Date,         CaptionText::AlarmKindDate,           true,  AlarmRearm::AtDayChange,
                              true,  false, false, true,  true,  "date"},
    {AlarmKind::EveryStart,   CaptionText::AlarmKindEveryStartup,   false, AlarmRearm::AtNextStart,
                              false, false, false, true,  true,  "every-start"},
    {AlarmKind::WeeklyAtTime, CaptionText::AlarmKindWeeklySetTime,  false, AlarmRearm::AtDayChange,
                              false, true,  true,  true,  false, "weekly-time"},
    {AlarmKind::Weekly,       CaptionText::AlarmKindWeeklyNoSetTime, false, AlarmRearm::AtDayChange,
                              false, false, true,  true,  false, "weekly"},
    {AlarmKind::Wizard,       CaptionText::AlarmKindWizard,         false, AlarmRearm::AtDayChange,
                              false, false, false, false, false, "wizard"},
};

constexpr bool inCodeOrder()
{
    for (int i = 0; i < int(std::size(Kinds)); ++i) {
        if (int(Kinds[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(inCodeOrder(), "the table is indexed by the kind's code");

// The kinds the dialog offers lead the table, so that an item of its kind
// box is the kind's code.
constexpr int leadingDialogKinds()
{
    int count = 0;
    while (count < int(std::size(Kinds)) && Kinds[count].offeredInDialog)
        ++count;
    for (int i = count; i < int(std::size(Kinds)); ++i) {
        if (Kinds[i].offeredInDialog)
            return -1;
    }
    return count;
}
constexpr int DialogKinds = leadingDialogKinds();
static_assert(DialogKinds > 0, "the kinds the dialog offers lead the table");

} // namespace

namespace AlarmKinds {

std::span<const AlarmKindInfo> all()
{
    return Kinds;
}

const AlarmKindInfo &info(AlarmKind kind)
{
    return Kinds[code(kind)];
}

AlarmKind fromCode(int code)
{
    return code >= 0 && code < int(std::size(Kinds)) ? Kinds[code].kind : AlarmKind::Now;
}

int code(AlarmKind kind)
{
    return static_cast<int>(kind);
}

std::span<const AlarmKindInfo> offeredInDialog()
{
    return std::span<const AlarmKindInfo>(Kinds).first(DialogKinds);
}

} // namespace AlarmKinds
