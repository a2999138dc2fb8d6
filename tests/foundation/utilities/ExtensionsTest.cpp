#include "foundation/utilities/Extensions.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <stdexcept>
#include <vector>

using Pellarin::Utilities::Extensions;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

TEST(ExtensionsTest, ShuffleSwapsFromTheEndWithTheSharedGenerator) {
    engine::Engine engine;
    engine::Random::Seed(21);
    engine::RandomGenerator reference(int32_t{21});
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7};
    Extensions::Shuffle(list);

    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7};
    for (int32_t n = 7; n > 1;) {
        const int32_t k = reference.Range(0, n);
        --n;
        std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(n)]);
    }
    EXPECT_EQ(list, expected);
    EXPECT_EQ(engine::Random::GetState(), reference.GetState());

    std::array<char, 3> array{'a', 'b', 'c'};
    Extensions::Shuffle(array);
    EXPECT_THAT(array, UnorderedElementsAreArray({'a', 'b', 'c'}));
    std::vector<int> one{4};
    const auto state = engine::Random::GetState();
    Extensions::Shuffle(one);
    EXPECT_EQ(engine::Random::GetState(), state) << "nothing to shuffle, nothing drawn";
}

TEST(ExtensionsTest, RowAndColumnCopies) {
    const std::vector<std::vector<int>> grid{{1, 2, 3}, {4, 5, 6}};
    EXPECT_THAT(Extensions::GetColumnCopy(grid, 1), ElementsAre(2, 5));
    EXPECT_THAT(Extensions::GetRowCopy(grid, 1), ElementsAre(4, 5, 6));
    EXPECT_TRUE(Extensions::GetColumnCopy(std::vector<std::vector<int>>{}, 0).empty());

    EXPECT_THROW(Extensions::GetColumnCopy(grid, 3), std::out_of_range);
    EXPECT_THROW(Extensions::GetColumnCopy(grid, -1), std::out_of_range);
    EXPECT_THROW(Extensions::GetRowCopy(grid, 2), std::out_of_range);
    EXPECT_THROW(Extensions::GetRowCopy(grid, -1), std::out_of_range);
    const std::vector<std::vector<int>> ragged{{1, 2}, {3}};
    EXPECT_THROW(Extensions::GetColumnCopy(ragged, 1), std::out_of_range) << "a row too short for the column";
}

class ExtensionsOnObjects : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(ExtensionsOnObjects, CumulativeBoundsOverEnabledComponentsOnActiveObjects) {
    engine::Object& root = engine::Object::Create("Root");
    root.SetPosition({5, 5, 5});
    EXPECT_EQ(Extensions::CalculateCumulativeBoundsByRenderer(root), engine::Bounds())
        << "no renderer: zero centre and size, not the object's position";
    EXPECT_EQ(Extensions::CalculateCumulativeBoundsByCollider(root), engine::Bounds());

    auto addRenderer = [](engine::Object& object, engine::Vector3 size) -> engine::SkinnedMeshRenderer& {
        auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
        renderer.useLocalBounds = true;
        renderer.localBounds = engine::Bounds(engine::Vector3::Zero(), size);
        return renderer;
    };
    addRenderer(root, {2, 2, 2});
    engine::Object& child = engine::Object::Create("Child", &root);
    child.SetPosition({9, 5, 5});
    addRenderer(child, {2, 2, 2});
    engine::Object& hidden = engine::Object::Create("Hidden", &root);
    hidden.SetPosition({-20, 5, 5});
    addRenderer(hidden, {2, 2, 2});
    hidden.SetActive(false);
    engine::Object& disabled = engine::Object::Create("Disabled", &root);
    disabled.SetPosition({5, 30, 5});
    addRenderer(disabled, {2, 2, 2}).SetEnabled(false);

    EXPECT_EQ(Extensions::CalculateCumulativeBoundsByRenderer(root), engine::Bounds::MinMax({4, 4, 4}, {10, 6, 6}));

    engine::Object& boxes = engine::Object::Create("Boxes");
    boxes.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    engine::Object& far = engine::Object::Create("Far", &boxes);
    far.SetPosition({0, 0, 10});
    far.AddComponent<engine::BoxCollider>();
    EXPECT_EQ(Extensions::CalculateCumulativeBoundsByCollider(boxes), engine::Bounds::MinMax({-1, -1, -1}, {1, 1, 10.5f}));
}

TEST_F(ExtensionsOnObjects, ReplacingOneAxisKeepsTheOtherTwo) {
    using Setter = void (*)(engine::Object&, float);
    using Getter = std::function<engine::Vector3(const engine::Object&)>;
    struct Case {
        const char* name;
        Setter set;
        Getter get;
        engine::Vector3 expected;
    };
    const Getter position = [](const engine::Object& o) { return o.Position(); };
    const Getter local = [](const engine::Object& o) { return o.LocalPosition(); };
    const Getter euler = [](const engine::Object& o) { return o.EulerAngles(); };
    const Getter localEuler = [](const engine::Object& o) { return o.LocalEulerAngles(); };
    const Getter scale = [](const engine::Object& o) { return o.LocalScale(); };
    const std::vector<Case> cases{
        {"SetPositionX", &Extensions::SetPositionX, position, {7, 12, 13}},
        {"SetPositionY", &Extensions::SetPositionY, position, {11, 7, 13}},
        {"SetPositionZ", &Extensions::SetPositionZ, position, {11, 12, 7}},
        {"SetLocalPositionX", &Extensions::SetLocalPositionX, local, {7, 2, 3}},
        {"SetLocalPositionY", &Extensions::SetLocalPositionY, local, {1, 7, 3}},
        {"SetLocalPositionZ", &Extensions::SetLocalPositionZ, local, {1, 2, 7}},
        {"SetEulerAnglesX", &Extensions::SetEulerAnglesX, euler, {7, 50, 20}},
        {"SetEulerAnglesY", &Extensions::SetEulerAnglesY, euler, {10, 7, 20}},
        {"SetEulerAnglesZ", &Extensions::SetEulerAnglesZ, euler, {10, 50, 7}},
        {"SetLocalEulerAnglesX", &Extensions::SetLocalEulerAnglesX, localEuler, {7, 20, 20}},
        {"SetLocalEulerAnglesY", &Extensions::SetLocalEulerAnglesY, localEuler, {10, 7, 20}},
        {"SetLocalEulerAnglesZ", &Extensions::SetLocalEulerAnglesZ, localEuler, {10, 20, 7}},
        {"SetLocalScaleX", &Extensions::SetLocalScaleX, scale, {7, 3, 4}},
        {"SetLocalScaleY", &Extensions::SetLocalScaleY, scale, {2, 7, 4}},
        {"SetLocalScaleZ", &Extensions::SetLocalScaleZ, scale, {2, 3, 7}},
    };
    for (const Case& c : cases) {
        engine::Object& parent = engine::Object::Create("Parent");
        parent.SetPosition({10, 10, 10});
        parent.SetEulerAngles({0, 30, 0});
        engine::Object& object = engine::Object::Create("Object", &parent);
        object.SetPosition({11, 12, 13});
        if (std::string(c.name).find("Local") != std::string::npos) {
            object.SetLocalPosition({1, 2, 3});
            object.SetLocalEulerAngles({10, 20, 20});
        } else {
            object.SetEulerAngles({10, 50, 20});
        }
        object.SetLocalScale({2, 3, 4});
        c.set(object, 7);
        const engine::Vector3 got = c.get(object);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.name;
        parent.DestroyImmediate();
    }
}

TEST_F(ExtensionsOnObjects, ReparentingResetsAndChildrenGoAtTheEndOfTheFrame) {
    engine::Object& parent = engine::Object::Create("Parent");
    parent.SetPosition({3, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    engine::Object& moved = engine::Object::Create("Moved");
    moved.SetPosition({1, 2, 3});
    moved.SetEulerAngles({0, 90, 0});
    Extensions::SetParentAndResetTransform(moved, &parent);
    EXPECT_EQ(moved.Parent(), &parent);
    EXPECT_EQ(moved.LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(moved.LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(moved.LocalScale(), engine::Vector3::One());
    EXPECT_EQ(moved.Position(), engine::Vector3(3, 0, 0));

    for (const char* name : {"B", "C"}) engine::Object::Create(name, &parent);
    Extensions::DestroyAllChildren(parent);
    EXPECT_EQ(parent.ChildCount(), 3u) << "still there until the end of the frame";
    engine.Step(1.0 / 64.0);
    EXPECT_EQ(parent.ChildCount(), 0u) << "none skipped";
    Extensions::DestroyAllChildren(parent); // nothing to do
}

} // namespace
