/*
 * Drives the camera controller through game events and direct calls, then reads the outcome from
 * the brain (view shown, blend history) and from the views (on or off, targets, clip planes,
 * offsets). The controller turns views on and off and sets the default blend; the brain picks the
 * live view when a frame runs, so checks of the shown view come after a step. A step is 0.25 s,
 * which turns waits into frame counts: 20 steps make 5 s.
 */
#include "CameraRig.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/level/WheelOfFortune.h"
#include "game/player/PlayerController.h"
#include "game/store/StorePanel.h"
#include "game/ui/MenuPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using CameraTests::CameraRig;

namespace {

// No switch expected: the brain keeps showing what it showed.
constexpr std::optional<float> kNoSwitch = std::nullopt;

// The rows share one rig and start from what the row before left on, so their order matters:
// "junction reset" falls back to the game view that "gameplay starts" turned on. The default blend
// stays as the last operation set it, which is why both bonus rows still read fever's 2.0.
TEST(CameraControllerTest, EachOperationShowsItsViewOverItsOwnBlend) {
    CameraRig rig;
    CameraController& cameras = *rig.controller;
    ASSERT_EQ(rig.Shown(), "StartCamera");
    engine::Object& mapSpot = engine::Object::Create("MapCameraPosition");
    mapSpot.SetPosition({5, 30, -20});
    engine::Object& wheel = engine::Object::Create("Wheel");

    struct Row {
        const char* what;
        std::function<void()> act;
        const char* shown;
        std::optional<float> blend; // the switch's blend time, or no switch
        float defaultBlend;         // the brain's default blend time afterwards
    };
    const Row rows[] = {
        {"store opens", [] { MenuPanel::OnStorePageOpen.Raise(); }, "StoreCamera", 0.5f, 0.5f},
        {"store closes", [] { StorePanel::OnStorePageClose.Raise(); }, "StartCamera", 0.5f, 0.5f},
        {"city map shown", [&] { cameras.ActivateMetaCamera(&mapSpot); }, "MetaCamera", 0.5f, 0.5f},
        {"building upgrade view", [&] { cameras.ActivateMetaCameraClosed({1, 2, 3}, {30, 90, 0}); },
         "MetaCameraInside", 0.5f, 0.5f},
        {"upgrade view left", [&] { cameras.DeActivateMetaCameraClosed(); }, "MetaCamera", 0.5f, 0.5f},
        {"city map hidden", [&] { cameras.DeActivateMetaCamera(); }, "StartCamera", 0.5f, 0.5f},
        {"gameplay starts", [&] { rig.shell.gameplay->StartGameplay(); }, "GameCamera", CameraRig::kBlendTime,
         CameraRig::kBlendTime},
        {"junction", [&] { cameras.ActivateTracker2Camera(); }, "GameCameraTracker2", 0.5f, 0.5f},
        {"junction reset", [&] { cameras.DeActivateTracker2Camera(); }, "GameCamera", 0.5f, 0.5f},
        {"fever starts", [] { PlayerController::OnFeverStart.Raise(true); }, "FeverCamera", 2.0f, 2.0f},
        {"fever ends", [] { PlayerController::OnFeverEnd.Raise(true); }, "GameCamera", 2.0f, 2.0f},
        {"bonus starts", [] { PlayerController::OnBonusStart.Raise(false); }, "GameCamera", kNoSwitch, 2.0f},
        {"bonus ends", [] { PlayerController::OnBonusEnd.Raise(false); }, "GameCamera", kNoSwitch, 2.0f},
        {"wheel video watched", [&] { WheelOfFortune::WheelRewardedDone.Raise(&wheel); }, "WheelCamera", 0.5f, 0.5f},
        {"5 s later", [&] { rig.Steps(20); }, "GameCamera", 0.5f, 0.5f},
        {"stair drop", [&] { cameras.ActivateStairCamera(); }, "StairCamera", 0.5f, 0.5f},
        {"stair end", [&] { cameras.DeActivateStairCamera(); }, "GameCamera", 0.5f, 0.5f},
        {"wings open", [&] { cameras.ActivateFinishCamera(); }, "FinishFlyCamera", 1.0f, 1.0f},
        {"glide view off", [&] { cameras.DeActivateFinishCamera(); }, "GameCamera", 0.5f, 0.5f},
        {"wings open again", [&] { cameras.ActivateFinishCamera(); }, "FinishFlyCamera", 1.0f, 1.0f},
        {"landing", [&] { cameras.ActivateLandCamera(); }, "FinishLandCamera", 1.5f, 1.5f},
        {"landing view off", [&] { cameras.DeActivateFinishLandCamera(); }, "GameCamera", 0.5f, 0.5f},
        {"dance", [&] { cameras.ActivateDanceCamera(); }, "DanceCamera", 0.5f, 0.5f},
        {"next level built", [&] { rig.shell.gameplay->OnLevelChanged.Raise(2); }, "StartCamera", 0.0f, 0.0f},
        {"brain off, store opens", [&] {
             // With the brain off the store view turns on unseen: the shown view and the history
             // stay put, while the default blend already becomes 0.5. The next row enables the
             // brain, and the pending switch happens with that blend.
             cameras.SetCameraBrainEnabled(false);
             MenuPanel::OnStorePageOpen.Raise();
         }, "StartCamera", kNoSwitch, 0.5f},
        {"brain on again", [&] { cameras.SetCameraBrainEnabled(true); }, "StoreCamera", 0.5f, 0.5f},
    };
    // A step follows the action of every row, so the wheel view is 0.25 s old when "5 s later"
    // begins, and that row is read at 5.5 s.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const size_t before = rig.brain->History().size();
        row.act();
        rig.Steps(1);
        EXPECT_EQ(rig.Shown(), row.shown);
        EXPECT_FLOAT_EQ(rig.brain->DefaultBlendTime(), row.defaultBlend);
        if (row.blend.has_value()) {
            // Stops the test if no entry was added, since back() would then describe an older
            // switch.
            ASSERT_EQ(rig.brain->History().size(), before + 1);
            EXPECT_EQ(rig.brain->History().back().toName, row.shown);
            EXPECT_FLOAT_EQ(rig.brain->History().back().blendTime, *row.blend);
        } else {
            EXPECT_EQ(rig.brain->History().size(), before);
        }
    }
}

// The level change shows the start view with a zero blend and turns four views off, but leaves the
// other seven as they were. A view such as StoreCamera can therefore still be on, at the same
// priority, and the start view has to win all the same.
TEST(CameraControllerTest, ALevelChangeCutsToTheStartViewWhateverWasLive) {
    struct Row {
        const char* what;
        std::function<void(CameraController&)> reach;
        const char* live;
    };
    // The lambdas hold this by reference, so the table can be built while it is null; the loop
    // assigns it before calling reach.
    engine::Object* spot = nullptr;
    const Row rows[] = {
        {"store", [](CameraController& c) { c.ActivateStoreCamera(); }, "StoreCamera"},
        {"junction", [](CameraController& c) { c.ActivateGameCamera(); c.ActivateTracker2Camera(); }, "GameCameraTracker2"},
        {"stair", [](CameraController& c) { c.ActivateGameCamera(); c.ActivateStairCamera(); }, "StairCamera"},
        {"fever", [](CameraController& c) { c.ActivateGameCamera(); c.FeverCameraChange(true); }, "FeverCamera"},
        {"landing", [](CameraController& c) {
             c.ActivateGameCamera();
             c.ActivateFinishCamera();
             c.ActivateLandCamera();
         }, "FinishLandCamera"},
        // The start view stays on under the city map: it must still become the live one.
        {"city map", [&](CameraController& c) { c.ActivateMetaCamera(spot); }, "MetaCamera"},
        {"building close-up", [&](CameraController& c) {
             c.ActivateMetaCamera(spot);
             c.ActivateMetaCameraClosed({0, 5, 0}, {45, 0, 0});
         }, "MetaCameraInside"},
    };
    const char* const keptViews[] = {"GameCameraTracker2", "StairCamera", "FeverCamera", "WheelCamera",
                                     "StoreCamera",        "MetaCamera",  "MetaCameraInside"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CameraRig rig;
        spot = &engine::Object::Create("Spot");
        row.reach(*rig.controller);
        rig.Steps(1);
        ASSERT_EQ(rig.Shown(), row.live);
        std::vector<bool> kept;
        for (const char* view : keptViews) kept.push_back(rig.IsOn(view));

        rig.shell.gameplay->OnLevelChanged.Raise(1);
        rig.Steps(1);
        EXPECT_EQ(rig.Shown(), "StartCamera");
        EXPECT_FLOAT_EQ(rig.brain->History().back().blendTime, 0);
        for (const char* off : {"GameCamera", "FinishFlyCamera", "FinishLandCamera", "DanceCamera"})
            EXPECT_FALSE(rig.IsOn(off)) << off;
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(rig.IsOn(keptViews[i]), kept[i]) << keptViews[i];
    }
}

// The end of the wheel view turns the game view back on. That switch takes over from the fever
// ride begun at 1 s, although no fever end was raised, and it uses the 0.5 s blend instead of
// fever's 2 s.
TEST(CameraControllerTest, TheWheelViewEndsExactlyFiveUnscaledSecondsLaterWhateverCameInBetween) {
    CameraRig rig;
    rig.controller->ActivateGameCamera();
    rig.Steps(1);
    engine::Object& wheel = engine::Object::Create("Wheel");
    engine::Time::SetScale(0.5f); // the wait is real time
    WheelOfFortune::WheelRewardedDone.Raise(&wheel);
    EXPECT_EQ(rig.Camera("WheelCamera").Follow(), &wheel);
    EXPECT_EQ(rig.Camera("WheelCamera").LookAt(), &wheel);

    rig.Steps(4); // 1 s: a fever ride starts over the wheel view
    PlayerController::OnFeverStart.Raise(true);
    // Scaled time has reached only about 2.4 s here, so a timer running on it would miss the end
    // checked one step later.
    rig.Steps(15); // 4.75 s
    EXPECT_TRUE(rig.IsOn("WheelCamera"));
    EXPECT_FALSE(rig.IsOn("GameCamera"));
    EXPECT_EQ(rig.Shown(), "FeverCamera");

    rig.Steps(1); // 5 s
    EXPECT_FALSE(rig.IsOn("WheelCamera"));
    EXPECT_TRUE(rig.IsOn("GameCamera"));
    EXPECT_EQ(rig.Shown(), "GameCamera");
    EXPECT_FLOAT_EQ(rig.brain->History().back().blendTime, 0.5f);
}

// The far plane goes from 1000 in the scene to 120 when gameplay starts, 60 in the bonus flight,
// 70 after it and 500 on request. The order matters to the refusals at the end, which depend on
// where both planes stand by then.
TEST(CameraControllerTest, TheFarPlaneFollowsTheRunAndBadPlanesAreRefused) {
    CameraRig rig;
    engine::VirtualCamera& game = rig.Camera("GameCamera");
    ASSERT_FLOAT_EQ(game.FarClip(), 1000);
    rig.shell.gameplay->StartGameplay();
    EXPECT_FLOAT_EQ(game.FarClip(), 120);

    PlayerController::OnBonusStart.Raise(true);
    rig.Steps(1); // 0.25 s: the 0.2 s tween is done
    EXPECT_FLOAT_EQ(game.FarClip(), 60);
    PlayerController::OnBonusEnd.Raise(true);
    rig.Steps(1);
    EXPECT_FLOAT_EQ(game.FarClip(), 70);

    rig.controller->SetCameraClip(500, 1); // the finish walk, on game time
    engine::Time::SetScale(0.5f);
    // Half of a one-second tween, so the plane must lie strictly between its ends; the next four
    // steps bring game time to 1 s.
    rig.Steps(4); // 1 s of frames, 0.5 s of game time
    EXPECT_GT(game.FarClip(), 70);
    EXPECT_LT(game.FarClip(), 500);
    rig.Steps(4);
    EXPECT_FLOAT_EQ(game.FarClip(), 500);

    rig.controller->SetCameraNearClip(2, 0);
    rig.Steps(1);
    EXPECT_FLOAT_EQ(game.NearClip(), 2);

    // The planes stand at 2 and 500 by now, which is what makes 1.5 and 600 invalid. A negative
    // duration and a near plane of zero are refused as well.
    EXPECT_THROW(rig.controller->SetCameraClip(1.5f, 1), engine::ArgumentError); // before the near plane
    EXPECT_THROW(rig.controller->SetCameraClip(100, -1), engine::ArgumentError);
    EXPECT_THROW(rig.controller->SetCameraNearClip(600, 1), engine::ArgumentError); // beyond the far plane
    EXPECT_THROW(rig.controller->SetCameraNearClip(0, 1), engine::ArgumentError);
    // The time scale is still 0.5, so these steps give 0.5 s of game time: a refused call that had
    // started its one-second tween anyway would show as a moved plane.
    rig.Steps(4);
    EXPECT_FLOAT_EQ(game.FarClip(), 500);
    EXPECT_FLOAT_EQ(game.NearClip(), 2);
}

// One call aims eight views at the same tracker, both to follow and to look at. The last three
// rows stay empty: the wheel view gets its target from the wheel event, and the map views are
// given a pose instead.
TEST(CameraControllerTest, TargetsGoToTheirOwnViews) {
    CameraRig rig;
    engine::Object& tracker = engine::Object::Create("tracker");
    engine::Object& tracker2 = engine::Object::Create("tracker2");
    rig.controller->SetCameraTargets(&tracker);
    rig.controller->SetTracker2Target(&tracker2);
    const struct {
        const char* view;
        engine::Object* target;
    } rows[] = {
        {"GameCamera", &tracker},         {"StartCamera", &tracker},      {"StairCamera", &tracker},
        {"FinishFlyCamera", &tracker},    {"FinishLandCamera", &tracker}, {"StoreCamera", &tracker},
        {"DanceCamera", &tracker},        {"FeverCamera", &tracker},      {"GameCameraTracker2", &tracker2},
        {"WheelCamera", nullptr},         {"MetaCamera", nullptr},        {"MetaCameraInside", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.view);
        EXPECT_EQ(rig.Camera(row.view).Follow(), row.target);
        EXPECT_EQ(rig.Camera(row.view).LookAt(), row.target);
    }
}

TEST(CameraControllerTest, TheCityMapCamerasAreMovedToTheGivenPoses) {
    CameraRig rig;
    engine::Object& spot = engine::Object::Create("Spot");
    spot.SetPosition({5, 30, -20});
    spot.SetEulerAngles({50, 10, 0});
    rig.controller->ActivateMetaCamera(&spot);
    EXPECT_TRUE(engine::Vector3::Approximately(rig.Camera("MetaCamera").Owner().Position(), {5, 30, -20}));
    // Directions are compared instead of Euler angles, since different angle triples can describe
    // the same rotation.
    EXPECT_TRUE(engine::Vector3::Approximately(rig.Camera("MetaCamera").Owner().Forward(), spot.Forward(), 1e-5f));

    rig.controller->ActivateMetaCameraClosed({1, 2, 3}, {0, 90, 0});
    const engine::Object& closeUp = rig.Camera("MetaCameraInside").Owner();
    EXPECT_TRUE(engine::Vector3::Approximately(closeUp.Position(), {1, 2, 3}));
    EXPECT_TRUE(engine::Vector3::Approximately(closeUp.Forward(), {1, 0, 0}, 1e-5f));
    EXPECT_FALSE(rig.IsOn("MetaCamera"));

    EXPECT_THROW(rig.controller->ActivateMetaCamera(nullptr), engine::ArgumentError);
}

// Activation puts back the offsets the scene gave the view, then waits before it moves z: the
// swing has not begun at 0.5 s and is running at 1 s. A level change stops a running swing, and
// switching the view off cancels a wait that is still pending.
TEST(CameraControllerTest, TheDanceRestoresTheSceneOffsetsThenSwingsItsDepthUntilSwitchedOff) {
    CameraRig rig;
    engine::VirtualCamera& dance = rig.Camera("DanceCamera");
    EXPECT_EQ(rig.controller->DanceCameraBodyFollowOffset(), engine::Vector3(0, 2, 6));
    dance.SetFollowOffset({1, 1, 1}); // the debug options moved it
    dance.SetTrackedObjectOffset({0, 0, 0});

    rig.controller->ActivateDanceCamera();
    EXPECT_EQ(dance.FollowOffset(), engine::Vector3(0, 2, 6));
    EXPECT_EQ(dance.TrackedObjectOffset(), engine::Vector3(0, 1.5f, 0));
    rig.Steps(2); // 0.5 s: not yet swinging
    EXPECT_FALSE(rig.controller->IsDanceTweening());
    rig.Steps(2);
    EXPECT_TRUE(rig.controller->IsDanceTweening());
    // The scene depth is 6, so the swing turns at 3; the limit of 3.1 below leaves room for frames
    // that do not land on the turn itself.
    float lowest = 6;
    for (int i = 0; i < 24; ++i) { // 6 s: one full swing toward half the depth, and on back
        rig.Steps(1);
        lowest = std::min(lowest, dance.FollowOffset().z);
        EXPECT_EQ(dance.FollowOffset().x, 0);
    }
    EXPECT_LT(lowest, 3.1f);
    EXPECT_GT(dance.FollowOffset().z, lowest);

    rig.shell.gameplay->OnLevelChanged.Raise(3);
    EXPECT_FALSE(rig.controller->IsDanceTweening());
    EXPECT_FALSE(rig.IsOn("DanceCamera"));
    const float stopped = dance.FollowOffset().z;
    rig.Steps(4);
    EXPECT_EQ(dance.FollowOffset().z, stopped);

    // Switched off before its swing started: the swing never comes.
    rig.controller->ActivateDanceCamera();
    rig.Steps(1);
    rig.controller->DeActivateDanceCamera();
    // Two seconds, well past the 1 s by which the swing was running before. Offsets equal to the
    // scene's show that activation restored them and that nothing has moved them since.
    rig.Steps(8);
    EXPECT_FALSE(rig.controller->IsDanceTweening());
    EXPECT_EQ(dance.FollowOffset(), engine::Vector3(0, 2, 6));
}

// The unwired rig leaves the twelve views and the controller's brain unset. The errors are logged
// while the rig is built, and the operations below have to pass over the missing views without
// adding to them.
TEST(CameraControllerTest, MissingViewsAreReportedOnceAndLeftOutOfTheSwitches) {
    CameraRig rig(false);
    EXPECT_TRUE(rig.Logged(engine::LogLevel::Error, "startCamera"));
    EXPECT_TRUE(rig.Logged(engine::LogLevel::Error, "brain"));
    const size_t errors = rig.shell.log.Count(engine::LogLevel::Error);
    rig.shell.gameplay->StartGameplay();
    PlayerController::OnBonusStart.Raise(true);
    rig.controller->ActivateDanceCamera();
    rig.shell.gameplay->OnLevelChanged.Raise(1);
    rig.controller->SetCameraClip(500, 1);
    rig.Steps(4);
    EXPECT_EQ(rig.shell.log.Count(engine::LogLevel::Error), errors);
    // The rig keeps its own pointer to the brain, so this can still be read; with no view in the
    // scene, none is live.
    EXPECT_EQ(rig.Shown(), "");
}

} // namespace
