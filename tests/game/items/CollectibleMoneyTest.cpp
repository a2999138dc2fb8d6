/*
 * Covers the money pickups of the finish: which ones it reveals, how one pays and disappears, and
 * how each is turned as it becomes active. The tests raise the finish event with a score, or call
 * the pickup's touch and Collect methods directly. Pay-outs arrive through a static event and
 * sounds through a shared record, so the record is cleared before the touch and the listener
 * removed afterwards.
 */
#include "ItemsRig.h"

#include "engine/render/Renderer.h"
#include "game/items/CollectibleMoney.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <vector>

using ItemsTests::ItemsRig;

namespace {

constexpr double kFrame = 0.02;

// Renderer and collider start disabled, so finding them enabled later means that the pickup
// switched them on.
Game::CollectibleMoney& Money(bool isGood, int32_t multiplier = 1) {
    engine::Object& object = engine::Object::Create("Money");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetEnabled(false);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetTrigger(true);
    collider.SetEnabled(false);
    auto& money = object.AddComponent<Game::CollectibleMoney>();
    money.meshRenderer = &renderer;
    money.collider = &collider;
    money.isGood = isGood;
    money.multiplier = multiplier;
    return money;
}

} // namespace

TEST(CollectibleMoneyTest, TheFinishRevealsTheMoneyOfItsSideOnly) {
    struct Case {
        bool isGood;
        int32_t points;
        bool shown;
    };
    // The sign of the points picks the side: 30 shows the good money, -30 the other, and 0
    // neither.
    const Case cases[] = {
        {true, 30, true}, {true, 0, false}, {true, -30, false},
        {false, 30, false}, {false, 0, false}, {false, -30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isGood ? "angel road, " : "devil road, ") << c.points << " points");
        ItemsRig rig;
        Game::CollectibleMoney& money = Money(c.isGood);
        rig.engine.Step(kFrame);
        PlayerController::OnFinishStarted.Raise(c.points);
        EXPECT_EQ(money.collider->IsEnabled(), c.shown);
        EXPECT_EQ(money.meshRenderer->IsEnabled(), c.shown);
    }
}

TEST(CollectibleMoneyTest, ATouchOrTheMagnetPaysOnceAndRemovesIt) {
    ItemsRig rig;
    std::vector<int32_t> paid;
    auto token = Game::CollectibleMoney::OnMoneyCollected.Add([&paid](int32_t m) { paid.push_back(m); });
    Game::CollectibleMoney& money = Money(true, 3);
    // The money reference dangles once the pickup is removed, so its removal is read from this
    // handle.
    engine::Ref<engine::Object> object(money.Owner());
    rig.engine.Step(kFrame);
    engine::AudioPlays::Clear();

    engine::Object& pet = engine::Object::Create("Pet");
    money.OnTriggerEnter(pet.AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(paid.empty());
    money.OnTriggerEnter(*rig.playerCollider);
    // The pickup stays until the frame ends, so a second collection can still reach it; the
    // pay-out must be one 3, not two.
    money.Collect(); // the magnet, in the same frame
    rig.engine.Step(kFrame);
    EXPECT_EQ(paid, std::vector<int32_t>{3});
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(engine::AudioPlays::All().size(), 1u);
    EXPECT_EQ(engine::AudioPlays::All()[0].clipName, "PointCollect");
    EXPECT_EQ(PlayerController::OnFinishStarted.Count(), 0u) << "a removed pickup no longer listens";
    Game::CollectibleMoney::OnMoneyCollected.Remove(token);
}

TEST(CollectibleMoneyTest, EachPickupTurnsToARandomYaw) {
    ItemsRig rig;
    engine::Object& parent = engine::Object::Create("Road");
    // The tilted parent tells a turn about the world's up axis, which keeps x at 10 and z at 0,
    // from one about the parent's own axis.
    parent.SetEulerAngles({10, 0, 0});
    std::vector<float> yaws;
    for (int i = 0; i < 5; ++i) {
        engine::Object& object = engine::Object::Create("Money", &parent);
        // The component is added while the object is inactive, so activation alone must set the
        // yaw; no frame is stepped here.
        object.SetActive(false);
        object.AddComponent<Game::CollectibleMoney>();
        object.SetActive(true);
        const engine::Vector3 euler = object.EulerAngles();
        EXPECT_NEAR(euler.x, 10, 1e-3f);
        EXPECT_NEAR(euler.z, 0, 1e-3f);
        yaws.push_back(euler.y);
    }
    EXPECT_NE(yaws[0], yaws[1]);
}
