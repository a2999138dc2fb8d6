/*
 * Builds small object trees and checks the helpers that search them for components, search by tag,
 * unite renderer bounds and set layers. Each test creates its tree under a fresh engine, switches
 * some branches off and compares the results by address, which also fixes the order in which a
 * search walks the tree. Two component types defined here serve as a plain search target and as a
 * renderer whose size is known.
 */
#include "foundation/kit/SceneObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kitcore_scene {

// Carries no data; the tests compare the addresses of its instances.
class Tagged : public engine::Component {};

// A renderer with a box of its own, so bounds can be checked without meshes.
class BoxRenderer : public engine::Renderer {
public:
    // Given in the object's local space, so the object's position still has to be added to get
    // world bounds.
    engine::Bounds box;
    engine::Bounds LocalBounds() const override { return box; }
};

} // namespace kitcore_scene

ENGINE_TYPE(kitcore_scene::Tagged, "KitCoreTest.Scene.Tagged", engine::Component);
// Registered under Renderer rather than Component, matching the C++ base, so that it counts as a
// renderer in the bounds test.
ENGINE_TYPE(kitcore_scene::BoxRenderer, "KitCoreTest.Scene.BoxRenderer", engine::Renderer);

using engine::Object;
using engine::ParticleSystem;
using engine::Vector3;
using kitcore_scene::BoxRenderer;
using kitcore_scene::Tagged;
using Orvane::Kit::SceneObjects;
using ::testing::ElementsAre;

namespace {

class SceneObjectsTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

// Root(ps, ps) / A(off: ps) / A1(ps) ; B(none) / B1(ps)
TEST_F(SceneObjectsTest, RecursiveCollectionTakesTheFirstOfEachObjectAndVisitsInactiveOnes) {
    Object& root = Object::Create("Root");
    ParticleSystem& rootSystem = root.AddComponent<ParticleSystem>();
    root.AddComponent<ParticleSystem>(); // only the first of an object counts
    Object& a = Object::Create("A", &root);
    ParticleSystem& aSystem = a.AddComponent<ParticleSystem>();
    Object& a1 = Object::Create("A1", &a);
    ParticleSystem& a1System = a1.AddComponent<ParticleSystem>();
    Object& b = Object::Create("B", &root);
    Object& b1 = Object::Create("B1", &b);
    ParticleSystem& b1System = b1.AddComponent<ParticleSystem>();
    // Switches A1 off in the hierarchy too, although its own flag stays on.
    a.SetActive(false);

    // Both values must give the same list: this collecting search does not filter by activity. The
    // order is parent before children, one branch at a time, and B adds no entry because it has no
    // system of its own.
    for (bool includeInactive : {false, true}) {
        EXPECT_THAT(SceneObjects::GetComponentsInChildrenRecursive<ParticleSystem>(root, includeInactive),
                    ElementsAre(&rootSystem, &aSystem, &a1System, &b1System))
            << "includeInactive " << includeInactive;
    }

    EXPECT_EQ(SceneObjects::GetComponentInChildrenRecursive<ParticleSystem>(b, false), &b1System);
    // Here the flag does matter: A is off, and A1 below it counts as inactive as well, so nothing
    // is left to find.
    EXPECT_EQ(SceneObjects::GetComponentInChildrenRecursive<ParticleSystem>(a, false), nullptr);
    EXPECT_EQ(SceneObjects::GetComponentInChildrenRecursive<ParticleSystem>(a, true), &aSystem);
}

TEST_F(SceneObjectsTest, TagSearchesLookAtDirectChildrenAndKeepNullEntries) {
    Object& root = Object::Create("Root");
    Object& plain = Object::Create("Plain", &root);
    plain.AddComponent<Tagged>();
    // Created before Gem, so it is the first tagged child the single search meets.
    Object& bare = Object::Create("Bare", &root); // tagged, but without the component
    bare.SetTag("Gem");
    Object& gem = Object::Create("Gem", &root);
    gem.SetTag("Gem");
    Tagged& gemPart = gem.AddComponent<Tagged>();
    Object& deep = Object::Create("Deep", &plain);
    deep.SetTag("Gem");
    Tagged& deepPart = deep.AddComponent<Tagged>();

    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Tagged>(root, "Gem"), nullptr)
        << "the first tagged child decides, even without the component";
    // Deep is a direct child of Plain, while the same search from the root does not go down to it.
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Tagged>(plain, "Gem"), &deepPart);
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Tagged>(root, "None"), nullptr);

    // Bare is tagged but lacks the component, so it keeps its place as a null entry; callers have
    // to check each element.
    EXPECT_THAT(SceneObjects::FindComponentsInChildrenWithTag<Tagged>(root, "Gem", false),
                ElementsAre(nullptr, &gemPart));
    // Plain has no tag and gives no entry, yet the search still goes through it. Deep was created
    // last but comes first, because the tree order decides.
    EXPECT_THAT(SceneObjects::FindComponentsInChildrenWithTag<Tagged>(root, "Gem", true),
                ElementsAre(&deepPart, nullptr, &gemPart))
        << "each child's own entry, then what lies below it";
}

TEST_F(SceneObjectsTest, BoundsUniteActiveRenderersWithoutParticleRenderers) {
    Object& root = Object::Create("Root");
    // No renderer at all gives an empty optional, not a zero-sized box at the origin.
    EXPECT_FALSE(SceneObjects::CalculateBounds(root).has_value());

    // The arguments are centre and size: this box spans -1 to 1 on each axis, and the child's,
    // moved by 10, spans 9 to 11 on x. Together they give -1 to 11.
    root.AddComponent<BoxRenderer>().box = engine::Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2));
    Object& child = Object::Create("Child", &root);
    child.SetLocalPosition(Vector3(10, 0, 0));
    child.AddComponent<BoxRenderer>().box = engine::Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2));
    Object& off = Object::Create("Off", &root);
    // If counted, this box would raise the maximum y to 51.
    off.AddComponent<BoxRenderer>().box = engine::Bounds(Vector3(0, 50, 0), Vector3(2, 2, 2));
    off.SetActive(false);
    Object& sparks = Object::Create("Sparks", &root);
    // Far out on z, so a particle renderer included by mistake would pull the minimum z away from
    // -1.
    sparks.SetLocalPosition(Vector3(0, 0, -40));
    sparks.AddComponent<engine::ParticleSystemRenderer>();

    const auto bounds = SceneObjects::CalculateBounds(root);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(bounds->Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(bounds->Max(), Vector3(11, 1, 1));
}

TEST_F(SceneObjectsTest, SetLayerRecursiveReachesInactiveDescendantsAndRejectsBadLayers) {
    Object& root = Object::Create("Root");
    Object& off = Object::Create("Off", &root);
    Object& leaf = Object::Create("Leaf", &off);
    off.SetActive(false);

    SceneObjects::SetLayerRecursive(root, 5);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(off.Layer(), 5);
    EXPECT_EQ(leaf.Layer(), 5);

    // 32 and -1 lie just outside the accepted range on either side.
    EXPECT_THROW(SceneObjects::SetLayerRecursive(root, 32), engine::ArgumentError);
    EXPECT_THROW(SceneObjects::SetLayerRecursive(root, -1), engine::ArgumentError);
    // The rejected calls must leave the layers already set as they were.
    EXPECT_EQ(leaf.Layer(), 5);
}

} // namespace
