/*
 * Holds one constant table of facts about the alarm kinds, one row per kind, in the order of the
 * kinds' codes. A compile-time check confirms that order, so info() can index the table directly
 * by the code. fromCode maps codes outside the table to Now. offeredInDialog copies, once, the
 * rows the dialog offers, in table order; with the rows shown that is every kind but Wizard.
 */
#include "notes/AlarmKind.h"

#include <vector>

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
    {AlarmKind::Wizard,       CaptionText::AlarmKindWizard,         false, AlarmRearm::AtOnce,
                              false, false, false, false, true,  "wizard"},
};

// constexpr, so that the static_assert below evaluates it while compiling: a row out of place
// stops the build.
constexpr bool inCodeOrder()
{
    for (int i = 0; i < int(std::size(Kinds)); ++i) {
        if (int(Kinds[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(inCodeOrder(), "the table is indexed by the kind's code");

} // namespace

namespace AlarmKinds {

std::span<const AlarmKindInfo> all()
{
    return Kinds;
}

const AlarmKindInfo &info(AlarmKind kind)
{
    // Indexes directly by the code, relying on the row order the static_assert proves.
    return Kinds[code(kind)];
}

AlarmKind fromCode(int code)
{
    // Any code outside 0..7, such as -1 or 8, is read as Now.
    return code >= 0 && code < int(std::size(Kinds)) ? Kinds[code].kind : AlarmKind::Now;
}

int code(AlarmKind kind)
{
    return static_cast<int>(kind);
}

std::span<const AlarmKindInfo> offeredInDialog()
{
    // Built on the first call only; C++ makes the initialisation of a function-local static happen
    // once, even across threads.
    static const std::vector<AlarmKindInfo> offered = [] {
        std::vector<AlarmKindInfo> kinds;
        for (const AlarmKindInfo &kind : Kinds) {
            if (kind.offeredInDialog)
                kinds.push_back(kind);
        }
        return kinds;
    }();
    return offered;
}

} // namespace AlarmKinds
