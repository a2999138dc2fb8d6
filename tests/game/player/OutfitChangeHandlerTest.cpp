/*
 * Checks how a change handler fires its steps as the percent rises and falls, and when its delayed
 * calls run. Steps builds a hidden model with three steps that write to a log; the tests switch
 * the model on, move the percent and empty the log after each move.
 */
#include "game/player/OutfitChangeHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A handler with steps at 0.2, 0.5 and 0.8 whose events log "+0.5" up and "-0.5" down.
struct Steps {
    // The model is inactive while its steps are added, so nothing fires before the listeners exist
    // and the first activation can be logged in full. The listeners capture this, so a Steps
    // object must not be moved.
    Steps() {
        engine::Object& model = engine::Object::Create("Model");
        model.SetActive(false);
        handler = &model.AddComponent<OutfitChangeHandler>();
        for (const char* name : {"0.2", "0.5", "0.8"}) {
            // The reference is used only within its own round, because the next emplace_back may
            // move the elements.
            ChangeEvent& step = handler->changeEvents.emplace_back();
            step.percent = std::stof(name);
            const std::string label = name;
            step.onChangeStartedEvent.Add(*handler, [this, label] { log.push_back("+" + label); });
            step.onChangeStartedEventReverse.Add(*handler, [this, label] { log.push_back("-" + label); });
        }
    }
    // Empties the log as it returns it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    OutfitChangeHandler* handler = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST(OutfitChangeHandlerTest, StepsPassUpwardInOrderAndUndoFromTheTop) {
    engine::Engine engine;
    Steps steps;
    steps.handler->Owner().SetActive(true);
    EXPECT_EQ(steps.Take(), (std::vector<std::string>{"-0.8", "-0.5", "-0.2"})) << "the base look at creation";

    struct Case {
        float percent;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {0.6f, {"+0.2", "+0.5"}},
        {0.5f, {"-0.5"}},        // 0.5 is at or above the new percent
        {0.5f, {}},
        {-0.9f, {"+0.5", "+0.8"}}, // a negative percent counts by its size
        {0.1f, {"-0.8", "-0.5", "-0.2"}},
        {0.9f, {"+0.2", "+0.5", "+0.8"}}, // one jump passes all three, in order
    };
    // The cases share one handler and build on each other, so their order matters. After 0.5, the
    // move to -0.9 counts as 0.9 and fires only 0.5 and 0.8, since 0.2 is still in use.
    for (const Case& c : cases) {
        steps.handler->UpdatePercent(c.percent);
        EXPECT_EQ(steps.Take(), c.log) << "to " << c.percent;
    }
    steps.handler->Owner().SetActive(false);
    EXPECT_EQ(steps.Take(), (std::vector<std::string>{"-0.8", "-0.5", "-0.2"})) << "switched away: every used step undone";
}

TEST(OutfitChangeHandlerTest, DelayedEffectsRunAfterTheirDelayInUnscaledTime) {
    engine::Engine engine;
    Steps steps;
    steps.handler->changeEvents[0].delayedCalls.emplace_back().delay = 0.5f;
    int calls = 0;
    steps.handler->changeEvents[0].delayedCalls[0].action.Add(*steps.handler, [&calls] { ++calls; });
    steps.handler->Owner().SetActive(true);
    engine::Time::SetScale(0);
    // Passes only the step at 0.2, the one with the delayed call.
    steps.handler->UpdatePercent(0.3f);
    EXPECT_EQ(calls, 0);
    // 25 frames are about 0.42 s, still short of the 0.5 s delay; ten more make about 0.58 s.
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_EQ(calls, 1) << "time scale 0 does not hold it";
    steps.handler->Owner().DestroyImmediate(); // before the log it writes to goes
}
