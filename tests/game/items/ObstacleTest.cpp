/*
 * Covers what follows a hit on an obstacle: the event, the released effect, the delayed removal of
 * the wrapper and the disarming of a group. FlyingObstacle builds the usual object tree, and the
 * tests add their own hit counters. Some tests call OnTriggerEnter directly, while the group test
 * moves the player and lets the physics step find the contact. Objects expected to disappear are
 * watched through engine::Ref, which reads null after destruction.
 */
#include "ItemsRig.h"

#include "engine/content/Resources.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/ObstacleObject.h"
#include "game/items/ObstacleParent.h"
#include "game/items/OnDestroyParticlesSpawner.h"

#include <gtest/gtest.h>

#include <vector>

using ItemsTests::ItemsRig;

namespace {

constexpr double kStep = 0.02; // one fixed step per frame

// The pointers are plain and dangle once the wrapper is destroyed, so a test that checks for
// removal takes a Ref first. The hits count stays 0 unless the test adds a handler that raises it.
struct Flying {
    engine::Object* wrapper = nullptr;
    ObstacleObject* obstacle = nullptr;
    engine::Object* effect = nullptr;
    int hits = 0;
};

// A flying obstacle with a sphere trigger and an inactive hit effect, under its own wrapper.
Flying FlyingObstacle(const char* name, engine::Vector3 at, engine::Object* group = nullptr) {
    Flying flying;
    flying.wrapper = &engine::Object::Create(std::string(name) + "Wrapper", group);
    flying.wrapper->SetPosition(at);
    engine::Object& object = engine::Object::Create(name, flying.wrapper);
    object.SetTag("Obstacle");
    flying.obstacle = &object.AddComponent<ObstacleObject>();
    flying.obstacle->charityPoint = -1;
    object.AddComponent<engine::SphereCollider>().SetTrigger(true);
    flying.effect = &engine::Object::Create("HitEffect", &object);
    flying.effect->AddComponent<engine::ParticleSystem>();
    // Starts inactive, so an active effect later proves that the hit switched it on.
    flying.effect->SetActive(false);
    flying.obstacle->particle = *flying.effect;
    return flying;
}

} // namespace

TEST(ObstacleTest, AFlyingObstacleHitLeavesItsEffectBehindAndItsWrapperGoes) {
    ItemsRig rig;
    Flying flying = FlyingObstacle("Bat", {0, 0, 10});
    flying.obstacle->OnPlayerCollision.Add(*flying.obstacle, [&flying] { ++flying.hits; });
    engine::Ref<engine::Object> wrapper(*flying.wrapper);
    engine::Ref<engine::Object> effect(*flying.effect);
    rig.engine.Step(kStep);

    engine::Object& pet = engine::Object::Create("Pet");
    // Calling the handler directly needs no overlap; the player is still at z = -50.
    flying.obstacle->OnTriggerEnter(pet.AddComponent<engine::BoxCollider>());
    EXPECT_EQ(flying.hits, 0) << "only the character hits obstacles";
    EXPECT_FALSE(effect->IsActiveSelf());

    flying.obstacle->OnTriggerEnter(*rig.playerCollider);
    EXPECT_EQ(flying.hits, 1);
    EXPECT_TRUE(effect->IsActiveInHierarchy());
    // The effect must leave the tree before the wrapper goes, or it would be destroyed along with
    // it. Its world position has to survive the detaching.
    EXPECT_EQ(effect->Parent(), nullptr);
    EXPECT_EQ(effect->Position(), (engine::Vector3{0, 0, 10}));
    // One step is 0.02 s, still inside the 0.05 s delay; the three further steps bring the total
    // to 0.08 s, past it.
    rig.engine.Step(kStep);
    EXPECT_NE(wrapper, nullptr) << "gone 0.05 s after the hit";
    rig.engine.Step(kStep);
    rig.engine.Step(kStep);
    rig.engine.Step(kStep);
    EXPECT_EQ(wrapper, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying()) << "the effect outlives its wrapper";
}

// The character's collider passes the group's obstacles in two consecutive physics steps: the
// first one hit disarms the other.
TEST(ObstacleTest, AGroupHitInTwoConsecutiveStepsIsHitOnce) {
    ItemsRig rig;
    engine::Object& groupObject = engine::Object::Create("Group");
    Flying first = FlyingObstacle("First", {0, 0, 0}, &groupObject);
    Flying second = FlyingObstacle("Second", {0, 0, 3}, &groupObject);
    auto& group = groupObject.AddComponent<ObstacleParent>();
    // The list is filled before the first frame runs, so the group knows its members by the time
    // anything can be hit.
    group.childObstacle = {engine::Ref<ObstacleObject>(*first.obstacle), engine::Ref<ObstacleObject>(*second.obstacle)};
    first.obstacle->OnPlayerCollision.Add(*first.obstacle, [&first] { ++first.hits; });
    second.obstacle->OnPlayerCollision.Add(*second.obstacle, [&second] { ++second.hits; });
    engine::Ref<engine::Object> firstWrapper(*first.wrapper);
    engine::Ref<engine::Object> secondWrapper(*second.wrapper);
    // The player is still far behind the group, so this frame lets the components start without a
    // contact.
    rig.engine.Step(kStep);

    // Here the contact comes from the physics step, not from a direct call. The obstacles stand at
    // z = 0 and z = 3, and the player is moved onto one after the other.
    rig.player->SetPosition({0, 0, 0});
    rig.engine.Step(kStep);
    EXPECT_EQ(first.hits, 1);
    EXPECT_FALSE(first.obstacle->Owner().GetComponent<engine::SphereCollider>()->IsEnabled());
    // The second collider is already off before the player gets there, which is why the next step
    // cannot count a hit.
    EXPECT_FALSE(second.obstacle->Owner().GetComponent<engine::SphereCollider>()->IsEnabled());
    EXPECT_EQ(first.obstacle->OnPlayerCollision.Count(), 1u) << "the group's handler is gone, the test's stays";

    rig.player->SetPosition({0, 0, 3});
    rig.engine.Step(kStep);
    EXPECT_EQ(second.hits, 0);
    // Ten frames outlast the removal delay. Only the wrapper of the obstacle that was hit may go;
    // its disarmed neighbour stays with its effect unused.
    rig.StepFor(0.2, kStep);
    EXPECT_EQ(firstWrapper, nullptr);
    EXPECT_NE(secondWrapper, nullptr);
    EXPECT_FALSE(second.effect->IsActiveSelf());
}

// The geyser itself closes through its own controller; the obstacle never releases an effect.
TEST(ObstacleTest, AGeyserObstacleWithoutItsGeyserLogsAndReleasesNothing) {
    ItemsRig rig;
    engine::Object& object = engine::Object::Create("Geyser");
    object.SetTag("Obstacle");
    auto& obstacle = object.AddComponent<ObstacleObject>();
    obstacle.obstacleType = ObstacleType::Gayser;
    engine::Object& effect = engine::Object::Create("Unused", &object);
    effect.SetActive(false);
    // An effect is assigned on purpose: it shows that the obstacle's type holds the release back,
    // not a missing particle.
    obstacle.particle = effect;
    // Capturing starts before the first frame, because the warning is expected during that frame.
    engine::LogCapture log;
    rig.engine.Step(kStep);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(obstacle.Gayser(), nullptr);

    obstacle.OnTriggerEnter(*rig.playerCollider);
    rig.StepFor(0.2, kStep);
    EXPECT_TRUE(object.IsActiveInHierarchy()) << "a geyser stays in place";
    EXPECT_FALSE(effect.IsActiveSelf());
    EXPECT_EQ(effect.Parent(), &object);
}

TEST(ObstacleTest, TheDestroySpawnerLeavesItsEffectAtItsSpawnPoint) {
    // With a spawn point, the expected place is the crate's position plus the local offset: (1, 0,
    // 5) + (0, 2, 2) = (1, 2, 7). Without one it is the crate's own (1, 0, 5).
    struct Case {
        const char* name;
        bool withSpawnPoint;
        engine::Vector3 expected;
    };
    for (const Case& c : {Case{"at its spawn point", true, {1, 2, 7}}, Case{"at its own object", false, {1, 0, 5}}}) {
        SCOPED_TRACE(c.name);
        ItemsRig rig;
        engine::Object& object = engine::Object::Create("Crate");
        object.SetPosition({1, 0, 5});
        auto& spawner = object.AddComponent<OnDestroyParticlesSpawner>();
        spawner.particles = engine::Asset<engine::Template>(
            engine::Resources::Load<engine::Template>("Items/ObstacleDestroyEffect"), "Items/ObstacleDestroyEffect");
        ASSERT_NE(spawner.particles, nullptr);
        if (c.withSpawnPoint) {
            engine::Object& point = engine::Object::Create("SpawnPoint", &object);
            point.SetLocalPosition({0, 2, 2});
            spawner.spawnPosition = point;
        }
        // The crate gets one frame of life before it is destroyed, and the effect is looked for
        // after the next one.
        rig.engine.Step(kStep);
        object.Destroy();
        rig.engine.Step(kStep);
        const auto effects = engine::FindAll<engine::ParticleSystem>();
        // The rig is new for each case and the crate has no particle system, so the single one
        // found is the spawned effect.
        ASSERT_EQ(effects.size(), 1u);
        engine::Object& effect = effects[0]->Owner();
        EXPECT_EQ(effect.Parent(), nullptr);
        EXPECT_EQ(effect.Position(), c.expected);
        EXPECT_FALSE(effects[0]->main.loop);
        // It ends by itself.
        engine::Ref<engine::Object> left(effect);
        // Five seconds is an upper limit for the effect's life, not its exact length.
        rig.StepFor(5, kStep);
        EXPECT_EQ(left, nullptr);
    }
}
