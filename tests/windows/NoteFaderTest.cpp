// The fade: passes over the notes on the desktop, one a frame on the GUI
// thread while a note fades, and the way back to full opacity.

#include "WindowFixture.h"

#include "app/PinvaleApp.h"
#include "settings/Settings.h"
#include "windows/NoteDesk.h"
#include "windows/NoteFader.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/ShownNote.h"

#include <map>

namespace {

// What the window system was asked to show, per window.
struct OpacityLog
{
    // Kept per window and in call order. `of` looks up with operator[], so a window never asked
    // for gets an empty vector, and the tests read an empty one as "never sent to the window
    // system".
    std::map<const QWidget *, std::vector<int>> values;

    // A function-local static, so that `record`, a plain function with no captures, can reach it
    // through the applier pointer. SetUp clears it before each test.
    static OpacityLog &instance()
    {
        static OpacityLog log;
        return log;
    }
    static void record(QWidget *window, int alpha) { instance().values[window].push_back(alpha); }
    std::vector<int> of(const QWidget *window) { return values[window]; }
};

} // namespace

class NoteFaderTest : public WindowTest
{
protected:
    // The range set here, 255 down to 100, is the 155 that every pass count below is worked from.
    // The fader is built last, once the range is in place.
    void SetUp() override
    {
        WindowTest::SetUp();
        OpacityLog::instance().values.clear();
        setOpacityApplier(&OpacityLog::record);
        settings().maxAValue = 255;
        settings().minAValue = 100;
        fader = std::make_unique<NoteFader>(entries, settings());
    }
    void TearDown() override
    {
        // The fader goes before the entries it was built over are deleted.
        fader.reset();
        qDeleteAll(entries);
        WindowTest::TearDown();
    }

    // A shown window whose fade the hover check has just started.
    ShownNote *StartFade(float step)
    {
        // The entry is left as the hover check would leave it: Fading, with its step, and at full
        // alpha. start() only starts the frames; the tests run each pass themselves with runPass.
        auto *entry = new ShownNote(program->context(), NoteIds::create());
        entry->fadeState = FadeState::Fading;
        entry->fadeStep = step;
        entry->window->setAlpha(settings().maxAValue);
        entries.append(entry);
        fader->start();
        return entry;
    }

    // Runs passes until one finds nothing fading; returns how many ran.
    int PassesUntilDone(int limit = 10000)
    {
        // Passes are counted from 1, and the pass that returns 0 is counted too. runPass returns
        // how many notes are still fading after it, so the pass that ends the last fade is the one
        // that returns 0.
        for (int pass = 1; pass <= limit; ++pass) {
            if (fader->runPass() == 0)
                return pass;
        }
        // -1 when the limit runs out, so a fade that never ends fails the count checks instead of
        // hanging.
        return -1;
    }

    QList<ShownNote *> entries;
    std::unique_ptr<NoteFader> fader;
};

// Traced: 255-2 = 253 on the first pass, and after 77 passes the alpha is 101. Pass 78 would give
// 99, is held at 100, ends the fade and returns 0. That makes 78 passes and 78 values sent.
TEST_F(NoteFaderTest, AFadeByTwoFrom255To100EndsAfter78Passes)
{
    ShownNote *entry = StartFade(2.0f);

    EXPECT_EQ(PassesUntilDone(), 78);

    NoteWindow *window = entry->window;
    EXPECT_EQ(window->alpha(), 100.0f);
    EXPECT_EQ(entry->fadeState, FadeState::FadedOut);
    EXPECT_TRUE(window->isFadedOut());
    EXPECT_FALSE(window->isOpaque());
    EXPECT_FALSE(fader->isRunning());
    const std::vector<int> shown = OpacityLog::instance().of(window);
    ASSERT_EQ(shown.size(), 78u);
    EXPECT_EQ(shown.front(), 253);
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(NoteFaderTest, UnevenStepsStopExactlyAtTheLowestOpacity)
{
    // 0.1 needs about 1550 passes, within the limit. 154.9 leaves 100.1 and then clamps. 155 lands
    // exactly on 100. 300 overshoots on the first pass. Earlier entries stay in the list but are
    // FadedOut, so later loops do not touch them.
    for (const float step : {0.1f, 0.7f, 3.3f, 7.77f, 154.9f, 155.0f, 300.0f}) {
        SCOPED_TRACE(step);
        ShownNote *entry = StartFade(step);

        EXPECT_GT(PassesUntilDone(), 0);

        EXPECT_EQ(entry->window->alpha(), 100.0f);
        EXPECT_EQ(entry->fadeState, FadeState::FadedOut);
        const std::vector<int> shown = OpacityLog::instance().of(entry->window);
        ASSERT_FALSE(shown.empty());
        // No value below the lowest opacity ever reaches the window system, even on the
        // overshooting pass.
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
        if (!fastDoneAt && fast->fadeState == FadeState::FadedOut)
            fastDoneAt = pass;
        if (fading > 0) {
            EXPECT_TRUE(fader->isRunning()) << pass;
        }
    } while (fading > 0 && pass < 1000);

    // 155/5 = 31 passes for the fast window; the slow one still needs all 78, and the fader keeps
    // running until then.
    EXPECT_EQ(fastDoneAt, 31);
    EXPECT_EQ(pass, 78);
    EXPECT_EQ(slow->fadeState, FadeState::FadedOut);
    EXPECT_FALSE(fader->isRunning());
}

TEST_F(NoteFaderTest, OnlyFadingWindowsAreTouched)
{
    ShownNote *solid = StartFade(2.0f);
    // Both entries come through StartFade at alpha 255 and then have their state changed by hand.
    // The FadedOut one is set to 100 to match its state.
    solid->fadeState = FadeState::Solid;
    ShownNote *faded = StartFade(2.0f);
    faded->fadeState = FadeState::FadedOut;
    faded->window->setAlpha(100);

    EXPECT_EQ(fader->runPass(), 0);

    EXPECT_EQ(solid->window->alpha(), 255.0f);
    EXPECT_TRUE(solid->window->isOpaque());
    EXPECT_EQ(faded->window->alpha(), 100.0f);
    // Even the setAlpha in StartFade left no log entry, so nothing here went to the window system.
    EXPECT_TRUE(OpacityLog::instance().of(solid->window).empty());
    EXPECT_FALSE(fader->isRunning());
}

TEST_F(NoteFaderTest, TheMouseStopsAFadeAtOnce)
{
    ShownNote *entry = StartFade(2.0f);
    fader->runPass();
    fader->runPass();
    // Two passes: 255, then 253, then 251.
    ASSERT_EQ(entry->window->alpha(), 251.0f);

    entry->window->makeSolid();

    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_EQ(entry->offTicks, 0);
    EXPECT_EQ(entry->window->alpha(), 255.0f);
    EXPECT_TRUE(entry->window->isOpaque());
    EXPECT_EQ(OpacityLog::instance().of(entry->window).back(), 255);
    // Once it is Solid, the next pass finds nothing fading and leaves the alpha at 255.
    EXPECT_EQ(fader->runPass(), 0);
    EXPECT_EQ(entry->window->alpha(), 255.0f);
}

TEST_F(NoteFaderTest, MakingSolidLeavesAWindowWithoutEntryAlone)
{
    // This window has no ShownNote in the fader's list, so makeSolid has no entry to reset and
    // leaves its alpha and opacity as they were.
    NoteWindow stray(program->context(), NoteIds::create());
    stray.setAlpha(120);
    stray.setOpaque(false);

    stray.makeSolid();

    EXPECT_EQ(stray.alpha(), 120.0f);
    EXPECT_FALSE(stray.isOpaque());
}

TEST_F(NoteFaderTest, WithoutTranslucencyFadesStillRunThroughTheirStates)
{
    // With no applier, no values are logged, but the states and the pass count still follow the
    // same 78-step trace.
    setOpacityApplier(nullptr);
    ShownNote *entry = StartFade(2.0f);

    EXPECT_EQ(PassesUntilDone(), 78);

    EXPECT_EQ(entry->fadeState, FadeState::FadedOut);
    EXPECT_TRUE(OpacityLog::instance().of(entry->window).empty());
}

// The mouse came over a fading note between two frames: the frame that was
// due finds the note solid and leaves it so.
TEST_F(NoteFaderTest, ANoteMadeSolidWhileAPassIsDueStaysSolid)
{
    ShownNote *entry = StartFade(2.0f);
    // The second note keeps the due pass from having nothing to do. It is the 1 returned, and two
    // passes have brought it to 251.
    ShownNote *other = StartFade(2.0f);
    fader->runPass();

    entry->window->makeSolid();
    const int fading = fader->runPass();

    EXPECT_EQ(fading, 1);
    EXPECT_EQ(entry->fadeState, FadeState::Solid);
    EXPECT_TRUE(entry->window->isOpaque());
    EXPECT_EQ(entry->window->alpha(), 255.0f);
    EXPECT_EQ(OpacityLog::instance().of(entry->window).back(), 255);
    EXPECT_EQ(other->window->alpha(), 251.0f);
}

TEST_F(NoteFaderTest, FramesRunOnlyWhileANoteFades)
{
    EXPECT_FALSE(fader->isRunning());

    // Step 50: 205, 155, 105, then 100 clamped, which is 4 passes.
    StartFade(50.0f);
    EXPECT_TRUE(fader->isRunning());
    EXPECT_EQ(PassesUntilDone(), 4);
    EXPECT_FALSE(fader->isRunning()) << "no timer once nothing fades";

    ShownNote *next = StartFade(0.1f);
    EXPECT_TRUE(fader->isRunning());
    // stop() ends the frames without finishing the fade, so the entry is still Fading.
    fader->stop(); // the program ends mid-fade
    EXPECT_FALSE(fader->isRunning());
    EXPECT_EQ(next->fadeState, FadeState::Fading);
}

// Transparency turned off in the Options while notes fade or have faded: the
// frame that was due, and the repaint the Options' OK asks for, leave every
// note solid, a rolled-up one too; nothing fades any more.
TEST_F(NoteFaderTest, TransparencyTurnedOffInMidFadeLeavesEveryNoteSolid)
{
    settings().useAlpha = true;
    ShownNote *fading = StartFade(2.0f);
    fader->runPass();
    fader->runPass();
    // Two passes at step 2 from 255.
    ASSERT_EQ(fading->window->shownOpacity(), 251);
    // The rolled-up note is forced into the faded-out look by hand, both in its entry and in its
    // window.
    NoteWindow *rolledUp = addAndShow();
    rolledUp->toggleCollapsed();
    ShownNote *rolledUpEntry = entryOf(noteOf(rolledUp));
    rolledUpEntry->fadeState = FadeState::FadedOut;
    rolledUp->setOpaque(false);
    rolledUp->setFadedOut(true);
    rolledUp->showOpacity(100);

    settings().useAlpha = false;
    // The due pass runs with useAlpha already off and reports nothing left fading. The desk
    // repaint is what makes the rolled-up note solid as well.
    const int stillFading = fader->runPass();
    program->desk().repaintNotes();

    EXPECT_EQ(stillFading, 0);
    EXPECT_FALSE(fader->isRunning());
    for (ShownNote *entry : {fading, rolledUpEntry}) {
        EXPECT_EQ(entry->fadeState, FadeState::Solid);
        EXPECT_TRUE(entry->window->isOpaque());
        EXPECT_EQ(entry->window->shownOpacity(), 255);
        EXPECT_EQ(OpacityLog::instance().of(entry->window).back(), 255);
    }
}
