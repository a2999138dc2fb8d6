/*
 * Checks the running combo sum of collected points. A point adds to the sum while it comes within
 * the cooldown of the last one and has the same sign; otherwise the sum starts again from that
 * point.
 */
#include "game/player/CharityPointController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

} // namespace

TEST(CharityPointControllerTest, ComboItemsWithinTheWindowAddUpAndAGapStartsOver) {
    struct Case {
        double gap;
        std::vector<int32_t> sums;
    };
    for (const Case& c : {Case{0.1, {2, 4}}, Case{1.5, {2, 2}}}) {
        engine::Engine engine;
        auto& combo = engine::Object::Create("Player").AddComponent<CharityPointController>();
        combo.cooldown = 1;
        std::vector<int32_t> sums;
        sums.push_back(combo.CollectCharityPoint(2));
        // The small margin keeps rounding in the summed t from adding a frame: a gap of 0.1 s is 6
        // frames, one of 1.5 s is 90 and outlasts the cooldown of 1.
        for (double t = 0; t < c.gap - 1e-9; t += kFrame) engine.Step(kFrame);
        sums.push_back(combo.CollectCharityPoint(2));
        EXPECT_EQ(sums, c.sums) << "gap " << c.gap;
        EXPECT_EQ(combo.ShownPoint(), c.sums.back());
    }
}

TEST(CharityPointControllerTest, APointOfTheOtherSignRestartsTheSum) {
    engine::Engine engine;
    auto& combo = engine::Object::Create("Player").AddComponent<CharityPointController>();
    combo.cooldown = 1;
    // No time passes in this test, so a restart can come from the sign alone. The sum is -6 before
    // the 2 arrives.
    combo.CollectCharityPoint(-2);
    combo.CollectCharityPoint(-4);
    EXPECT_EQ(combo.CollectCharityPoint(2), 2) << "not -4";
    combo.CollectCharityPoint(2);
    EXPECT_EQ(combo.CollectCharityPoint(-2), -2) << "not 2";
    EXPECT_EQ(combo.CollectCharityPoint(6), 6);
    EXPECT_EQ(combo.CollectCharityPoint(0), 6) << "a pay-out of 0 leaves the sum";
    combo.CollectCharityPoint(5, false);
    EXPECT_EQ(combo.ShownPoint(), 5);
    EXPECT_EQ(combo.ComboSum(), 6) << "showing a point does not count it";
}
