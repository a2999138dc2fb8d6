/*
 * These tests run a soft ball, built of point bodies, through a real engine and measure it from
 * outside: shape, speed, height and layer. The fixture owns the engine, and a test creates grounds
 * and balls in it, steps it a fixed number of ticks and then reads the mesh back. Points are
 * available once a step has built the mesh, so nearly all measurements come after a first Step.
 * The last part runs whole simulations in engines of their own and compares hashes of their
 * vertices.
 */
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SoftBodyMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A power of two, so the step is exact in both double and float, and step counts turn into round
// times: 64 steps are one second, 320 are five.
constexpr double kStep = 1.0 / 64.0;

EngineSettings Settings() {
    EngineSettings settings;
    settings.assets = FIXTURES_DIR "/physics";
    return settings;
}

// The box is 1 high and its centre lies half a unit below top, so top is the height of the
// surface: with top -5 the box spans -6 to -5.
Object& Ground(float top, float size = 20) {
    Object& ground = Object::Create("Ground");
    ground.SetPosition({0, top - 0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {size, 1, size};
    return ground;
}

// The mesh isn't built yet on return. Callers step the engine before they look at its points, and
// can still change fields until then.
SoftBodyMesh& Ball(const char* name, Vector3 at) {
    Object& object = Object::Create(name);
    object.SetPosition(at);
    auto& mesh = object.AddComponent<SoftBodyMesh>();
    mesh.layer = "Jelly";
    mesh.totalMass = 2;
    return mesh;
}

class SoftBodyMeshTest : public ::testing::Test {
protected:
    // The engine is constructed first and the fixed step is set after it. Both use kStep, so the
    // time passed to engine.Step matches one physics step.
    SoftBodyMeshTest() : engine(Settings()) { Time::SetFixedStep(static_cast<float>(kStep)); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Step(kStep);
    }
    static void ForEachBody(SoftBodyMesh& mesh, const std::function<void(RigidBody&)>& work) {
        for (const Ref<SoftBodyPoint>& point : mesh.Points()) work(point->Body());
    }
    // The largest relative error of the distances to the centre and between points.
    static float ShapeError(SoftBodyMesh& mesh) {
        // Vertices are relative to the centre of the ball, which is why their length alone can be
        // compared with the radius. Moving the whole ball doesn't change the result.
        const std::vector<Vector3> now = mesh.Vertices();
        float worst = 0;
        for (const Vector3& vertex : now) worst = std::max(worst, std::abs(vertex.Length() / mesh.radius - 1));
        for (size_t i = 0; i < now.size(); ++i)
            for (size_t j = i + 1; j < now.size(); ++j) {
                // Pairs are compared with the same pair at rest, which catches a ball whose points
                // keep their distance from the centre but slide together. A pair at 0.9 with a
                // rest distance of 1.0 gives an error of 0.1.
                const float rest = (mesh.RestVertices()[j] - mesh.RestVertices()[i]).Length();
                worst = std::max(worst, std::abs((now[j] - now[i]).Length() / rest - 1));
            }
        return worst;
    }
    static float MaxSpeed(SoftBodyMesh& mesh) {
        float fastest = 0;
        ForEachBody(mesh, [&](RigidBody& body) { fastest = std::max(fastest, body.Velocity().Length()); });
        return fastest;
    }
    // Measures the centre of the lowest point, not its surface, so a ball at rest reads ground
    // height plus pointRadius. Without points the result is infinity.
    static float Lowest(SoftBodyMesh& mesh) {
        float lowest = INFINITY;
        for (const Ref<SoftBodyPoint>& point : mesh.Points()) lowest = std::min(lowest, point->Owner().Position().y);
        return lowest;
    }

    Engine engine;
};

} // namespace

TEST_F(SoftBodyMeshTest, BuildsPointsThatSettleIntoABallOnTheGround) {
    Ground(0);
    SoftBodyMesh& mesh = Ball("Ball", {0, 1.5f, 0});
    Step();
    ASSERT_TRUE(mesh.IsBuilt());
    const auto& points = mesh.Points();
    // The helper leaves pointCount alone, so this pins the default. Other checks in these tests
    // also count on 20.
    ASSERT_EQ(points.size(), 20u);
    float mass = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const SoftBodyPoint& point = *points[i];
        EXPECT_EQ(point.Mesh(), &mesh);
        EXPECT_EQ(point.index, static_cast<int>(i));
        EXPECT_EQ(point.Owner().Parent(), &mesh.PointsParent());
        EXPECT_EQ(point.Owner().Layer(), Layers::NameToLayer("Jelly"));
        EXPECT_NE(point.Owner().GetComponent<SphereCollider>(), nullptr);
        // The mass is shared out among the points, so their sum has to give back the 2 set in
        // Ball.
        mass += point.Body().mass;
    }
    EXPECT_NEAR(mass, 2.0f, 1e-5f);
    // The parent of the points is a sibling of the ball's object, not its child. The object
    // follows the points, so as their parent it would move them again.
    EXPECT_EQ(mesh.PointsParent().Parent(), mesh.Owner().Parent());
    // Five seconds are enough for the fall, the bounces and the wobble to die down before the
    // limits on speed and shape are checked.
    Step(320);
    EXPECT_NEAR(Lowest(mesh), mesh.pointRadius, 0.03f) << "resting on the ground";
    EXPECT_LT(MaxSpeed(mesh), 0.05f);
    EXPECT_LT(ShapeError(mesh), 0.15f) << "a ball, a little squashed";
    EXPECT_GT(mesh.Centre().y, mesh.radius * 0.8f);
    EXPECT_LT(Vector3(mesh.Centre().x, 0, mesh.Centre().z).Length(), mesh.radius) << "it bounced, but stayed";
    EXPECT_TRUE(Vector3::Approximately(mesh.Owner().Position(), mesh.Centre(), 0.02f)) << "the object follows";
}

TEST_F(SoftBodyMeshTest, GrabbedPointsMoveWithTheirParentAndFallWhenReleased) {
    Ground(0);
    SoftBodyMesh& mesh = Ball("Ball", {0, 0.7f, 0});
    Step(256);
    Object& head = Object::Create("Head");
    head.SetPosition(mesh.Centre() + Vector3(0, 0.6f, 0));
    // Kinematic, so gravity and the points don't move the head; only the loop below does.
    head.AddComponent<RigidBody>().isKinematic = true;

    // Grab: kinematic, frozen, out of collisions, carried by the head.
    const std::vector<Vector3> before = mesh.Vertices();
    mesh.PointsParent().SetParent(&head);
    for (const Ref<SoftBodyPoint>& point : mesh.Points()) {
        point->Owner().SetLayer(Layers::NameToLayer("NoCollision"));
        point->Body().constraints = RigidBodyConstraints::FreezeAll;
        point->Body().isKinematic = true;
    }
    // Taken after the points have their new parent, so the later comparison covers just the
    // movement of the head.
    const Vector3 start = mesh.Centre();
    const float lowest = Lowest(mesh);
    for (int i = 0; i < 64; ++i) {
        head.SetPosition(head.Position() + Vector3(0.05f, 0.03f, 0));
        Step();
    }
    // 64 moves of 0.05 and 0.03 add up to 3.2 and 1.92.
    EXPECT_TRUE(Vector3::Approximately(mesh.Centre(), start + Vector3(3.2f, 1.92f, 0), 1e-3f));
    const std::vector<Vector3> carried = mesh.Vertices();
    // These positions are relative to the centre, so a rigidly carried ball must give the same
    // values as before the grab.
    for (size_t i = 0; i < carried.size(); ++i) EXPECT_TRUE(Vector3::Approximately(carried[i], before[i], 1e-3f)) << i;
    EXPECT_TRUE(Physics::OverlapSphere(mesh.Centre(), 1, LayerMask::FromNames({"Jelly"})).empty());
    EXPECT_NEAR(Lowest(mesh), lowest + 1.92f, 1e-3f) << "the ground did not hold them back";

    Step(2); // the head stops before it lets go
    // Release: back to the scene root and the layer, dynamic again; it drops onto the ground.
    mesh.PointsParent().SetParent(nullptr);
    for (const Ref<SoftBodyPoint>& point : mesh.Points()) {
        point->Owner().SetLayer(Layers::NameToLayer("Jelly"));
        // FreezeAll has to go as well as the kinematic flag, because a dynamic body with a frozen
        // position would still hang in the air. Rotation stays frozen.
        point->Body().constraints = RigidBodyConstraints::FreezeRotation;
        point->Body().isKinematic = false;
    }
    EXPECT_EQ(Physics::OverlapSphere(mesh.Centre(), 1, LayerMask::FromNames({"Jelly"})).size(), 20u);
    Step(320);
    EXPECT_NEAR(Lowest(mesh), mesh.pointRadius, 0.03f);
    // The ball drops straight down from where it was let go; speed left over from the head would
    // carry it further along x.
    EXPECT_NEAR(mesh.Centre().x, start.x + 3.2f, 0.1f);
    EXPECT_LT(ShapeError(mesh), 0.15f);
}

TEST_F(SoftBodyMeshTest, NoCollisionLayerFallsThroughAndTeleportStops) {
    Ground(0);
    // A second, wider floor catches the ball after it has fallen through the first.
    Ground(-5, 40);
    SoftBodyMesh& mesh = Ball("Ball", {0, 0.7f, 0});
    Step(128);
    ASSERT_GT(mesh.Centre().y, 0.3f);
    for (const Ref<SoftBodyPoint>& point : mesh.Points()) point->Owner().SetLayer(Layers::NameToLayer("NoCollision"));
    // 40 steps are 0.625 seconds, in which free fall covers about 1.9 units. That takes the centre
    // below -1, the underside of the upper box, before collisions are switched on again.
    Step(40);
    EXPECT_LT(mesh.Centre().y, -1.0f) << "through the ground";
    for (const Ref<SoftBodyPoint>& point : mesh.Points()) point->Owner().SetLayer(Layers::NameToLayer("Jelly"));
    Step(320);
    EXPECT_NEAR(Lowest(mesh), -5 + mesh.pointRadius, 0.03f) << "collides again";
    EXPECT_LT(ShapeError(mesh), 0.15f);

    // Respawn: the ball is placed with its centre at the point and stands still.
    mesh.Teleport({3, 4, 1});
    EXPECT_TRUE(Vector3::Approximately(mesh.Centre(), {3, 4, 1}, 1e-4f));
    // Compared exactly: Teleport has to clear the velocities, not just reduce them.
    EXPECT_EQ(MaxSpeed(mesh), 0.0f);
    Step();
    EXPECT_NEAR(mesh.Centre().y, 4, 0.01f);
    Vector3 mean;
    // The mean over the 20 points is used because the pull between points can change single
    // velocities, while equal and opposite forces cancel out in the sum. What remains is gravity:
    // 9.81 / 64, about 0.153 downwards.
    ForEachBody(mesh, [&](RigidBody& body) { mean += body.Velocity() / 20.0f; });
    EXPECT_TRUE(Vector3::Approximately(mean, {0, -9.81f * static_cast<float>(kStep), 0}, 1e-3f))
        << "one step of gravity, nothing of the old motion";
}

TEST_F(SoftBodyMeshTest, DisableDeactivatesAndDestroyRemovesThePoints) {
    SoftBodyMesh& mesh = Ball("Ball", {0, 0, 0});
    // Held as a Ref because it compares equal to null once the object is gone, where a plain
    // reference would dangle. No step has run yet, so the parent already exists before the first
    // one.
    Ref<Object> parent = &mesh.PointsParent();
    mesh.Owner().SetActive(false);
    EXPECT_FALSE(parent->IsActiveSelf());
    mesh.Owner().SetActive(true);
    EXPECT_TRUE(parent->IsActiveSelf());
    mesh.Owner().Destroy();
    // Destruction is checked only after the engine has stepped, which gives it time to remove the
    // objects.
    Step(2);
    EXPECT_EQ(parent, nullptr);
}

TEST_F(SoftBodyMeshTest, BadFieldsAreRefusedNamingTheField) {
    // The field name serves twice: as the name of the test object and as the text the error
    // message must contain.
    struct Case {
        const char* field;
        std::function<void(SoftBodyMesh&)> spoil;
    };
    const Case cases[] = {
        {"pointCount", [](SoftBodyMesh& m) { m.pointCount = 3; }},
        {"radius", [](SoftBodyMesh& m) { m.radius = 0; }},
        {"pointRadius", [](SoftBodyMesh& m) { m.pointRadius = NAN; }},
        {"totalMass", [](SoftBodyMesh& m) { m.totalMass = -1; }},
        {"stiffness", [](SoftBodyMesh& m) { m.stiffness = INFINITY; }},
        {"damping", [](SoftBodyMesh& m) { m.damping = -0.5f; }},
        {"layer", [](SoftBodyMesh& m) { m.layer = "Jam"; }},
    };
    LogCapture capture; // the unknown layer is also logged by the layer lookup
    for (const Case& c : cases) {
        Object& object = Object::Create(c.field);
        // Deactivated before the component is added, so the explicit Build call below is what
        // meets the spoiled field.
        object.SetActive(false);
        auto& mesh = object.AddComponent<SoftBodyMesh>();
        c.spoil(mesh);
        try {
            mesh.Build();
            ADD_FAILURE() << c.field;
        } catch (const ArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
        // The same bad value is reported as a different error type when it comes in through
        // loading.
        EXPECT_THROW(mesh.OnAfterLoad(), ContentError) << c.field;
        EXPECT_FALSE(mesh.IsBuilt());
    }
}

namespace {

// Drops three staggered balls and folds every coordinate of every step into one number, so a
// difference in any step shows up, even if the balls end up in the same place.
uint64_t RunBalls() {
    Engine engine(Settings());
    Time::SetFixedStep(static_cast<float>(kStep));
    Ground(0);
    std::vector<SoftBodyMesh*> meshes;
    for (int i = 0; i < 3; ++i)
        meshes.push_back(&Ball("Ball", {static_cast<float>(i) * 0.4f, 0.8f + static_cast<float>(i) * 1.1f, static_cast<float>(i % 2) * 0.2f}));
    uint64_t hash = 1469598103934665603ull;
    for (int step = 0; step < 300; ++step) {
        engine.Step(kStep);
        for (SoftBodyMesh* mesh : meshes)
            for (const Vector3& v : mesh->Vertices())
                for (float value : {v.x, v.y, v.z}) {
                    uint32_t bits;
                    // The raw bits are hashed rather than the value, so even 0 and -0 count as
                    // different. Multiplying after each xor makes the order of the values matter
                    // too.
                    std::memcpy(&bits, &value, sizeof bits);
                    hash = (hash ^ bits) * 1099511628211ull;
                }
    }
    // The third ball starts at x = 0.8 and would keep that x in a plain fall. A shift proves
    // contact, without which the hash would say nothing about collisions.
    EXPECT_GT(std::abs(meshes[2]->Centre().x - 0.8f), 0.01f) << "the balls did meet";
    return hash;
}

} // namespace

// Uses no fixture, so no other engine is alive, and each run destroys its engine before the next
// begins. The two hashes are compared with each other, not with a stored value.
TEST(SoftBodyMeshDeterminism, SameBallsSameVerticesBitForBit) { EXPECT_EQ(RunBalls(), RunBalls()); }
