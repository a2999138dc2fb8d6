/*
 * Exercises what a pickup does on contact, and how a moving obstacle patrols, flies off when hit
 * and goes. Item builds a tagged pickup, Heard records the two static events, and the rig supplies
 * the player and the features that count tickets, moves, keys and packs. The tests step once so
 * that the pickup starts, call OnTriggerEnter or TryConsume directly, and step again before
 * looking for removals, which take effect at the end of a frame.
 */
#include "ItemsRig.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/items/CollectibleObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using ItemsTests::ItemsRig;

namespace {

// The waits passed to StepFor are whole multiples of this, so they end on a frame: 0.75 s is 15
// frames.
constexpr double kFrame = 0.05;

// The returned reference is dead once the item has been removed, so a test that steps past the
// removal asks a Ref or a search instead.
CollectibleObject& Item(const char* name, int32_t points, engine::Object* parent = nullptr) {
    engine::Object& object = engine::Object::Create(name, parent);
    object.SetTag("Collectable");
    auto& item = object.AddComponent<CollectibleObject>();
    item.charityPoint = points;
    object.AddComponent<engine::BoxCollider>().SetTrigger(true);
    return item;
}

// Both listeners capture this, so a Heard has to stay where it was built; a copy would leave the
// events writing to the first one. The destructor takes the listeners off because the static
// events outlive each case.
struct Heard {
    std::vector<std::pair<int32_t, bool>> collected;
    std::vector<int32_t> obstacleHits;
    engine::EventToken collectedToken;
    engine::EventToken hitToken;
    Heard() {
        collectedToken = CollectibleObject::OnObjectCollected.Add([this](int32_t p, bool gate) { collected.emplace_back(p, gate); });
        hitToken = CollectibleObject::OnObstacleHit.Add([this](int32_t p) { obstacleHits.push_back(p); });
    }
    ~Heard() {
        CollectibleObject::OnObjectCollected.Remove(collectedToken);
        CollectibleObject::OnObstacleHit.Remove(hitToken);
    }
};

enum class Kind { Ticket, Move, Key, Pack, MovingObstacle, GateWithMates, LuckGate, MathGate, Plain, NotPlayer };

} // namespace

// One contact of each kind: what is heard, what goes, and whether the item counts as consumed.
TEST(CollectibleObjectTest, EachKindOfContact) {
    struct Case {
        const char* name;
        Kind kind;
        std::vector<std::pair<int32_t, bool>> collected;
        std::vector<int32_t> obstacleHits;
        bool itemGone;
        bool othersGone;
        // Read straight after the contact, before the step. Flagged pickups and the moving
        // obstacle report true, while gates and the plain item report false although they are
        // removed as well.
        bool consumed;
        int tickets, moves, keys, packs;
    };
    const Case cases[] = {
        {"claw ticket", Kind::Ticket, {}, {}, true, false, true, 1, 0, 0, 0},
        {"match-3 move", Kind::Move, {}, {}, true, false, true, 0, 1, 0, 0},
        {"chest-room key", Kind::Key, {}, {}, true, false, true, 0, 0, 1, 0},
        {"sticker pack", Kind::Pack, {}, {}, true, false, true, 0, 0, 0, 1},
        {"moving obstacle", Kind::MovingObstacle, {}, {-1}, false, false, true, 0, 0, 0, 0},
        {"gate with mates", Kind::GateWithMates, {{1, true}}, {}, true, true, false, 0, 0, 0, 0},
        {"luck gate", Kind::LuckGate, {{1, false}}, {}, true, true, false, 0, 0, 0, 0},
        {"math gate", Kind::MathGate, {{-1, false}}, {}, true, true, false, 0, 0, 0, 0},
        {"plain item", Kind::Plain, {{1, false}}, {}, true, false, false, 0, 0, 0, 0},
        {"a collider not tagged Player", Kind::NotPlayer, {}, {}, false, false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemsRig rig;
        // Declared after the rig, so it is destroyed first and its listeners are gone before the
        // rig is taken down.
        Heard heard;
        std::vector<engine::Ref<engine::Object>> others;
        CollectibleObject* item = nullptr;
        switch (c.kind) {
        case Kind::Ticket: item = &Item("Ticket", 1); item->isClawMachineTicket = true; break;
        case Kind::Move: item = &Item("Move", 1); item->isMatch3Move = true; break;
        case Kind::Key: item = &Item("Key", 1); item->isChestroomKey = true; break;
        case Kind::Pack:
            item = &Item("Pack", 1);
            item->isStickersPack = true;
            // A position away from the origin, so that the source the sticker feature reports can
            // be told from a zero vector.
            item->Owner().SetPosition({1, 2, 3});
            break;
        case Kind::MovingObstacle:
            item = &Item("Obstacle", -1);
            item->isDynamic = true;
            // The flight lasts 1 s and only one frame of 0.05 s follows the hit, so the obstacle
            // is still there when the case checks it.
            item->flyTime = 1;
            break;
        case Kind::GateWithMates: {
            item = &Item("Gate", 1);
            item->isGate = true;
            item->collectableType = CollectableType::Gate;
            for (const char* name : {"Mate", "HiddenMate"}) {
                engine::Object& mate = engine::Object::Create(name);
                item->gateMate.emplace_back(mate);
                others.emplace_back(mate);
            }
            // One mate is active and the other is not; the gate must remove both.
            others.back()->SetActive(false);
            break;
        }
        case Kind::LuckGate: {
            engine::Object& parent = engine::Object::Create("LuckGateParent");
            others.emplace_back(parent);
            // This gate is linked to its parent only by the hierarchy, while the math gate below
            // is also given its assembly in mathParent. In both cases the object above the gate
            // has to go with it.
            item = &Item("LuckGate", 1, &parent);
            item->collectableType = CollectableType::LuckGate;
            break;
        }
        case Kind::MathGate: {
            engine::Object& assembly = engine::Object::Create("MathGateAssembly");
            others.emplace_back(assembly);
            item = &Item("MathGate", -1, &assembly);
            item->isMathGate = true;
            item->collectableType = CollectableType::MatGate;
            item->mathParent = assembly;
            break;
        }
        case Kind::Plain: item = &Item("Book", 1); break;
        // The same item as the plain case; only the collider that touches it differs.
        case Kind::NotPlayer: item = &Item("Book", 1); break;
        }
        engine::Ref<engine::Object> itemObject(item->Owner());
        rig.engine.Step(kFrame);

        engine::Object& toucher = c.kind == Kind::NotPlayer ? engine::Object::Create("Pet") : *rig.player;
        engine::Collider& collider = c.kind == Kind::NotPlayer ? toucher.AddComponent<engine::BoxCollider>() : *rig.playerCollider;
        item->OnTriggerEnter(collider);
        // IsConsumed has to be read before the step, since the item may no longer exist after it.
        EXPECT_EQ(item->IsConsumed(), c.consumed);
        rig.engine.Step(kFrame);

        EXPECT_EQ(heard.collected, c.collected);
        EXPECT_EQ(heard.obstacleHits, c.obstacleHits);
        EXPECT_EQ(itemObject == nullptr, c.itemGone);
        for (const auto& other : others) EXPECT_EQ(other == nullptr, c.othersGone);
        EXPECT_EQ(rig.claw->TicketsCollected(), c.tickets);
        EXPECT_EQ(rig.match3->MovesCollected(), c.moves);
        EXPECT_EQ(rig.chestroom->KeysCollected(), c.keys);
        EXPECT_EQ(rig.stickers->PacksCollected(), c.packs);
        if (c.kind == Kind::Key) {
            EXPECT_TRUE(rig.chestroom->LastKeyShowedSideUI());
        }
        if (c.kind == Kind::Pack) {
            EXPECT_EQ(rig.stickers->LastPackSource(), (engine::Vector3{1, 2, 3}));
        }
    }
}

// The character's collider may touch a pickup again before it is gone at the end of the frame,
// and the magnet may reach it too: the feature hears of it once.
TEST(CollectibleObjectTest, AFlaggedPickupReachesItsFeatureOnce) {
    ItemsRig rig;
    CollectibleObject& ticket = Item("Ticket", 1);
    ticket.isClawMachineTicket = true;
    rig.engine.Step(kFrame);
    ticket.OnTriggerEnter(*rig.playerCollider);
    ticket.OnTriggerEnter(*rig.playerCollider);
    // The two touches and this call all fall in one frame, so the ticket still exists for each of
    // them, and its own state must keep the count at 1.
    ticket.TryConsume();
    rig.engine.Step(kFrame);
    EXPECT_EQ(rig.claw->TicketsCollected(), 1);
    EXPECT_TRUE(engine::FindAll<CollectibleObject>().empty());
}

TEST(CollectibleObjectTest, AFlaggedPickupWithoutItsFeatureLogsAndIsStillConsumed) {
    // The argument leaves the features out of the rig, so the key finds no chest room to go to.
    // The contact must warn once and still mark the key as consumed.
    ItemsRig rig(false);
    CollectibleObject& key = Item("Key", 1);
    key.isChestroomKey = true;
    rig.engine.Step(kFrame);
    engine::LogCapture log;
    key.OnTriggerEnter(*rig.playerCollider);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(key.IsConsumed());
}

namespace {

// The parts are the renderers that the fade has to reach. They are plain pointers into the
// obstacle's children, so they may be read only while the obstacle exists.
struct Figure {
    CollectibleObject* item = nullptr;
    std::vector<engine::Renderer*> parts;
};

// A moving obstacle with its four figure parts, or three without the belt.
Figure MovingObstacle(bool withBelt) {
    Figure figure;
    figure.item = &Item("Obstacle", -1);
    CollectibleObject& item = *figure.item;
    item.isDynamic = true;
    item.flyTime = 1;
    // Half the fly time, so the fade is over while the obstacle is still in the air and its final
    // colours can be read.
    item.vanishTime = 0.5f;
    engine::Object& owner = item.Owner();
    auto addPart = [&](const char* name, engine::Renderer& renderer) {
        renderer.SetSharedMaterial(engine::Material::Create(name, "Standard"));
        // The starting colour is neither white nor transparent, so the (1, 1, 1, 0) expected later
        // can only come from the fade.
        renderer.GetMaterial()->SetColor(engine::Color{0.2f, 0.3f, 0.4f, 1});
        figure.parts.push_back(&renderer);
    };
    auto& body = engine::Object::Create("Body", &owner).AddComponent<engine::SkinnedMeshRenderer>();
    addPart("Body", body);
    item.meshRenderer = &body;
    auto& weapon = engine::Object::Create("Weapon", &owner).AddComponent<engine::MeshRenderer>();
    addPart("Weapon", weapon);
    item.weaponRenderer = &weapon;
    auto& accessory = engine::Object::Create("Accessory", &owner).AddComponent<engine::MeshRenderer>();
    addPart("Accessory", accessory);
    item.accessoryRenderer = &accessory;
    // Without the belt beltRenderer is left unset, and the hit must still fade the other three
    // parts.
    if (withBelt) {
        auto& belt = engine::Object::Create("Belt", &owner).AddComponent<engine::MeshRenderer>();
        addPart("Belt", belt);
        item.beltRenderer = &belt;
    }
    return figure;
}

} // namespace

TEST(CollectibleObjectTest, AMovingObstacleTouchedTwiceIsHitOnceFliesUpFadesAndGoes) {
    for (bool withBelt : {true, false}) {
        SCOPED_TRACE(withBelt ? "with a belt" : "without a belt");
        ItemsRig rig;
        Heard heard;
        Figure figure = MovingObstacle(withBelt);
        CollectibleObject& item = *figure.item;
        engine::Ref<engine::Object> object(item.Owner());
        rig.engine.Step(kFrame);

        item.OnTriggerEnter(*rig.playerCollider);
        rig.engine.Step(kFrame);
        // Unlike a ticket, an obstacle stays for its whole flight after the hit, so a touch in a
        // later frame can still reach it and must not raise a second event.
        item.OnTriggerEnter(*rig.playerCollider);
        item.TryConsume(); // the magnet
        EXPECT_EQ(heard.obstacleHits, std::vector<int32_t>{-1});
        EXPECT_TRUE(heard.collected.empty());

        // This makes 0.55 s since the hit: past the 0.5 s fade and just over half of the 1 s
        // flight, so the height is only checked to lie between 3 and 7.
        rig.StepFor(0.5, kFrame);
        ASSERT_NE(object, nullptr);
        EXPECT_GT(object->LocalPosition().y, 3.0f);
        EXPECT_LT(object->LocalPosition().y, 7.0f);
        for (engine::Renderer* part : figure.parts) {
            EXPECT_EQ(part->GetMaterial()->GetColor(), (engine::Color{1, 1, 1, 0})) << part->Owner().Name();
            EXPECT_FALSE(part->CastsShadows());
            EXPECT_FALSE(part->ReceivesShadows());
        }
        rig.StepFor(0.4, kFrame); // 0.95 s since the hit
        ASSERT_NE(object, nullptr) << "still flying";
        // At 1.05 s the fly time of 1 s has passed, so the obstacle must be gone.
        rig.StepFor(0.1, kFrame);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(heard.obstacleHits.size(), 1u);
    }
}

// Before the fly-off, the patrol's first leg covers what is left of a sweep toward the facing.
TEST(CollectibleObjectTest, ThePatrolsFirstLegs) {
    struct Case {
        const char* name;
        bool dynamic;
        float patrolTime;
        float x;
        bool lookingRight;
        // A sweep runs from -2.3 to 2.3, 4.6 wide, and takes patrolTime; the first leg takes its
        // share of that. From -1.15 facing right, 3.45 is left, so 3.45 / 4.6 * 2 s = 1.5 s.
        // Facing left with a patrol time of 4 s, 1.15 / 4.6 * 4 s = 1 s.
        float firstLeg;  // seconds
        float firstEnd;  // local x reached
    };
    const Case cases[] = {
        {"from the middle, right", true, 2, 0, true, 1, 2.3f},
        {"from the middle, left", true, 2, 0, false, 1, -2.3f},
        {"a quarter in, right", true, 2, -1.15f, true, 1.5f, 2.3f},
        {"a quarter in, left", true, 4, -1.15f, false, 1, -2.3f},
        {"at the right end, facing right", true, 2, 2.3f, true, 0, 2.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemsRig rig;
        CollectibleObject& item = Item("Obstacle", -1);
        item.isDynamic = c.dynamic;
        item.patrolTime = c.patrolTime;
        item.isLookingRight = c.lookingRight;
        item.Owner().SetLocalPosition({c.x, 0, 10});
        // Taken before the first step, because an obstacle that starts at its end turns in that
        // very frame.
        const float yaw = item.Owner().LocalEulerAngles().y;
        rig.engine.Step(kFrame); // first frame: the leg starts
        // A leg of no length has no midpoint to read; the frame above is enough to end it and turn
        // the obstacle.
        if (c.firstLeg > 0) {
            rig.StepFor(c.firstLeg / 2, kFrame);
            // Half the time must give half the way: from -1.15 to 2.3 that is 0.575. The frame
            // that started the leg adds no travel, as one frame's worth would exceed the
            // tolerance.
            EXPECT_NEAR(item.Owner().LocalPosition().x, (c.x + c.firstEnd) / 2, 1e-3f);
            EXPECT_EQ(item.isLookingRight, c.lookingRight);
            rig.StepFor(c.firstLeg / 2, kFrame);
        }
        EXPECT_NEAR(item.Owner().LocalPosition().x, c.firstEnd, 1e-3f);
        EXPECT_EQ(item.isLookingRight, !c.lookingRight) << "turned for the next leg";
        // Adding 720 keeps the value positive, so a turn either way reads the same: a difference
        // of -180 becomes 540, and 540 modulo 360 is 180.
        const float turned = std::fmod(item.Owner().LocalEulerAngles().y - yaw + 720.0f, 360.0f);
        EXPECT_NEAR(turned, 180.0f, 1e-2f);
        // The next leg is a full sweep.
        rig.StepFor(c.patrolTime / 2, kFrame);
        // Halfway through a full sweep the obstacle is at x 0, whichever end it left. The patrol
        // moves it along x only, so z keeps its exact value.
        EXPECT_NEAR(item.Owner().LocalPosition().x, 0, 1e-3f);
        EXPECT_EQ(item.Owner().LocalPosition().z, 10);
    }
}

TEST(CollectibleObjectTest, AnObstacleWithoutPatrolTimeOrAStandingItemNeverMoves) {
    for (bool dynamic : {true, false}) {
        ItemsRig rig;
        CollectibleObject& item = Item("Obstacle", -1);
        item.isDynamic = dynamic;
        // Each pass takes away one of the two conditions for a patrol: first the time is 0 on a
        // dynamic item, then the time is 2 on one that is not dynamic.
        item.patrolTime = dynamic ? 0 : 2;
        item.isLookingRight = true;
        item.Owner().SetLocalPosition({0.5f, 0, 0});
        rig.StepFor(1, kFrame);
        // Compared exactly, since nothing may write to the position at all; the unchanged facing
        // shows that no turn took place either.
        EXPECT_EQ(item.Owner().LocalPosition().x, 0.5f);
        EXPECT_TRUE(item.isLookingRight);
    }
}

// The tweens go with the object: a patrolling obstacle destroyed with its stage leaves nothing
// running on it.
TEST(CollectibleObjectTest, ADestroyedObstacleStopsItsPatrol) {
    ItemsRig rig;
    CollectibleObject& item = Item("Obstacle", -1);
    item.isDynamic = true;
    item.patrolTime = 2;
    // The patrol's tween starts in the first frame, so without this step there would be nothing to
    // stop.
    rig.engine.Step(kFrame);
    ASSERT_TRUE(engine::Tweens::IsTweening(item.Owner()));
    // The count covers the whole engine, so the test compares it with its earlier value and
    // expects exactly one tween fewer.
    const int before = engine::Tweens::PlayingCount();
    item.Owner().Destroy();
    // The count is read only after this step, once the frame in which the object was destroyed has
    // ended.
    rig.engine.Step(kFrame);
    EXPECT_EQ(engine::Tweens::PlayingCount(), before - 1);
}
