#include "foundation/utilities/CurveAnimator.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using engine::Curve;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using ToolsPellar::CurveAnimator;

namespace {

constexpr double kFrame = 0.25;

class CurveAnimatorTest : public ::testing::Test {
protected:
    CurveAnimatorTest() { engine::Time::SetFixedStep(static_cast<float>(kFrame)); }
    CurveAnimator& Make() {
        Object& object = Object::Create("Door");
        object.SetActive(false);
        return object.AddComponent<CurveAnimator>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    engine::Engine engine;
};

} // namespace

TEST_F(CurveAnimatorTest, TheStartPoseIsTakenAtTheFirstFrameNotAtCreation) {
    CurveAnimator& door = Make();
    door.applyRootMotion = true;
    door.position.yenabled = true;
    door.position.y = Curve::Linear(0, 0, 1, 4);
    door.rotation.yenabled = true;
    door.rotation.y = Curve::Linear(0, 0, 1, 90);
    door.Owner().SetActive(true);
    door.Owner().SetPosition({3, 1, 0}); // moved after creation, before the first frame
    door.Owner().SetRotation(Quaternion::Euler(0, 10, 0));

    Steps(6); // five poses up to time 1, then the one-shot ends at 1.25
    EXPECT_EQ(door.StartPoint(), Vector3(3, 1, 0));
    EXPECT_FALSE(door.isEnabled);
    EXPECT_EQ(door.Owner().Position(), Vector3(3, 5, 0));
    EXPECT_NEAR(door.Owner().EulerAngles().y, 100, 1e-3) << "Euler(v) * start rotation";
}

TEST_F(CurveAnimatorTest, SwitchingItOnPlaysFromTheCurrentTime) {
    CurveAnimator& door = Make();
    door.isEnabled = false;
    door.position.xenabled = true;
    door.position.x = Curve::Linear(0, 0, 1, 1);
    door.Owner().SetActive(true);
    Steps(2);
    EXPECT_EQ(door.Owner().Position().x, 0);
    door.isEnabled = true;
    Steps(2);
    EXPECT_EQ(door.Owner().Position().x, 0.25f);
    EXPECT_EQ(door.CurrentTime(), 0.5f);
}

TEST_F(CurveAnimatorTest, PingPongAndLoopFollowTheSharedFrameStep) {
    CurveAnimator& pong = Make();
    pong.pingpong = true;
    pong.scale.zenabled = true;
    pong.scale.z = Curve::Linear(0, 1, 1, 2);
    CurveAnimator& loop = Make();
    loop.loop = true;
    loop.scale.zenabled = true;
    loop.scale.z = Curve::Linear(0, 1, 1, 2);
    pong.Owner().SetActive(true);
    loop.Owner().SetActive(true);
    Steps(7); // times 0 .. 1.5
    EXPECT_EQ(pong.speed, -1);
    EXPECT_EQ(pong.Owner().LocalScale(), Vector3(1, 1, 1.75f));
    EXPECT_EQ(loop.Owner().LocalScale(), Vector3(1, 1, 1.5f)) << "wrapped at 1.25 to 0.25, then 0.5";
    EXPECT_EQ(loop.CurrentTime(), 0.75f);
}
