/*
 * Steps an animator component in quarter-second frames and compares the pose it gives its object
 * with values worked out from simple curves. A test creates the object inactive, sets the curves
 * and options, and then activates it, because activation captures the start pose and applies the
 * start option. The first step after that poses time 0 and then advances, so the current time runs
 * one frame ahead of the visible pose. The cases cover one-shot, ping-pong and additive playback,
 * root motion, local rotation, delayed start, speed and loading from content.
 */
#include "foundation/utilities/AutoAnimation.h"

#include "engine/content/Documents.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/JsonDocument.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Curve;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr double kFrame = 0.25; // binary-exact: curve times land on quarters

class AutoAnimationTest : public ::testing::Test {
protected:
    // Gives the fixed step the same length as the frames passed to Step, so the two keep pace.
    AutoAnimationTest() { engine::Time::SetFixedStep(static_cast<float>(kFrame)); }

    // An inactive object with the animator, so its settings are in place before creation.
    AutoAnimation& Make(Vector3 at = Vector3::Zero()) {
        Object& object = Object::Create("Animated");
        object.SetActive(false);
        object.SetPosition(at);
        return object.AddComponent<AutoAnimation>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }

    engine::Engine engine;
};

// Drives the x axis alone; tests use the other axes to see what happens to undriven ones.
void DriveX(AnimData& channel, Curve curve) {
    channel.xEnabled = true;
    channel.x = std::move(curve);
}

} // namespace

TEST_F(AutoAnimationTest, AOneShotEndsOnThePoseOfTimeOneAndPlayRestartsIt) {
    AutoAnimation& anim = Make({0, 7, 0});
    // Past its last key the curve loops, so a pose taken past time 1 differs from the pose at 1.
    Curve curve = Curve::Linear(0, 0, 1, 2);
    curve.SetPostWrap(engine::CurveWrap::Loop);
    DriveX(anim.position, curve);
    Object& object = anim.Owner();
    object.SetActive(true);

    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Steps(1);
        xs.push_back(object.Position().x);
    }
    // Five poses at times 0, 0.25, 0.5, 0.75 and 1, each doubled by the curve. The first step
    // shows time 0, not 0.25.
    EXPECT_EQ(xs, (std::vector<float>{0, 0.5f, 1, 1.5f, 2}));
    EXPECT_TRUE(anim.isEnabled);
    EXPECT_EQ(object.Position().y, 7) << "undriven axes keep the current position";

    Steps(1); // time 1.25: posed at 1, switched off, then posed at 1.25 in the same frame
    EXPECT_FALSE(anim.isEnabled);
    // Time 1.25 wraps to 0.25 on the looping curve, and 0.25 times 2 is 0.5.
    EXPECT_FLOAT_EQ(object.Position().x, 0.5f);
    // Moved by hand to a place no pose would give, so any further write by the animator would be
    // seen.
    object.SetPosition({9, 7, 0});
    Steps(2);
    EXPECT_EQ(object.Position(), Vector3(9, 7, 0)) << "a finished animation freezes the object where it is";

    anim.Play();
    EXPECT_TRUE(anim.isEnabled);
    EXPECT_EQ(object.Position().x, 0) << "Play applies the first pose at once";
    Steps(1);
    // Play has already posed time 0, so this step shows 0.25, whereas the first step after
    // activation still showed 0.
    EXPECT_FLOAT_EQ(object.Position().x, 0.5f);
}

TEST_F(AutoAnimationTest, PingPongTurnsRoundAtBothEnds) {
    AutoAnimation& anim = Make();
    anim.pingpong = true;
    anim.loop = true; // ping-pong wins
    DriveX(anim.position, Curve::Linear(0, 0, 1, 1));
    anim.Owner().SetActive(true);

    std::vector<float> xs;
    std::vector<float> speeds;
    for (int i = 0; i < 12; ++i) {
        Steps(1);
        xs.push_back(anim.Owner().Position().x);
        speeds.push_back(anim.speed);
    }
    // The end values appear twice: the frame that would pass 1 stays at 1 and turns round, and the
    // same happens at 0 on the way back.
    EXPECT_EQ(xs, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0, 0.25f}));
    // The direction is kept in the sign of speed itself, so code reading speed during ping-pong
    // sees it change.
    EXPECT_EQ(speeds, (std::vector<float>{1, 1, 1, 1, 1, -1, -1, -1, -1, -1, 1, 1}));
    EXPECT_TRUE(anim.isEnabled);
}

TEST_F(AutoAnimationTest, AnAdditiveLoopAdvancesByTheCurveEachRound) {
    struct Case {
        bool additive;
        float expectedX; // after two full rounds and a quarter
    };
    for (const Case c : {Case{true, 2.25f}, Case{false, 0.25f}}) {
        // Each case gets its own object, so motion gathered in the first round of the test cannot
        // leak into the second.
        AutoAnimation& anim = Make();
        anim.loop = true;
        anim.additiveLoop = c.additive;
        anim.applyRootMotion = true;
        DriveX(anim.position, Curve::Linear(0, 0, 1, 1));
        anim.Owner().SetActive(true);
        Steps(10); // poses at 0 .. 1, then the wrap at 1.25 and 0.25 .. 1, then 0.25
        // Ten steps are 5 poses from 0 to 1, 4 from 0.25 to 1 and one at 0.25. With additive
        // looping the two finished rounds add 1 each: 2 + 0.25 = 2.25.
        EXPECT_FLOAT_EQ(anim.Owner().Position().x, c.expectedX) << "additive " << c.additive;
        // The last pose was taken at 0.25 and the time then moved on by one frame.
        EXPECT_FLOAT_EQ(anim.CurrentTime(), 0.5f);
        anim.Owner().Destroy();
    }
}

TEST_F(AutoAnimationTest, RootMotionComposesRotationAndScalesPerAxis) {
    AutoAnimation& anim = Make({1, 2, 3});
    anim.Owner().SetRotation(Quaternion::Euler(0, 45, 0));
    anim.Owner().SetLocalScale({2, 3, 4});
    anim.applyRootMotion = true;
    anim.rotation.yEnabled = true;
    anim.rotation.y = Curve::Constant(0, 1, 30);
    anim.scale.all = true;
    anim.scale.allAnim = Curve::Constant(0, 1, 0.5f);
    anim.Owner().SetActive(true);
    Steps(1);
    const Object& object = anim.Owner();
    // The curve's 30 degrees are added to the starting 45.
    EXPECT_NEAR(object.EulerAngles().y, 75, 1e-3);
    // Root motion multiplies the start scale: 2, 3 and 4 times 0.5.
    EXPECT_EQ(object.LocalScale(), Vector3(1, 1.5f, 2)) << "`all` drives every axis";
    EXPECT_EQ(object.Position(), Vector3(1, 2, 3)) << "a channel with no axis driven does nothing";
}

TEST_F(AutoAnimationTest, RootMotionScaleZeroesUndrivenAxesAndAbsoluteScaleKeepsThem) {
    for (const bool rootMotion : {true, false}) {
        AutoAnimation& anim = Make();
        anim.Owner().SetLocalScale({2, 3, 4});
        anim.applyRootMotion = rootMotion;
        DriveX(anim.scale, Curve::Constant(0, 1, 5));
        anim.Owner().SetActive(true);
        Steps(1);
        // With root motion, x is the start scale 2 times 5, and the undriven axes count as factor
        // 0. Without it, x becomes the curve value 5, and y and z keep 3 and 4.
        EXPECT_EQ(anim.Owner().LocalScale(), rootMotion ? Vector3(10, 0, 0) : Vector3(5, 3, 4)) << rootMotion;
        anim.Owner().Destroy();
    }
}

TEST_F(AutoAnimationTest, ALocalRotationChannelWritesTheLocalRotation) {
    Object& parent = Object::Create("Parent");
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    AutoAnimation& anim = Make();
    // Passing false keeps the local rotation at identity instead of holding the world rotation, so
    // the child turns with its parent.
    anim.Owner().SetParent(&parent, false);
    anim.rotation.local = true;
    anim.applyRootMotion = true;
    anim.rotation.xEnabled = true;
    anim.rotation.x = Curve::Constant(0, 1, 20);
    anim.Owner().SetActive(true);
    // Capturing the world rotation instead would give the parent's 90 degrees about y.
    EXPECT_EQ(anim.StartRotation(), Quaternion::Identity()) << "the local rotation is captured";
    Steps(1);
    EXPECT_NEAR(anim.Owner().LocalEulerAngles().x, 20, 1e-3);
    EXPECT_NEAR(anim.Owner().LocalEulerAngles().y, 0, 1e-3);
    // The parent's turn still shows in the world rotation, so the animator has written the local
    // one and left the parent's share alone.
    EXPECT_NEAR(anim.Owner().EulerAngles().y, 90, 1e-3);
}

TEST_F(AutoAnimationTest, StartTimeDecidesWhatEnablingDoes) {
    AutoAnimation& restart = Make();
    restart.startTime = AutoAnimation::StartTime::OnEnable;
    // Switched off by hand on both objects, so a change can come just from enabling.
    restart.isEnabled = false;
    AutoAnimation& carryOn = Make();
    carryOn.isEnabled = false;
    restart.Owner().SetActive(true);
    carryOn.Owner().SetActive(true);
    EXPECT_TRUE(restart.isEnabled);
    EXPECT_FALSE(carryOn.isEnabled) << "Default leaves the animation as it was";
}

TEST_F(AutoAnimationTest, ADelayedStartWaitsForRealTimeAlsoWhileThegameIsPaused) {
    AutoAnimation& anim = Make();
    anim.startTime = AutoAnimation::StartTime::OnEnableDelayed;
    anim.startDelay = 2;
    anim.isEnabled = false;
    // The curve starts at 5 so that its first pose differs from the untouched position 0.
    DriveX(anim.position, Curve::Linear(0, 5, 1, 6));
    // Stops game time; a delay counted in it would never run out.
    engine::Time::SetScale(0);
    anim.Owner().SetActive(true);
    Steps(7); // 1.75 s of real time
    EXPECT_FALSE(anim.isEnabled);
    EXPECT_EQ(anim.Owner().Position().x, 0);
    // Brings the real time to 2.25 s, past the 2 s delay.
    Steps(2);
    EXPECT_TRUE(anim.isEnabled);
    Steps(1);
    EXPECT_EQ(anim.Owner().Position().x, 5) << "started from time 0; paused time keeps it there";
    EXPECT_EQ(anim.CurrentTime(), 0);
}

TEST_F(AutoAnimationTest, SpeedAndItsMultiplierSetTheRate) {
    AutoAnimation& anim = Make();
    anim.speed = 2;
    anim.speedMultiplier = 0; // reads as 1
    anim.Owner().SetActive(true);
    // Activation replaces a multiplier of 0 by 1, which would otherwise hold the animation still.
    EXPECT_EQ(anim.speedMultiplier, 1);
    Steps(1);
    // One frame of 0.25 s times speed 2 times multiplier 1.
    EXPECT_EQ(anim.CurrentTime(), 0.5f);
    anim.speedMultiplier = 0.5f;
    Steps(1);
    // The new multiplier applies from the next frame on: 0.5 + 0.25 * 2 * 0.5 = 0.75.
    EXPECT_EQ(anim.CurrentTime(), 0.75f);
}

TEST_F(AutoAnimationTest, ContentPlacesAnAnimatorWithItsCurves) {
    // The z curve rises in a straight line from -30 at time 0 to 30 at time 1, so it passes 0 at
    // 0.5. Enum values are given by name.
    const engine::JsonDocument document = engine::JsonDocument::Parse(R"({"name": "Pin", "components": [
        {"type": "AutoAnimation", "fields": {"startTime": "OnEnable", "pingpong": true, "speedMultiplier": 0,
         "rotation": {"local": true, "zEnabled": true, "z": {"keys": [[0, -30, 60, 60], [1, 30, 60, 60]]}}}}]})",
                                                                      engine::JsonSyntax::Strict);
    Object& pin = engine::detail::World::Get().Place(engine::detail::BuildObject(document.Root(), "inline.json"),
                                                      nullptr, nullptr);
    auto* anim = pin.GetComponent<AutoAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->startTime, AutoAnimation::StartTime::OnEnable);
    EXPECT_TRUE(anim->pingpong);
    EXPECT_TRUE(anim->rotation.local);
    // The content says 0, and the replacement by 1 applies to placed objects as well.
    EXPECT_EQ(anim->speedMultiplier, 1);
    EXPECT_FLOAT_EQ(anim->rotation.z.Evaluate(0.5f), 0);
    Steps(1);
    // The first step poses time 0, and -30 degrees reads back as 330.
    EXPECT_NEAR(pin.LocalRotation().EulerAngles().z, 330, 1e-3);
}
