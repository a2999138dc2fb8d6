#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

#include <cstdint>
#include <memory>

namespace engine {

class JsonNode;
struct Mesh;
class ReadContext;
class RigidBody;
namespace detail {
struct ColliderProxy;
class PhysicsCore;
}

// What a collider's shape is made of, in its object's local space (before the object's scale).
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
    Vector3 center;
    Vector3 size;      // box
    float radius = 0;  // sphere, capsule
    float height = 0;  // capsule, end to end
    int axis = 1;      // capsule: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    bool operator==(const ColliderShape&) const = default;
};

// The base of the collider components. A collider is in the physics world while it is enabled
// and its object is active; it belongs to the nearest rigid body on its object or above it, and
// stands still (static) when there is none. Transform and layer writes are seen by the next
// fixed step or query. The shape fields and the trigger flag may be changed at any time: the
// setters (SetTrigger, SetSize, SetRadius, SetMesh...) are seen by the next fixed step or
// query, as are direct field writes on colliders on rigid bodies or added since the last step.
// Direct writes on other colliders are found by polling, in turns of 32 per step (a stage of n
// of them sees such a write within n / 32 steps): a fixed number, so that a step costs the same
// on a short level as on a long one, since reading every still collider each step would cost
// what the moved-object tracking saves; call FieldsChanged after such writes
// to have them seen at once. SyncTransforms sees all.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;

    Collider();
    ~Collider() override;

    // World-space box around the collider; empty (zero centre and size) when it is disabled or
    // its object inactive.
    Bounds GetBounds() const;
    // The rigid body it moves with, or nullptr for a static collider.
    RigidBody* AttachedRigidBody() const;
    // A ray cast against this collider alone (triggers included).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Physics::kUnlimited);
    // A stable ordinal: colliders are reported in this order.
    uint64_t CreationOrder() const { return order_; }

    void OnEnable() override;
    void OnDisable() override;

    virtual ColliderShape Shape() const = 0;

    void SetTrigger(bool on) {
        isTrigger = on;
        FieldsChanged();
    }
    void SetCenter(Vector3 value) {
        center = value;
        FieldsChanged();
    }
    // Has the physics world compare this collider's fields at the next step or query.
    void FieldsChanged();

private:
    friend class detail::PhysicsCore;
    std::unique_ptr<detail::ColliderProxy> proxy_; // set while in the world
    uint64_t order_;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();
    void SetSize(Vector3 value) {
        size = value;
        FieldsChanged();
    }
    void OnAfterLoad() override;
    ColliderShape Shape() const override;
};

// Its radius scales with the largest absolute axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void SetRadius(float value) {
        radius = value;
        FieldsChanged();
    }
    void OnAfterLoad() override;
    ColliderShape Shape() const override;
};

// Height is end to end, at least twice the radius; direction 0 x, 1 y, 2 z.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    void OnAfterLoad() override;
    ColliderShape Shape() const override;
};

// Collides with the triangles of a mesh. Changing the mesh data (its version) or assigning
// another mesh rebuilds the shape; without a mesh the collider is not in the world. In a
// dynamic rigid body a mesh collides as a static mesh would not: keep mesh colliders static
// or kinematic.
// The mesh a collider holds: a mesh resource that content names by path, or one that code
// assigns (a generated ribbon). Copies of the collider share it.
struct MeshHandle {
    std::shared_ptr<Mesh> mesh;
    static void ReadField(JsonNode json, MeshHandle& value, ReadContext& context);
};

class MeshCollider : public Collider {
public:
    MeshHandle mesh;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh.mesh; }
    void SetMesh(std::shared_ptr<Mesh> assigned) {
        mesh.mesh = std::move(assigned);
        FieldsChanged();
    }
    void OnAfterLoad() override;
    ColliderShape Shape() const override;

};

} // namespace engine
