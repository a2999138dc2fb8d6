/*
 * Checks which badge patterns a fever ride lays on the track ahead, what the shipped patterns
 * contain, and when the ride and its mount appear. The rig hangs the fever controller on a player
 * root, loads the patterns by number and strings straight stages end to end; the tests then call
 * the controller directly or raise the player's static fever events. Stage lengths decide which
 * pattern is drawn, so expected names such as Badge14 follow from the lengths given. The ride
 * tests depend on call order, since each step of simulated time moves the waits on.
 */
#include "PlayerRootRig.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "game/items/CollectibleObject.h"
#include "game/level/Stage.h"
#include "game/player/BadgeSwapper.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFeverController.h"
#include "game/player/PlayerOutfitController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A sixteenth of a second is exact in binary, so sums of frames carry no rounding: 0.875 is 14
// frames and 1.875 is 30. The waits below are probed one frame to either side on that basis.
constexpr double kFrame = 1.0 / 16;
constexpr int kPatternCount = 17;

engine::EngineSettings Content() {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    return settings;
}

// A player root with the fever controller, its mounts, the shipped badge patterns, and a track
// of stages made in code.
struct FeverRig : PlayerTests::PlayerRootRig {
    FeverRig() : PlayerRootRig(Content(), kFrame) {
        fever = &root->AddComponent<PlayerFeverController>();
        fever->playerOutfitController = outfit;
        fever->angelUnicorn = Hidden("AngelUnicorn");
        fever->demonUnicorn = Hidden("DemonUnicorn");
        fever->goodMergeParticle = Hidden("GoodMerge");
        fever->badMergeParticle = Hidden("BadMerge");
        fever->angelTrail = Hidden("AngelTrail");
        fever->demonTrail = Hidden("DemonTrail");
        for (int i = 0; i < kPatternCount; ++i) {
            const std::string path = "Player/Badges/Badge" + std::to_string(i);
            // Slot i must hold Badge i, because the drawn index picks the slot and the tests
            // recognise the result by its name.
            fever->badgePatterns.emplace_back(engine::Resources::Load<engine::Template>(path), path);
        }
    }

    // A straight stage of `length` units along +z, placed after the previous one.
    engine::Object& AddStage(const std::string& id, float length) {
        engine::Object& stage = engine::Object::Create("Stage " + id);
        // The spline's points start at the stage's own origin, so only this position carries the
        // offset. Stages of 10 and 22.5 sit at z 0 and 10 and leave trackEnd at 32.5.
        stage.SetPosition({0, 0, trackEnd});
        stage.AddComponent<Stage>().ID = id;
        auto& spline = stage.AddComponent<engine::Spline>();
        spline.kind = engine::SplineKind::Linear;
        spline.points = {{0, 0, 0}, {0, 0, length}};
        splines.emplace_back(&spline);
        trackEnd += length;
        return stage;
    }

    PlayerFeverController* fever = nullptr;
    std::vector<engine::Ref<engine::Spline>> splines;
    float trackEnd = 0;
};

// The patterns laid on a stage, by name.
std::vector<std::string> Patterns(const engine::Object& stage) {
    std::vector<std::string> names;
    // Inactive objects are included so that an empty result means nothing was laid, not that
    // something was laid but hidden.
    for (BadgeSwapper* swapper : stage.GetComponentsInChildren<BadgeSwapper>(engine::Include::Inactive))
        names.push_back(swapper->Owner().Name());
    return names;
}

// Up to which local z a pattern must stay so that it fits every stage it can be drawn for (the
// ordinary ones only use a turn's straight start).
float FitLength(int index) {
    // Each limit is the shortest length for which the index test below allows that group: 7 to 12
    // come up from length 8, so their badges must stay within 8. Indices 2, 6 and 13 are absent
    // from that table but are held to their group's limit.
    if (index <= 2) return 2;
    if (index <= 6) return 4;
    if (index <= 13) return 8;
    if (index == 14) return 22;
    return index == 15 ? 35 : 40;
}

} // namespace

TEST(FeverPatterns, IndexFollowsTheStageLength) {
    engine::Engine engine;
    engine::Random::Seed(7);
    struct Case {
        int length;
        std::set<int> allowed;
    };
    // The lengths sit on both sides of each change. 22, 35 and 40 each have a single pattern of
    // their own, while their neighbours 21, 23, 34, 36, 39 and 41 draw from the ordinary 7 to 12.
    const std::vector<Case> cases = {
        {2, {0, 1}},          {3, {0, 1}},          {4, {3, 4, 5}},           {7, {3, 4, 5}},
        {8, {7, 8, 9, 10, 11, 12}}, {21, {7, 8, 9, 10, 11, 12}}, {22, {14}}, {23, {7, 8, 9, 10, 11, 12}},
        {34, {7, 8, 9, 10, 11, 12}}, {35, {15}}, {36, {7, 8, 9, 10, 11, 12}}, {39, {7, 8, 9, 10, 11, 12}},
        {40, {16}},           {41, {7, 8, 9, 10, 11, 12}}, {120, {7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(PlayerFeverController::PatternIndex(c.length));
        // Every allowed index comes up, and nothing else does.
        EXPECT_EQ(drawn, c.allowed) << "length " << c.length;
    }
    // Below 2 there is no pattern to return, so the call throws. Placement has to stop before
    // asking for such a length, which the short stage test checks.
    EXPECT_THROW(PlayerFeverController::PatternIndex(1), engine::ArgumentError);
    EXPECT_THROW(PlayerFeverController::PatternIndex(0), engine::ArgumentError);
}

TEST(FeverPatterns, DrawsRepeatWithTheEngineSeed) {
    engine::Engine engine;
    auto draw = [] {
        // Seeding inside the lambda starts both runs from the same state; seeded once outside, the
        // second run would continue the first one's sequence. The lengths avoid 22, 35 and 40,
        // whose single pattern would match under any seed.
        engine::Random::Seed(42);
        std::vector<int> drawn;
        for (int length : {2, 5, 9, 3, 30, 6, 12}) drawn.push_back(PlayerFeverController::PatternIndex(length));
        return drawn;
    };
    EXPECT_EQ(draw(), draw());
}

TEST(FeverPatterns, ShippedPatternsHoldHiddenBadgesOfEachSide) {
    FeverRig rig;
    for (int index = 0; index < kPatternCount; ++index) {
        SCOPED_TRACE("pattern " + std::to_string(index));
        ASSERT_NE(rig.fever->badgePatterns[static_cast<size_t>(index)], nullptr);
        engine::Object& copy = engine::Spawn(rig.fever->badgePatterns[static_cast<size_t>(index)]->Root());
        const BadgeSwapper* swapper = copy.GetComponent<BadgeSwapper>();
        ASSERT_NE(swapper, nullptr);
        for (bool angel : {true, false}) {
            const engine::Object* group = (angel ? swapper->angelBadge : swapper->demonBadge).Get();
            ASSERT_NE(group, nullptr);
            // The swapper on the copy must point at the copy's own groups. A reference still aimed
            // at the template would switch badges there and leave the spawned ones untouched.
            EXPECT_TRUE(group->IsChildOf(copy));
            // Both groups start hidden, so laying a pattern only has to show the side that is
            // wanted.
            EXPECT_FALSE(group->IsActiveSelf());
            // The group was just found inactive, so a search without inactive objects could miss
            // its badges. The check for an empty list keeps the loop from passing with nothing to
            // look at.
            const auto items = group->GetComponentsInChildren<CollectibleObject>(engine::Include::Inactive);
            EXPECT_FALSE(items.empty());
            for (const CollectibleObject* item : items) {
                EXPECT_TRUE(item->Owner().CompareTag("Collectable"));
                EXPECT_EQ(item->charityPoint > 0, angel) << item->Owner().Name();
                // The sign check above lets zero through on the devil side, as 0 > 0 is false and
                // so equals angel. This line closes that gap.
                EXPECT_NE(item->charityPoint, 0);
                EXPECT_FALSE(item->canCombo || item->isGate || item->isDynamic || item->enoughCharityForWings);
                EXPECT_FALSE(item->isClawMachineTicket || item->isMatch3Move || item->isChestroomKey ||
                             item->isStickersPack);
                // Not a placeholder a pickup set would replace.
                EXPECT_NE(item->collectableType, CollectableType::Book);
                const engine::Collider* collider = item->Owner().GetComponent<engine::Collider>();
                ASSERT_NE(collider, nullptr);
                EXPECT_TRUE(collider->isTrigger);
                // Measured in the copy's space, because FitLength is given in local z and the
                // pattern is later parented to a stage.
                const engine::Vector3 at = copy.InverseTransformPoint(item->Owner().Position());
                EXPECT_LE(std::fabs(at.x), 2.5f) << item->Owner().Name();
                EXPECT_GE(at.z, 0.0f) << item->Owner().Name();
                EXPECT_LE(at.z, FitLength(index)) << item->Owner().Name();
            }
        }
        // Removed at once so that the 17 copies don't gather in the scene while the loop runs.
        copy.DestroyImmediate();
    }
}

TEST(FeverPatterns, PatternsReachSixSecondsOfWalkingAhead) {
    for (bool goalAngel : {true, false}) {
        SCOPED_TRACE(goalAngel ? "angel goal" : "devil goal");
        FeverRig rig;
        rig.goodness->isGoalAngel = goalAngel;
        rig.AddStage("cur", 10);
        // The half unit shows that the length is cut to whole units before the draw: 22.5 becomes
        // 22, the only length that gives Badge14.
        engine::Object& first = rig.AddStage("1", 22.5f);
        engine::Object& second = rig.AddStage("2", 35);
        engine::Object& third = rig.AddStage("3", 40);
        rig.fever->PlacePatterns(rig.splines, 0, 0);

        // 0 + 22 is short of 7.25 x 6 = 43.5, 22 + 35 is not.
        EXPECT_THAT(Patterns(first), ElementsAre("Badge14"));
        EXPECT_THAT(Patterns(second), ElementsAre("Badge15"));
        EXPECT_THAT(Patterns(third), IsEmpty());

        const BadgeSwapper& laid = *first.GetComponentInChildren<BadgeSwapper>(engine::Include::Inactive);
        EXPECT_FLOAT_EQ(laid.Owner().LocalPosition().y, PlayerFeverController::FeverHeight);
        EXPECT_EQ(laid.Owner().Parent(), &first);
        // Exactly one side is shown, and it follows isGoalAngel, which was set before the patterns
        // were placed.
        EXPECT_EQ(laid.angelBadge->IsActiveSelf(), goalAngel);
        EXPECT_EQ(laid.demonBadge->IsActiveSelf(), !goalAngel);
    }
}

TEST(FeverPatterns, TheCurrentSplineAloneCanCoverTheReach) {
    struct Case {
        float remaining;
        size_t expected;
    };
    // The bound is inclusive: 43.5 left already equals 7.25 x 6 and lays nothing, while 43.4 falls
    // 0.1 short and takes one more stage. The current stage's own 80 units don't count, or the
    // last case would lay nothing either.
    for (const Case& c : {Case{43.5f, 0}, Case{60, 0}, Case{43.4f, 1}}) {
        FeverRig rig;
        rig.AddStage("cur", 80);
        engine::Object& next = rig.AddStage("1", 22);
        rig.fever->PlacePatterns(rig.splines, 0, c.remaining);
        EXPECT_EQ(Patterns(next).size(), c.expected) << "remaining " << c.remaining;
    }
}

TEST(FeverPatterns, TurnsWithoutBadgesStillCountTowardsTheReach) {
    for (const std::string id : {"RR", "RL"}) {
        SCOPED_TRACE(id);
        FeverRig rig;
        rig.AddStage("cur", 10);
        engine::Object& turn = rig.AddStage(id, 40);
        engine::Object& after = rig.AddStage("1", 22);
        engine::Object& beyond = rig.AddStage("2", 35);
        // The turn's 40 is short of 43.5, so the next stage gets its pattern, and 40 + 22 = 62
        // then ends the placement. If the turn were left out of the sum, 22 alone would be short
        // and the last stage would get Badge15.
        rig.fever->PlacePatterns(rig.splines, 0, 0);
        EXPECT_THAT(Patterns(turn), IsEmpty());
        EXPECT_THAT(Patterns(after), ElementsAre("Badge14"));
        EXPECT_THAT(Patterns(beyond), IsEmpty());
    }
}

TEST(FeverPatterns, AStageShorterThanTwoUnitsEndsThePlacement) {
    FeverRig rig;
    rig.AddStage("cur", 10);
    // 1.9 cuts to 1, below the smallest length that has a pattern. The stage isn't merely skipped:
    // the 22 behind it would otherwise get Badge14.
    engine::Object& stub = rig.AddStage("1", 1.9f);
    engine::Object& after = rig.AddStage("2", 22);
    rig.fever->PlacePatterns(rig.splines, 0, 0);
    EXPECT_THAT(Patterns(stub), IsEmpty());
    EXPECT_THAT(Patterns(after), IsEmpty());
}

TEST(FeverPatterns, AMissingPatternIsReportedAndItsStageStillCounts) {
    FeverRig rig;
    // Keeps Badge0 to Badge14, so the index 16 drawn for the 40 unit stage lies past the end of
    // the list. That stage still adds its 40, and with the next 22 the reach is covered.
    rig.fever->badgePatterns.resize(15);
    rig.AddStage("cur", 10);
    engine::Object& tooLong = rig.AddStage("1", 40);
    engine::Object& fixed = rig.AddStage("2", 22);
    engine::Object& beyond = rig.AddStage("3", 35);
    // Has to exist before the placement, or the error would be logged with nobody counting.
    engine::LogCapture log;
    rig.fever->PlacePatterns(rig.splines, 0, 0);
    EXPECT_THAT(Patterns(tooLong), IsEmpty());
    EXPECT_THAT(Patterns(fixed), ElementsAre("Badge14"));
    EXPECT_THAT(Patterns(beyond), IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(FeverRide, AFeverAreaStartsTheRideOnlyWhenTheOutfitAllowsIt) {
    FeverRig rig;
    rig.goodness->isGoalAngel = true;
    rig.AddStage("cur", 1);
    engine::Object& next = rig.AddStage("1", 22);
    rig.player->splineList = rig.splines;
    rig.player->splineComputer = rig.splines.front();
    rig.Step(kFrame);

    rig.fever->CheckFever(true);
    // Two seconds is longer than the one second wait, so the missing patterns show that the outfit
    // holds the ride back, not the timer.
    rig.Step(2);
    EXPECT_TRUE(rig.fever->IsInFeverArea());
    EXPECT_THAT(Patterns(next), IsEmpty());

    rig.outfit->AllowFever();
    rig.Step(kFrame);
    EXPECT_FALSE(rig.fever->IsInFeverArea());
    // The second's wait runs on the unscaled clock.
    engine::Time::SetScale(0);
    // With the frame above this makes 15/16 s, just short of the second; the two frames that
    // follow bring it to 17/16.
    rig.Step(0.875);
    EXPECT_THAT(Patterns(next), IsEmpty());
    rig.Step(2 * kFrame);
    EXPECT_THAT(Patterns(next), ElementsAre("Badge14"));
    // The scale is set through a static call and doesn't belong to the rig, so it is put back
    // before the steps that follow.
    engine::Time::SetScale(1);

    // Once the area is left, nothing starts again.
    rig.fever->CheckFever(false);
    rig.Step(2);
    EXPECT_EQ(Patterns(next).size(), 1u);
}

TEST(FeverRide, TheMountOfTheSideComesTwoSecondsAfterTheTakeOff) {
    for (bool angel : {true, false}) {
        SCOPED_TRACE(angel ? "angel" : "devil");
        FeverRig rig;
        rig.goodness->isGoalAngel = angel;
        PlayerFeverController& f = *rig.fever;
        engine::Object& trail = angel ? *f.angelTrail : *f.demonTrail;
        engine::Object& otherTrail = angel ? *f.demonTrail : *f.angelTrail;
        engine::Object& unicorn = angel ? *f.angelUnicorn : *f.demonUnicorn;
        engine::Object& particle = angel ? *f.goodMergeParticle : *f.badMergeParticle;
        engine::Object& otherUnicorn = angel ? *f.demonUnicorn : *f.angelUnicorn;
        rig.Step(kFrame);

        PlayerController::OnFeverStart.Raise(angel);
        EXPECT_TRUE(trail.IsActiveSelf());
        EXPECT_FALSE(otherTrail.IsActiveSelf());
        rig.Step(1.875);
        EXPECT_FALSE(unicorn.IsActiveSelf());
        // 1.875 s plus two frames is exactly 2 s. The checks on either side of this step pin the
        // swap from trail to mount to that short window.
        rig.Step(2 * kFrame);
        EXPECT_TRUE(unicorn.IsActiveSelf());
        EXPECT_TRUE(particle.IsActiveSelf());
        EXPECT_FALSE(otherUnicorn.IsActiveSelf());
        EXPECT_FALSE(trail.IsActiveSelf());
        EXPECT_FALSE(otherTrail.IsActiveSelf());

        PlayerController::OnFeverEnd.Raise(angel);
        // No frame passes between the event and this check, so the mount and its particle must be
        // hidden inside the handler itself.
        EXPECT_FALSE(unicorn.IsActiveSelf());
        EXPECT_FALSE(particle.IsActiveSelf());
    }
}
