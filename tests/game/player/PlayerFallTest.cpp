/*
 * Drops the player's character into holes and checks which fall animation plays, what gets
 * tracked, and when the splash and the fall sound come. One group calls the fall method directly
 * and then steps 0.1 s frames to watch the delayed splash; another walks the character's trigger
 * across two holes through physics. The remaining tests cover a hole with no controller, flying
 * over, and the hole's own splash method with bad delays, no splash object or an early
 * destruction.
 */
#include "HazardRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/HoleController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

using namespace PlayerTests;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A step count reads as tenths of a second. Checks at 0.5, 0.7 and 0.9 s keep clear of the delays
// of 0.6 and 0.8 s, so rounding cannot tip them.
constexpr double kFrame = 0.1;

struct Hole {
    engine::Object* object = nullptr;
    engine::BoxCollider* collider = nullptr;
    HoleController* controller = nullptr;
    engine::Object* splash = nullptr;
};

// A hole trigger turned by `yaw` about the vertical, with its splash hidden just above it.
Hole AddHole(engine::Vector3 position, float yaw, engine::Vector3 size, bool withController = true) {
    // Without a controller, the controller and splash pointers stay null and must not be followed.
    // The splash starts hidden, which lets a test see the moment it is shown.
    Hole hole;
    hole.object = &engine::Object::Create("Hole");
    hole.object->SetTag("Hole");
    hole.object->SetPosition(position);
    hole.object->SetLocalEulerAngles({0, yaw, 0});
    hole.collider = &hole.object->AddComponent<engine::BoxCollider>();
    hole.collider->SetSize(size);
    hole.collider->SetTrigger(true);
    if (withController) {
        hole.controller = &hole.object->AddComponent<HoleController>();
        hole.splash = &engine::Object::Create("Splash", hole.object);
        hole.splash->SetLocalPosition({0, 0.3f, 0});
        hole.splash->SetActive(false);
        hole.controller->splashParticle = hole.splash;
    }
    return hole;
}

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

struct HoleCase {
    const char* name;
    float yaw;
    engine::Vector3 size;
    engine::Vector3 character;
    const char* animation;
    engine::Vector3 splash; // x and z; the splash keeps its own height
    float delay;
};

void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }

class HoleCorner : public ::testing::TestWithParam<HoleCase> {};

} // namespace

// Walking along +z into a hole at the origin: whether the hole's corner chosen by its yaw still
// lies ahead decides between falling forward and falling to a side.
TEST_P(HoleCorner, PicksTheFallAndSplashesWhereTheCharacterWentDown) {
    const HoleCase& c = GetParam();
    HazardRig rig;
    rig.AddPlayer();
    rig.root->SetPosition(c.character);
    Hole hole = AddHole({0, 0, 0}, c.yaw, c.size);
    int falls = 0;
    rig.fall->OnFall.Add(*rig.fall, [&] { ++falls; });
    rig.Step(1, kFrame);

    rig.fall->FallIntoHole(*hole.collider);
    EXPECT_TRUE(rig.fall->isFalling);
    EXPECT_EQ(rig.fall->LastFallAnimation(), engine::Animator::StringToHash(c.animation));
    EXPECT_EQ(falls, 1);
    EXPECT_THAT(rig.Tracked(), ElementsAre("FallFail"));
    EXPECT_THAT(HazardRig::Sounds(), IsEmpty());

    rig.Step(5, kFrame);
    EXPECT_FALSE(hole.splash->IsActiveSelf()) << "0.5 s: no splash yet";
    rig.Step(2, kFrame);
    // By now a side fall's 0.6 s has passed and a forward fall's 0.8 s has not, so this one moment
    // tells the two apart.
    const bool shortDelay = c.delay < 0.7f;
    EXPECT_EQ(hole.splash->IsActiveSelf(), shortDelay) << "0.7 s: only the side fall's splash";
    EXPECT_EQ(Count(HazardRig::Sounds(), "FailFall"), shortDelay ? 1 : 0);
    rig.Step(2, kFrame);
    ASSERT_TRUE(hole.splash->IsActiveSelf());
    const engine::Vector3 at = hole.splash->Position();
    EXPECT_NEAR(at.x, c.splash.x, 1e-4f);
    EXPECT_NEAR(at.y, 0.3f, 1e-4f);
    EXPECT_NEAR(at.z, c.splash.z, 1e-4f);
    EXPECT_EQ(Count(HazardRig::Sounds(), "FailFall"), 1);
    EXPECT_EQ(falls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, HoleCorner,
    ::testing::Values(
        HoleCase{"NearEdgeAhead", 0, {2, 0.5f, 4}, {0, 0, -2.3f}, "Fall", {0, 0, -0.8f}, 0.8f},
        HoleCase{"FromTheRight", 0, {2, 0.5f, 4}, {1.2f, 0, 0}, "FallLeft", {-0.3f, 0, 0}, 0.6f},
        HoleCase{"FromTheLeft", 0, {2, 0.5f, 4}, {-1.2f, 0, 0}, "FallRight", {0.3f, 0, 0}, 0.6f},
        HoleCase{"QuarterTurnAhead", 90, {2, 0.5f, 4}, {0, 0, 0.5f}, "Fall", {0, 0, 2.0f}, 0.8f},
        HoleCase{"QuarterTurnPastFromTheRight", 90, {2, 0.5f, 4}, {1, 0, 1.2f}, "FallLeft", {-0.5f, 0, 1.2f}, 0.6f},
        HoleCase{"HalfTurnAhead", 180, {2, 0.5f, 4}, {0.5f, 0, 1.8f}, "Fall", {0.5f, 0, 3.3f}, 0.8f},
        HoleCase{"HalfTurnPastFromTheLeft", 180, {2, 0.5f, 4}, {-0.5f, 0, 2.2f}, "FallRight", {1.0f, 0, 2.2f}, 0.6f},
        HoleCase{"ThreeQuarterTurnAhead", 270, {2, 0.5f, 4}, {0, 0, 0.8f}, "Fall", {0, 0, 2.3f}, 0.8f}),
    [](const ::testing::TestParamInfo<HoleCase>& test) { return std::string(test.param.name); });

TEST(PlayerFall, AHoleWithoutItsControllerStillFallsAndReportsTheBalanceName) {
    HazardRig rig;
    rig.AddPlayer();
    rig.root->SetPosition({1.2f, 0, 0});
    // Same hole and character position as the FromTheRight case, so the fall is the same; what
    // differs is the tracked name, and the sound still comes without a controller.
    Hole hole = AddHole({0, 0, 0}, 0, {2, 0.5f, 4}, false);
    int falls = 0;
    rig.fall->OnFall.Add(*rig.fall, [&] { ++falls; });
    rig.Step(1, kFrame);

    rig.fall->FallIntoHole(*hole.collider);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(rig.fall->LastFallAnimation(), engine::Animator::StringToHash("FallLeft"));
    EXPECT_THAT(rig.Tracked(), ElementsAre("BalanceEnterFail"));
    rig.Step(5, kFrame);
    EXPECT_THAT(HazardRig::Sounds(), IsEmpty());
    rig.Step(2, kFrame);
    EXPECT_THAT(HazardRig::Sounds(), ElementsAre("FailFall")) << "0.6 s after the fall";
}

namespace {

struct ContactCase {
    const char* name;
    bool flying;
    int falls;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class HoleContact : public ::testing::TestWithParam<ContactCase> {};

} // namespace

// The character's trigger on a kinematic body walks over two holes in a row.
TEST_P(HoleContact, FallsIntoTheFirstHoleOnceUnlessFlying) {
    HazardRig rig;
    rig.AddPlayer();
    auto& body = rig.character->AddComponent<engine::BoxCollider>();
    body.SetSize({0.5f, 1.8f, 0.5f});
    body.SetTrigger(true);
    rig.character->AddComponent<engine::RigidBody>().isKinematic = true;
    rig.outfit->isFlying = GetParam().flying;
    AddHole({0, 0, 5}, 0, {2, 0.5f, 2});
    AddHole({0, 0, 10}, 0, {2, 0.5f, 2});
    int falls = 0;
    rig.fall->OnFall.Add(*rig.fall, [&] { ++falls; });
    rig.Step();

    // 75 moves of 0.2 cover 15 units, past the second hole, which spans z 9 to 11. Each move is
    // shorter than the trigger's depth of 0.5, so no hole is skipped between steps.
    for (int i = 0; i < 75; ++i) {
        rig.root->Translate({0, 0, 0.2f}, engine::Space::World);
        rig.Step();
    }
    EXPECT_GT(rig.root->Position().z, 14.0f) << "both holes were crossed";
    // A fall already under way makes the second hole count for nothing, so walking gives 1 and not
    // 2.
    EXPECT_EQ(falls, GetParam().falls);
    EXPECT_EQ(rig.fall->isFalling, GetParam().falls > 0);
    EXPECT_EQ(rig.Tracked().size(), static_cast<size_t>(GetParam().falls));
}

INSTANTIATE_TEST_SUITE_P(Holes, HoleContact,
                         ::testing::Values(ContactCase{"Walking", false, 1}, ContactCase{"Flying", true, 0}),
                         [](const ::testing::TestParamInfo<ContactCase>& test) { return std::string(test.param.name); });

TEST(PlayerFall, FliesOverOnlyInHardModeWithAnActiveWing) {
    HazardRig rig;
    rig.AddPlayer();
    std::vector<bool> passes;
    rig.fall->OnFlyPass.Add(*rig.fall, [&](bool pass) { passes.push_back(pass); });
    rig.Step();
    EXPECT_FALSE(rig.fall->CheckToFly()) << "not in hard mode";
    rig.fall->isHardMode = true;
    EXPECT_FALSE(rig.fall->CheckToFly()) << "no wing controller on the character";
    rig.fall->FlyOver();
    // The single entry also shows that the two refused checks above raised nothing. FlyOver itself
    // does not need a wing.
    EXPECT_THAT(passes, ElementsAre(true));
    EXPECT_FALSE(rig.fall->isFalling);
}

TEST(HoleController, RejectsABadDelayAndLogsAHoleWithoutSplash) {
    HazardRig rig;
    Hole hole = AddHole({0, 0, 0}, 0, {2, 0.5f, 2});
    EXPECT_THROW(hole.controller->SplashWater({0, 0, 0}, -1), engine::ArgumentError);
    // NaN compares false with any number, so a plain test for a delay below zero would let it
    // through.
    EXPECT_THROW(hole.controller->SplashWater({0, 0, 0}, NAN), engine::ArgumentError);
    hole.controller->splashParticle = nullptr;
    engine::LogCapture log;
    hole.controller->SplashWater({0, 0, 0}, 0.1f);
    EXPECT_THAT(log.Messages(), ElementsAre(HasSubstr("has no splash object")));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(HoleController, ASplashOfAHoleDestroyedMeanwhileNeverShows) {
    HazardRig rig;
    Hole hole = AddHole({0, 0, 0}, 0, {2, 0.5f, 2});
    engine::Object& splash = engine::Object::Create("LooseSplash");
    splash.SetActive(false);
    // A splash under the hole would go away with it and prove nothing. This one stands alone, so
    // it can still be examined after the hole is destroyed.
    hole.controller->splashParticle = &splash;
    hole.controller->SplashWater({3, 0, 3}, 0.2f);
    hole.object->Destroy();
    rig.Step(5, kFrame);
    EXPECT_FALSE(splash.IsActiveSelf());
}
