/*
 * Checks the limit on how often a haptic pulse may be fired. The controller takes its minimum gap
 * from the platform when it is created, and each accepted request sets the next game time at which
 * a pulse is allowed. Start has to run first in every test, as it builds the engine for a platform
 * and the controller on it.
 */
#include "foundation/kit/HapticController.h"

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"

#include <gtest/gtest.h>

using Orvane::Kit::HapticController;

namespace {

class HapticControllerTest : public ::testing::Test {
protected:
    void Start(engine::Platform platform) {
        engine::EngineSettings settings;
        settings.device.platform = platform;
        // Assigning alone would not do: make_unique would build the new engine before the old one
        // is released. From here until the end of Start, controller_ must not be used, as its
        // object went with the old engine.
        engine_.reset(); // one engine at a time
        engine_ = std::make_unique<engine::Engine>(settings);
        engine::Time::SetFixedStep(1.0f); // long frames below, no physics wanted
        engine::Haptics::ClearPulses();
        controller_ = &engine::Object::Create("Haptics").AddComponent<HapticController>();
    }
    void Step(double seconds) { engine_->Step(seconds); }
    static int Pulses() { return engine::Haptics::Count(engine::HapticKind::MediumImpact); }

    std::unique_ptr<engine::Engine> engine_;
    HapticController* controller_ = nullptr;
};

} // namespace

TEST_F(HapticControllerTest, TheGapComesFromThePlatform) {
    struct Case {
        engine::Platform platform;
        float gap;
    };
    for (Case c : {Case{engine::Platform::Android, 0.2f}, Case{engine::Platform::IPhone, 0.01f},
                   Case{engine::Platform::Desktop, 0.01f}}) {
        SCOPED_TRACE(engine::Device::PlatformName(c.platform));
        Start(c.platform);
        EXPECT_EQ(controller_->HapticInterval(), c.gap);
        EXPECT_EQ(HapticController::Instance(), controller_);
        // Holds straight after creation, with no frame run.
        EXPECT_NE(&controller_->Owner().GetScene(), &engine::Scenes::Active()) << "kept across scene loads";
    }
}

TEST_F(HapticControllerTest, OnAndroidPulsesAreAtLeastTwoTenthsApart) {
    Start(engine::Platform::Android);
    controller_->DoHapticMedium(); // the first request after start-up pulses
    controller_->DoHapticMedium(); // same frame: refused
    EXPECT_EQ(Pulses(), 1);
    EXPECT_EQ(engine::Haptics::Pulses().size(), 1u) << "medium impacts only, nothing else";
    Step(0.19);
    controller_->DoHapticMedium();
    EXPECT_EQ(Pulses(), 1);
    EXPECT_EQ(controller_->NextHapticTime(), 0.2f) << "a refused request does not move the next moment";
    // 0.19 + 0.01 s reaches the 0.2 s in NextHapticTime, and the pulse passes, so the moment
    // itself is allowed.
    Step(0.01);
    controller_->DoHapticMedium();
    EXPECT_EQ(Pulses(), 2);
}

TEST_F(HapticControllerTest, GameTimeStandingStillHoldsPulsesBack) {
    Start(engine::Platform::IPhone);
    Step(1.0 / 64);
    controller_->DoHapticMedium();
    engine::Time::SetScale(0);
    // Twenty frames are about 0.31 s of real time, far beyond the 0.01 s gap. Once the scale is
    // back at 1, a single frame of 1/64 s is enough.
    for (int i = 0; i < 20; ++i) {
        Step(1.0 / 64);
        controller_->DoHapticMedium();
    }
    EXPECT_EQ(Pulses(), 1) << "real time passes, game time does not";
    engine::Time::SetScale(1);
    Step(1.0 / 64);
    controller_->DoHapticMedium();
    EXPECT_EQ(Pulses(), 2);
}
