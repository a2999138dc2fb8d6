/*
 * Validates a character controller's fields after loading and describes its capsule to the physics
 * world, with the axis fixed to y so it stands upright whatever else is set; the sweeping itself
 * happens in the physics core.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/physics/FieldChecks.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

void CharacterController::OnAfterLoad() {
    detail::RequireFiniteNotNegative(*this, "radius", radius);
    detail::RequireFiniteNotNegative(*this, "height", height);
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected as
    // well.
    if (!(slopeLimit >= 0 && slopeLimit <= 180))
        throw ContentError(fmt::format("{}: field 'slopeLimit' is 0-180 degrees, not {}", Describe(), slopeLimit));
    detail::RequireFiniteNotNegative(*this, "stepOffset", stepOffset);
    detail::RequireFiniteNotNegative(*this, "skinWidth", skinWidth);
}

ColliderShape CharacterController::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = 1;
    return shape;
}

} // namespace engine

ENGINE_TYPE(engine::CharacterController, "Engine.CharacterController", engine::Collider, FIELD(radius),
            FIELD(height), FIELD(slopeLimit), FIELD(stepOffset), FIELD(skinWidth));
