// The new-map screen on a small scene built in code: two cloud animators with the bool "show",
// a blocker, and the screen's object inactive until the map needs it.

#include "retention/newmaps/NewMapsScreen.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>

using Orvane::Optimisation::NewMaps::NewMapsScreen;

namespace {

constexpr double kFrame = 0.1;

class NewMapsScreenTest : public ::testing::Test {
protected:
    NewMapsScreenTest() {
        root.SetActive(false);
        screen.angelAnimator = &MakeClouds("AngelClouds");
        screen.devilAnimator = &MakeClouds("DevilClouds");
        // As a child of the root, the blocker can only show while the root is active, so the
        // screen must switch on both.
        blocker.SetParent(&root);
        screen.blocker = &blocker;
        screen.showDuration = 1.0f;
        screen.hideDuration = 0.5f;
    }

    // Makes one side's cloud object under the root. Both sides share the parsed controller but
    // have their own animator, so "show" is set for each side separately. The constructor body may
    // call this because all members, clouds_ included, are initialised by then.
    engine::Animator& MakeClouds(const char* name) {
        engine::Object& clouds = engine::Object::Create(name);
        clouds.SetParent(&root);
        auto& animator = clouds.AddComponent<engine::Animator>();
        animator.SetController(clouds_.get());
        return animator;
    }

    void StepFor(double seconds) {
        // The small tolerance absorbs rounding: ten additions of 0.1 end just below 1.0, and
        // without it one second would take eleven frames instead of ten.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }

    engine::Animator& Angel() { return *screen.angelAnimator; }
    engine::Animator& Devil() { return *screen.devilAnimator; }

    // Members are built in the order declared, so the engine must stay above the objects created
    // below it, and root above the screen added to it.
    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<engine::AnimatorController> clouds_ = engine::AnimatorController::Parse(
        R"({"parameters": [{"name": "show", "type": "bool"}],
            "states": [{"name": "Open"}, {"name": "Covering",
                        "transitions": [{"to": "Open", "conditions": [{"parameter": "show", "mode": "ifNot"}]}]}]})",
        "clouds.json");
    engine::Object& root = engine::Object::Create("NewMaps");
    NewMapsScreen& screen = root.AddComponent<NewMapsScreen>();
    engine::Object& blocker = engine::Object::Create("Blocker");
};

TEST_F(NewMapsScreenTest, TheBlockerComesUpWithoutCloudsAndLeavesAShownScreenAlone) {
    screen.SetBlockerEnabled();
    EXPECT_TRUE(root.IsActiveSelf());
    EXPECT_TRUE(blocker.IsActiveSelf());
    // The root is active by now, so the clouds must be switched off on their own objects.
    EXPECT_FALSE(Angel().Owner().IsActiveSelf());
    EXPECT_FALSE(Devil().Owner().IsActiveSelf());

    screen.ShowClouds(true);
    screen.SetBlockerEnabled();
    EXPECT_TRUE(Angel().Owner().IsActiveSelf()) << "the clouds stay";
    EXPECT_TRUE(Angel().GetBool("show"));
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(NewMapsScreenTest, TheDevilsCloudsAloneCoverAfterTheShowDurationOfGameTime) {
    engine::Promise<> covered = screen.ShowClouds(false);
    EXPECT_TRUE(root.IsActiveSelf());
    EXPECT_TRUE(blocker.IsActiveSelf());
    EXPECT_FALSE(Angel().Owner().IsActiveSelf());
    EXPECT_TRUE(Devil().Owner().IsActiveSelf());
    EXPECT_TRUE(Devil().GetBool("show"));
    EXPECT_FALSE(Angel().GetBool("show"));

    StepFor(0.5);
    // Only scaled time counts: 0.5 s before the pause, nothing during the 3 s at scale 0, then 0.8
    // s in all, still short of 1.0, and finally 1.1 s.
    engine::Time::SetScale(0);
    StepFor(3);
    EXPECT_TRUE(covered.IsPending()) << "game time stood still";
    engine::Time::SetScale(1);
    StepFor(0.3);
    EXPECT_TRUE(covered.IsPending());
    StepFor(0.3);
    EXPECT_TRUE(covered.IsResolved());
}

TEST_F(NewMapsScreenTest, HideTurnsTheBlockerOffThenTheScreenAndThenResolves) {
    screen.ShowClouds(false);
    StepFor(1.2);
    // Both flags are filled in inside the callback. Checks made after the step would pass even if
    // the promise resolved before the objects were switched off.
    bool blockerOffAtResolve = false;
    bool screenOffAtResolve = false;
    engine::Promise<> gone = screen.Hide(false);
    gone.Then([&] {
        blockerOffAtResolve = !blocker.IsActiveSelf();
        screenOffAtResolve = !root.IsActiveSelf();
    });
    EXPECT_FALSE(Devil().GetBool("show"));
    EXPECT_TRUE(blocker.IsActiveSelf()) << "input stays blocked while the clouds open";

    // 0.3 s is short of the 0.5 s hide duration; the next 0.3 s brings it to 0.6 s and past the
    // end.
    StepFor(0.3);
    EXPECT_TRUE(gone.IsPending());
    EXPECT_TRUE(root.IsActiveSelf());
    StepFor(0.3);
    ASSERT_TRUE(gone.IsResolved());
    EXPECT_TRUE(blockerOffAtResolve);
    EXPECT_TRUE(screenOffAtResolve);
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(NewMapsScreenTest, DurationsOfZeroOrBadValuesEndAtTheNextUpdate) {
    struct Case {
        float duration;
        bool logged;
    };
    // Zero is a valid duration and logs nothing, while a negative or NaN one logs one error.
    // Comparisons such as elapsed >= NaN are false, so a wait relying on that alone would not end.
    for (const Case& c : {Case{0, false}, Case{-1, true}, Case{std::numeric_limits<float>::quiet_NaN(), true}}) {
        SCOPED_TRACE(c.duration);
        // The capture belongs to the fixture and would otherwise carry one case's error into the
        // next.
        log.Clear();
        screen.showDuration = c.duration;
        engine::Promise<> covered = screen.ShowClouds(true);
        EXPECT_TRUE(covered.IsPending()) << "never inside the call";
        engine.Step(kFrame);
        EXPECT_TRUE(covered.IsResolved());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logged ? 1u : 0u);
    }
}

TEST_F(NewMapsScreenTest, AScreenDestroyedMidShowRejectsItsWaits) {
    engine::Promise<> covered = screen.ShowClouds(true);
    StepFor(0.5);
    bool rejectedAsReference = false;
    // The reason arrives as an exception_ptr, so it has to be rethrown to find out its type.
    covered.Catch([&](std::exception_ptr reason) {
        try {
            std::rethrow_exception(reason);
        } catch (const engine::ReferenceError&) {
            rejectedAsReference = true;
        }
    });
    // From here on the test uses only the promise and its own flag, since root and screen refer to
    // destroyed objects.
    root.Destroy();
    engine.Step(kFrame);
    EXPECT_TRUE(covered.IsRejected());
    EXPECT_TRUE(rejectedAsReference) << "the map's chain hears of it and can lift its own state";
    // Runs well past the show duration, so that anything still waiting for the destroyed screen
    // would come due here.
    StepFor(2);
}

} // namespace
