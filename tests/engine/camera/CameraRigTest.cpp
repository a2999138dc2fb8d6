/*
 * Checks how virtual cameras compete to be live, how each one that is on places itself, and how a
 * brain moves the real camera to the live one by a cut or a blend. The tests create cameras and a
 * brain through the fixture's helpers, change priorities, switches or targets, step the engine and
 * compare poses and lenses with values worked out by hand. A change of live camera reaches the
 * brain at the next step, so a step must come between a change and its check. The brain's history
 * of switches, turned into short strings, confirms which changes it acted on and with what blend
 * time.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Documents.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/text/JsonDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Exact in binary, so 16 steps are exactly 0.25 s and a blend ends on a known frame with no
// rounding left over.
constexpr double kFrame = 1.0 / 64.0;

// Holds the engine the helpers work in. The helpers are static because they reach that engine
// through Object::Create and not through the fixture, so the engine has to exist before they are
// called.
class CameraRigTest : public ::testing::Test {
protected:
    Engine engine;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // The new camera is on from the moment it is added. With the shared default priority, a camera
    // made later therefore wins over those made earlier, and the blend tests use this to cause a
    // switch.
    static VirtualCamera& Virtual(const char* name, Vector3 at, int priority = 10) {
        Object& object = Object::Create(name);
        object.SetPosition(at);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }

    // The real camera with its brain.
    static CameraBrain& Brain(float blend) {
        Object& object = Object::Create("Main Camera");
        // The camera goes on first, on the same object; it is what the brain's OutputCamera gives
        // back in the blend test.
        object.AddComponent<Camera>();
        CameraBrain& brain = object.AddComponent<CameraBrain>();
        brain.SetDefaultBlendTime(blend);
        return brain;
    }

    // Uses the names stored in the history, not the camera handles, so a switch still prints after
    // its camera is destroyed. A missing side prints as "-". std::to_string gives six decimals and
    // the first four characters are kept, so 0.5 prints as "0.50".
    static std::vector<std::string> Switches(const CameraBrain& brain) {
        std::vector<std::string> out;
        for (const CameraSwitch& s : brain.History())
            out.push_back((s.fromName.empty() ? "-" : s.fromName) + ">" + (s.toName.empty() ? "-" : s.toName) + " " +
                          std::to_string(s.blendTime).substr(0, 4));
        return out;
    }
};

TEST_F(CameraRigTest, TheLiveCameraIsTheHighestPriorityThenTheOneSwitchedOnLast) {
    VirtualCamera& a = Virtual("A", {});
    VirtualCamera& b = Virtual("B", {});
    VirtualCamera& c = Virtual("C", {}, 5);
    auto on = [](VirtualCamera& camera, bool value) { camera.Owner().SetActive(value); };
    struct Row {
        const char* what;
        std::function<void()> act;
        VirtualCamera* live;
    };
    // The rows build on each other: each one acts on the state the row before left behind, so they
    // can't be reordered or run alone. For example, C at 10 loses to B because B was switched on
    // after it, but once C is switched off and on it is the latest of the equals and wins.
    const Row rows[] = {
        {"three on, C lower", [] {}, &b},
        {"A off and on again", [&] { on(a, false); on(a, true); }, &a},
        {"B's component off and on", [&] { b.SetEnabled(false); b.SetEnabled(true); }, &b},
        {"C raised above", [&] { c.SetPriority(20); }, &c},
        {"C back to equal: its old switch-on is the earliest", [&] { c.SetPriority(10); }, &b},
        {"C switched on again", [&] { on(c, false); on(c, true); }, &c},
        {"A raised by one", [&] { a.SetPriority(11); }, &a},
        {"A off", [&] { on(a, false); }, &c},
        {"C off", [&] { on(c, false); }, &b},
        {"B off", [&] { on(b, false); }, nullptr},
        {"A on, at 11 alone", [&] { on(a, true); }, &a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        // No step is taken between rows, so Live must answer from the current state at once and
        // not from the last frame.
        EXPECT_EQ(VirtualCamera::Live(), row.live);
        if (row.live != nullptr) {
            EXPECT_TRUE(row.live->IsLive());
        }
    }
    EXPECT_FALSE(b.IsLive());
    // Zero stands for a camera that is off, whatever order it had while on.
    EXPECT_EQ(b.SwitchedOnOrder(), 0u); // off
}

TEST_F(CameraRigTest, EachCameraThatIsOnWritesItsPoseToItsOwnTransform) {
    Object& runner = Object::Create("Runner");
    runner.SetPosition({1, 0, 20});
    runner.SetEulerAngles({30, 90, 0}); // pitch does not turn the offset, yaw does
    Object& goal = Object::Create("Goal");
    goal.SetPosition({0, 0, 30});

    VirtualCamera& chase = Virtual("Chase", {100, 100, 100});
    chase.SetFollow(&runner);
    // Yaw 90 turns the offset (0, 2, -5) into (-5, 2, 0). Added to the runner at (1, 0, 20) this
    // gives the expected (-4, 2, 20). Had the pitch of 30 counted, the height would differ from 2.
    chase.SetFollowOffset({0, 2, -5});
    VirtualCamera& watch = Virtual("Watch", {0, 1, 0});
    watch.SetLookAt(&goal);
    // Raises the aimed point to (0, 1, 30), level with the camera, so the view runs straight along
    // z.
    watch.SetTrackedObjectOffset({0, 1, 0});
    VirtualCamera& still = Virtual("Still", {3, 4, 5});
    still.Owner().SetEulerAngles({0, 45, 0});
    VirtualCamera& off = Virtual("Off", {7, 7, 7});
    // Has a target but is switched off, so it must stay at (7, 7, 7). The camera named Still is
    // the opposite case: on, but with no target, it keeps the pose it was given.
    off.SetFollow(&runner);
    off.Owner().SetActive(false);

    Step();
    EXPECT_TRUE(Vector3::Approximately(chase.Owner().Position(), {-4, 2, 20}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(watch.Owner().Forward(), {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(still.Owner().Position(), {3, 4, 5}));
    EXPECT_NEAR(still.Owner().EulerAngles().y, 45, 1e-3);
    EXPECT_EQ(off.Owner().Position(), Vector3(7, 7, 7));

    // Both targets move: the cameras follow within the frame.
    runner.SetPosition({1, 0, 40});
    // With the offset the aimed point becomes (10, 1, 0), so the camera at (0, 1, 0) now looks
    // along x.
    goal.SetPosition({10, 0, 0});
    Step();
    EXPECT_TRUE(Vector3::Approximately(chase.Owner().Position(), {-4, 2, 40}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(watch.Owner().Forward(), {1, 0, 0}, 1e-5f));

    // A destroyed target counts as none: the camera stays where it is.
    runner.DestroyImmediate();
    EXPECT_EQ(chase.Follow(), nullptr);
    Step();
    EXPECT_TRUE(Vector3::Approximately(chase.Owner().Position(), {-4, 2, 40}, 1e-4f));
}

TEST_F(CameraRigTest, ABlendEasesPositionRotationAndLensOnGameTime) {
    VirtualCamera& a = Virtual("A", {0, 0, 0});
    CameraBrain& brain = Brain(1);
    Camera& real = *brain.OutputCamera();
    // A blend time of 1 s is set, but with no earlier camera there is nothing to blend from.
    Step();
    // The first switch is a cut.
    EXPECT_EQ(brain.Owner().Position(), Vector3(0, 0, 0));
    EXPECT_FALSE(brain.IsBlending());

    // Equal in priority to A and switched on later, so B becomes live. A keeps the default lens of
    // 60 degrees, near 0.3 and far 1000, which are the start values for the checks below.
    VirtualCamera& b = Virtual("B", {10, 0, 0});
    b.Owner().SetEulerAngles({0, 90, 0});
    b.SetLens({40, 1, 100});
    Step(); // the switch frame shows where the blend starts
    ASSERT_TRUE(brain.CurrentBlend().has_value());
    EXPECT_EQ(brain.CurrentBlend()->from, &a);
    EXPECT_EQ(brain.CurrentBlend()->to, &b);
    EXPECT_EQ(brain.CurrentBlend()->duration, 1.0f);
    EXPECT_EQ(brain.CurrentBlend()->elapsed, 0.0f);
    EXPECT_EQ(brain.Owner().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(brain.ActiveCamera(), &b);

    // Elapsed time starts at 0 on the switch frame, so these 16 steps make 0.25 s. The easing
    // agrees with 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
    Step(16); // t = 0.25: eased to 0.15625
    EXPECT_NEAR(brain.Owner().Position().x, 1.5625f, 1e-4f);
    EXPECT_NEAR(real.FieldOfView(), 60 - 20 * 0.15625f, 1e-3f);

    // At time scale 0 the blend waits.
    Time::SetScale(0);
    Step(10);
    EXPECT_NEAR(brain.Owner().Position().x, 1.5625f, 1e-4f);
    Time::SetScale(1);

    // The ten frames at scale 0 did not count, so the elapsed time is 32/64 s. Near is halfway
    // between 0.3 and 1, far halfway between 1000 and 100.
    Step(16); // t = 0.5: half way in everything
    EXPECT_NEAR(brain.Owner().Position().x, 5, 1e-4f);
    EXPECT_NEAR(brain.Owner().EulerAngles().y, 45, 1e-2f);
    EXPECT_NEAR(real.FieldOfView(), 50, 1e-3f);
    EXPECT_NEAR(real.NearClip(), 0.65f, 1e-4f);
    EXPECT_NEAR(real.FarClip(), 550, 1e-2f);

    // The blend aims at the camera's pose of each frame.
    b.Owner().SetPosition({20, 0, 0});
    Step();
    // At t = 33/64 the eased share is about 0.523. Towards the new x of 20 that gives about 10.5;
    // towards the old x of 10 it would be about 5.2.
    EXPECT_GT(brain.Owner().Position().x, 10);

    // 16 + 16 + 1 + 31 steps make 64, the full second. The comparisons that follow are exact
    // because a finished blend shows B's own values.
    Step(31); // t = 1: exactly on B, blend over
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(brain.Owner().Position(), Vector3(20, 0, 0));
    EXPECT_EQ(real.FieldOfView(), 40);
    EXPECT_EQ(real.NearClip(), 1);
    EXPECT_EQ(real.FarClip(), 100);
    EXPECT_THAT(Switches(brain), ::testing::ElementsAre("->A 0.00", "A>B 1.00"));
    EXPECT_EQ(brain.History()[1].frame, 2);
}

TEST_F(CameraRigTest, TheBlendTimeIsReadAtEachSwitchAndASwitchDuringABlendStartsFromThePoseReached) {
    VirtualCamera& a = Virtual("A", {0, 0, 0});
    CameraBrain& brain = Brain(0.5f);
    Step();
    VirtualCamera& b = Virtual("B", {64, 0, 0});
    Step();
    // The duration was fixed when the switch happened. If it were read again, the blend would end
    // at once and x would be 64.
    brain.SetDefaultBlendTime(0); // too late for the blend under way
    Step(16);                     // t = 0.5 of 0.5 s
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(brain.Owner().Position().x, 32, 1e-3f);

    brain.SetDefaultBlendTime(0.25f);
    b.Owner().SetActive(false); // back to A, from x = 32
    Step();
    EXPECT_NEAR(brain.Owner().Position().x, 32, 1e-3f);
    // The blend names B as its origin, yet its start pose is the one reached on the way, x = 32,
    // which avoids a jump.
    EXPECT_EQ(brain.CurrentBlend()->from, &b);
    // Eight steps are 0.125 s, half of the new duration, so x is halfway from 32 to 0.
    Step(8); // half of 0.25 s
    EXPECT_NEAR(brain.Owner().Position().x, 16, 1e-3f);
    Step(8);
    EXPECT_EQ(brain.Owner().Position(), Vector3(0, 0, 0));

    brain.SetDefaultBlendTime(0);
    b.Owner().SetActive(true); // a cut
    Step();
    EXPECT_EQ(brain.Owner().Position(), Vector3(64, 0, 0));
    EXPECT_THAT(Switches(brain), ::testing::ElementsAre("->A 0.00", "A>B 0.50", "B>A 0.25", "A>B 0.00"));
    (void)a;
}

TEST_F(CameraRigTest, ABrainSwitchedOffDuringSwitchesActsOnlyWhenBackOn) {
    VirtualCamera& a = Virtual("A", {0, 0, 0});
    CameraBrain& brain = Brain(1);
    Object& real = brain.Owner();
    Step();
    ASSERT_EQ(brain.ActiveCamera(), &a);

    brain.SetEnabled(false);
    // This pose must survive while the brain is off, and it later serves as the start of the blend
    // to C.
    real.SetPosition({5, 5, 5}); // moved directly while the brain is off
    VirtualCamera& b = Virtual("B", {100, 0, 0});
    Step(3);
    VirtualCamera& c = Virtual("C", {0, 0, 64});
    Step(3);
    b.Owner().SetActive(false);
    Step(3);
    EXPECT_EQ(real.Position(), Vector3(5, 5, 5)); // nothing changed on screen
    EXPECT_EQ(brain.ActiveCamera(), &a);
    // LiveCamera follows the current choice even while the brain is off, whereas ActiveCamera
    // stays at the last camera the brain acted on.
    EXPECT_EQ(brain.LiveCamera(), &c);
    EXPECT_EQ(brain.History().size(), 1u);

    brain.SetDefaultBlendTime(0.5f); // the time in force when it comes back
    brain.SetEnabled(true);
    Step();
    // B came and went while the brain was off, so the history goes straight from A to C, with the
    // blend time set just before the return.
    EXPECT_THAT(Switches(brain), ::testing::ElementsAre("->A 0.00", "A>C 0.50"));
    EXPECT_EQ(real.Position(), Vector3(5, 5, 5)); // from the pose it was moved to
    Step(16);
    // Halfway through 0.5 s between (5, 5, 5) and (0, 0, 64): z is (5 + 64) / 2 = 34.5.
    EXPECT_TRUE(Vector3::Approximately(real.Position(), {2.5f, 2.5f, 34.5f}, 1e-3f));
    Step(16);
    EXPECT_EQ(real.Position(), Vector3(0, 0, 64));

    // Off and on with no switch meanwhile: the live camera is shown again at once, and a blend
    // cut short by switching off is dropped.
    brain.SetDefaultBlendTime(1);
    c.Owner().SetActive(false); // to A
    // The first of these steps is the switch frame, so only 7/64 s of the 1 s blend has passed
    // when it is cut short.
    Step(8);
    ASSERT_TRUE(brain.IsBlending());
    // Switches off the whole object this time, not just the brain component as above; both must
    // stop the brain alike.
    brain.Owner().SetActive(false);
    real.SetPosition({9, 9, 9});
    Step(2);
    EXPECT_EQ(real.Position(), Vector3(9, 9, 9));
    brain.Owner().SetActive(true);
    Step();
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(real.Position(), Vector3(0, 0, 0));
    // The entries are none to A, A to C and C to A. Coming back on adds no entry, since A was
    // already the active camera.
    EXPECT_EQ(brain.History().size(), 3u);
    (void)b;
}

TEST_F(CameraRigTest, WithNoCameraOnTheRealCameraKeepsItsPose) {
    VirtualCamera& a = Virtual("A", {1, 2, 3});
    CameraBrain& brain = Brain(1);
    Step();
    a.Owner().SetActive(false);
    Step();
    EXPECT_EQ(brain.ActiveCamera(), nullptr);
    EXPECT_EQ(brain.Owner().Position(), Vector3(1, 2, 3));
    a.Owner().DestroyImmediate();
    Step();
    // Losing the last camera is recorded with time 0 although the brain is set to 1 s, as there is
    // no pose to blend to. The name "A" still prints after the camera is gone.
    EXPECT_THAT(Switches(brain), ::testing::ElementsAre("->A 0.00", "A>- 0.00"));
    EXPECT_EQ(brain.History()[0].to, nullptr); // the destroyed camera's handle reads as none
}

TEST_F(CameraRigTest, BadLensesAndBlendTimesAreRefusedAndChangeNothing) {
    VirtualCamera& a = Virtual("A", {});
    CameraBrain& brain = Brain(1);
    EXPECT_THROW(a.SetFieldOfView(0), ArgumentError);
    // Both ends of the range, 0 and 180, are excluded.
    EXPECT_THROW(a.SetFieldOfView(180), ArgumentError);
    EXPECT_THROW(a.SetNearClip(0), ArgumentError);
    EXPECT_THROW(a.SetFarClip(0.2f), ArgumentError); // not beyond near 0.3
    EXPECT_THROW(a.SetFarClip(std::numeric_limits<float>::infinity()), ArgumentError);
    // Each value would be valid alone; the lens is refused because far 5 lies before near 10.
    EXPECT_THROW(a.SetLens({60, 10, 5}), ArgumentError);
    EXPECT_EQ(a.FieldOfView(), 60);
    EXPECT_EQ(a.NearClip(), 0.3f);
    EXPECT_EQ(a.FarClip(), 1000);
    // Shows that the refusals above did not leave the lens locked or half changed.
    a.SetFarClip(120);
    EXPECT_EQ(a.FarClip(), 120);
    EXPECT_THROW(brain.SetDefaultBlendTime(-1), ArgumentError);
    EXPECT_THROW(brain.SetDefaultBlendTime(std::nanf("")), ArgumentError);
    EXPECT_EQ(brain.DefaultBlendTime(), 1);
}

TEST_F(CameraRigTest, ContentPlacesCamerasAndBrainsAndChecksTheirValues) {
    const JsonDocument good = JsonDocument::Parse(R"({"name": "Rig", "children": [
        {"id": "target", "name": "Target"},
        {"name": "Game", "components": [{"type": "Engine.VirtualCamera", "fields": {
            "priority": 12, "follow": {"ref": "target"}, "lookAt": {"ref": "target"},
            "lens": {"fieldOfView": 40, "farClipPlane": 120}, "followOffset": [0, 3, -6],
            "trackedObjectOffset": [0, 1, 0]}}]},
        {"name": "Real", "components": [{"type": "Engine.Camera"},
            {"type": "Engine.CameraBrain", "fields": {"defaultBlendTime": 0.5}}]}]})");
    // The tree is owned here and never placed in the world, so the checks read the built
    // components without stepping the engine. References between siblings are already resolved.
    const std::unique_ptr<Object> root = detail::BuildObject(good.Root(), "rig.json");
    const VirtualCamera* game = root->FindChild("Game")->GetComponent<VirtualCamera>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Priority(), 12);
    EXPECT_EQ(game->Follow(), root->FindChild("Target"));
    EXPECT_EQ(game->LookAt(), root->FindChild("Target"));
    EXPECT_EQ(game->FieldOfView(), 40);
    // The JSON lens leaves the near plane out, so the default stays.
    EXPECT_EQ(game->NearClip(), 0.3f);
    EXPECT_EQ(game->FarClip(), 120);
    EXPECT_EQ(game->FollowOffset(), Vector3(0, 3, -6));
    EXPECT_EQ(root->FindChild("Real")->GetComponent<CameraBrain>()->DefaultBlendTime(), 0.5f);

    // The far plane of 0.1 is positive and fails just because the default near plane of 0.3 lies
    // beyond it, so defaults take part in the check.
    const char* bad[] = {
        R"({"components": [{"type": "Engine.VirtualCamera", "fields": {"lens": {"farClipPlane": 0.1}}}]})",
        R"({"components": [{"type": "Engine.CameraBrain", "fields": {"defaultBlendTime": -2}}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const JsonDocument document = JsonDocument::Parse(text);
        EXPECT_THROW(detail::BuildObject(document.Root(), "bad.json"), ContentError);
    }
}

} // namespace
