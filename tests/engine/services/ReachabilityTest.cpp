/*
 * Checks that the simulated network state changes at once through Set, or at the start of a chosen
 * frame through SetAt, and that a frame already reached can no longer be scripted.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/services/Reachability.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;

TEST(ReachabilityTest, SetAtOnceOrScriptedForTheInputStepOfAFrame) {
    Engine engine;
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsOnline());

    // Entries may be added in any order. Frame 1 keeps the value from Set, frame 4 keeps that of
    // frame 3, and only frames 2, 3 and 5 apply an entry.
    Reachability::SetAt(3, NetworkReachability::NotReachable);
    Reachability::SetAt(2, NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::SetAt(3, NetworkReachability::ReachableViaCarrierDataNetwork); // same frame: later wins
    Reachability::SetAt(5, NetworkReachability::NotReachable);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        engine.Step(1.0 / 64);
        seen.push_back(ToString(Reachability::Current()));
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork",
                                             "ReachableViaCarrierDataNetwork", "ReachableViaCarrierDataNetwork",
                                             "NotReachable"));
    EXPECT_FALSE(Reachability::IsOnline());
    // Frame 5 has already run, so the entry is refused and the current state stays as it was.
    EXPECT_THROW(Reachability::SetAt(5, NetworkReachability::ReachableViaLocalAreaNetwork), ArgumentError);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
}
