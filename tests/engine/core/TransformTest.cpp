/*
 * Checks how an object's position, rotation and scale combine with those of its parents, and how
 * they change on moves and reparenting. The tests build small object trees inside a live Engine,
 * set local or world values on one object and read the results from another. The later tests cover
 * transform stamps, numbers that differ once an object or one of its ancestors has moved. They ask
 * for a stamp before the change, because a remembered value is what could go stale.
 */
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The tolerance is absolute and applies per axis, so rounding from the rotations does not fail a
// test.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Transforms, WorldPlacementComposesThroughParents) {
    Engine engine;
    Object& parent = Object::Create("Parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0}); // forward turns to right
    parent.SetLocalScale({2, 2, 2});
    Object& child = Object::Create("Child", &parent);
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(parent.Forward(), {1, 0, 0});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then shifted by the parent's
    // 10.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.LocalToWorld().MultiplyPoint(child.LocalPosition()), child.Position());
    ExpectNear(parent.WorldToLocal().MultiplyPoint(child.Position()), child.LocalPosition());

    // The world offset (0, 5, 0) is unaffected by undoing the yaw, and dividing by scale 2 leaves
    // 2.5.
    child.SetPosition({10, 5, 0});
    ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
    EXPECT_NEAR(child.EulerAngles().y, 90, 1e-3);
}

TEST(Transforms, ReparentingKeepsWorldOrLocalValues) {
    Engine engine;
    Object& a = Object::Create("A");
    a.SetPosition({5, 0, 0});
    a.SetEulerAngles({0, 180, 0});
    Object& b = Object::Create("B");
    b.SetPosition({1, 2, 3});

    // World values are kept by default: the offset (-4, 2, 3) seen from a parent turned by 180
    // degrees reads (4, 2, -3).
    b.SetParent(&a);
    ExpectNear(b.Position(), {1, 2, 3});
    ExpectNear(b.LocalPosition(), {4, 2, -3});

    b.SetParent(nullptr);
    ExpectNear(b.Position(), {1, 2, 3});
    EXPECT_EQ(b.Parent(), nullptr);

    // With false the local values stay and the world ones move: (1, 2, 3) turns to (-1, 2, -3),
    // plus 5 on x.
    b.SetParent(&a, false);
    ExpectNear(b.LocalPosition(), {1, 2, 3});
    ExpectNear(b.Position(), {4, 2, -3});
}

TEST(Transforms, EulerAnglesReadBackInZeroTo360) {
    Engine engine;
    Object& object = Object::Create("Turn");
    const Vector3 cases[] = {{0, -90, 0}, {10, 370, 0}, {0, 0, -45}, {30, 45, 60}};
    const Vector3 expected[] = {{0, 270, 0}, {10, 10, 0}, {0, 0, 315}, {30, 45, 60}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        object.SetEulerAngles(cases[i]);
        const Vector3 read = object.EulerAngles();
        // The range is checked apart from the value, since a tolerance alone would accept an angle
        // slightly below 0.
        for (float angle : {read.x, read.y, read.z}) {
            EXPECT_GE(angle, 0);
            EXPECT_LT(angle, 360);
        }
        ExpectNear(read, expected[i], 1e-3f);
    }
}

TEST(Transforms, TranslateRotateAndLookAt) {
    Engine engine;
    Object& object = Object::Create("Mover");
    object.SetEulerAngles({0, 90, 0});
    object.Translate({0, 0, 2});
    ExpectNear(object.Position(), {2, 0, 0}); // along its own forward axis
    object.Translate({0, 0, 2}, Space::World);
    ExpectNear(object.Position(), {2, 0, 2});
    // Adds to the yaw of 90, so the object now faces 180 degrees, along negative z.
    object.Rotate({0, 90, 0});
    ExpectNear(object.Forward(), {0, 0, -1});
    // Takes a point, not a direction: from (2, 0, 2) the target lies straight along positive z.
    object.LookAt({2, 0, 10});
    ExpectNear(object.Forward(), {0, 0, 1});

    // Stamps are compared for change, not for a particular value.
    const uint64_t before = object.TransformStamp();
    Object& child = Object::Create("Child", &object);
    const uint64_t childBefore = child.TransformStamp();
    object.Translate({1, 0, 0});
    EXPECT_NE(object.TransformStamp(), before);
    EXPECT_NE(child.TransformStamp(), childBefore) << "a parent's move moves the child too";
}

// Stamps are remembered until anything changes; placing a tree built aside must count as a
// change for what was asked inside it before.
TEST(Transforms, AStampAskedBeforeAPlaceFollowsTheNewParent) {
    Engine engine;
    detail::World& world = detail::World::Get();
    std::unique_ptr<Object> root = world.NewDetachedObject("Built");
    // References are taken before the owning pointers are moved away, because those pointers are
    // empty afterwards.
    Object& builtRoot = *root;
    std::unique_ptr<Object> child = world.NewDetachedObject("Child");
    Object& builtChild = *child;
    detail::ObjectBuilder::AddChild(builtRoot, std::move(child));
    Object& parent = Object::Create("Parent");
    parent.SetLocalPosition({0, 5, 0}); // moved after the tree was built

    // Asking here makes the objects remember their stamps, which placing must then override.
    const uint64_t rootBefore = builtRoot.TransformStamp();
    const uint64_t childBefore = builtChild.TransformStamp();
    EXPECT_EQ(builtChild.TransformStamp(), childBefore) << "unchanged, asked again";
    world.Place(std::move(root), &parent, nullptr);
    EXPECT_NE(builtRoot.TransformStamp(), rootBefore);
    EXPECT_NE(builtChild.TransformStamp(), childBefore);
    // Both tree objects were built before the parent's last move, so the newest change along the
    // chain is the parent's.
    EXPECT_EQ(builtChild.TransformStamp(), parent.TransformStamp()) << "the parent moved last";
    ExpectNear(builtChild.Position(), {0, 5, 0});
}

TEST(Transforms, AStampAskedBeforeAReparentFollowsIt) {
    Engine engine;
    Object& a = Object::Create("A");
    Object& mover = Object::Create("Mover", &a);
    Object& below = Object::Create("Below", &mover);
    Object& b = Object::Create("B");
    b.SetLocalPosition({1, 0, 0});
    const uint64_t before = below.TransformStamp();
    // The object asked about sits one level below the one that moves, so the change must reach
    // descendants.
    mover.SetParent(&b, false);
    EXPECT_NE(below.TransformStamp(), before);
    const uint64_t moved = below.TransformStamp();
    // Moving A would alter the stamp if the lookup still went through the former chain.
    a.SetLocalPosition({2, 0, 0}); // the old parent no longer counts
    EXPECT_EQ(below.TransformStamp(), moved);
}
