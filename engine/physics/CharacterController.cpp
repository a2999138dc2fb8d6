#include "engine/physics/CharacterController.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

void CharacterController::OnAfterLoad() {
    if (!(radius >= 0) || !std::isfinite(radius))
        throw ContentError(fmt::format("{}: field 'radius' must be finite and >= 0, not {}", Describe(), radius));
    if (!(height >= 0) || !std::isfinite(height))
        throw ContentError(fmt::format("{}: field 'height' must be finite and >= 0, not {}", Describe(), height));
    if (!(slopeLimit >= 0 && slopeLimit <= 180))
        throw ContentError(fmt::format("{}: field 'slopeLimit' is 0-180 degrees, not {}", Describe(), slopeLimit));
    if (!(stepOffset >= 0) || !std::isfinite(stepOffset))
        throw ContentError(fmt::format("{}: field 'stepOffset' must be finite and >= 0, not {}", Describe(), stepOffset));
    if (!(skinWidth >= 0) || !std::isfinite(skinWidth))
        throw ContentError(fmt::format("{}: field 'skinWidth' must be finite and >= 0, not {}", Describe(), skinWidth));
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
