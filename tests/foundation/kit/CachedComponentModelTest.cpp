/*
 * Exercises a cache for one component pointer: it starts empty, Initialize fills it by searching
 * an object, and from then on the same pointer comes back until that component is destroyed.
 * Initialize accepts the object itself or any component on it, and can add the component if none
 * is there. The fixture gives each test a new engine and an empty cache.
 */
#include "foundation/kit/CachedComponentModel.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <gtest/gtest.h>

namespace kitcore_cached {

class Part : public engine::Component {};
class Holder : public engine::Component {};

} // namespace kitcore_cached

ENGINE_TYPE(kitcore_cached::Part, "KitCoreTest.Cached.Part", engine::Component);
ENGINE_TYPE(kitcore_cached::Holder, "KitCoreTest.Cached.Holder", engine::Component);

using engine::Object;
using kitcore_cached::Holder;
using kitcore_cached::Part;
using Orvane::Kit::CachedComponentModel;

namespace {

class CachedComponentTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Declared after the engine, so it is destroyed first and does not outlive the objects it may
    // point to.
    CachedComponentModel<Part> model;
};

TEST_F(CachedComponentTest, ValueIsEmptyUntilInitializeFindsOne) {
    EXPECT_EQ(model.Value(), nullptr);
    Object& bare = Object::Create("Bare");
    EXPECT_EQ(model.Initialize(bare), nullptr);
    EXPECT_EQ(bare.ComponentCount(), 0u) << "nothing is added unless asked";

    Part& part = bare.AddComponent<Part>();
    EXPECT_EQ(model.Initialize(bare), &part) << "an empty cache looks up again";
    EXPECT_EQ(model.Value(), &part);
}

TEST_F(CachedComponentTest, ALiveCacheIsReturnedWithoutALookupAndADestroyedOneIsReplaced) {
    Object& first = Object::Create("First");
    Part& firstPart = first.AddComponent<Part>();
    Object& second = Object::Create("Second");
    Part& secondPart = second.AddComponent<Part>();

    ASSERT_EQ(model.Initialize(first), &firstPart);
    EXPECT_EQ(model.Initialize(second), &firstPart) << "cached: the argument is not searched";

    // Takes effect within the call, so the cache has to notice the dead component with no frame
    // run in between.
    firstPart.DestroyImmediate();
    EXPECT_EQ(model.Value(), nullptr);
    EXPECT_EQ(model.Initialize(second), &secondPart);
}

TEST_F(CachedComponentTest, AddIfNotFoundAddsExactlyOnceAndTheComponentOverloadUsesItsObject) {
    Object& object = Object::Create("Object");
    Holder& holder = object.AddComponent<Holder>();

    // Holder is not a Part, so this call finds nothing on the object and has to add one. The
    // repeat below must return the same pointer, and the count of one shows that no second Part
    // was added.
    Part* added = model.Initialize(holder, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(&added->Owner(), &object);
    EXPECT_EQ(model.Initialize(holder, true), added);
    EXPECT_EQ(object.GetComponents<Part>().size(), 1u);
}

} // namespace
