/*
 * Runs the level's decoration components in a real engine, frame by frame, and compares heights,
 * rotations and distances along a path with values worked out by hand. The fixture owns the engine
 * and a log capture; each test creates objects, sets their public fields, steps a few frames and
 * reads the result. Fields have to be set before the first step, because components place
 * themselves or build their children there. Balloon rows also depend on the static claw
 * parameters, which the fixture saves and restores around each test.
 */
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Errors.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "game/level/Cycle_moving.h"
#include "game/level/Parameters.h"
#include "game/level/ParticleLOD.h"
#include "game/level/Rotate.h"
#include "game/level/SplineFollow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DecorationTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the engine already exists when the fixed step is set.
    // At 0.25 s the fixed step is as long as the shorter frames used below, and half of the 0.5 s
    // ones.
    DecorationTest() { engine::Time::SetFixedStep(0.25f); }
    // The parameters are static; a test that plays the claw scene's part puts them back.
    ~DecorationTest() override { Parameters::GameParameters = saved_; }
    static engine::EngineSettings Shipped() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        return settings;
    }
    // The frame length is in seconds, so Steps(4, 0.5) plays two seconds.
    void Steps(int count, double frame) {
        for (int i = 0; i < count; ++i) engine.Step(frame);
    }

    // A row on a straight path of length 20 along its own z axis, followers of the shipped
    // balloon. Its first frame has not run.
    SplineFollow& Row(int32_t count, float delay = 0) {
        engine::Object& object = engine::Object::Create("Row");
        // The object stays inactive until its path, template, count and delay are in place, so the
        // row cannot start on half-filled fields. Callers may still change fields afterwards, as
        // long as they do it before the first step.
        object.SetActive(false);
        engine::Spline& line = object.AddComponent<engine::Spline>();
        line.kind = engine::SplineKind::Linear;
        line.points = {{0, 0, 0}, {0, 0, 20}};
        SplineFollow& row = object.AddComponent<SplineFollow>();
        const char* balloon = "Decorations/Balloon";
        row.followerTemplate =
            engine::Asset<engine::Template>(engine::Resources::Load<engine::Template>(balloon), balloon);
        row.path = &line;
        row.followersCounter = count;
        row.delay = delay;
        object.SetActive(true);
        return row;
    }
    // The path starts at the row's origin and runs along its z axis, so a follower's local z
    // equals its distance along the path. Every follower's object is dereferenced, so none may
    // have been destroyed.
    static std::vector<float> Distances(const SplineFollow& row) {
        std::vector<float> z;
        for (const SplineFollow::Follower& follower : row.followers) z.push_back(follower.obj->LocalPosition().z);
        return z;
    }

    // Declared before the engine, so it is built first and destroyed last, and messages logged
    // while the engine starts or shuts down fall within its lifetime.
    engine::LogCapture log;
    engine::Engine engine{Shipped()};

private:
    // Copied while the fixture is built, before the test body can change the static parameters.
    // The destructor's body runs before members are destroyed, so the copy is still there to be
    // written back.
    InParameters saved_ = Parameters::GameParameters;
};

TEST_F(DecorationTest, RotateSpinsAboutItsOwnUpAxis) {
    engine::Object& star = engine::Object::Create("Star");
    star.SetRotation(engine::Quaternion::Euler(0, 0, 90)); // lying on its side: its up is world -x
    const engine::Vector3 up = star.Up();
    const engine::Vector3 right = star.Right();
    star.AddComponent<Rotate>().rotSpeed = 45;
    // 45 degrees a second for 4 x 0.5 s gives a quarter turn. About the star's own up axis that
    // leaves up where it was and brings forward onto the old right; a turn about world up would
    // have moved the star's up as well.
    Steps(4, 0.5); // 90 degrees
    EXPECT_NEAR(engine::Vector3::Distance(star.Up(), up), 0, 1e-4);
    EXPECT_NEAR(engine::Vector3::Distance(star.Forward(), right), 0, 1e-4);
}

TEST_F(DecorationTest, CycleMovingBobsBetweenItsPlacedHeightAndRangeAboveIt) {
    engine::Object& cloud = engine::Object::Create("Cloud");
    cloud.SetPosition({2, 5, -1});
    Cycle_moving& mover = cloud.AddComponent<Cycle_moving>();
    mover.Phase = 50;
    mover.range = 2;
    mover.movSpeed = 2;

    // 0.25 s frames: 0.5 a frame. The first frame places it 1 above (half the range) and moves.
    struct Frame {
        float y;
        int32_t n;
    };
    // The limit is tested before the move and only a height beyond it turns the cloud round. With
    // a base of 5 and a top of 7, the cloud at exactly 7 still climbs to 7.5; the next frame puts
    // it back to 7 and moves it down 0.5, giving 6.5. At the bottom 4.5 goes back to 5 and then up
    // to 5.5.
    const std::vector<Frame> frames = {
        {6.5f, 1}, {7, 1}, {7.5f, 1},                            // one step past the top...
        {6.5f, -1}, {6, -1}, {5.5f, -1}, {5, -1}, {4.5f, -1}, // ...put back to it, down past the base...
        {5.5f, 1}, {6, 1},                                      // ...put back to it, up again
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        Steps(1, 0.25);
        EXPECT_FLOAT_EQ(cloud.Position().y, frames[i].y) << "frame " << i + 1;
        EXPECT_EQ(mover.n, frames[i].n) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(cloud.Position().x, 2);
        EXPECT_FLOAT_EQ(cloud.Position().z, -1);
    }
    // The remembered start is the placed position, not the raised one, and the start phase is a
    // height: 50 percent of a range of 2 is 1.
    EXPECT_EQ(mover.StartPosition(), engine::Vector3(2, 5, -1));
    EXPECT_FLOAT_EQ(mover.StartPhase(), 1);
}

TEST_F(DecorationTest, CycleMovingKeepsItsPhaseWithinOneToAHundredPercent) {
    struct Case {
        float phase;
        float kept;
    };
    // Values below, on, between and above the limits. Phase 0 is kept as 1, which lifts the cloud
    // 4 x 1 / 100 = 0.04, and 250 is kept as 100, which lifts it the whole 4.
    for (const Case& c : {Case{0, 1}, Case{-20, 1}, Case{1, 1}, Case{75, 75}, Case{100, 100}, Case{250, 100}}) {
        engine::Object& cloud = engine::Object::Create("Cloud");
        Cycle_moving& mover = cloud.AddComponent<Cycle_moving>();
        mover.range = 4;
        mover.movSpeed = 0; // stays where the first frame put it
        mover.Phase = c.phase;
        Steps(1, 0.25);
        EXPECT_FLOAT_EQ(mover.Phase, c.kept) << c.phase;
        EXPECT_FLOAT_EQ(cloud.Position().y, 4 * c.kept / 100) << c.phase;
        cloud.DestroyImmediate();
    }
}

TEST_F(DecorationTest, ClawParametersAreFilledBeforeAnyClawScene) {
    // Read without creating any scene object, so these are the values a balloon row gets when
    // nothing has replaced them.
    const InParameters& parameters = Parameters::GameParameters;
    EXPECT_TRUE(parameters.BallList.empty());
    EXPECT_EQ(parameters.EmptyBalls, 5);
    EXPECT_FLOAT_EQ(parameters.BalloonSpeed, 0.2f);
}

TEST_F(DecorationTest, FollowersSpreadOverThePathAndMoveAtTheBalloonSpeedWithoutAClawScene) {
    SplineFollow& row = Row(4, 0.5f);
    row.offsetRotation = {0, 90, 0};
    row.Owner().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    Steps(1, 0.5); // built, then 0.5 s at 0.2 units per second
    EXPECT_FLOAT_EQ(row.speed, 0.2f);
    ASSERT_EQ(row.followers.size(), 4u);
    EXPECT_EQ(row.Owner().ChildCount(), 4u);
    // Four followers on a length of 20 stand 5 apart. Each starts at delay + 5 x index and moves
    // 0.2 x 0.5 = 0.1 in the first frame, so index 2 is at 0.5 + 10 + 0.1 = 10.6.
    const std::vector<float> expected = {0.6f, 5.6f, 10.6f, 15.6f};
    const std::vector<float> z = Distances(row);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(row.followers[i].rate, expected[i], 1e-5) << i;
        EXPECT_NEAR(z[i], expected[i], 1e-4) << i;
        EXPECT_TRUE(row.followers[i].obj->Parent() == &row.Owner());
        // One world rotation for all, whatever the row's own turn.
        EXPECT_TRUE(engine::Quaternion::Approximately(row.followers[i].obj->Rotation(),
                                                      engine::Quaternion::Euler(0, 90, 0)));
    }
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? std::string() : log.Messages()[0]);
}

TEST_F(DecorationTest, AClawSceneThatReplacedTheParametersSetsTheSpeed) {
    InParameters claw;
    claw.BalloonSpeed = 0.5f;
    claw.EmptyBalls = 4;
    Parameters::GameParameters = claw;
    SplineFollow& row = Row(1);
    // The multiplier scales the movement but not the stored speed: speed stays 0.5, while the
    // follower covers 0.5 x 2 x 0.5 s = 0.5.
    row.speedMultiplier = 2;
    Steps(1, 0.5);
    EXPECT_FLOAT_EQ(row.speed, 0.5f);
    EXPECT_NEAR(row.followers[0].rate, 0.5f, 1e-5);
}

TEST_F(DecorationTest, AFollowerPastTheEndOfThePathWrapsToItsStart) {
    SplineFollow& row = Row(2);
    Steps(1, 0.5);
    // Wrapping keeps the overshoot: 19.9 + 0.3 = 20.2, which becomes 0.2 on a path of 20, not 0.
    // The second follower, at 10.1 after the first frame, just moves on to 10.4.
    row.followers[0].rate = 19.9f;
    row.speedMultiplier = 3; // 0.3 in a 0.5 s frame
    Steps(1, 0.5);
    EXPECT_NEAR(row.followers[0].rate, 0.2f, 1e-4);
    EXPECT_NEAR(row.followers[0].obj->LocalPosition().z, 0.2f, 1e-4);
    EXPECT_NEAR(row.followers[1].rate, 10.4f, 1e-4);
}

TEST_F(DecorationTest, RebuildingReplacesTheActiveChildrenAndSkipsDestroyedFollowers) {
    SplineFollow& row = Row(3);
    // Building clears only the active children, so a hidden child survives next to the three
    // followers, which makes the count four.
    engine::Object& kept = engine::Object::Create("KeptHidden", &row.Owner());
    kept.SetActive(false);
    engine::Object::Create("Leftover", &row.Owner());
    Steps(1, 0.5);
    ASSERT_EQ(row.followers.size(), 3u);
    EXPECT_EQ(row.Owner().ChildCount(), 4u); // the leftover went at the end of the frame
    EXPECT_NE(row.Owner().FindChild("KeptHidden"), nullptr);
    EXPECT_EQ(row.Owner().FindChild("Leftover"), nullptr);

    row.followers[1].obj->Destroy();
    Steps(1, 0.5);
    EXPECT_TRUE(row.followers[1].obj == nullptr);
    // The third follower starts at 2 x 20 / 3 = 13.33333 and has moved 0.1 in each of two frames.
    // The destroyed one keeps its entry in the list, so the indices of the others do not shift.
    EXPECT_NEAR(row.followers[2].rate, 13.53333f, 1e-4);

    row.UpdateFollowers();
    // The step lets the old followers go at the end of the frame; before it they could still be
    // counted beside the new ones.
    Steps(1, 0.5);
    EXPECT_EQ(row.followers.size(), 3u);
    EXPECT_EQ(row.Owner().ChildCount(), 4u);
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? std::string() : log.Messages()[0]);
}

TEST_F(DecorationTest, ARowWithoutItsTemplateOrPathReportsItAndMakesNothing) {
    SplineFollow& noTemplate = Row(3);
    noTemplate.followerTemplate = {};
    SplineFollow& noPath = Row(3);
    noPath.path = nullptr;
    Steps(2, 0.5);
    EXPECT_TRUE(noTemplate.followers.empty());
    EXPECT_TRUE(noPath.followers.empty());
    EXPECT_EQ(noTemplate.Owner().ChildCount() + noPath.Owner().ChildCount(), 0u);
    // Two faulty rows over two frames give two errors, so each row reports once and not once a
    // frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(DecorationTest, TheShippedDecorationsLoadAndRun) {
    auto spawn = [](const char* path) -> engine::Object& {
        const engine::Template* decoration = engine::Resources::Load<engine::Template>(path);
        // A missing asset ends the test with its path in the message instead of a null
        // dereference.
        if (decoration == nullptr) throw engine::ContentError(std::string(path) + " is missing");
        return engine::Spawn(decoration->Root());
    };
    SplineFollow& row = *spawn("Decorations/BalloonRow").GetComponent<SplineFollow>();
    engine::Object& cloud = spawn("Decorations/FloatingCloud");
    engine::Object& star = spawn("Decorations/SpinningStar");
    ParticleLOD& sparkles = *spawn("Effects/AmbientSparkles").GetComponent<ParticleLOD>();
    Steps(4, 0.25);
    EXPECT_EQ(row.followers.size(), 6u);
    EXPECT_EQ(row.Owner().ChildCount(), 6u);
    EXPECT_NE(cloud.GetComponent<Cycle_moving>(), nullptr);
    EXPECT_GT(cloud.Position().y, 0);
    EXPECT_NE(star.GetComponent<Rotate>(), nullptr);
    EXPECT_GT(engine::Quaternion::Angle(star.Rotation(), engine::Quaternion::Identity()), 1);
    EXPECT_FALSE(sparkles.IsDone()); // no camera rig here
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? std::string() : log.Messages()[0]);
}

} // namespace
