/*
 * Checks the timing of an effect component that starts and stops the particle systems on its
 * object and on a child. Play starts a timer made of a delay and a duration, and engine steps move
 * it on. Stopping ends the emission but leaves living particles to run out their lifetime. Frames
 * of 1/64 s let the tests name the exact frame in which emission begins or ends.
 */
#include "foundation/widgets/UIParticleEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;
using Pellarin::UI::Widgets::UIParticleEffect;

namespace {

constexpr double kFrame = 1.0 / 64;

void Steps(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

// Emission waits for the effect because play on awake is off. At 64 particles a second about one
// appears per frame, and it lives for 64 frames.
ParticleSystem& Confetti(Object& object) {
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.startLifetime = 1.0f;
    system.emission.rateOverTime = 64;
    return system;
}

// A root system and one on a child, as a confetti prefab has them.
struct Fixture {
    Engine engine;
    Object& root = Object::Create("Confetti");
    Object& child = Object::Create("Sparks", &root);
    ParticleSystem& rootSystem = Confetti(root);
    ParticleSystem& childSystem = Confetti(child);
    UIParticleEffect* effect = nullptr;

    // Added after both systems exist. The fields are set once the component is already enabled, so
    // tests start it with Play.
    UIParticleEffect& Effect(float delay, float duration) {
        effect = &root.AddComponent<UIParticleEffect>();
        effect->playDelay = delay;
        effect->playDuration = duration;
        return *effect;
    }
};

} // namespace

TEST(ParticleEffect, DelayThenDurationThenParticlesLiveOut) {
    Fixture f;
    UIParticleEffect& effect = f.Effect(0.5f, 2.0f);
    // Nothing may start before Play is called.
    Steps(f.engine, 4);
    EXPECT_FALSE(f.rootSystem.IsEmitting());

    effect.Play();
    Steps(f.engine, 31); // 0.484 s
    EXPECT_TRUE(effect.IsPlayActive());
    EXPECT_FALSE(effect.IsParticleEmitting());
    EXPECT_FALSE(f.childSystem.IsEmitting());
    Steps(f.engine, 1); // 0.5 s: started in this frame's late pass
    EXPECT_TRUE(effect.IsParticleEmitting());
    EXPECT_TRUE(f.rootSystem.IsEmitting());
    EXPECT_TRUE(f.childSystem.IsEmitting());

    Steps(f.engine, 127); // 2.484 s
    EXPECT_TRUE(f.rootSystem.IsEmitting());
    // Frame 160 after Play: 32 frames of delay and 128 of duration.
    Steps(f.engine, 1); // 2.5 s: the duration has run out
    EXPECT_FALSE(effect.IsPlayActive());
    EXPECT_FALSE(f.rootSystem.IsEmitting());
    EXPECT_FALSE(f.childSystem.IsEmitting());
    EXPECT_GT(f.rootSystem.ParticleCount(), 0); // still in the air
    EXPECT_GT(f.childSystem.ParticleCount(), 0);

    Steps(f.engine, 65); // past their one-second lifetime
    EXPECT_EQ(f.rootSystem.ParticleCount(), 0);
    EXPECT_FALSE(f.rootSystem.IsAlive());
}

TEST(ParticleEffect, StopKeepsEmittedParticlesAlive) {
    Fixture f;
    // With a duration of -1 the emission does not time out in these frames, and Stop has to end
    // it.
    UIParticleEffect& effect = f.Effect(0.0f, -1.0f);
    effect.Play();
    Steps(f.engine, 32);
    int before = f.rootSystem.ParticleCount();
    ASSERT_GT(before, 0);

    effect.Stop();
    EXPECT_FALSE(effect.IsPlayActive());
    EXPECT_FALSE(f.rootSystem.IsEmitting());
    EXPECT_EQ(f.rootSystem.ParticleCount(), before);
    Steps(f.engine, 8);
    EXPECT_GT(f.rootSystem.ParticleCount(), 0);
    EXPECT_LE(f.rootSystem.ParticleCount(), before); // nothing new was emitted
    // Together with the 8 frames before, 72 frames have passed since the stop, more than a
    // particle's 64.
    Steps(f.engine, 64);
    EXPECT_EQ(f.rootSystem.ParticleCount(), 0);
}

TEST(ParticleEffect, PlayDuringEmissionRestartsOnlyTheTimer) {
    Fixture f;
    UIParticleEffect& effect = f.Effect(0.5f, 2.0f);
    effect.Play();
    Steps(f.engine, 64); // 1 s in, emitting for 0.5 s
    ASSERT_TRUE(f.rootSystem.IsEmitting());
    // The system's own clock tells a continued emission from a restarted one, which would begin at
    // zero again.
    float cycleTime = f.rootSystem.Time();

    effect.Play();
    Steps(f.engine, 1);
    EXPECT_TRUE(f.rootSystem.IsEmitting());
    EXPECT_FLOAT_EQ(f.rootSystem.Time(), cycleTime + 1.0f / 64); // not started over

    // The stop moves to 2.5 s after the second call.
    Steps(f.engine, 158); // 2.484 s after it
    EXPECT_TRUE(effect.IsPlayActive());
    Steps(f.engine, 1);
    EXPECT_FALSE(effect.IsPlayActive());
    EXPECT_FALSE(f.rootSystem.IsEmitting());
}

TEST(ParticleEffect, EnablingFollowsPlayOnEnable) {
    Fixture f;
    UIParticleEffect& effect = f.Effect(0.0f, -1.0f);
    effect.Play();
    Steps(f.engine, 2);
    ASSERT_TRUE(f.rootSystem.IsEmitting());

    // Switching off and on must end the running play, and without playOnEnable nothing starts it
    // again.
    effect.SetEnabled(false);
    effect.SetEnabled(true);
    EXPECT_FALSE(effect.IsPlayActive());
    EXPECT_FALSE(f.rootSystem.IsEmitting());
    Steps(f.engine, 4);
    EXPECT_FALSE(f.rootSystem.IsEmitting());

    effect.playOnEnable = true;
    effect.SetEnabled(false);
    effect.SetEnabled(true);
    EXPECT_TRUE(effect.IsPlayActive());
    Steps(f.engine, 1);
    EXPECT_TRUE(f.rootSystem.IsEmitting());
}

TEST(ParticleEffect, WithoutSystemsOrAfterTheirDestructionNothingFails) {
    {
        // The inner scope ends this engine before the fixture below creates its own.
        Engine engine;
        Object& empty = Object::Create("Empty");
        UIParticleEffect& lone = empty.AddComponent<UIParticleEffect>();
        lone.playDuration = 0.25f;
        lone.Play();
        // A duration of 0.25 s takes 16 frames; one more lets it run out.
        Steps(engine, 17);
        EXPECT_FALSE(lone.IsPlayActive());
    }

    Fixture f;
    UIParticleEffect& effect = f.Effect(0.0f, -1.0f);
    // Destroyed after the effect was added, and the next step lets the destruction take place.
    // Play and Stop must then cope with the missing child system and still drive the root one.
    f.child.Destroy();
    Steps(f.engine, 1);
    effect.Play();
    Steps(f.engine, 2);
    EXPECT_TRUE(f.rootSystem.IsEmitting());
    effect.Stop();
    EXPECT_FALSE(f.rootSystem.IsEmitting());
}
