/*
 * Checks that each haptic request is logged with its kind, frame, time and whether it was
 * suppressed, and that a new engine starts with an empty log and haptics enabled. Switching
 * haptics off does not drop the record, it only marks it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;

TEST(HapticsTest, EveryPulseIsRecordedAndTheSwitchSuppressesOnlyTheLibrary) {
    Engine engine;
    engine.Step(1.0 / 64);
    Haptics::MediumImpact();
    Haptics::SetEnabled(false);
    engine.Step(1.0 / 64);
    Haptics::SuccessNotification();
    Haptics::HeavyImpact();
    Haptics::Vibrate(); // the device vibration does not go through the library
    Haptics::SetEnabled(true);
    Haptics::MediumImpact();

    std::vector<std::string> pulses;
    // Steps last 1/64 s, so time multiplied by 64 gives whole steps: after two steps, 2/64 prints
    // as 2.
    for (const HapticPulse& pulse : Haptics::Pulses())
        pulses.push_back(std::string(ToString(pulse.kind)) + "@" + std::to_string(pulse.frame) + "," +
                         std::to_string(static_cast<int>(pulse.time * 64)) + (pulse.suppressed ? " suppressed" : ""));
    EXPECT_THAT(pulses, ::testing::ElementsAre("MediumImpact@1,1", "Success@2,2 suppressed",
                                               "HeavyImpact@2,2 suppressed", "Vibration@2,2", "MediumImpact@2,2"));
    EXPECT_EQ(Haptics::Count(HapticKind::MediumImpact), 2);
    // By default Count leaves suppressed pulses out; passing true includes them, which turns 0
    // into 1 here.
    EXPECT_EQ(Haptics::Count(HapticKind::HeavyImpact), 0);
    EXPECT_EQ(Haptics::Count(HapticKind::HeavyImpact, true), 1);
    Haptics::ClearPulses();
    EXPECT_TRUE(Haptics::Pulses().empty());
}

TEST(HapticsTest, StateBelongsToTheLiveEngine) {
    {
        Engine engine;
        Haptics::SetEnabled(false);
        Haptics::LightImpact();
    }
    Engine engine;
    EXPECT_TRUE(Haptics::IsEnabled());
    EXPECT_TRUE(Haptics::Pulses().empty());
}
