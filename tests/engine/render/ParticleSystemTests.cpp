/*
 * Steps particle systems through fixed frames of an eighth of a second and compares particle
 * counts and play states with values worked out by hand. A system starts playing as soon as its
 * component is added to an active object, so the tests set its fields afterwards and before the
 * first step. Simulated time advances through Engine::Step alone, which makes every count
 * repeatable. The later tests cover children, inactive objects, stop actions and the attached
 * renderer.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Eight frames make one second. The expected counts below depend on this value.
constexpr double Frame = 0.125; // binary-exact frames keep emission times exact

// The returned system is already playing unless its object is inactive. Where a test leaves the
// emission settings alone, the counts correspond to ten particles a second.
ParticleSystem& MakeSystem(const char* name = "Particles", Object* parent = nullptr) {
    Object& object = Object::Create(name, parent);
    return object.AddComponent<ParticleSystem>();
}

// Advances time by frames x 0.125 s, for example 4 frames for 0.5 s.
void Steps(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(Frame);
}

} // namespace

// Runs a table of emission setups, each in its own Engine, so no time or particles carry over from
// one case to the next.
TEST(ParticleSystems, CountsFollowEmissionLifetimesAndTheMaximum) {
    struct Case {
        const char* name;
        float rate;
        float lifetime;
        bool loop;
        float duration;
        int maxParticles;
        std::vector<ParticleBurst> bursts;
        int frames;
        int expected;
        bool playing;
    };
    // Worked example, steady state: 10 frames are 1.25 s, with births at 0.1 to 1.2, twelve in
    // all. Those born at 0.1 and 0.2 have outlived their second, leaving 10. Repeated burst: 2
    // particles at 0.1, 0.35 and 0.6 s make 6 by 1.0 s. Next cycle: after 1.125 s the first burst
    // is gone and the one at 1.0 s shows 5. A system that does not loop still counts as playing
    // while its last particles live.
    const Case cases[] = {
        // Rate 10: particles are born at 0.1, 0.2, ... and live one second.
        {"rate, early", 10, 1, true, 5, 1000, {}, 2, 2, true},
        {"rate, steady state", 10, 1, true, 5, 1000, {}, 10, 10, true},
        {"rate, capped", 10, 5, true, 5, 4, {}, 10, 4, true},
        {"burst at start", 0, 1, true, 5, 1000, {{0, 5, 1, 0}}, 1, 5, true},
        {"burst died out", 0, 1, true, 5, 1000, {{0, 5, 1, 0}}, 9, 0, true},
        {"burst again next cycle", 0, 0.5f, true, 1, 1000, {{0, 5, 1, 0}}, 9, 5, true},
        {"repeated burst", 0, 10, true, 5, 1000, {{0.1f, 2, 3, 0.25f}}, 8, 6, true},
        {"burst capped", 0, 1, true, 5, 3, {{0, 5, 1, 0}}, 1, 3, true},
        // One half-second cycle: five particles, the last born at 0.5 dies at 1.5.
        {"one cycle, dying", 10, 1, false, 0.5f, 1000, {}, 10, 3, true},
        {"one cycle, finished", 10, 1, false, 0.5f, 1000, {}, 13, 0, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        ParticleSystem& system = MakeSystem();
        // Set after the component was added, yet in time, because nothing is emitted before the
        // first step.
        system.emission.rateOverTime = c.rate;
        system.emission.bursts = c.bursts;
        system.main.startLifetime = c.lifetime;
        system.main.loop = c.loop;
        system.main.duration = c.duration;
        system.main.maxParticles = c.maxParticles;
        Steps(engine, c.frames);
        EXPECT_EQ(system.ParticleCount(), c.expected) << c.name;
        EXPECT_EQ(system.IsPlaying(), c.playing) << c.name;
    }
}

// One system goes through stop, replay, clear, pause and manual emission in turn. Each part relies
// on the state left by the one before.
TEST(ParticleSystems, StopEmittingLetsParticlesLiveAndStopClearRemovesThem) {
    Engine engine;
    ParticleSystem& system = MakeSystem();
    system.main.startLifetime = 1;
    EXPECT_TRUE(system.IsPlaying()); // play on awake
    Steps(engine, 4);
    ASSERT_EQ(system.ParticleCount(), 5);

    // A plain Stop ends playing at once, even though particles remain. IsAlive is what tells that
    // some are left.
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
    Steps(engine, 4); // 0.5 s later the particles born by 0.5 s are still alive
    EXPECT_EQ(system.ParticleCount(), 5);
    // Now at 1.625 s, past 1.5 s, when the particle born at 0.5 s dies. The system counts as
    // stopped once it is empty.
    Steps(engine, 5);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsStopped());

    // Playing again starts a new cycle from zero, so four frames give five particles once more.
    system.Play();
    Steps(engine, 4);
    EXPECT_EQ(system.ParticleCount(), 5);
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);

    // Scaled time: nothing is emitted while the game is paused.
    system.Play();
    Time::SetScale(0);
    Steps(engine, 4);
    EXPECT_EQ(system.ParticleCount(), 0);
    Time::SetScale(1);
    // The paused frames added no time: this step ends at 0.125 s, just past the first birth at 0.1
    // s.
    Steps(engine, 1);
    EXPECT_EQ(system.ParticleCount(), 1);

    system.emission.enabled = false;
    system.Clear();
    Steps(engine, 4);
    EXPECT_EQ(system.ParticleCount(), 0);
    // Emit adds particles directly, so it works even with emission switched off.
    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 3);
}

// Checks how Play and Stop reach child systems, and what activating or deactivating an object does
// to its system.
TEST(ParticleSystems, ChildrenIncludeInactiveObjectsAndPlayOnAwakeIsASetting) {
    Engine engine;
    ParticleSystem& parent = MakeSystem("Parent");
    parent.main.playOnAwake = false;
    // The parent began playing when it was added, before playOnAwake was cleared, so it has to be
    // stopped by hand. The first argument, false, leaves children out.
    parent.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    Object& hidden = Object::Create("Hidden", &parent.Owner());
    hidden.SetActive(false);
    ParticleSystem& child = hidden.AddComponent<ParticleSystem>();
    EXPECT_FALSE(child.IsPlaying()); // never enabled yet

    EXPECT_EQ(parent.WithChildren(), (std::vector<ParticleSystem*>{&parent, &child}));
    // Play passes on to the child although its object is inactive. The child then reports playing
    // but emits nothing until it is activated.
    parent.Play();
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    Steps(engine, 2);
    EXPECT_EQ(child.ParticleCount(), 0); // an inactive system does not advance
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());

    // Activation with play on awake starts it from the start of its cycle.
    hidden.SetActive(true);
    EXPECT_TRUE(child.IsPlaying());
    // 0.25 s covers the births at 0.1 and 0.2 s, so no time was carried over from the earlier
    // Play.
    Steps(engine, 2);
    EXPECT_EQ(child.ParticleCount(), 2);
    // Deactivation clears it.
    hidden.SetActive(false);
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(child.IsPlaying());
}

// Two systems play a single short burst with different stop actions, while a looping one carries
// the Destroy action without ever finishing by itself.
TEST(ParticleSystems, StopActionsApplyWhenAFinishedSystemsLastParticleDies) {
    Engine engine;
    ParticleSystem& disabling = MakeSystem("Disabling");
    ParticleSystem& destroying = MakeSystem("Destroying");
    ParticleSystem& looping = MakeSystem("Looping");
    for (ParticleSystem* system : {&disabling, &destroying}) {
        system->main.loop = false;
        system->main.duration = 0.25f;
        system->main.startLifetime = 0.25f;
        system->emission.rateOverTime = 0;
        system->emission.bursts = {{0, 4, 1, 0}};
    }
    disabling.main.stopAction = ParticleStopAction::Disable;
    destroying.main.stopAction = ParticleStopAction::Destroy;
    looping.main.stopAction = ParticleStopAction::Destroy;
    // Reads as null once its object is destroyed. The plain reference to the system must not be
    // used after that point.
    Ref<Object> destroyed(destroying.Owner());

    Steps(engine, 1);
    EXPECT_EQ(disabling.ParticleCount(), 4);
    EXPECT_TRUE(disabling.Owner().IsActiveSelf());
    Steps(engine, 1); // cycle over and particles dead at 0.25 s
    EXPECT_FALSE(disabling.Owner().IsActiveSelf());
    EXPECT_EQ(destroyed, nullptr);
    // 2.5 s more for the looping system, whose action must not fire while it keeps playing.
    Steps(engine, 20);
    EXPECT_TRUE(looping.IsPlaying());

    // A stopped looping system applies its action too, once its particles are gone.
    looping.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // Taken after Stop, so the object still has to exist here. The action is applied during the
    // next step.
    Ref<Object> loopingObject(looping.Owner());
    Steps(engine, 1);
    EXPECT_EQ(loopingObject, nullptr);
}

// The renderer is a separate component on the same object, so the system reports null until one is
// added.
TEST(ParticleSystems, TheRendererAndItsMaterialAreReachable) {
    Engine engine;
    ParticleSystem& system = MakeSystem();
    EXPECT_EQ(system.Renderer(), nullptr);
    auto& renderer = system.Owner().AddComponent<ParticleSystemRenderer>();
    renderer.SetSharedMaterial(Material::Create("Sparks", "Particles/Additive"));
    EXPECT_EQ(system.Renderer(), &renderer);
    EXPECT_TRUE(renderer.IsParticleSystemRenderer());
    system.shape.scale = {2, 1, 4};
    // Follows the same rule as other renderers: GetMaterial makes a copy of the shared material,
    // with "(Instance)" added to its name.
    EXPECT_EQ(system.Renderer()->GetMaterial()->Name(), "Sparks (Instance)");
}
