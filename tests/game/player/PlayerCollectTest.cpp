/*
 * Feeds items, gates, obstacles, pay-out events and bonus gates to the player's pickup dispatcher
 * and checks the points, sounds, haptics, video calls and walk state that follow. Tests build a
 * rig and a player, let the rig step, and clear the sound record before the action they count,
 * because that record is engine-wide and holds earlier sounds too. Pickups mostly go in through a
 * direct call to the collect or trigger method; the final test lets physics steps deliver the
 * contacts. Results are read from the combo counter, the recorders or the walk flag.
 */
#include "CharacterRig.h"

#include "engine/core/Find.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/spline/Spline.h"
#include "game/items/CollectibleObject.h"
#include "game/items/ContinuousCollectibleObject.h"
#include "game/items/ObstacleObject.h"
#include "game/level/BonusController.h"
#include "game/level/BonusLevelController.h"
#include "game/player/CharityPointController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerCollect.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using CharacterTests::CharacterRig;
using engine::HapticKind;

namespace {

// A player object with its meter and combo counter, and a character under it with the
// dispatcher on a kinematic trigger tagged "Player".
struct Player {
    // The counters and the controller sit on the root, the trigger and the dispatcher on the
    // child, so destroying the character leaves the counters readable. The pointers own nothing
    // and are good only while the engine objects live.
    explicit Player(bool goalAngel) {
        engine::Object& root = engine::Object::Create("Player");
        meter = &root.AddComponent<GoodnessController>();
        combo = &root.AddComponent<CharityPointController>();
        controller = &root.AddComponent<PlayerController>();
        meter->isGoalAngel = goalAngel;
        character = &engine::Object::Create("Character", &root);
        character->SetTag("Player");
        auto& body = character->AddComponent<engine::RigidBody>();
        body.isKinematic = true;
        body.useGravity = false;
        character->AddComponent<engine::BoxCollider>().SetTrigger(true);
        collect = &character->AddComponent<PlayerCollect>();
        collect->playerController = controller;
    }
    GoodnessController* meter = nullptr;
    CharityPointController* combo = nullptr;
    PlayerController* controller = nullptr;
    engine::Object* character = nullptr;
    PlayerCollect* collect = nullptr;
};

// The item gets no collider, so physics cannot touch it until a test adds one. The points argument
// is the raw worth, which need not be the score: a gate given 1 shows 25.
CollectibleObject& Item(CollectableType type, int32_t points, bool canCombo = false) {
    engine::Object& object = engine::Object::Create("Item");
    object.SetTag("Collectable");
    auto& item = object.AddComponent<CollectibleObject>();
    item.collectableType = type;
    item.charityPoint = points;
    item.canCombo = canCombo;
    return item;
}

struct Sounded {
    std::string clip;
    float pitch = 0;
};

// With nothing played this gives an empty clip name and pitch 0, so a missing sound fails the
// comparison instead of reading past the end.
Sounded LastSound() {
    const auto& plays = engine::AudioPlays::All();
    if (plays.empty()) return {};
    return {plays.back().clipName, plays.back().pitch};
}

} // namespace

// Points, sound and haptic of one item: kind x item side x goal x multiplier.
TEST(PlayerCollectTest, PointsSoundAndHapticOfEachKindOfItem) {
    struct Case {
        const char* name;
        CollectableType type;
        bool canCombo;
        int32_t charityPoint;
        bool goalAngel;
        float multiplier;
        int32_t points;
        const char* clip;
        int combo;
        HapticKind haptic;
    };
    // Fractions are cut toward zero: a gate counts 25, so x1.5 makes 37.5 and shows 37, and a
    // devil gate shows -37, not -38. A plain book counts its own worth (3 x 2 = 6), while a combo
    // book counts 2 whatever its worth, so -5 shows -2. The item's side sets the sign of the
    // points, with 0 taken as devil; sound and haptic depend on whether that side matches the
    // goal. An angel combo with a devil goal therefore adds 2 and still sounds a failure.
    const Case cases[] = {
        {"angel gate, x1.5", CollectableType::Gate, false, 1, true, 1.5f, 37, "GateSuccess", 0, HapticKind::MediumImpact},
        {"devil gate, angel goal, x1.5", CollectableType::Gate, false, -1, true, 1.5f, -37, "GateFailure", 0, HapticKind::Warning},
        {"devil gate, devil goal", CollectableType::Gate, false, -1, false, 1, -25, "GateSuccess", 0, HapticKind::MediumImpact},
        {"angel big book, devil goal", CollectableType::BookBig, false, 1, false, 1, 35, "GateFailure", 0, HapticKind::Warning},
        {"angel book worth 3, x2", CollectableType::Book, false, 3, true, 2, 6, "GateSuccess", 0, HapticKind::MediumImpact},
        {"book worth 0 is a devil item", CollectableType::Book, false, 0, false, 1, 0, "GateSuccess", 0, HapticKind::MediumImpact},
        {"book worth 0, angel goal", CollectableType::Book, false, 0, true, 1, 0, "GateFailure", 0, HapticKind::Warning},
        {"devil book worth -3, x1.5", CollectableType::Book, false, -3, true, 1.5f, -4, "GateFailure", 0, HapticKind::Warning},
        {"angel combo, angel goal", CollectableType::Book, true, 1, true, 1, 2, "ItemCollectSuccess", 1, HapticKind::LightImpact},
        {"angel combo, devil goal", CollectableType::Book, true, 1, false, 1, 2, "ItemCollectFailure", 0, HapticKind::Warning},
        {"devil combo, devil goal, x1.5", CollectableType::Book, true, -1, false, 1.5f, -3, "ItemCollectSuccess", 1, HapticKind::LightImpact},
        {"devil combo, angel goal", CollectableType::Book, true, -5, true, 1, -2, "ItemCollectFailure", 0, HapticKind::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterRig rig;
        rig.root->levelCollectableMultiplier = c.multiplier;
        Player player(c.goalAngel);
        rig.Step();
        // Cleared after the step and before the pickup, so that the single sound and single pulse
        // expected below can come from this item alone.
        engine::Haptics::ClearPulses();
        engine::AudioPlays::Clear();
        CollectibleObject& item = Item(c.type, c.charityPoint, c.canCombo);
        player.collect->CollectCharityPoint(item.Owner().Position(), &item);
        EXPECT_EQ(player.combo->ShownPoint(), c.points);
        EXPECT_FLOAT_EQ(player.collect->Multiplier(), c.multiplier);
        // The count has to be checked first, since LastSound sees just the newest sound and a
        // second one would hide the first.
        ASSERT_EQ(engine::AudioPlays::All().size(), 1u);
        EXPECT_EQ(LastSound().clip, c.clip);
        // Each combo level adds one increase to a pitch of 1. Failures and items that cannot combo
        // are expected at level 0, hence at pitch 1.
        EXPECT_FLOAT_EQ(LastSound().pitch, 1.0f + rig.audio->comboPitchIncrease * static_cast<float>(c.combo));
        EXPECT_EQ(CharacterRig::Haptic(c.haptic), 1);
        EXPECT_EQ(engine::Haptics::Pulses().size(), 1u);
    }
}

// The meter receives the growing sum; the sound's combo level is the sum over the item's points.
TEST(PlayerCollectTest, ComboItemsInARowGiveTheRunningSum) {
    CharacterRig rig;
    Player player(true);
    rig.Step();
    engine::AudioPlays::Clear();
    std::vector<int32_t> shown;
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        CollectibleObject& item = Item(CollectableType::Book, 1, true);
        player.collect->CollectCharityPoint(item.Owner().Position(), &item);
        // Both values are read before the next step, while they still belong to this pickup. A
        // worth of 1 moves the sound level by 1 per item, but the shown points by 2.
        shown.push_back(player.combo->ShownPoint());
        pitches.push_back(LastSound().pitch);
        rig.Step();
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 4, 6}));
    const float step = rig.audio->comboPitchIncrease;
    EXPECT_FLOAT_EQ(pitches[0], 1 + step);
    EXPECT_FLOAT_EQ(pitches[1], 1 + 2 * step);
    EXPECT_FLOAT_EQ(pitches[2], 1 + 3 * step);
}

TEST(PlayerCollectTest, ALuckGatesSignIsDrawnAndItsFeedbackFollowsTheDraw) {
    CharacterRig rig;
    Player player(true);
    rig.Step();
    int success = 0, failure = 0;
    // Forty draws make a one-sided result very unlikely: with an even chance it would turn up
    // about once in 2^39 runs.
    for (int i = 0; i < 40; ++i) {
        engine::AudioPlays::Clear();
        CollectibleObject& item = Item(CollectableType::LuckGate, -1);
        player.collect->CollectCharityPoint(item.Owner().Position(), &item);
        const int32_t points = player.combo->ShownPoint();
        // A draw replaces the shown points instead of adding to them, so the value stays at 25 or
        // -25 through the whole loop. Its sign then picks the expected clip.
        ASSERT_TRUE(points == 25 || points == -25) << points;
        EXPECT_EQ(LastSound().clip, points > 0 ? "GateSuccess" : "GateFailure");
        (points > 0 ? success : failure)++;
    }
    EXPECT_GT(success, 0) << "a devil luck gate can still come out on the angel side";
    EXPECT_GT(failure, 0);
}

TEST(PlayerCollectTest, AnObstacleCostsItsPointsAndSoundsByItsKind) {
    struct Case {
        int32_t charityPoint;
        ObstacleType type;
        int32_t points;
        const char* clip;
    };
    // A worth of -5 and a worth of 1 both move the points by 10, so here the worth supplies just
    // the sign. The clip goes with the obstacle type.
    for (const Case& c : {Case{-5, ObstacleType::Gayser, -10, "Gayser"}, Case{1, ObstacleType::Flying, 10, "FlyingObstacle"}}) {
        CharacterRig rig;
        Player player(true);
        rig.Step();
        engine::AudioPlays::Clear();
        engine::Object& object = engine::Object::Create("Obstacle");
        object.SetTag("Obstacle");
        auto& obstacle = object.AddComponent<ObstacleObject>();
        obstacle.charityPoint = c.charityPoint;
        obstacle.obstacleType = c.type;
        auto& collider = object.AddComponent<engine::BoxCollider>();
        player.collect->OnTriggerEnter(collider);
        EXPECT_EQ(player.combo->ShownPoint(), c.points);
        EXPECT_EQ(LastSound().clip, c.clip);
    }
}

TEST(PlayerCollectTest, ALiveFeaturePickupGivesNoPoints) {
    CharacterRig rig;
    Player player(true);
    rig.Step();
    engine::AudioPlays::Clear();
    CollectibleObject& item = Item(CollectableType::Book, 5);
    // A book worth 5 would score if this flag were ignored, so the zero points and the silence
    // below are due to the flag.
    item.isMatch3Move = true;
    player.collect->OnTriggerEnter(item.Owner().AddComponent<engine::BoxCollider>());
    EXPECT_EQ(player.combo->ShownPoint(), 0);
    EXPECT_TRUE(engine::AudioPlays::All().empty());
}

TEST(PlayerCollectTest, AContinuousRoadPaysTheMeterThePayOutAndTheComboItsSum) {
    CharacterRig rig;
    Player player(true);
    rig.Step();
    // The event is static, so a pay-out can be raised without building a road.
    ContinuousCollectibleObject::OnObjectCollected.Raise(3);
    ContinuousCollectibleObject::OnObjectCollected.Raise(3);
    EXPECT_EQ(player.combo->ComboSum(), 6);
    // The event outlives its listeners, so the dispatcher has to drop out when it is destroyed, or
    // the next pay-out would reach a dead object. The character and collect pointers must not be
    // used from here on; the combo counter is on the root and remains.
    player.character->DestroyImmediate();
    ContinuousCollectibleObject::OnObjectCollected.Raise(3);
    EXPECT_EQ(player.combo->ComboSum(), 6) << "a destroyed dispatcher no longer listens";
}

// --- bonus gates -----------------------------------------------------------------------------

namespace {

// A spline needs a level to hold it, so withSpline has no effect when withLevel is false; the
// gate's level is then left unset.
engine::Object& BonusGate(bool withLevel, bool withSpline) {
    engine::Object& gate = engine::Object::Create("BonusGate");
    gate.SetTag("Bonus");
    auto& bonus = gate.AddComponent<Game::BonusController>();
    gate.AddComponent<engine::BoxCollider>().SetTrigger(true);
    if (withLevel) {
        engine::Object& level = engine::Object::Create("BonusLevel");
        auto& controller = level.AddComponent<BonusLevelController>();
        bonus.bonusLevel = &controller;
        if (withSpline) controller.splineComputers.emplace_back(&engine::Object::Create("Spline", &level).AddComponent<engine::Spline>());
    }
    return gate;
}

} // namespace

TEST(PlayerCollectTest, ABonusGateWithoutABonusLevelToFlyShowsNoVideo) {
    struct Case {
        const char* name;
        bool level;
        bool spline;
        bool available;
        size_t shows;
    };
    // The first three rows each lack something a flight needs. The last one has level, spline and
    // video together, which shows that the gate does ask for a video when nothing is missing.
    const Case cases[] = {
        {"no bonus level", false, false, true, 0},
        {"a bonus level without splines", true, false, true, 0},
        {"no video loaded", true, true, false, 0},
        {"a bonus level and a video", true, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterRig rig;
        Player player(true);
        rig.Step();
        rig.sdk->SetRewardedVideoAvailable(c.available);
        engine::Object& gate = BonusGate(c.level, c.spline);
        player.collect->OnTriggerEnter(*gate.GetComponent<engine::Collider>());
        const auto shows = rig.sdk->CallsOf("ShowRewardedVideo");
        ASSERT_EQ(shows.size(), c.shows);
        if (c.shows == 1) {
            EXPECT_EQ(shows[0].arguments.at(0), "Bonus");
        }
    }
}

// A video that ends once the walk has ended must not start a flight, which stops the walk.
TEST(PlayerCollectTest, ABonusVideoEndingAfterTheWalkStartsNoFlight) {
    struct Case {
        const char* name;
        bool failed;
        bool finishRoad;
        // The run failed on the finish road and was revived: the walk is back on the track.
        bool revived;
        bool flies;
    };
    for (const Case& c : {Case{"failed", true, false, false, false}, Case{"on the finish road", false, true, false, false},
                          Case{"revived after a fail at the finish", false, true, true, true}}) {
        SCOPED_TRACE(c.name);
        CharacterRig rig;
        Player player(true);
        rig.Step();
        rig.sdk->SetRewardedVideoAvailable(true);
        // The reply never comes by itself, so the video stays open while the test changes the walk
        // underneath it. CompleteWithheld then ends it at the chosen moment.
        rig.sdk->SetRewardedReply(engine::ScriptedReply::Never());
        engine::Object& gate = BonusGate(true, true);
        player.collect->OnTriggerEnter(*gate.GetComponent<engine::Collider>());
        // If no video were pending, the two cases without a flight would pass without testing
        // anything.
        ASSERT_EQ(rig.sdk->WithheldShows(), 1);
        // A flight clears this flag, so it has to be true beforehand for the last check to notice
        // one. The failed case leaves it true on purpose: the failed mark alone must hold the
        // flight back.
        player.controller->isActive = true;
        if (c.failed) player.controller->failed = true;
        if (c.finishRoad) {
            auto& road = engine::Object::Create("Road").AddComponent<engine::Spline>();
            road.SetPoints({{0, 0, 0}, {0, 0, 60}});
            player.controller->FinishRoadEvent();
            player.controller->FinishRoad(&road);
        }
        if (c.revived) {
            player.controller->FailFinish(true);
            player.controller->Revive();
            rig.Step(200); // the revive's 3 s wait
            // The walk must be running again before the video ends, otherwise a false flag at the
            // end would not prove that a flight took over.
            ASSERT_TRUE(player.controller->isActive);
        }
        rig.sdk->CompleteWithheld(true);
        rig.Step(30);
        EXPECT_EQ(player.controller->isActive, !c.flies) << "a flight takes the walk over only on the track";
    }
}

// Two gates of one row entered in one physics step both score, whichever collider came first:
// the dispatcher does not depend on the items' own contact running before or after it.
TEST(PlayerCollectTest, TwoGatesOfOneRowInOneStepScoreTheSameInEitherContactOrder) {
    for (bool characterFirst : {true, false}) {
        SCOPED_TRACE(characterFirst ? "character collider first" : "items first");
        CharacterRig rig;
        // The order in which colliders are created is what varies the contact order, so the player
        // is built either before or after the gates.
        std::unique_ptr<Player> player;
        if (characterFirst) player = std::make_unique<Player>(true);
        CollectibleObject& left = Item(CollectableType::Gate, 25);
        CollectibleObject& right = Item(CollectableType::Gate, 25);
        // The gates are linked both ways before the first step, so whichever is touched first
        // already knows its mate.
        left.isGate = right.isGate = true;
        left.Owner().SetPosition({-0.4f, 0, 0});
        right.Owner().SetPosition({0.4f, 0, 0});
        left.gateMate.emplace_back(right.Owner());
        right.gateMate.emplace_back(left.Owner());
        for (CollectibleObject* gate : {&left, &right}) gate->Owner().AddComponent<engine::BoxCollider>().SetTrigger(true);
        if (!characterFirst) player = std::make_unique<Player>(true);
        // No step has run yet, unlike in the other tests, because the contacts would already
        // happen in it.
        engine::AudioPlays::Clear();
        rig.Step(6);
        int gateSounds = 0;
        for (const auto& play : engine::AudioPlays::All()) gateSounds += play.clipName == "GateSuccess";
        EXPECT_EQ(gateSounds, 2);
        // The shown value is that of one gate, 25 and not 50, since a gate replaces what was
        // shown. The two sounds counted above are the proof that both scored.
        EXPECT_EQ(player->combo->ShownPoint(), 25);
        EXPECT_TRUE(engine::FindAll<CollectibleObject>().empty()) << "both gates are gone";
    }
}
