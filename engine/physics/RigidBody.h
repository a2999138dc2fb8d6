#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct BodyProxy;
class PhysicsCore;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a rigid body may not move along or turn about; combine with |.
enum class RigidBodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1, FreezePositionY = 1u << 2, FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4, FreezeRotationY = 1u << 5, FreezeRotationZ = 1u << 6,
    FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// A body the simulation moves (dynamic) or that follows its transform and pushes others
// (kinematic). Its colliders are those on its object and on children without a body of their
// own; its centre of mass is its object's origin. Dynamic bodies write their pose back to the
// transform after each fixed step; writing the transform of a dynamic body teleports it and
// keeps its velocity, writing that of a kinematic body moves it (pushing what is in the way).
//
// Drag slows linear motion by 1 / (1 + drag * dt) each step (angular drag likewise). Forces,
// torques and velocities must be finite (ArgumentError naming the body).
class RigidBody : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;

    RigidBody();
    ~RigidBody() override;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsCore;
    std::unique_ptr<detail::BodyProxy> proxy_;
    uint64_t order_;
    Vector3 velocity_, angularVelocity_; // kept while out of the world
};

} // namespace engine
