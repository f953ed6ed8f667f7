// The fade: passes of the fade thread over the shown windows, the way back
// to full opacity, and the thread's sleeping, waking and ending.

#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
#include "windows/Opacity.h"
#include "windows/NoteWindow.h"
#include "windows/NoteFader.h"

#include <chrono>
#include <map>
#include <mutex>

namespace {

// What the window system was asked to show, per window; filled from either
// thread.
struct OpacityLog
{
    std::mutex mutex;
    std::map<const QWidget *, std::vector<int>> values;

    static OpacityLog &instance()
    {
        static OpacityLog log;
        return log;
    }
    static void record(QWidget *window, int alpha)
    {
        std::lock_guard<std::mutex> guard(instance().mutex);
        instance().values[window].push_back(alpha);
    }
    std::vector<int> of(const QWidget *window)
    {
        std::lock_guard<std::mutex> guard(mutex);
        return values[window];
    }
};

} // namespace

class NoteFaderTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        OpacityLog::instance().values.clear();
        setOpacityApplier(&OpacityLog::record);
        Vars->maxAValue = 255;
        Vars->minAValue = 100;
        fader = std::make_unique<NoteFader>(form->shownWindows, form->mainLock, *Vars);
    }
    void TearDown() override
    {
        fader.reset();
        WindowTest::TearDown();
    }

    // A shown window whose fade the hover check has just started.
    ShownNote *StartFade(float step)
    {
        auto *entry = new ShownNote();
        entry->fadeState = -1;
        entry->fadeStep = step;
        entry->window->alpha = Vars->maxAValue;
        entry->window->note.number = int(form->shownWindows.size()) + 1;
        form->shownWindows.append(entry);
        Vars->fadePending = true;
        return entry;
    }

    // Runs passes until one finds nothing fading; returns how many ran.
    int PassesUntilDone(int limit = 10000)
    {
        for (int pass = 1; pass <= limit; ++pass) {
            if (fader->runPass() == 0)
                return pass;
        }
        return -1;
    }

    std::unique_ptr<NoteFader> fader;
};

TEST_F(NoteFaderTest, AFadeByTwoFrom255To100EndsAfter78Passes)
{
    ShownNote *entry = StartFade(2.0f);

    EXPECT_EQ(PassesUntilDone(), 78);

    NoteWindow *window = entry->window;
    EXPECT_EQ(window->alpha, 100.0f);
    EXPECT_EQ(entry->fadeState, 0);
    EXPECT_TRUE(window->fadedOut);
    EXPECT_FALSE(window->opaque);
    EXPECT_FALSE(Vars->fadePending);
    const std::vector<int> shown = OpacityLog::instance().of(window);
    ASSERT_EQ(shown.size(), 78u);
    EXPECT_EQ(shown.front(), 253);
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(NoteFaderTest, UnevenStepsStopExactlyAtTheLowestOpacity)
{
    for (const float step : {0.1f, 0.7f, 3.3f, 7.77f, 154.9f, 155.0f, 300.0f}) {
        SCOPED_TRACE(step);
        ShownNote *entry = StartFade(step);

        EXPECT_GT(PassesUntilDone(), 0);

        EXPECT_EQ(entry->window->alpha, 100.0f);
        EXPECT_EQ(entry->fadeState, 0);
        const std::vector<int> shown = OpacityLog::instance().of(entry->window);
        ASSERT_FALSE(shown.empty());
        for (const int alpha : shown)
            EXPECT_GE(alpha, 100);
        EXPECT_EQ(shown.back(), 100);
    }
}

TEST_F(NoteFaderTest, TheFadeGoesOnUntilTheSlowerOfTwoWindowsIsDone)
{
    ShownNote *slow = StartFade(2.0f);
    ShownNote *fast = StartFade(5.0f);

    int fastDoneAt = 0;
    int pass = 0;
    int fading = 0;
    do {
        ++pass;
        fading = fader->runPass();
        if (!fastDoneAt && fast->fadeState == 0)
            fastDoneAt = pass;
        if (fading > 0) {
            EXPECT_TRUE(Vars->fadePending) << pass;
        }
    } while (fading > 0 && pass < 1000);

    EXPECT_EQ(fastDoneAt, 31);
    EXPECT_EQ(pass, 78);
    EXPECT_EQ(slow->fadeState, 0);
    EXPECT_FALSE(Vars->fadePending);
}

TEST_F(NoteFaderTest, OnlyFadingWindowsAreTouched)
{
    ShownNote *solid = StartFade(2.0f);
    solid->fadeState = 1;
    ShownNote *faded = StartFade(2.0f);
    faded->fadeState = 0;
    faded->window->alpha = 100;

    EXPECT_EQ(fader->runPass(), 0);

    EXPECT_EQ(solid->window->alpha, 255.0f);
    EXPECT_TRUE(solid->window->opaque);
    EXPECT_EQ(faded->window->alpha, 100.0f);
    EXPECT_TRUE(OpacityLog::instance().of(solid->window).empty());
    EXPECT_FALSE(Vars->fadePending);
}

TEST_F(NoteFaderTest, TheMouseStopsAFadeAtOnce)
{
    ShownNote *entry = StartFade(2.0f);
    fader->runPass();
    fader->runPass();
    ASSERT_EQ(entry->window->alpha, 251.0f);

    makeOpaque(entry->window);

    EXPECT_EQ(entry->fadeState, 1);
    EXPECT_EQ(entry->offTicks, 0);
    EXPECT_EQ(entry->window->alpha, 255.0f);
    EXPECT_TRUE(entry->window->opaque);
    EXPECT_EQ(OpacityLog::instance().of(entry->window).back(), 255);
    EXPECT_EQ(fader->runPass(), 0);
    EXPECT_EQ(entry->window->alpha, 255.0f);
}

TEST_F(NoteFaderTest, MakeOpaqueLeavesAWindowWithoutEntryAlone)
{
    NoteWindow stray;
    stray.note.number = 99;
    stray.alpha = 120;
    stray.opaque = false;

    makeOpaque(&stray);

    EXPECT_EQ(stray.alpha, 120.0f);
    EXPECT_FALSE(stray.opaque);
}

TEST_F(NoteFaderTest, WithoutTranslucencyFadesStillRunThroughTheirStates)
{
    setOpacityApplier(nullptr);
    ShownNote *entry = StartFade(2.0f);

    EXPECT_EQ(PassesUntilDone(), 78);

    EXPECT_EQ(entry->fadeState, 0);
    EXPECT_TRUE(OpacityLog::instance().of(entry->window).empty());
}

TEST_F(NoteFaderTest, APassDuringShutdownTouchesNothing)
{
    ShownNote *entry = StartFade(2.0f);
    Vars->terminating = true;

    fader->runPass();

    EXPECT_EQ(entry->window->alpha, 255.0f);
    EXPECT_EQ(entry->fadeState, -1);
    EXPECT_FALSE(Vars->fadePending);
}

TEST_F(NoteFaderTest, TheThreadFadesUntilDoneAndThenSleeps)
{
    ShownNote *slow = StartFade(2.0f);
    ShownNote *fast = StartFade(5.0f);
    fader->passInterval = std::chrono::milliseconds(0);
    EXPECT_TRUE(fader->suspended());
    EXPECT_FALSE(fader->running());

    fader->resume();
    ASSERT_TRUE(fader->waitUntilSuspended(std::chrono::seconds(30)));

    std::lock_guard<std::recursive_mutex> guard(form->mainLock);
    EXPECT_TRUE(fader->suspended());
    EXPECT_TRUE(fader->running());
    EXPECT_EQ(slow->fadeState, 0);
    EXPECT_EQ(fast->fadeState, 0);
    EXPECT_EQ(slow->window->alpha, 100.0f);
    EXPECT_FALSE(Vars->fadePending);
    EXPECT_EQ(OpacityLog::instance().of(slow->window).size(), 78u);
    EXPECT_EQ(OpacityLog::instance().of(fast->window).size(), 31u);
}

TEST_F(NoteFaderTest, ASleepingThreadWakesForTheNextFade)
{
    fader->passInterval = std::chrono::milliseconds(0);
    ShownNote *first = StartFade(50.0f);
    fader->resume();
    ASSERT_TRUE(fader->waitUntilSuspended(std::chrono::seconds(30)));
    EXPECT_EQ(first->fadeState, 0);

    ShownNote *second = StartFade(50.0f);
    fader->resume();
    ASSERT_TRUE(fader->waitUntilSuspended(std::chrono::seconds(30)));

    std::lock_guard<std::recursive_mutex> guard(form->mainLock);
    EXPECT_EQ(second->fadeState, 0);
    EXPECT_EQ(second->window->alpha, 100.0f);
}

TEST_F(NoteFaderTest, EndingTheProgramMidFadeStopsTheThread)
{
    ShownNote *entry = StartFade(0.1f); // 1550 passes: far from done when stopped
    fader->resume();
    ASSERT_TRUE(fader->running());

    fader->stop();

    EXPECT_FALSE(fader->running());
    EXPECT_TRUE(Vars->terminating);
    EXPECT_EQ(entry->fadeState, -1);
    EXPECT_GT(entry->window->alpha, 100.0f);
    // Once ended, the thread is not started again.
    fader->resume();
    EXPECT_FALSE(fader->running());
}

TEST_F(NoteFaderTest, StoppingASleepingOrNeverStartedThreadReturns)
{
    fader->stop();
    EXPECT_FALSE(fader->running());

    Vars->terminating = false;
    NoteFader sleeper(form->shownWindows, form->mainLock, *Vars);
    sleeper.passInterval = std::chrono::milliseconds(0);
    sleeper.resume();
    ASSERT_TRUE(sleeper.waitUntilSuspended(std::chrono::seconds(30)));
    sleeper.stop();
    EXPECT_FALSE(sleeper.running());
}
