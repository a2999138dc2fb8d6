/*
 * Checks how mesh colliders are built from content: the mesh path in an object's JSON is resolved
 * through Resources, the finished object is placed in the World, and rays then hit it. A copied
 * object shares the mesh of its source. Content that can't give a valid collider must fail while
 * the object is being built, with an error naming both the cause and the document. An Engine is
 * created first in each test, since its settings say where the assets are.
 */
#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::HasSubstr;

namespace {

EngineSettings Fixtures() {
    EngineSettings settings;
    settings.assets = FIXTURES_DIR "/physics";
    return settings;
}

// The built object belongs to the caller and is not in the world yet. The name passed here is the
// one that error messages must show.
std::unique_ptr<Object> Build(std::string_view json) {
    const JsonDocument document = JsonDocument::Parse(json, JsonSyntax::Strict);
    return detail::BuildObject(document.Root(), "inline.json");
}

} // namespace

TEST(MeshColliders, ContentNamesAMeshResourceThatRaysHit) {
    Engine engine(Fixtures());
    const Mesh* floor = Resources::Load<Mesh>("Meshes/Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->name, "Floor");
    EXPECT_EQ(floor->bounds.Size(), Vector3(10, 0, 10));

    std::unique_ptr<Object> built =
        Build(R"({"name": "Ground", "components": [{"type": "Engine.MeshCollider", "fields": {"mesh": "Meshes/Floor"}}]})");
    // Place takes over ownership, so only the returned reference may be used from here on.
    Object& ground = detail::World::Get().Place(std::move(built), nullptr, nullptr);
    // The pointers are equal: the collider uses the loaded resource itself, not a second copy of
    // it.
    EXPECT_EQ(ground.GetComponent<MeshCollider>()->GetMesh().get(), floor);
    RaycastHit hit;
    // The ray starts 5 above the flat floor at y = 0, so the distance is 5.
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

    // A copy shares the mesh, also one that code assigned.
    auto generated = std::make_shared<Mesh>(*floor);
    ground.GetComponent<MeshCollider>()->SetMesh(generated);
    Object& copy = Spawn(ground);
    EXPECT_EQ(copy.GetComponent<MeshCollider>()->GetMesh(), generated);
}

TEST(MeshColliders, BadMeshContentFailsTheDocument) {
    Engine engine(Fixtures());
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Engine.MeshCollider"}]})", "needs a mesh"},
        {R"({"name": "A", "components": [{"type": "Engine.MeshCollider", "fields": {"mesh": "Meshes/None"}}]})",
         "missing mesh \"Meshes/None\""},
        {R"({"name": "A", "components": [{"type": "Engine.MeshCollider", "fields": {"mesh": "Meshes/Broken"}}]})",
         "triangle index 7 is outside the 2 vertices"},
        {R"({"name": "A", "components": [{"type": "Engine.SphereCollider", "fields": {"radius": -1}}]})", "radius"},
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped, because building alone has to throw; no object is placed and
            // no step runs.
            Build(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.expected)) << c.json;
            EXPECT_THAT(error.what(), HasSubstr("inline.json")) << c.json;
        }
    }
}
