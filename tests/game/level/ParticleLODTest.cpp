/*
 * Checks when a particle effect is allowed to show, depending on camera distance and on the saved
 * light-device verdict. Each effect starts hidden, draws an interval of 6 to 9 frames and compares
 * the distance on frames that are multiples of it; once it has started it stays on. The tests
 * count frames through the camera rig, because the start depends on the frame number and not on
 * elapsed time. The last test runs a bare engine with no camera to measure from.
 */
#include "../camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/utilities/DynamicSettings.h"
#include "game/level/ParticleLOD.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

using Pellarin::Utilities::DynamicSettings;

class ParticleLODTest : public ::testing::Test {
protected:
    // A looping effect that plays on its own, at `position`, with its level of detail.
    static ParticleLOD& Effect(engine::Vector3 position) {
        engine::Object& object = engine::Object::Create("Sparkles");
        object.SetPosition(position);
        engine::ParticleSystem& system = object.AddComponent<engine::ParticleSystem>();
        // Looping, so an effect that has started cannot run out while the test steps on and be
        // taken for a stopped one.
        system.main.loop = true;
        system.emission.rateOverTime = 20;
        object.AddComponent<engine::ParticleSystemRenderer>();
        // Added last, so that the system and the renderer it controls are already on the object.
        return object.AddComponent<ParticleLOD>();
    }
    static engine::ParticleSystem& System(const ParticleLOD& lod) {
        return *lod.Owner().GetComponent<engine::ParticleSystem>();
    }
    static bool Shown(const ParticleLOD& lod) {
        return lod.Owner().GetComponent<engine::ParticleSystemRenderer>()->IsEnabled();
    }
    engine::Object& GameCamera() const { return rig.Camera("GameCamera").Owner(); }
    void Steps(int count) { rig.Steps(count); }
    static int64_t Frame() { return engine::Time::FrameCount(); }

    CameraTests::CameraRig rig;
};

TEST_F(ParticleLODTest, TheIntervalIsDrawnOnceFromSixToNine) {
    std::set<int32_t> drawn;
    std::vector<ParticleLOD*> effects;
    // At 500 units the effects stay out of range, so the test is about the drawn interval alone.
    for (int i = 0; i < 40; ++i) effects.push_back(&Effect({0, 0, 500}));
    Steps(1);
    for (ParticleLOD* lod : effects) {
        EXPECT_GE(lod->Frame(), 6);
        EXPECT_LE(lod->Frame(), 9);
        drawn.insert(lod->Frame());
    }
    // All four values must turn up. If they are equally likely, 40 draws miss one of them about
    // once in 25,000 runs.
    EXPECT_EQ(drawn.size(), 4u);
    const int32_t first = effects[0]->Frame();
    Steps(20);
    EXPECT_EQ(effects[0]->Frame(), first);
}

TEST_F(ParticleLODTest, ANearEffectStartsOnTheFirstFrameThatIsAMultipleOfItsInterval) {
    GameCamera().SetPosition({0, 5, 0});
    ParticleLOD& lod = Effect({0, 0, 30});
    // The number of the frame that the next step will run, which is the first one the effect sees.
    const int64_t firstFrame = Frame() + 1;
    Steps(1);
    const int64_t interval = lod.Frame();
    // Rounds up to the next multiple: with first frame 10 and interval 7, (10 + 6) / 7 = 2 and the
    // start is frame 14.
    const int64_t start = (firstFrame + interval - 1) / interval * interval;
    // If the first frame is itself a multiple, the effect starts right there and there is no
    // hidden phase to check.
    if (start != firstFrame) {
        // Stopped and hidden from the first frame on.
        EXPECT_FALSE(System(lod).IsPlaying());
        EXPECT_FALSE(Shown(lod));
    }
    while (Frame() < start) {
        EXPECT_FALSE(lod.IsDone()) << Frame();
        EXPECT_FALSE(Shown(lod)) << Frame();
        Steps(1);
    }
    EXPECT_TRUE(lod.IsDone());
    EXPECT_TRUE(Shown(lod));
    EXPECT_TRUE(System(lod).IsPlaying());
    // The longest interval is 9, so at most 8 frames pass before a multiple comes up.
    EXPECT_LE(start - firstFrame, 8);

    // It never stops again, however far the camera goes.
    GameCamera().SetPosition({0, 0, 1000});
    Steps(20);
    EXPECT_TRUE(System(lod).IsPlaying());
    EXPECT_TRUE(Shown(lod));
}

TEST_F(ParticleLODTest, AFarEffectWaitsUntilTheCameraComesWithinItsDistance) {
    GameCamera().SetPosition({0, 0, 0});
    // The comparison is strict: at exactly 40 units the effect keeps waiting.
    ParticleLOD& atEdge = Effect({0, 0, 40}); // not below 40
    ParticleLOD& lod = Effect({0, 0, 60});
    Steps(20);
    EXPECT_FALSE(lod.IsDone());
    EXPECT_FALSE(Shown(lod));
    EXPECT_FALSE(System(lod).IsPlaying());
    EXPECT_FALSE(atEdge.IsDone());

    GameCamera().SetPosition({0, 0, 25}); // 35 from it
    // Nine frames in a row contain a multiple of every interval from 6 to 9, so a check is certain
    // to have happened.
    Steps(9);
    EXPECT_TRUE(lod.IsDone());
    EXPECT_TRUE(Shown(lod));
    EXPECT_TRUE(System(lod).IsPlaying());
    EXPECT_GT(System(lod).ParticleCount(), 0);
}

TEST_F(ParticleLODTest, OnALightDeviceTheEffectNeverShows) {
    rig.shell.fps->SavedTestResultLight = DynamicSettings::TestResult::Failed;
    GameCamera().SetPosition({0, 0, 0});
    // One unit from the camera, so the distance cannot be what keeps it hidden.
    ParticleLOD& lod = Effect({0, 0, 1});
    Steps(1);
    // Done means that the decision is closed, not that the effect shows. It is reached in the
    // first frame here, without waiting for the interval.
    EXPECT_TRUE(lod.IsDone());
    Steps(30);
    EXPECT_FALSE(Shown(lod));
    EXPECT_FALSE(System(lod).IsPlaying());
    EXPECT_EQ(System(lod).ParticleCount(), 0);
}

TEST_F(ParticleLODTest, APassedOrMissingVerdictLetsTheEffectShow) {
    using Verdict = DynamicSettings::TestResult;
    for (Verdict verdict : {Verdict::None, Verdict::Passed}) {
        rig.shell.fps->SavedTestResultLight = verdict;
        ParticleLOD& lod = Effect(GameCamera().Position());
        // Ten frames cover the longest interval, and the effect sits at the camera itself, so only
        // the verdict could hold it back.
        Steps(10);
        EXPECT_TRUE(Shown(lod)) << static_cast<int>(verdict);
    }
}

TEST_F(ParticleLODTest, AnEffectWithoutItsRendererIsReportedAndLeftAlone) {
    engine::Object& object = engine::Object::Create("Bare");
    object.AddComponent<engine::ParticleSystem>();
    ParticleLOD& lod = object.AddComponent<ParticleLOD>();
    // Drops what the setup logged, so the count below belongs to the first frame of the effect.
    rig.shell.log.Clear();
    Steps(1);
    EXPECT_TRUE(lod.IsDone());
    EXPECT_EQ(rig.shell.log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(object.GetComponent<engine::ParticleSystem>()->IsPlaying());
}

// Stages built where no camera rig exists (tools, content checks) keep their effects hidden,
// silently, until one appears.
TEST(ParticleLODWithoutRig, StaysHiddenAndQuiet) {
    // Created before the engine, so it also records the engine's own start and is still there when
    // the engine shuts down.
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{}};
    engine::Time::SetFixedStep(0.25f);
    engine::Object& object = engine::Object::Create("Sparkles");
    object.AddComponent<engine::ParticleSystem>();
    object.AddComponent<engine::ParticleSystemRenderer>();
    ParticleLOD& lod = object.AddComponent<ParticleLOD>();
    // Twenty frames contain at least two distance checks for any interval, so a complaint about
    // the missing camera would have shown up.
    for (int i = 0; i < 20; ++i) engine.Step(0.25);
    EXPECT_FALSE(lod.IsDone());
    EXPECT_FALSE(object.GetComponent<engine::ParticleSystemRenderer>()->IsEnabled());
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? std::string() : log.Messages()[0]);
}

} // namespace
