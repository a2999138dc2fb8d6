#include "foundation/utilities/BoundCalculator.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Bounds;
using engine::Object;
using engine::Vector3;
using Pellarin::Utilities::BoundCalculator;

namespace {

class BoundCalculatorTest : public ::testing::Test {
protected:
    // An object whose renderer draws a box of `size` centred on the object.
    static Object& Drawn(const char* name, Object* parent, Vector3 at, Vector3 size) {
        Object& object = Object::Create(name, parent);
        object.SetPosition(at);
        auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
        renderer.useLocalBounds = true;
        renderer.localBounds = Bounds(Vector3::Zero(), size);
        return object;
    }
    engine::Engine engine;
};

} // namespace

TEST_F(BoundCalculatorTest, TheBoxEnclosesTheOwnRendererAndActiveSubtreesOfTheChildren) {
    Object& root = Drawn("Root", nullptr, {0, 0, 0}, {2, 2, 2});
    Object& child = Drawn("Child", &root, {5, 0, 0}, {2, 2, 2});
    Drawn("Grandchild", &child, {5, 4, 0}, {2, 2, 2});
    Drawn("Hidden", &root, {-20, 0, 0}, {2, 2, 2}).SetActive(false);

    const Bounds bounds = BoundCalculator::GetBounds(root);
    EXPECT_EQ(bounds.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(bounds.Max(), Vector3(6, 5, 1));

    // Without the own renderer the box starts from the first child renderer, not the origin.
    Object& bare = Object::Create("Bare");
    bare.SetPosition({100, 0, 0});
    Drawn("Far", &bare, {50, 50, 50}, {2, 2, 2});
    const Bounds far = BoundCalculator::GetBounds(bare);
    EXPECT_EQ(far.center, Vector3(50, 50, 50));
    EXPECT_EQ(far.Size(), Vector3(2, 2, 2));
}

TEST_F(BoundCalculatorTest, NoRendererGivesZeroCentreAndSize) {
    Object& empty = Object::Create("Empty");
    empty.SetPosition({3, 3, 3});
    Object::Create("Child", &empty);
    const Bounds bounds = BoundCalculator::GetBounds(empty);
    EXPECT_EQ(bounds.center, Vector3::Zero());
    EXPECT_EQ(bounds.Size(), Vector3::Zero());
}

TEST_F(BoundCalculatorTest, TheArrayFormLeavesOutTheListedObjectsOwnRenderers) {
    Object& a = Drawn("A", nullptr, {-30, 0, 0}, {2, 2, 2});
    Drawn("A1", &a, {0, 0, 0}, {2, 2, 2});
    Object& b = Drawn("B", nullptr, {30, 0, 0}, {2, 2, 2});
    Drawn("B1", &b, {4, 0, 0}, {2, 2, 2});
    const std::vector<Object*> list{&a, &b};
    const Bounds bounds = BoundCalculator::GetBounds(list);
    EXPECT_EQ(bounds.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(bounds.Max(), Vector3(5, 1, 1));

    const std::vector<Object*> withNull{&a, nullptr};
    EXPECT_THROW(BoundCalculator::GetBounds(withNull), engine::ArgumentError);
}

TEST_F(BoundCalculatorTest, UnitScaleDividesXAndZButNotY) {
    Object& prop = Drawn("Prop", nullptr, {0, 0, 0}, {4, 8, 2});
    prop.SetLocalScale({2, 3, 2}); // the box doubles too: size (8, 24, 4)
    EXPECT_EQ(BoundCalculator::SetUnitScale(prop, 4, 5, 2), Vector3(1, 15, 1));
    // y == -1: the smaller of the x and z factors.
    EXPECT_EQ(BoundCalculator::SetUnitScale(prop, 4, -1, 8), Vector3(1, 1.5f, 4));
}

TEST_F(BoundCalculatorTest, UnitScaleOfAZeroSizeIsTheIeeeQuotient) {
    Object& point = Object::Create("Point"); // no renderer: zero size
    const Vector3 scale = BoundCalculator::SetUnitScale(point, 2, 3, -2);
    EXPECT_EQ(scale.x, INFINITY);
    EXPECT_EQ(scale.y, 3);
    EXPECT_EQ(scale.z, -INFINITY);
    const Vector3 zero = BoundCalculator::SetUnitScale(point, 0, -1, 1);
    EXPECT_TRUE(std::isnan(zero.x)) << "0 / 0";
    EXPECT_EQ(zero.y, INFINITY) << "min(NaN, inf) by comparison gives the right-hand side";
    EXPECT_EQ(zero.z, INFINITY);
}
