// The fade: passes of the fade thread over the shown windows, the way back
// to full opacity, and the thread's sleeping, waking and ending.

#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/Opacity.h"
#include "windows/NoteWindow.h"
#include "windows/mHideS.h"

#include <chrono>
#include <map>
#include <mutex>

namespace {

// What the window system was asked to show, per window; filled from either
// thread.
struct OpacityLog
{
    // Guards `values`, since the fade thread records too while it runs.
    std::mutex mutex;
    std::map<const QWidget *, std::vector<int>> values;

    // A single static log serves every test; SetUp clears it before any fader exists.
    static OpacityLog &instance()
    {
        static OpacityLog log;
        return log;
    }
    // Static so that it fits the plain function pointer SetLayeredWindowAttributesProc.
    static void record(QWidget *window, int alpha)
    {
        std::lock_guard<std::mutex> guard(instance().mutex);
        instance().values[window].push_back(alpha);
    }
    std::vector<int> of(const QWidget *window)
    {
        std::lock_guard<std::mutex> guard(mutex);
        // operator[] inserts an empty vector for an unseen window, so an untouched window yields
        // an empty list.
        return values[window];
    }
};

} // namespace

class FadeThreadTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        OpacityLog::instance().values.clear();
        Vars->SetLayeredWindowAttributesProc = &OpacityLog::record;
        // A range of 155 from 255 down to 100, the numbers all the pass counts below rest on.
        Vars->MaxAValue = 255;
        Vars->MinAValue = 100;
        // The fader shares ShownWindows and MainLock with the form, and is created only after Vars
        // is set.
        fader = std::make_unique<mHideS>(form->ShownWindows, form->MainLock, *Vars);
    }
    void TearDown() override
    {
        fader.reset();
        WindowTest::TearDown();
    }

    // A shown window whose fade the hover check has just started.
    AList *StartFade(float step)
    {
        // A state of -1 marks the entry as fading. The number count + 1 keeps each test window
        // distinct.
        auto *entry = new AList();
        entry->FadeState = -1;
        entry->FadeStep = step;
        entry->Window->Alpha = Vars->MaxAValue;
        entry->Window->Settings.Number = int(form->ShownWindows.size()) + 1;
        form->ShownWindows.append(entry);
        Vars->FadePending = true;
        return entry;
    }

    // Runs passes until one finds nothing fading; returns how many ran.
    int PassesUntilDone(int limit = 10000)
    {
        // The pass that first reports zero fading windows is counted, and -1 means the limit was
        // reached.
        for (int pass = 1; pass <= limit; ++pass) {
            if (fader->RunPass() == 0)
                return pass;
        }
        return -1;
    }

    std::unique_ptr<mHideS> fader;
};

TEST_F(FadeThreadTest, AFadeByTwoFrom255To100EndsAfter78Passes)
{
    AList *entry = StartFade(2.0f);

    // Step 2: after 77 passes the alpha is 255 - 154 = 101. The 78th pass clamps it to 100 and
    // reports nothing left fading.
    EXPECT_EQ(PassesUntilDone(), 78);

    NoteWindow *window = entry->Window;
    EXPECT_EQ(window->Alpha, 100.0f);
    EXPECT_EQ(entry->FadeState, 0);
    EXPECT_TRUE(window->FadedOut);
    EXPECT_FALSE(window->Opaque);
    EXPECT_FALSE(Vars->FadePending);
    const std::vector<int> shown = OpacityLog::instance().of(window);
    ASSERT_EQ(shown.size(), 78u);
    EXPECT_EQ(shown.front(), 253);
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(FadeThreadTest, UnevenStepsStopExactlyAtTheLowestOpacity)
{
    // 0.1 to 7.77 all divide 155 unevenly. 155 and 300 cover or exceed the whole range, so each of
    // those ends in one pass.
    for (const float step : {0.1f, 0.7f, 3.3f, 7.77f, 154.9f, 155.0f, 300.0f}) {
        SCOPED_TRACE(step);
        AList *entry = StartFade(step);

        EXPECT_GT(PassesUntilDone(), 0);

        EXPECT_EQ(entry->Window->Alpha, 100.0f);
        EXPECT_EQ(entry->FadeState, 0);
        const std::vector<int> shown = OpacityLog::instance().of(entry->Window);
        ASSERT_FALSE(shown.empty());
        for (const int alpha : shown)
            EXPECT_GE(alpha, 100);
        EXPECT_EQ(shown.back(), 100);
    }
}

TEST_F(FadeThreadTest, TheFadeGoesOnUntilTheSlowerOfTwoWindowsIsDone)
{
    AList *slow = StartFade(2.0f);
    // Step 5 covers 155 in exactly 31 passes, while the slow one needs 78.
    AList *fast = StartFade(5.0f);

    int fastDoneAt = 0;
    int pass = 0;
    int fading = 0;
    do {
        ++pass;
        fading = fader->RunPass();
        if (!fastDoneAt && fast->FadeState == 0)
            fastDoneAt = pass;
        if (fading > 0) {
            // FadePending must stay set while any window is still fading.
            EXPECT_TRUE(Vars->FadePending) << pass;
        }
    } while (fading > 0 && pass < 1000);

    EXPECT_EQ(fastDoneAt, 31);
    EXPECT_EQ(pass, 78);
    EXPECT_EQ(slow->FadeState, 0);
    EXPECT_FALSE(Vars->FadePending);
}

TEST_F(FadeThreadTest, OnlyFadingWindowsAreTouched)
{
    AList *solid = StartFade(2.0f);
    // State 1 is solid and 0 is faded out; neither one counts as fading.
    solid->FadeState = 1;
    AList *faded = StartFade(2.0f);
    faded->FadeState = 0;
    faded->Window->Alpha = 100;

    EXPECT_EQ(fader->RunPass(), 0);

    EXPECT_EQ(solid->Window->Alpha, 255.0f);
    EXPECT_TRUE(solid->Window->Opaque);
    EXPECT_EQ(faded->Window->Alpha, 100.0f);
    EXPECT_TRUE(OpacityLog::instance().of(solid->Window).empty());
    EXPECT_FALSE(Vars->FadePending);
}

TEST_F(FadeThreadTest, TheMouseStopsAFadeAtOnce)
{
    AList *entry = StartFade(2.0f);
    fader->RunPass();
    fader->RunPass();
    // Two passes of 2 from 255 give 251.
    ASSERT_EQ(entry->Window->Alpha, 251.0f);

    MakeOpaque(entry->Window);

    // MakeOpaque sets the entry solid, clears OffTicks, restores 255 and writes that value to the
    // log, so the next pass finds nothing fading.
    EXPECT_EQ(entry->FadeState, 1);
    EXPECT_EQ(entry->OffTicks, 0);
    EXPECT_EQ(entry->Window->Alpha, 255.0f);
    EXPECT_TRUE(entry->Window->Opaque);
    EXPECT_EQ(OpacityLog::instance().of(entry->Window).back(), 255);
    EXPECT_EQ(fader->RunPass(), 0);
    EXPECT_EQ(entry->Window->Alpha, 255.0f);
}

TEST_F(FadeThreadTest, MakeOpaqueLeavesAWindowWithoutEntryAlone)
{
    // This window is in no ShownWindows entry, so MakeOpaque has nothing to change.
    NoteWindow stray;
    stray.Settings.Number = 99;
    stray.Alpha = 120;
    stray.Opaque = false;

    MakeOpaque(&stray);

    EXPECT_EQ(stray.Alpha, 120.0f);
    EXPECT_FALSE(stray.Opaque);
}

TEST_F(FadeThreadTest, WithoutTranslucencyFadesStillRunThroughTheirStates)
{
    // Without the proc, the states still advance but nothing is recorded.
    Vars->SetLayeredWindowAttributesProc = nullptr;
    AList *entry = StartFade(2.0f);

    EXPECT_EQ(PassesUntilDone(), 78);

    EXPECT_EQ(entry->FadeState, 0);
    EXPECT_TRUE(OpacityLog::instance().of(entry->Window).empty());
}

TEST_F(FadeThreadTest, APassDuringShutdownTouchesNothing)
{
    AList *entry = StartFade(2.0f);
    Vars->Terminating = true;

    // With Terminating set, the pass changes no window and still clears FadePending.
    fader->RunPass();

    EXPECT_EQ(entry->Window->Alpha, 255.0f);
    EXPECT_EQ(entry->FadeState, -1);
    EXPECT_FALSE(Vars->FadePending);
}

TEST_F(FadeThreadTest, TheThreadFadesUntilDoneAndThenSleeps)
{
    AList *slow = StartFade(2.0f);
    AList *fast = StartFade(5.0f);
    // A zero interval runs passes back to back. Before Resume, the thread is suspended and not yet
    // running.
    fader->PassInterval = std::chrono::milliseconds(0);
    EXPECT_TRUE(fader->Suspended());
    EXPECT_FALSE(fader->Running());

    fader->Resume();
    ASSERT_TRUE(fader->WaitUntilSuspended(std::chrono::seconds(30)));

    // MainLock is held while reading entries the thread has worked on.
    std::lock_guard<std::recursive_mutex> guard(form->MainLock);
    EXPECT_TRUE(fader->Suspended());
    EXPECT_TRUE(fader->Running());
    EXPECT_EQ(slow->FadeState, 0);
    EXPECT_EQ(fast->FadeState, 0);
    EXPECT_EQ(slow->Window->Alpha, 100.0f);
    EXPECT_FALSE(Vars->FadePending);
    // The counts match the single-window runs: 78 and 31.
    EXPECT_EQ(OpacityLog::instance().of(slow->Window).size(), 78u);
    EXPECT_EQ(OpacityLog::instance().of(fast->Window).size(), 31u);
}

TEST_F(FadeThreadTest, ASleepingThreadWakesForTheNextFade)
{
    fader->PassInterval = std::chrono::milliseconds(0);
    // Step 50 covers 155 in four passes (150, then a clamp).
    AList *first = StartFade(50.0f);
    fader->Resume();
    ASSERT_TRUE(fader->WaitUntilSuspended(std::chrono::seconds(30)));
    EXPECT_EQ(first->FadeState, 0);

    AList *second = StartFade(50.0f);
    fader->Resume();
    ASSERT_TRUE(fader->WaitUntilSuspended(std::chrono::seconds(30)));

    std::lock_guard<std::recursive_mutex> guard(form->MainLock);
    EXPECT_EQ(second->FadeState, 0);
    EXPECT_EQ(second->Window->Alpha, 100.0f);
}

TEST_F(FadeThreadTest, EndingTheProgramMidFadeStopsTheThread)
{
    AList *entry = StartFade(0.1f); // 1550 passes: far from done when stopped
    fader->Resume();
    ASSERT_TRUE(fader->Running());

    fader->Stop();

    EXPECT_FALSE(fader->Running());
    EXPECT_TRUE(Vars->Terminating);
    EXPECT_EQ(entry->FadeState, -1);
    // Alpha is still above 100, proving that Stop interrupted the fade.
    EXPECT_GT(entry->Window->Alpha, 100.0f);
    // Once ended, the thread is not started again.
    fader->Resume();
    EXPECT_FALSE(fader->Running());
}

TEST_F(FadeThreadTest, StoppingASleepingOrNeverStartedThreadReturns)
{
    fader->Stop();
    EXPECT_FALSE(fader->Running());

    // Stop on the first fader left Terminating set; it is cleared so the second thread can run its
    // passes.
    Vars->Terminating = false;
    mHideS sleeper(form->ShownWindows, form->MainLock, *Vars);
    sleeper.PassInterval = std::chrono::milliseconds(0);
    sleeper.Resume();
    ASSERT_TRUE(sleeper.WaitUntilSuspended(std::chrono::seconds(30)));
    sleeper.Stop();
    EXPECT_FALSE(sleeper.Running());
}
