/*
 * Checks how wings and capes shed their pieces over a glide, how fast they flap and which wing a
 * character is given. A wing counts its feathers on its first frame, SetDuration then sets the
 * time per feather, and ActivateWings opens the wing. After that UseWing adds held time and sheds
 * a feather whenever a share is used up, while LoseWing sheds one directly. The rig keeps an
 * engine alive for the objects and fixes the step, so the intervals can be counted in calls.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "foundation/utilities/AutoAnimation.h"
#include "foundation/utilities/DynamicSettings.h"
#include "game/player/Cape.h"
#include "game/player/Wing.h"
#include "game/player/WingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::Object;
using engine::Vector3;

namespace {

// Exact in binary, so accumulated step times compare exactly.
constexpr float kStep = 0.125f;

// Object::Create works on the running engine, so the rig has to exist before any object is made.
// Loops build a new rig in each pass to start from an empty scene.
class WingRig {
public:
    WingRig() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        engine = std::make_unique<engine::Engine>(settings);
        engine::Time::SetFixedStep(kStep);
    }

    // A feathered wing with `left` and `right` feathers, its first frame run.
    Wing& Feathered(int left, int right, const std::string& name = "Wing") {
        Object& object = Object::Create(name);
        auto& wing = object.AddComponent<Wing>();
        Object& leftGroup = Object::Create("Left", &object);
        Object& rightGroup = Object::Create("Right", &object);
        for (int i = 0; i < left; ++i) Object::Create("L" + std::to_string(i), &leftGroup);
        for (int i = 0; i < right; ++i) Object::Create("R" + std::to_string(i), &rightGroup);
        // Both groups start hidden, so finding them active later proves that ActivateWings showed
        // them.
        leftGroup.SetActive(false);
        rightGroup.SetActive(false);
        wing.multiWingLeft = leftGroup;
        // Despite its name, multiRightLeft holds the right wing's feathers.
        wing.multiRightLeft = rightGroup;
        wing.leftWing = &leftGroup.AddComponent<AutoAnimation>();
        wing.rightWing = &rightGroup.AddComponent<AutoAnimation>();
        // The feathers must be in place before this frame, because it is the one in which the wing
        // counts them.
        Step();
        return wing;
    }

    void Step(double seconds = kStep) { engine->Step(seconds); }

    std::unique_ptr<engine::Engine> engine;
};

size_t Left(const Wing& wing) { return wing.multiWingLeft->ChildCount(); }
size_t Right(const Wing& wing) { return wing.multiRightLeft->ChildCount(); }

// "L" or "R" for the side a shed took a feather from, "" when it took none.
std::string Shed(Wing& wing) {
    // A shed feather leaves its group, so the drop in child count tells which side lost one.
    const size_t left = Left(wing);
    const size_t right = Right(wing);
    wing.LoseWing();
    if (Left(wing) < left) return "L";
    if (Right(wing) < right) return "R";
    return "";
}

} // namespace

TEST(Wing, FeathersFallRightFirstThenAlternatingUntilTheRightIsEmpty) {
    struct Case {
        int left;
        int right;
        std::string order;
        size_t leftOver;
    };
    // The right side decides when it ends: 3/2 sheds RLRL and keeps one left feather, and 2/0
    // sheds nothing and keeps both. With no left feathers, 0/2 still sheds both on the right.
    for (const Case& c : {Case{5, 5, "RLRLRLRLRL", 0}, Case{3, 2, "RLRL", 1}, Case{2, 3, "RLRLR", 0},
                          Case{0, 2, "RR", 0}, Case{2, 0, "", 2}}) {
        WingRig rig;
        Wing& wing = rig.Feathered(c.left, c.right);
        wing.ActivateWings();
        std::string order;
        // Twenty calls are more than the ten feathers of the largest case need, so the limit only
        // stops a wing that never ends. The closing shed takes no feather and adds nothing to the
        // order.
        for (int i = 0; i < 20 && wing.hasWing; ++i) order += Shed(wing);
        EXPECT_EQ(order, c.order) << c.left << "/" << c.right;
        EXPECT_FALSE(wing.hasWing) << c.left << "/" << c.right;
        EXPECT_EQ(Left(wing), c.leftOver) << c.left << "/" << c.right;
        EXPECT_EQ(Right(wing), 0u) << c.left << "/" << c.right;
    }
}

TEST(Wing, TheFirstFrameCountsTheLeftWingAndSetDurationBothWings) {
    WingRig rig;
    Object& object = Object::Create("Wing");
    auto& wing = object.AddComponent<Wing>();
    Object& left = Object::Create("Left", &object);
    Object& right = Object::Create("Right", &object);
    // The sides differ in number so that the results show which count is used.
    for (int i = 0; i < 4; ++i) Object::Create("L", &left);
    for (int i = 0; i < 6; ++i) Object::Create("R", &right);
    wing.multiWingLeft = left;
    wing.multiRightLeft = right;
    wing.wingLooseDuration = 2;
    rig.Step();
    // The first frame divides by the left feathers alone: 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(wing.SingleWingLoose(), 0.5f);
    wing.SetDuration(6);
    // SetDuration counts the left side twice instead of adding the right: 6 / (2 * 4) = 0.75,
    // where all ten feathers would give 0.6.
    EXPECT_FLOAT_EQ(wing.SingleWingLoose(), 0.75f);

    Wing& bare = Object::Create("Bare").AddComponent<Wing>();
    rig.Step();
    EXPECT_FLOAT_EQ(bare.SingleWingLoose(), 1);
    bare.SetDuration(6);
    // Without feather groups nothing is divided, and the whole duration is a single share.
    EXPECT_FLOAT_EQ(bare.SingleWingLoose(), 6);
    bare.AddWingBonus(5);
    // The bonus adds to the current share, here 0.5 for a bonus of 5, and does not replace it.
    EXPECT_FLOAT_EQ(bare.SingleWingLoose(), 6.5f);
}

TEST(Wing, AFeatherFallsEveryShareOfTheDurationOfHeldGlideAndAPauseKeepsTheTime) {
    WingRig rig;
    Wing& wing = rig.Feathered(5, 5);
    // Five seconds over ten feathers gives 0.5 s each, which is four steps of 0.125 s.
    wing.SetDuration(5);
    ASSERT_FLOAT_EQ(wing.SingleWingLoose(), 0.5f);
    wing.ActivateWings();
    auto feathers = [&] { return Left(wing) + Right(wing); };

    // Half a second is four steps: the fourth step sheds.
    for (int i = 0; i < 3; ++i) wing.UseWing();
    EXPECT_EQ(feathers(), 10u);
    wing.UseWing();
    EXPECT_EQ(feathers(), 9u);

    // Two steps, a pause, two more: the next feather falls after the rest of the interval.
    wing.UseWing();
    wing.UseWing();
    wing.StopWing();
    // This second passes while the wing is stopped and must not count; otherwise the next call
    // would already shed.
    rig.Step(1);
    wing.UseWing();
    EXPECT_EQ(feathers(), 9u);
    wing.UseWing();
    EXPECT_EQ(feathers(), 8u);

    // Eight feathers are left at four steps each, so these 32 calls empty both sides exactly.
    for (int i = 0; i < 8 * 4; ++i) wing.UseWing();
    EXPECT_EQ(feathers(), 0u);
    // Losing the last feather does not end the glide: one more full interval has to be used up,
    // and its fourth step clears hasWing.
    EXPECT_TRUE(wing.hasWing);
    for (int i = 0; i < 3; ++i) wing.UseWing();
    EXPECT_TRUE(wing.hasWing);
    wing.UseWing();
    EXPECT_FALSE(wing.hasWing);
}

TEST(Wing, AShedFeatherFallsWithItsPushAndIsHiddenTwoSecondsLater) {
    WingRig rig;
    Wing& wing = rig.Feathered(1, 1);
    wing.ActivateWings();
    // The feathers are fetched before the sheds, since shedding moves them out of their groups and
    // Child(0) would no longer find them.
    Object& right = wing.multiRightLeft->Child(0);
    Object& left = wing.multiWingLeft->Child(0);
    wing.LoseWing();
    wing.LoseWing();
    for (Object* feather : {&right, &left}) {
        // Without a level, shed feathers go to the scene's root.
        EXPECT_EQ(feather->Parent(), nullptr);
        const auto* body = feather->GetComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity);
        EXPECT_EQ(body->AngularVelocity(), wing.torque);
    }
    // The sideways push is mirrored so that each feather flies outwards. The values compare
    // exactly because no frame has run yet for gravity to change them.
    EXPECT_EQ(right.GetComponent<engine::RigidBody>()->Velocity(), Vector3(3, 4, 4));
    EXPECT_EQ(left.GetComponent<engine::RigidBody>()->Velocity(), Vector3(-3, 4, 4));

    // The steps stop at 1.875 s and 2.125 s, on either side of the two seconds after which a
    // feather is hidden.
    rig.Step(1.875);
    EXPECT_TRUE(right.IsActiveSelf());
    rig.Step(0.25);
    EXPECT_FALSE(right.IsActiveSelf());
    EXPECT_FALSE(left.IsActiveSelf());
}

TEST(Wing, LooseCopiesFlutterOffBetweenShedsUnlessTheDeviceIsLight) {
    for (bool light : {false, true}) {
        WingRig rig;
        using Pellarin::Utilities::DynamicSettings;
        // The saved result is set before the wing exists, and in both passes, so neither depends
        // on what was stored earlier. Failed stands for the light device.
        DynamicSettings::SetSavedTestResult(light ? DynamicSettings::TestResult::Failed
                                                  : DynamicSettings::TestResult::Passed);
        Wing& wing = rig.Feathered(3, 3);
        // Sixty seconds over six feathers is 10 s each, so the five calls below cannot shed a real
        // feather and new bodies can only be copies.
        wing.SetDuration(60);
        wing.particleDuration = 0.25f;
        // An uneven scale shows that the copy enlarges the feather's own scale by 1.2 on each
        // axis, giving (1.2, 2.4, 1.2).
        wing.multiRightLeft->Child(0).SetLocalScale({1, 2, 1});
        wing.ActivateWings();
        EXPECT_EQ(wing.IsWingParticle(), !light);
        // Copies are counted as the difference from this number, so bodies already in the scene do
        // not matter.
        const size_t before = engine::FindAll<engine::RigidBody>().size();
        for (int i = 0; i < 5; ++i) wing.UseWing();
        const std::vector<engine::RigidBody*> bodies = engine::FindAll<engine::RigidBody>();
        // Every second step of a quarter second makes a copy of the next feather (on the right).
        ASSERT_EQ(bodies.size() - before, light ? 0u : 2u);
        EXPECT_EQ(Left(wing) + Right(wing), 6u);
        if (light) continue;
        // Relies on FindAll listing the newest body last.
        Object& copy = bodies.back()->Owner();
        EXPECT_EQ(copy.Parent(), nullptr);
        EXPECT_EQ(copy.LocalScale(), Vector3(1.2f, 2.4f, 1.2f));
        EXPECT_TRUE(bodies.back()->useGravity);
        rig.Step(2.125);
        EXPECT_FALSE(copy.IsActiveSelf());
    }
}

TEST(Wing, TheFlapSpeedOpensStopsAndRunsDown) {
    WingRig rig;
    Wing& wing = rig.Feathered(2, 2);
    wing.wingSpeed = 7;
    engine::MeshRenderer& closedLeft = Object::Create("ClosedL").AddComponent<engine::MeshRenderer>();
    engine::MeshRenderer& closedRight = Object::Create("ClosedR").AddComponent<engine::MeshRenderer>();
    wing.singleLeftWingRenderer = closedLeft;
    wing.singleRightWingRenderer = closedRight;
    wing.ActivateWings();
    EXPECT_FALSE(closedLeft.IsEnabled());
    EXPECT_FALSE(closedRight.IsEnabled());
    EXPECT_TRUE(wing.multiWingLeft->IsActiveSelf());
    EXPECT_TRUE(wing.multiRightLeft->IsActiveSelf());
    EXPECT_TRUE(wing.hasWing);
    // Both sides take the wing's own wingSpeed, set to 7 above so that it cannot be mistaken for a
    // default.
    EXPECT_FLOAT_EQ(wing.leftWing->speedMultiplier, 7);
    EXPECT_FLOAT_EQ(wing.rightWing->speedMultiplier, 7);
    wing.StopWing();
    EXPECT_FLOAT_EQ(wing.leftWing->speedMultiplier, 0);

    // StopWing has just left the speed at 0, so a value above 0 half way through shows that Land
    // starts from a speed of its own and then runs down over the given second.
    wing.Land(1);
    rig.Step(0.5);
    EXPECT_GT(wing.rightWing->speedMultiplier, 0);
    EXPECT_LT(wing.rightWing->speedMultiplier, 10);
    rig.Step(0.5);
    EXPECT_FLOAT_EQ(wing.rightWing->speedMultiplier, 0);
    // Fly also takes its time in seconds and leaves the multiplier at 1, not at wingSpeed.
    wing.Fly(1);
    rig.Step(1);
    EXPECT_FLOAT_EQ(wing.leftWing->speedMultiplier, 1);
}

TEST(Wing, ASingleAnimatedWingFlapsThroughItsSpeedParameter) {
    WingRig rig;
    // The parameter has to be a float called Speed, because that is the one the wing writes its
    // flap speed to.
    const std::shared_ptr<engine::AnimatorController> controller = engine::AnimatorController::Parse(
        R"({"name": "Wing", "parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "Flap"}]})",
        "Wing.json");
    Object& object = Object::Create("Wing");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller.get());
    auto& wing = object.AddComponent<Wing>();
    // With an animator and no feather groups, the speed goes to the animator instead of the two
    // AutoAnimation components.
    wing.wingAnimator = animator;
    rig.Step();
    wing.ActivateWings();
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 5);
    wing.StopWing();
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0);
}

TEST(WingController, TheFirstActiveWingOfTheSideIsGivenItsDuration) {
    WingRig rig;
    auto& controller = Object::Create("Character").AddComponent<WingController>();
    Wing& hidden = rig.Feathered(5, 5, "Hidden");
    Wing& good = rig.Feathered(5, 5, "Good");
    Wing& angel = rig.Feathered(5, 5, "Angel");
    Wing& devil = rig.Feathered(5, 5, "Devil");
    hidden.Owner().SetActive(false);
    // List order decides, not the player type: the hidden entry is skipped, and Good comes before
    // the active Angel entry after it.
    controller.angelWings = {{PlayerType::Angel, hidden, 20}, {PlayerType::Good, good, 6}, {PlayerType::Angel, angel, 10}};
    controller.devilWings = {{PlayerType::Devil, devil, 8}};

    Wing* found = nullptr;
    ASSERT_TRUE(controller.GetActiveWing(true, found));
    EXPECT_EQ(found, &good);
    // The entry's duration has been passed on to the wing: 6 s over ten feathers is 0.6, and for
    // the devil wing 8 s gives 0.8.
    EXPECT_FLOAT_EQ(good.SingleWingLoose(), 0.6f);
    EXPECT_FLOAT_EQ(good.particleDuration, 0.2f);
    ASSERT_TRUE(controller.GetActiveWing(false, found));
    EXPECT_EQ(found, &devil);
    EXPECT_FLOAT_EQ(devil.SingleWingLoose(), 0.8f);
    EXPECT_FLOAT_EQ(devil.particleDuration, 0.15f);

    // Each side looks at its own list only.
    good.Owner().SetActive(false);
    angel.Owner().SetActive(false);
    EXPECT_FALSE(controller.GetActiveWing(true, found));
    // The pointer still held the devil wing from the call before, so a failed search has to clear
    // it.
    EXPECT_EQ(found, nullptr);
    controller.devilWings.clear();
    angel.Owner().SetActive(true);
    EXPECT_FALSE(controller.GetActiveWing(false, found));
    EXPECT_EQ(found, nullptr);
}

TEST(Cape, EachPieceCarriesItsShareAndTheLastShedEndsTheGlide) {
    WingRig rig;
    Object& object = Object::Create("Cape");
    auto& cape = object.AddComponent<Cape>();
    Object& pieces = Object::Create("Pieces", &object);
    for (int i = 0; i < 3; ++i) Object::Create("P" + std::to_string(i), &pieces);
    pieces.SetActive(false);
    // A cape uses only the one group, so its share is the duration over the piece count without
    // doubling: 6 / 3 = 2.
    cape.multiWingLeft = pieces;
    auto& cloth = Object::Create("Cloth", &object).AddComponent<engine::SkinnedMeshRenderer>();
    cape.renderer = cloth;
    rig.Step();
    cape.SetDuration(6);
    EXPECT_FLOAT_EQ(cape.SingleWingLoose(), 2);

    cape.ActivateWings();
    EXPECT_FALSE(cloth.IsEnabled());
    EXPECT_TRUE(pieces.IsActiveSelf());
    EXPECT_TRUE(cape.hasWing);
    Object* first = nullptr;
    int direction = 0;
    // GetWing only reports the next piece and its side; the loop below still starts from all three
    // pieces.
    ASSERT_TRUE(cape.GetWing(first, direction));
    EXPECT_EQ(first, &pieces.Child(0));
    EXPECT_EQ(direction, -1);

    for (int shed = 1; shed <= 3; ++shed) {
        cape.LoseWing();
        EXPECT_EQ(pieces.ChildCount(), static_cast<size_t>(3 - shed));
        // As with feathers, the cape still counts as worn after its last piece has gone, and only
        // the LoseWing after that ends the glide.
        EXPECT_TRUE(cape.hasWing);
        EXPECT_FALSE(cape.IsLeftNext());
    }
    // The first piece was moved out of the group and not destroyed, so the pointer still works.
    // Direction -1 gives it the same push as a left feather.
    EXPECT_EQ(first->GetComponent<engine::RigidBody>()->Velocity(), Vector3(-3, 4, 4));
    EXPECT_FALSE(cape.GetWing(first, direction));
    cape.LoseWing();
    EXPECT_FALSE(cape.hasWing);

    Cape& bare = Object::Create("Bare").AddComponent<Cape>();
    rig.Step();
    bare.SetDuration(6);
    EXPECT_FLOAT_EQ(bare.SingleWingLoose(), 6);
}
