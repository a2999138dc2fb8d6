/*
 * Checks how meshes that share a material are merged, for a static and a dynamic batcher. Static
 * controllers hold a list of objects and register with a manager when they become active; the
 * manager either lets them combine at once under their own object or keeps them pending and
 * combines them together under itself. The dynamic batcher groups mesh filters by material and
 * builds one mesh for each, at once or when pending changes are applied. Settings must be in place
 * before a component wakes, so the helpers fill them in while the holder is inactive.
 */
#include "foundation/kit/RuntimeBatchingReport.h"
#include "foundation/kit/RuntimeDynamicBatchingController.h"
#include "foundation/kit/RuntimeStaticBatchingController.h"
#include "foundation/kit/RuntimeStaticBatchingManager.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane::Kit;
using engine::Object;
using engine::Vector3;
using ::testing::ElementsAre;

namespace {

// Three vertices per source make the counts below readable: 6 in a combined mesh means two sources
// went in. The first vertex is the local origin, so after combining it shows its object's
// position.
engine::Mesh* Triangle(const std::string& name) {
    engine::Mesh* mesh = engine::MeshCombine::NewMesh(name);
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2};
    return mesh;
}

// An object drawing `mesh` with the given materials, at `position`.
Object& Drawn(const std::string& name, engine::Mesh* mesh, std::vector<engine::Material*> materials,
              Vector3 position = {}, Object* parent = nullptr) {
    Object& object = Object::Create(name, parent);
    // Sets the world position, also when there is a parent, so the expected vertices need no
    // parent offset.
    object.SetPosition(position);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterials(materials);
    return object;
}

// A controller whose list is set before it is created (and so registers).
RuntimeStaticBatchingController& Controller(const std::string& name, std::vector<Object*> objects) {
    Object& holder = Object::Create(name);
    // On an active holder the component would wake inside AddComponent, before its list is filled,
    // and register with nothing to combine.
    holder.SetActive(false);
    auto& controller = holder.AddComponent<RuntimeStaticBatchingController>();
    for (Object* each : objects) controller.staticObjects.emplace_back(each);
    holder.SetActive(true);
    return controller;
}

// With the flag off, controllers stay pending until told to execute; with it on, they combine as
// they register. The flag is read once the holder becomes active, so it is set before that.
RuntimeStaticBatchingManager& Manager(bool executeOnStart) {
    Object& holder = Object::Create("Batching");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<RuntimeStaticBatchingManager>();
    manager.executeOnStart = executeOnStart;
    holder.SetActive(true);
    return manager;
}

} // namespace

TEST(RuntimeStaticBatching, PendingControllersCombineTogetherUnderTheManager) {
    engine::Engine engine;
    engine::Material* road = engine::Material::Create("Road", "Standard");
    // The manager has to exist before the first controller, because the search for it runs only
    // once.
    RuntimeStaticBatchingManager& manager = Manager(false);
    Object& a = Drawn("A", Triangle("a"), {road}, {10, 0, 0});
    Object& b = Drawn("B", Triangle("b"), {road});
    Object& gone = Drawn("Gone", Triangle("gone"), {road});
    auto& first = Controller("First", {&a, &gone});
    Controller("Second", {&b});
    ASSERT_EQ(manager.pendingControllers.size(), 2u);
    EXPECT_TRUE(engine::StaticBatching::Batches(first.Owner()).empty()) << "nothing combined while pending";

    // Destroyed after it was listed, so the list still holds an entry that no longer leads to an
    // object. Combining has to leave it out.
    gone.DestroyImmediate();
    // Capturing starts only now, which keeps messages from the set-up out of the exact match
    // below. The number in the message counts controllers, not objects.
    engine::LogCapture log;
    manager.ExecuteAllPending();
    EXPECT_THAT(log.Messages(), ElementsAre("Executing 2 pending RuntimeStaticBatchingControllers in batch"));
    EXPECT_TRUE(manager.pendingControllers.empty());
    // The batch is filed under the manager, not under either controller. Both objects use the same
    // material, so one batch holds them, in the order in which their controllers registered.
    const auto batches = engine::StaticBatching::Batches(manager.Owner());
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_THAT(batches[0].sources, ElementsAre(&a, &b));
    EXPECT_EQ(batches[0].mesh->vertices.size(), 6u);
    EXPECT_EQ(a.GetComponent<engine::MeshRenderer>()->StaticBatchRoot(), &manager.Owner());
}

TEST(RuntimeStaticBatching, ExecuteOnStartCombinesEachControllerUnderItsOwnObject) {
    engine::Engine engine;
    engine::Material* road = engine::Material::Create("Road", "Standard");
    RuntimeStaticBatchingManager& manager = Manager(true);
    Object& a = Drawn("A", Triangle("a"), {road});
    Object& b = Drawn("B", Triangle("b"), {road});
    auto& controller = Controller("Street", {&a, &b});
    // Nothing waits: activating the controller has already combined its two objects.
    EXPECT_TRUE(manager.pendingControllers.empty());
    EXPECT_EQ(engine::StaticBatching::Batches(controller.Owner()).size(), 1u);
    EXPECT_EQ(b.GetComponent<engine::MeshRenderer>()->StaticBatchRoot(), &controller.Owner());

    // Execute again after an object went: the controller's own list loses the entry.
    a.DestroyImmediate();
    // Executing again first drops the dead entry, taking the list from two to one, and then
    // combines what is left.
    controller.Execute();
    EXPECT_EQ(controller.staticObjects.size(), 1u);
    // Reads the latest batch, so the check holds whether or not the one from the first run is
    // still listed.
    EXPECT_THAT(engine::StaticBatching::Batches(controller.Owner()).back().sources, ElementsAre(&b));
}

TEST(RuntimeStaticBatching, InstanceSearchesOnceAndAControllerWithoutManagerOnlyLogs) {
    engine::Engine engine;
    engine::LogCapture log;
    // Waking this controller triggers the search for a manager, which finds none.
    auto& orphan = Controller("Orphan", {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "RuntimeStaticBatchingController on 'Orphan' found no RuntimeStaticBatchingManager and is "
                             "not registered"));
    RuntimeStaticBatchingManager& late = Manager(false);
    // The empty result is remembered like a found one, so creation order matters: a manager must
    // be there before anything asks for it.
    EXPECT_EQ(RuntimeStaticBatchingManager::Instance(), nullptr) << "a manager added after the search is not seen";
    Controller("AlsoOrphan", {});
    EXPECT_TRUE(late.pendingControllers.empty());
    // One error for each of the two controllers; the second also fails although a manager exists
    // by then.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    (void)orphan;
}

TEST(RuntimeStaticBatching, ManagerFoundFirstIsCachedAndKeptAcrossLoads) {
    engine::Engine engine;
    RuntimeStaticBatchingManager& manager = Manager(false);
    EXPECT_EQ(RuntimeStaticBatchingManager::Instance(), &manager);
    // Taken before the first step, since the move to the kept objects happens during it and not on
    // activation.
    engine::Scene* scene = &manager.Owner().GetScene();
    engine.Step(1.0 / 64);
    EXPECT_NE(&manager.Owner().GetScene(), scene) << "moved to the kept objects at its first frame";
    EXPECT_EQ(RuntimeStaticBatchingManager::Instance(), &manager);
}

TEST(RuntimeStaticBatching, RefreshRootReplacesTheHolderUnderTheManager) {
    engine::Engine engine;
    RuntimeStaticBatchingManager& manager = Manager(false);
    // Away from the origin, so that the two ways of attaching a child differ: keeping the world
    // position leaves the holder at (0, 0, 0), keeping the local one would put it at (5, 0, 0).
    manager.Owner().SetPosition({5, 0, 0});
    manager.RefreshRoot();
    Object* first = manager.root.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Combined mesh root");
    EXPECT_EQ(first->Parent(), &manager.Owner());
    EXPECT_EQ(first->Position(), Vector3(0, 0, 0)) << "world position kept";
    manager.RefreshRoot();
    // Destruction takes effect with the frame, so the children are counted only after a step. The
    // pointer to the first holder must not be used from here on.
    engine.Step(1.0 / 64);
    EXPECT_EQ(manager.Owner().ChildCount(), 1u) << "the first holder was destroyed";
    EXPECT_NE(manager.root.Get(), nullptr);
}

TEST(RuntimeStaticBatching, AddCollectsFilteredDescendantsAndDistinctMeshes) {
    engine::Engine engine;
    engine::Material* road = engine::Material::Create("Road", "Standard");
    engine::Mesh* shared = Triangle("shared");
    // Builds Top with children One and Hidden, and Two below One. The listed order is then parent
    // before child: One, Two, Hidden.
    Object& top = Object::Create("Top"); // no filter: skipped, children visited
    Object& one = Drawn("One", shared, {road}, {}, &top);
    Object& two = Drawn("Two", shared, {road}, {}, &one);
    Object& hidden = Drawn("Hidden", Triangle("other"), {road}, {}, &top);
    // Being inactive does not keep an object out of the list; collecting looks only for a mesh
    // filter.
    hidden.SetActive(false);
    engine::LogCapture log; // no manager here: the controller only collects
    auto& controller = Controller("Controller", {});
    controller.Add(top);
    std::vector<Object*> listed;
    for (const auto& each : controller.staticObjects) listed.push_back(each.Get());
    EXPECT_THAT(listed, ElementsAre(&one, &two, &hidden));
    // Three objects but two meshes, as the shared one is entered once, at its first use.
    ASSERT_EQ(controller.meshes.size(), 2u);
    EXPECT_EQ(controller.meshes[0].Get(), shared);
}

// The reasons are tested in a fixed order: null or inactive, then a moving body, then animation.
// Objects that match two of them show which one wins.
TEST(RuntimeStaticBatching, CanCombineGivesTheFirstReason) {
    engine::Engine engine;
    Object& plain = Object::Create("Plain");
    Object& inactive = Object::Create("Inactive");
    inactive.SetActive(false);
    // The body would be a reason of its own, but inactivity is reported first.
    inactive.AddComponent<engine::RigidBody>();
    Object& moving = Object::Create("Moving");
    moving.AddComponent<engine::RigidBody>();
    // Matches both the body and the animation rule; the body is named.
    moving.AddComponent<engine::Animator>();
    Object& underMoving = Object::Create("UnderMoving", &moving);
    Object& kinematic = Object::Create("Kinematic");
    // A kinematic body does not stand in the way, neither on the object nor on a parent.
    kinematic.AddComponent<engine::RigidBody>().isKinematic = true;
    Object& underKinematic = Object::Create("UnderKinematic", &kinematic);
    Object& animated = Object::Create("Animated");
    animated.AddComponent<engine::Animator>();
    // The animator sits two levels up, so looking at the direct parent alone would miss it.
    Object& deep = Object::Create("Deep", &Object::Create("Middle", &animated));
    Object& legacy = Object::Create("Legacy");
    legacy.AddComponent<engine::Animation>();
    struct Case {
        const Object* object;
        const char* reason;
    };
    // An empty reason means the object may be combined.
    const Case cases[] = {
        {nullptr, "Object is null or inactive"},
        {&inactive, "Object is null or inactive"},
        {&moving, "Object has rigidbody in parent that is not kinematic"},
        {&underMoving, "Object has rigidbody in parent that is not kinematic"},
        {&underKinematic, ""},
        {&deep, "Object is part of an Animator/Animation"},
        {&legacy, "Object is part of an Animator/Animation"},
        {&plain, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuntimeStaticBatchingController::CanCombine(c.object), c.reason) << (c.object ? c.object->Name() : "null");
}

TEST(RuntimeDynamicBatching, InstantCombinesReplaceTheMaterialsMesh) {
    engine::Engine engine;
    engine::Material* road = engine::Material::Create("Road", "Standard");
    engine::Material* grass = engine::Material::Create("Grass", "Standard");
    Object& holder = Object::Create("Batcher");
    auto& batcher = holder.AddComponent<RuntimeDynamicBatchingController>();
    EXPECT_EQ(RuntimeDynamicBatchingController::Instance(), &batcher);

    // The second argument asks for combining at once instead of queueing.
    batcher.Add(Drawn("TwoMaterials", Triangle("t"), {road, grass}), true);
    EXPECT_TRUE(batcher.Combined().empty()) << "two materials: not taken";

    batcher.Add(Drawn("First", Triangle("first"), {road}, {10, 0, 0}), true);
    // This pointer is read again after the next Add, which updates the entry for the material in
    // place.
    const auto* model = batcher.Find(road);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->gameObject.Get(), nullptr);
    EXPECT_EQ(model->gameObject->Name(), "Combined mesh for material Road");
    EXPECT_EQ(model->meshRenderer->SharedMaterial(), road);
    // Kept aside because the entry is about to point to a new mesh, and the old one must turn out
    // destroyed.
    engine::Mesh* firstMesh = model->combinedMesh;
    ASSERT_NE(firstMesh, nullptr);
    EXPECT_EQ(model->meshFilter->SharedMesh(), firstMesh);
    // The local vertex (1, 0, 0) moved by the object's (10, 0, 0).
    EXPECT_EQ(firstMesh->vertices[1], Vector3(11, 0, 0)) << "in world space";

    Object& second = Drawn("Second", Triangle("second"), {road});
    batcher.Add(second, true);
    EXPECT_TRUE(engine::MeshCombine::IsDestroyed(firstMesh));
    // Instant combining replaces instead of adding: 3 vertices, not 6, so the first object is no
    // longer part of the mesh.
    EXPECT_EQ(model->combinedMesh->vertices.size(), 3u) << "only the last call's filters";
    EXPECT_NE(second.GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_TRUE(second.GetComponent<engine::MeshRenderer>()->IsEnabled()) << "sources are left untouched";
}

TEST(RuntimeDynamicBatching, QueuedObjectsCombinePerMaterialThenClear) {
    engine::Engine engine;
    engine::Material* road = engine::Material::Create("Road", "Standard");
    engine::Material* grass = engine::Material::Create("Grass", "Standard");
    auto& batcher = Object::Create("Batcher").AddComponent<RuntimeDynamicBatchingController>();
    Object& top = Drawn("Top", Triangle("top"), {road});
    Drawn("Lawn", Triangle("lawn"), {grass}, {}, &top);
    Object& kerb = Drawn("Kerb", Triangle("kerb"), {road}, {0, 2, 0}, &top);
    Drawn("Gone", Triangle("gone"), {road}, {}, &top);
    Object::Create("Empty", &top);
    // Walks the whole tree. Road gets Top, Kerb and Gone, grass gets Lawn, and Empty has no filter
    // to add.
    batcher.AddRecursive(top, false);
    ASSERT_EQ(batcher.Combined().size(), 2u);
    EXPECT_EQ(batcher.Combined()[0]->material, road) << "materials in first-use order";
    EXPECT_EQ(batcher.Find(road)->pendingMeshFilters.size(), 3u);
    EXPECT_EQ(batcher.Find(road)->combinedMesh, nullptr) << "nothing combined before ApplyPendingChanges";

    // Goes away between queueing and applying, so its queued filter has to be skipped: 2 * 3
    // vertices remain.
    top.FindChild("Gone")->DestroyImmediate();
    batcher.ApplyPendingChanges();
    const auto* roads = batcher.Find(road);
    EXPECT_TRUE(roads->pendingMeshFilters.empty());
    ASSERT_EQ(roads->combinedMesh->vertices.size(), 6u) << "Top and Kerb; the destroyed one is left out";
    // Index 3 is the first vertex of the second source, and since that is the triangle's origin it
    // equals the kerb's position (0, 2, 0).
    EXPECT_EQ(roads->combinedMesh->vertices[3], kerb.Position());
    EXPECT_EQ(batcher.Find(grass)->combinedMesh->vertices.size(), 3u);

    // Mesh and holder are copied out first, because clearing removes the entry they are read from.
    engine::Mesh* roadMesh = roads->combinedMesh;
    const engine::Ref<Object> roadHolder = roads->gameObject;
    batcher.Clear();
    EXPECT_TRUE(batcher.Combined().empty());
    EXPECT_TRUE(engine::MeshCombine::IsDestroyed(roadMesh));
    // The mesh is destroyed by the clear itself, while its object is gone only after the next
    // frame.
    engine.Step(1.0 / 64);
    EXPECT_EQ(roadHolder, nullptr) << "the combined object is destroyed";
}

TEST(RuntimeDynamicBatching, KeptAcrossLoadsWhenAsked) {
    engine::Engine engine;
    for (bool keep : {false, true}) {
        Object& holder = Object::Create("Batcher");
        holder.SetActive(false);
        holder.AddComponent<RuntimeDynamicBatchingController>().dontDestroyOnLoad = keep;
        // Read before activation, as the batcher changes scene while waking and needs no step for
        // it, unlike the static manager.
        engine::Scene* scene = &holder.GetScene();
        holder.SetActive(true);
        // Covers both directions: the scene must change when asked and must stay the same when
        // not.
        EXPECT_EQ(&holder.GetScene() != scene, keep);
    }
}
