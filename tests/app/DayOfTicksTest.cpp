// A whole day of the program: 86,400 ticks on the test clock, from Monday
// noon to Tuesday noon, with 200 notes of every alarm kind. Each note that
// comes up is handled as a user would: left on the desktop (where it fades,
// or flashes when it is a VIP note), closed, or put away and closed when it
// comes back. Every note comes up exactly once per due moment, at that
// moment; and the heap at the end is within 1 MB of the heap after the
// first hour, when the same notes are on the desktop.

#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "windows/NoteFader.h"
#include "windows/NoteWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int Day = 86400;
constexpr int Midnight = 43200; // the tick at Tuesday 00:00:00
constexpr int FirstHour = 3600;
constexpr int AtStart = -1;     // the start's own alarm pass, before tick 0
constexpr int RemindTicks = 300;
constexpr int Lateness = 2;     // a note may wait a tick or two for a closed window to go

// Heap in use, as the allocator counts it.
int64_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return int64_t(__sanitizer_get_current_allocated_bytes());
#else
    return int64_t(mallinfo2().uordblks);
#endif
}

enum Kind { KindNow = 0, KindDateTime = 1, KindTime = 2, KindDate = 3, KindEveryStart = 4, KindWeeklyAtTime = 5, KindWeekly = 6 };
enum class Handling { Leave, Close, PutAway };

struct Plan
{
    int kind = 0;
    Handling handling = Handling::Leave;
    int firstMoment = AtStart; // tick of the first due moment
    bool againAtMidnight = false; // due again on the new day once closed
    std::vector<int> cameUp;      // ticks at which it came onto the desktop
};

class DayOfTicksTest : public AppFixture
{
protected:
    // Monday 22 December 2014 at noon, plus the seconds of a tick.
    static int secondsFromMondayMidnight(int tick) { return 12 * 3600 + tick; }
    static DateTime dateOf(int tick) { return encodeDate(2014, 12, 22 + secondsFromMondayMidnight(tick) / Day); }
    static DateTime timeOf(int tick)
    {
        const int second = secondsFromMondayMidnight(tick) % Day;
        return encodeTime(second / 3600, second / 60 % 60, second % 60);
    }

    // Due seconds spread over the day; a note left on the desktop comes up
    // in the first hour, so that the desktop is the same at its end as at
    // the day's. Put-away notes come back and are closed before midnight.
    static int dueTick(int index, Handling handling)
    {
        if (handling == Handling::Leave)
            return 120 + index * 13;
        int tick = 200 + (index * 433) % 85600;
        if (tick > Midnight - 400 && tick < Midnight + 200)
            tick += 600;
        return tick;
    }

    void addPlannedNote(int index)
    {
        Plan plan;
        plan.kind = index % 7;
        plan.handling = Handling((index / 7) % 3);
        const int due = dueTick(index, plan.handling);
        const bool tuesday = (index / 21) % 2 == 1 && plan.handling != Handling::Leave;
        const NoteEntry *node = addNote(plan.kind, [&](Note &note) {
            note.alarmDate = dateOf(due);
            note.alarmTime = timeOf(due);
            note.setCalendarSet(1);
            note.setMonthly(1);
            note.vip = plan.handling == Handling::Leave && index % 42 == 0 ? 1 : 0; // five of them
            note.left = 20 + (index * 37) % 900;
            note.top = 20 + (index * 53) % 700;
            switch (plan.kind) {
            case KindDate:
                note.alarmDate = encodeDate(2014, 12, tuesday ? 23 : 22);
                break;
            case KindWeeklyAtTime:
                note.setWeekDays(1 << 2 | 1 << 3); // Monday and Tuesday
                break;
            case KindWeekly:
                note.setWeekDays(tuesday ? 1 << 3 : 1 << 2 | 1 << 3);
                break;
            default:
                break;
            }
        });
        ASSERT_NE(node, nullptr);
        switch (plan.kind) {
        case KindNow:
        case KindEveryStart:
            plan.firstMoment = AtStart;
            break;
        case KindDate:
        case KindWeekly:
            plan.firstMoment = tuesday ? Midnight : AtStart;
            break;
        default:
            plan.firstMoment = due;
            break;
        }
        // A closed note that is still due on the new day comes back at
        // midnight: "Now!", a date (and time) gone by, Monday-and-Tuesday
        // notes without a time. "Every Startup" waits for the next start.
        const bool stillDue = plan.kind == KindNow || ((plan.kind == KindDateTime || plan.kind == KindDate || plan.kind == KindWeekly) &&
                                                   plan.firstMoment < Midnight);
        plan.againAtMidnight = plan.handling != Handling::Leave && stillDue;
        m_plans.push_back(plan);
    }

    // What the user does with a note that just came up.
    void handle(const NoteEntry *node, const Plan &plan)
    {
        if (plan.cameUp.size() == 1 && plan.handling == Handling::PutAway)
            windowOf(node)->putAway();
        else if (plan.handling != Handling::Leave)
            closeWindowOf(node);
    }

    void followTheDesktop(int tick, std::vector<bool> &wasShown)
    {
        int index = 0;
        for (const NoteEntry &each : notes().entries()) {
            const NoteEntry *node = &each;
            if (node->shown && !wasShown[size_t(index)]) {
                Plan &plan = m_plans[size_t(index)];
                plan.cameUp.push_back(tick);
                handle(node, plan);
            }
            wasShown[size_t(index)] = node->shown;
            ++index;
        }
    }

    // The fade frames that would run during the second, and the windows
    // deleted later.
    void runTheSecond()
    {
        for (int frame = 0; frame < 60 && program->desk().fader().runPass() > 0; ++frame) {}
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sounds.played.clear();
    }

    std::vector<Plan> m_plans;
};

TEST_F(DayOfTicksTest, EveryDueNoteComesUpOncePerDueMomentAndTheHeapStaysFlat)
{
    constexpr int Notes = 200;
    for (int i = 0; i < Notes; ++i)
        addPlannedNote(i);
    restartProgram(encodeDateTime(2014, 12, 22, 12, 0, 0));
    settings().warning = false;
    settings().remindInterval = RemindTicks * 1000;
    ASSERT_EQ(notes().count(), Notes);

    std::vector<bool> wasShown(Notes, false);
    followTheDesktop(AtStart, wasShown);
    int64_t heapAfterFirstHour = 0;
    for (int tick = 0; tick < Day; ++tick) {
        AppFixture::tick();
        followTheDesktop(tick, wasShown);
        runTheSecond();
        if (tick % 3600 == 1800) {
            // The mouse rests on a note for a while: it turns solid, and
            // fades again once the mouse has left.
            movePointer(QPoint(30, 30));
        } else if (tick % 3600 == 1860) {
            movePointer(awayFromNotes());
        }
        if (tick == FirstHour)
            heapAfterFirstHour = heapInUse();
    }
    const int64_t heapAtTheEnd = heapInUse();
    size_t cameUp = 0;
    for (const Plan &plan : m_plans)
        cameUp += plan.cameUp.size();
    std::printf("a day of ticks: %zu notes came up, heap after the first hour %lld bytes, at the end %lld\n", cameUp,
                static_cast<long long>(heapAfterFirstHour), static_cast<long long>(heapAtTheEnd));

    for (size_t i = 0; i < m_plans.size(); ++i) {
        const Plan &plan = m_plans[i];
        std::vector<int> due{plan.firstMoment};
        if (plan.handling == Handling::PutAway && !plan.cameUp.empty())
            due.push_back(plan.cameUp.front() + RemindTicks + 1);
        if (plan.againAtMidnight)
            due.push_back(Midnight);
        ASSERT_EQ(plan.cameUp.size(), due.size()) << "note " << i << " of kind " << plan.kind;
        for (size_t n = 0; n < due.size(); ++n) {
            EXPECT_GE(plan.cameUp[n], due[n]) << "note " << i << " of kind " << plan.kind << ", due moment " << n;
            EXPECT_LE(plan.cameUp[n], due[n] + Lateness) << "note " << i << " of kind " << plan.kind << ", due moment " << n;
        }
    }
    EXPECT_LT(std::llabs(heapAtTheEnd - heapAfterFirstHour), 1 << 20)
        << "after the first hour " << heapAfterFirstHour << " bytes, at the end " << heapAtTheEnd;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

} // namespace
