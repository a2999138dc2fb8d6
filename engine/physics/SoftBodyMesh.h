#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <string>
#include <vector>

namespace engine {

class RigidBody;
class SoftBodyMesh;

// Marks a body point of a soft-body mesh and leads back to it.
class SoftBodyPoint : public Component {
public:
    Ref<SoftBodyMesh> mesh;
    // Its index among the mesh's points.
    int index = 0;

    SoftBodyMesh* Mesh() const { return mesh.Get(); }
    RigidBody& Body() const;
};

// A deformable ball made of body points: small spheres with their own rigid body, laid out
// evenly on a sphere of `radius` around the mesh's object and held in shape by springs.
//
// Design: the points are children of one parent object the mesh creates beside its own object
// (same parent), at the mesh's position; each carries a SphereCollider of `pointRadius` on the
// layer `layer`, a RigidBody of totalMass / pointCount and a SoftBodyPoint. Each point hangs on
// a spring-damper from its rest place around the centre (the mean of the points), the rest
// shape turned by the ball's own rotation (the rotation that best fits the rest shape onto the
// points, so the ball can roll). Neighbours hold each other through that common shape rather
// than by pairwise springs: a network of pairwise springs stiff enough to keep a ball round is
// unstable at usual fixed steps unless solved implicitly. In each PhysicsStep the mesh changes
// every free point's velocity by stiffness * dt * (gap to its rest place) minus damping * dt *
// (its velocity relative to the centre's), each factor capped so that a step never overshoots
// (stiffness * dt² and damping * dt at most 1): stable for any settings. The pulls add up to
// nothing, so the springs never move the ball as a whole; stiffness (1/s²) and damping (1/s) are
// per unit mass, and the total mass only matters in collisions.
//
// Points that are kinematic take no spring, but still count for the centre and the rotation;
// frozen axes of a point ignore it. Everything else the points take is plain rigid-body and
// object work: make them kinematic, freeze them, switch their layer, move their parent, write
// their positions and zero their velocities. The points start with their rotation frozen (a
// sphere's turn shows nothing and only adds jitter). At the start of each fixed step the mesh's
// own object is placed at the centre (so it should carry no rigid body), for its drawing.
//
// The points are built on the first PhysicsStep, or by Build or by any accessor of them;
// fields changed later take effect on the next Build (stiffness and damping at once). The
// parent and its points are deactivated while the mesh is disabled and destroyed with it (at
// the end of the frame after, as deferred destroys go).
class SoftBodyMesh : public Component {
public:
    int pointCount = 20;
    float radius = 0.5f;
    float pointRadius = 0.1f;
    float totalMass = 1;
    float stiffness = 2000;
    float damping = 30;
    std::string layer = "Default";

    ~SoftBodyMesh() override;

    // (Re)builds the points from the fields: ArgumentError for a point count below 4, a radius,
    // point radius or mass that is not finite and > 0 (mass >= 0), negative stiffness or
    // damping, or an unknown layer.
    void Build();
    bool IsBuilt() const { return parent_ != nullptr; }

    // The points' common parent and the points, in index order.
    Object& PointsParent();
    const std::vector<Ref<SoftBodyPoint>>& Points();
    // Mean of the point positions (the mesh's position before it is built).
    Vector3 Centre() const;
    // The deformed vertices: each point's world position minus the centre, in index order.
    std::vector<Vector3> Vertices() const;
    // The same in the rest shape.
    const std::vector<Vector3>& RestVertices() const { return rest_; }
    // Moves the whole ball so that its centre is at `centre` and stops every point (velocities
    // zeroed), as a respawn does.
    void Teleport(Vector3 centre);

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PhysicsStep() override;

private:
    void Validate() const;
    void EnsureBuilt();
    void Release();

    Ref<Object> parent_;
    std::vector<Ref<SoftBodyPoint>> points_;
    std::vector<Ref<RigidBody>> bodies_;
    std::vector<Vector3> rest_;
    // Scratch of PhysicsStep, kept to spare allocations.
    std::vector<Vector3> position_, velocity_;
    std::vector<char> live_;
};

} // namespace engine
