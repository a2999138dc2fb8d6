#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/ParticlePool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kFrame = 0.5;

class ParticlePoolTest : public ::testing::Test {
protected:
    static engine::EngineSettings Shipped() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        return settings;
    }

    // A pool of the shipped angel collect effect, its copies under its own object.
    ParticlePool& Pool(int32_t size) {
        engine::Object& object = engine::Object::Create("CollectParticlePoolAngel");
        object.SetActive(false);
        ParticlePool& pool = object.AddComponent<ParticlePool>();
        const char* path = "Effects/CollectAngelParticle";
        pool.poolObject = engine::Asset<engine::Template>(engine::Resources::Load<engine::Template>(path), path);
        pool.poolParent = &object;
        pool.poolSize = size;
        object.SetActive(true);
        return pool;
    }
    static size_t Copies(const ParticlePool& pool) { return pool.Owner().ChildCount(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }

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
    engine::ParticleSystem* played = nullptr;
    for (engine::ParticleSystem* copy : pool.Owner().GetComponentsInChildren<engine::ParticleSystem>())
        if (copy->IsPlaying()) played = copy;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Owner().Position(), engine::Vector3(1, 2, 30));

    Steps(7); // 3.5 s
    EXPECT_EQ(pool.IdleCount(), 1u);
    Steps(1);
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_FALSE(played->IsEmitting());
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(ParticlePoolTest, PlayingMoreThanThePoolHoldsGrowsItToTheMostPlayedAtOnce) {
    ParticlePool& pool = Pool(1);
    for (int i = 0; i < 3; ++i) pool.PlayParticle({0, 0, static_cast<float>(i)});
    EXPECT_EQ(Copies(pool), 3u);
    EXPECT_EQ(pool.IdleCount(), 0u);
    for (engine::ParticleSystem* copy : pool.Owner().GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(copy->IsPlaying());
    Steps(8);
    EXPECT_EQ(pool.IdleCount(), 3u);

    // Two more reuse idle copies: nothing new is made.
    pool.PlayParticle({});
    pool.PlayParticle({});
    EXPECT_EQ(Copies(pool), 3u);
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(ParticlePoolTest, APoolWithoutAnEffectReportsItOnceAndPlaysNothing) {
    engine::Object& object = engine::Object::Create("EmptyPool");
    ParticlePool& pool = object.AddComponent<ParticlePool>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    pool.PlayParticle({});
    EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

} // namespace
