#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshGenerator.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64.0;

class SplineMeshGeneratorTest : public ::testing::Test {
protected:
    Engine engine;
    Object& road = Object::Create("Road");
    Spline& spline = road.AddComponent<Spline>();

    void SetUp() override {
        road.SetPosition({50, 0, 0}); // the mesh is local: the object's placement never shows in it
        spline.samplesPerSegment = 4;
        spline.SetPoints({{0, 0, 0}, {0, 0, 10}});
    }
};

} // namespace

TEST_F(SplineMeshGeneratorTest, BuildsARibbonAlongTheSpline) {
    auto& generator = road.AddComponent<SplineMeshGenerator>();
    generator.width = 3;
    generator.Refresh();
    const Mesh& mesh = *generator.GetMesh();

    ASSERT_EQ(mesh.vertices.size(), 2u * 5);
    ASSERT_EQ(mesh.triangles.size(), 6u * 4);
    ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    for (size_t i = 0; i < 5; ++i) {
        const float z = 2.5f * static_cast<float>(i);
        EXPECT_EQ(mesh.vertices[2 * i], Vector3(-1.5f, 0, z));
        EXPECT_EQ(mesh.vertices[2 * i + 1], Vector3(1.5f, 0, z));
        EXPECT_EQ(mesh.normals[2 * i], Vector3(0, 1, 0));
        EXPECT_NEAR(mesh.uvs[2 * i].y, z, 1e-5);
        EXPECT_EQ(mesh.uvs[2 * i].x, 0.0f);
        EXPECT_EQ(mesh.uvs[2 * i + 1].x, 1.0f);
    }
    // Clockwise seen from above: each triangle turns from +z towards +x.
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3 a = mesh.vertices[mesh.triangles[t]];
        const Vector3 b = mesh.vertices[mesh.triangles[t + 1]];
        const Vector3 c = mesh.vertices[mesh.triangles[t + 2]];
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), Vector3::Up()), 0.0f) << t;
    }
    EXPECT_EQ(mesh.bounds, Bounds::MinMax({-1.5f, 0, 0}, {1.5f, 0, 10}));
    EXPECT_EQ(mesh.name, "Road");
}

// Enabled, the mesh follows spline edits at the next Update and nothing else rebuilds it;
// disabled, it keeps what it had; enabled again, it catches up at once.
TEST_F(SplineMeshGeneratorTest, RebuildsOnChangeOnlyWhileEnabled) {
    auto& generator = road.AddComponent<SplineMeshGenerator>();
    const std::shared_ptr<Mesh> mesh = generator.GetMesh();
    const uint64_t built = mesh->version;
    EXPECT_EQ(mesh->vertices.size(), 10u); // built when enabled

    engine.Step(kFrame);
    road.SetEulerAngles({0, 45, 0}); // transform changes never matter to a local mesh
    engine.Step(kFrame);
    EXPECT_EQ(mesh->version, built);

    spline.points.push_back({0, 0, 20});
    engine.Step(kFrame);
    EXPECT_GT(mesh->version, built);
    EXPECT_EQ(mesh->vertices.size(), 2u * 9);
    EXPECT_EQ(generator.GetMesh(), mesh); // the same mesh object, for colliders that hold it

    const uint64_t enabledVersion = mesh->version;
    generator.SetEnabled(false);
    spline.SetPoint(2, {0, 0, 30});
    generator.width = 5;
    engine.Step(kFrame);
    EXPECT_EQ(mesh->version, enabledVersion);
    EXPECT_EQ(mesh->vertices.back(), Vector3(0.5f, 0, 20));

    generator.SetEnabled(true);
    EXPECT_GT(mesh->version, enabledVersion);
    EXPECT_EQ(mesh->vertices.back(), Vector3(2.5f, 0, 30));

    spline.SetPoints({{0, 0, 0}});
    engine.Step(kFrame);
    EXPECT_TRUE(mesh->vertices.empty());
    EXPECT_TRUE(mesh->triangles.empty());
}

TEST_F(SplineMeshGeneratorTest, RefusesABadWidth) {
    auto& generator = road.AddComponent<SplineMeshGenerator>();
    generator.width = -1;
    EXPECT_THROW(generator.Refresh(), ArgumentError);
}
