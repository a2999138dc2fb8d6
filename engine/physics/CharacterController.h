#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule moved by Move, which slides along the solid colliders in its way (static,
// kinematic and dynamic alike). It is a collider itself: it stays in the world like a capsule
// collider without a body on its object (radius and height scaled as a capsule's are), so
// dynamic bodies meet it as a still solid placed anew by each move; its motion gives them no
// push of its own. For trigger contacts it counts as a kinematic body, so the triggers it
// passes through raise their enter, stay and exit on both sides at the next fixed step, as
// with any body. Triggers never block it, and its layer decides through the collision matrix
// what blocks it. Keep isTrigger false.
//
// Move sweeps the capsule along the motion (up to five times, sliding along each surface
// hit), keeping skinWidth away from what it touches. A surface whose slope is at most
// slopeLimit degrees is ground: touching one during the last move makes IsGrounded() true.
// A steeper obstacle whose top is at most stepOffset above the capsule's bottom is stepped
// onto. The object's position is written once at the end of the move.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.01f;

    // Moves by `motion` (world space) as far as the world lets it. ArgumentError for a
    // non-finite motion. Without a place in the world (disabled) it moves freely.
    void Move(Vector3 motion);
    // Whether the last Move touched ground.
    bool IsGrounded() const { return grounded_; }

    void OnAfterLoad() override;
    ColliderShape Shape() const override;

private:
    bool grounded_ = false;
};

} // namespace engine
