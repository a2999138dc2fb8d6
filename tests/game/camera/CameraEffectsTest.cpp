/*
 * Checks three camera helpers on the shared rig: particle effects timed from player events, a
 * camera that renders at its own pace, and a free camera pushed by the keys. Time moves in steps
 * of 0.25 s, so a delay shows up as the position of the frame where a flag flips, or as a count of
 * renders.
 */
#include "CameraRig.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/RigidBody.h"
#include "game/camera/CameraCustomFrameRate.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraParticles.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <vector>

using CameraTests::CameraRig;

namespace {

// Both effects start switched off, so a later "on" comes from the holder's event handling. The
// tests run one step after building this, before they raise an event, so that the holder is
// subscribed.
struct Effects {
    Effects() {
        engine::Object& holder = engine::Object::Create("CameraParticles");
        particles = &holder.AddComponent<CameraParticles>();
        splash = &engine::Object::Create("BonusSplash", &holder);
        wind = &engine::Object::Create("FeverWind", &holder);
        splash->SetActive(false);
        wind->SetActive(false);
        particles->bonusSplash = splash;
        particles->feverWind = wind;
    }
    CameraParticles* particles = nullptr;
    engine::Object* splash = nullptr;
    engine::Object* wind = nullptr;
};

// Frames of 0.25 s: the flags seen after each frame.
std::vector<bool> Watch(CameraRig& rig, const engine::Object& effect, int frames) {
    std::vector<bool> seen;
    for (int i = 0; i < frames; ++i) {
        rig.Steps(1);
        seen.push_back(effect.IsActiveSelf());
    }
    return seen;
}

TEST(CameraParticlesTest, TheSplashShowsForOneSecondAtTheStartAndAtTheEndOfABonusFlight) {
    CameraRig rig;
    Effects effects;
    rig.Steps(1);
    engine::Time::SetScale(0); // real time: a paused game still hides it
    PlayerController::OnBonusStart.Raise(true);
    EXPECT_TRUE(effects.splash->IsActiveSelf());
    // The fourth frame ends at 1 s, and there the splash is already off.
    EXPECT_EQ(Watch(rig, *effects.splash, 5), (std::vector<bool>{true, true, true, false, false}));
    PlayerController::OnBonusEnd.Raise(true);
    EXPECT_TRUE(effects.splash->IsActiveSelf());
    EXPECT_EQ(Watch(rig, *effects.splash, 5), (std::vector<bool>{true, true, true, false, false}));
}

TEST(CameraParticlesTest, TheFeverWindComesTwoSecondsIntoTheRideAndGoesAtItsEnd) {
    CameraRig rig;
    Effects effects;
    rig.Steps(1);
    PlayerController::OnFeverStart.Raise(false);
    // Off for seven frames (1.75 s), on from the eighth, at 2 s.
    EXPECT_EQ(Watch(rig, *effects.wind, 9),
              (std::vector<bool>{false, false, false, false, false, false, false, true, true}));
    PlayerController::OnFeverEnd.Raise(false);
    EXPECT_FALSE(effects.wind->IsActiveSelf());

    // A ride ended before the wind came leaves it off.
    PlayerController::OnFeverStart.Raise(false);
    rig.Steps(4);
    PlayerController::OnFeverEnd.Raise(false);
    // The wind was due 2 s after the start and the ride ended at 1 s, so a wait left running would
    // show in the fourth of these frames.
    EXPECT_EQ(Watch(rig, *effects.wind, 8), std::vector<bool>(8, false));

    // Nor does a ride started twice (the debug key pressed again) and then ended.
    PlayerController::OnFeverStart.Raise(false);
    rig.Steps(1);
    PlayerController::OnFeverStart.Raise(false);
    rig.Steps(1);
    PlayerController::OnFeverEnd.Raise(false);
    // The starts came at 0 and 0.25 s, so waits left running would end at 2 and 2.25 s; watching
    // lasts until 3 s and covers both.
    EXPECT_EQ(Watch(rig, *effects.wind, 10), std::vector<bool>(10, false));
}

TEST(CameraParticlesTest, ADestroyedEffectHolderAnswersNoMoreEvents) {
    CameraRig rig;
    Effects effects;
    rig.Steps(1);
    EXPECT_EQ(PlayerController::OnBonusStart.Count(), 2u); // the camera controller's and the holder's
    // Takes effect at once, so the counts are read without a step in between.
    effects.particles->Owner().DestroyImmediate();
    EXPECT_EQ(PlayerController::OnBonusStart.Count(), 1u);
    EXPECT_EQ(PlayerController::OnBonusEnd.Count(), 1u);
    EXPECT_EQ(PlayerController::OnFeverStart.Count(), 1u);
    EXPECT_EQ(PlayerController::OnFeverEnd.Count(), 1u);
}

// Here frameRate is a spacing: 30 sixtieths are 0.5 s, or two steps, and a larger value renders
// less often. The camera component is disabled, yet one render comes in the first frame and four
// more in the next 2 s.
TEST(CameraCustomFrameRateTest, TheCameraRendersOnlyEveryFrameRateSixtiethsOfASecond) {
    CameraRig rig;
    engine::Object& eye = engine::Object::Create("MapCamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    CameraCustomFrameRate& rate = eye.AddComponent<CameraCustomFrameRate>();
    rate.frameRate = 30; // every 0.5 s
    rig.Steps(1);
    EXPECT_FALSE(camera.IsEnabled());
    ASSERT_EQ(camera.Renders().size(), 1u);
    rig.Steps(8); // 2 s
    EXPECT_EQ(camera.Renders().size(), 5u);
}

// The velocity a free camera has gained after 2 s with these keys held from the first frame.
engine::Vector3 PushedWith(std::vector<engine::KeyCode> keys) {
    CameraRig rig;
    engine::Object& freeCamera = engine::Object::Create("FreeCamera");
    freeCamera.SetEulerAngles({0, 90, 0}); // forward is +x, right is -z
    engine::RigidBody& body = freeCamera.AddComponent<engine::RigidBody>();
    body.useGravity = false;
    freeCamera.AddComponent<CameraMove>().m_MovementForce = 8;
    engine::InputTimeline held;
    for (engine::KeyCode key : keys) held.KeyDown(0, key);
    engine::Input::Play(held);
    rig.Steps(8);
    return body.Velocity();
}

TEST(CameraMoveTest, TheAxesPushAlongItsOwnAxesAndADiagonalNoHarderThanAStraight) {
    const engine::Vector3 still = PushedWith({});
    const engine::Vector3 ahead = PushedWith({engine::KeyCode::W});
    const engine::Vector3 diagonal = PushedWith({engine::KeyCode::W, engine::KeyCode::D});
    EXPECT_EQ(still, engine::Vector3::Zero());
    // Asserted first, as two zero velocities would pass the length comparison below.
    ASSERT_GT(ahead.x, 0);
    EXPECT_NEAR(ahead.z, 0, 1e-4f);
    // Two full axes added up would make the diagonal about 1.41 times as fast; equal lengths mean
    // each part is about 0.71 of the straight push.
    EXPECT_NEAR(diagonal.Length(), ahead.Length(), 1e-3f);
    EXPECT_NEAR(diagonal.x, -diagonal.z, 1e-3f); // half ahead, half to its right
}

} // namespace
