#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;
class Object;
class RigidBody;

// Whether a query sees trigger colliders: the world setting, never, or always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// What a ray cast hit; all zeros (no collider) when it hit nothing.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    RigidBody* Body() const;
    Object* Transform() const;
};

// The queries and settings of the engine's one physics world. Queries first copy the transforms
// changed since the last fixed step into the world, so they see what this frame has moved.
class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries with QueryTriggers::UseGlobal see triggers; false unless content says so.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The collision matrix (from assets/physics.json); "NoCollision" collides with nothing.
    static bool LayersCollide(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // The nearest collider along the ray. A zero or non-finite direction hits nothing; the
    // direction need not be normalised. ArgumentError for a non-finite origin.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kUnlimited,
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The colliders touching the sphere, in their creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::All(),
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Copies changed transforms and every collider's and body's fields into the world now
    // (queries and fixed steps copy what moved themselves).
    static void SyncTransforms();
};

} // namespace engine
