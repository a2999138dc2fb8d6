/*
 * Plays pooled copies of the shipped collect effects and checks that each one returns after four
 * seconds of real time. A copy goes from idle to playing through PlayParticle or GetObjectFromPool
 * and back through the timer or SendToPool; the pool grows when none is idle and keeps what it
 * made. Copies are children of the pool's object, so the child count gives the total and IdleCount
 * the part that is free. Time advances in half-second frames, which makes eight steps one full
 * play.
 */
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/level/ParticlePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four seconds are exactly 8 frames, and 0.5 has an exact binary value, so the sum reaches 4
// without a rounding error.
constexpr double kFrame = 0.5;

class ParticlePoolTest : public ::testing::Test {
protected:
    // Static, because it supplies the argument for the engine member while the fixture is still
    // being constructed.
    static engine::EngineSettings Shipped() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        return settings;
    }

    // A pool of the shipped angel collect effect, its copies under its own object.
    ParticlePool& Pool(int32_t size, const char* path = "Effects/CollectAngelParticle") {
        engine::Object& object = engine::Object::Create("CollectParticlePool");
        // The pool sets itself up when it becomes active, so its fields are filled in while the
        // object is inactive. Added to an active object it would look for its effect at once and
        // report an error, as in the last test.
        object.SetActive(false);
        ParticlePool& pool = object.AddComponent<ParticlePool>();
        pool.poolObject = engine::Asset<engine::Template>(engine::Resources::Load<engine::Template>(path), path);
        // The copies go under the pool's own object; Copies() and the searches through the
        // children depend on it.
        pool.poolParent = &object;
        pool.poolSize = size;
        object.SetActive(true);
        return pool;
    }
    ParticlePoolTest() { engine::Time::SetFixedStep(static_cast<float>(kFrame)); }

    static size_t Copies(const ParticlePool& pool) { return pool.Owner().ChildCount(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }

    // Declared before the engine, so it is constructed first and destroyed last and hears
    // everything the engine logs.
    engine::LogCapture log;
    engine::Engine engine{Shipped()};
};

TEST_F(ParticlePoolTest, CopiesWaitStoppedAndPlayWhereTheItemWasForFourRealSeconds) {
    ParticlePool& pool = Pool(2);
    ASSERT_EQ(Copies(pool), 2u);
    EXPECT_EQ(pool.IdleCount(), 2u);
    for (engine::ParticleSystem* copy : pool.Owner().GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_FALSE(copy->IsPlaying());

    engine::Time::SetScale(0); // the return is on real time
    pool.PlayParticle({1, 2, 30});
    EXPECT_EQ(pool.IdleCount(), 1u);
    // The pool does not say which copy it used, so the one that is playing is looked up.
    engine::ParticleSystem* played = nullptr;
    for (engine::ParticleSystem* copy : pool.Owner().GetComponentsInChildren<engine::ParticleSystem>())
        if (copy->IsPlaying()) played = copy;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Owner().Position(), engine::Vector3(1, 2, 30));

    // Seven frames are 3.5 seconds, just short of the return; the eighth completes the four
    // seconds.
    Steps(7); // 3.5 s
    EXPECT_EQ(pool.IdleCount(), 1u);
    Steps(1);
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_FALSE(played->IsEmitting());
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? std::string() : log.Messages()[0]);
}

TEST_F(ParticlePoolTest, PlayingMoreThanThePoolHoldsGrowsItToTheMostPlayedAtOnce) {
    ParticlePool& pool = Pool(1);
    // The first play takes the one idle copy and the other two each make a new one: 1 + 2 = 3.
    for (int i = 0; i < 3; ++i) pool.PlayParticle({0, 0, static_cast<float>(i)});
    EXPECT_EQ(Copies(pool), 3u);
    EXPECT_EQ(pool.IdleCount(), 0u);
    for (engine::ParticleSystem* copy : pool.Owner().GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(copy->IsPlaying());
    // All three were started at the same moment, so they return together. The extra copies stay in
    // the pool and are not destroyed.
    Steps(8);
    EXPECT_EQ(pool.IdleCount(), 3u);

    // Two more reuse idle copies: nothing new is made.
    pool.PlayParticle({});
    pool.PlayParticle({});
    EXPECT_EQ(Copies(pool), 3u);
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(ParticlePoolTest, AReusedCopyGetsTheTemplatesScaleBack) {
    ParticlePool& pool = Pool(1);
    // Taking a copy by hand also starts it, and the caller then has to give it back with
    // SendToPool.
    engine::ParticleSystem* copy = pool.GetObjectFromPool();
    ASSERT_NE(copy, nullptr);
    copy->Owner().SetLocalScale({3, 3, 3});
    pool.SendToPool(copy, true);
    EXPECT_FALSE(copy->IsEmitting());
    // The pool has a single copy, so the same one must come back, now with its changed scale
    // undone.
    EXPECT_EQ(pool.GetObjectFromPool(), copy);
    EXPECT_EQ(copy->Owner().LocalScale(), pool.Scale());
    EXPECT_TRUE(copy->IsPlaying());
}

// The two collect effects of the game scene's pools: a burst that has ended, every particle
// gone, before its copy goes back, so a reused copy starts clean.
TEST_F(ParticlePoolTest, TheCollectEffectsBurstAndEndWithinTheirFourSeconds) {
    for (const char* path : {"Effects/CollectAngelParticle", "Effects/CollectDemonParticle"}) {
        ParticlePool& pool = Pool(1, path);
        pool.PlayParticle({0, 1, 10});
        engine::ParticleSystem* effect = pool.GetObjectFromPool(); // none idle: a new copy
        ASSERT_NE(effect, nullptr);
        // Put straight back, which leaves two copies in the pool: this one idle and the first
        // still playing.
        pool.SendToPool(effect, false);
        // A short frame: the burst has been emitted but its particles are still alive and can be
        // counted.
        engine.Step(0.1);
        std::vector<engine::ParticleSystem*> systems =
            pool.Owner().Child(0).GetComponent<engine::ParticleSystem>()->WithChildren();
        ASSERT_GE(systems.size(), 2u) << path;
        for (engine::ParticleSystem* system : systems) {
            EXPECT_GT(system->ParticleCount(), 0) << path;
            EXPECT_FALSE(system->main.loop) << path;
            EXPECT_EQ(system->main.stopAction, engine::ParticleStopAction::None) << path; // the pool keeps it
            EXPECT_NE(system->Renderer(), nullptr) << path;
            EXPECT_NE(system->Renderer()->SharedMaterial(), nullptr) << path;
        }
        // Makes up the first half second, 0.1 + 0.4; seven more frames of 0.5 bring the total to 4
        // seconds.
        engine.Step(0.4);
        Steps(7); // 4 s
        EXPECT_EQ(pool.IdleCount(), 2u) << path;
        for (engine::ParticleSystem* system : systems) EXPECT_TRUE(system->IsStopped()) << path;
        // Removes the pool and its copies now, so the second effect starts without leftovers of
        // the first.
        pool.Owner().DestroyImmediate();
    }
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? std::string() : log.Messages()[0]);
}

TEST_F(ParticlePoolTest, APoolWithoutAnEffectReportsItOnceAndPlaysNothing) {
    engine::Object& object = engine::Object::Create("EmptyPool");
    // The object is active, so the pool sets itself up inside this call and reports the missing
    // effect before a field could be filled in.
    ParticlePool& pool = object.AddComponent<ParticlePool>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    pool.PlayParticle({});
    // Without an effect the result is null and no second error is logged, so callers must check
    // what they get.
    EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

} // namespace
