/*
 * Rejects loaded ropes with a bad length or a missing end, and registers the component's fields.
 */
#include "engine/physics/Rope.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/physics/FieldChecks.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

void Rope::OnAfterLoad() {
    detail::RequireFiniteNotNegative(*this, "length", length);
    // Both ends are required at load; one that goes missing later only idles the rope.
    if (body == nullptr) throw ContentError(fmt::format("{}: field 'body': a rope needs a rigid body", Describe()));
    if (anchor == nullptr) throw ContentError(fmt::format("{}: field 'anchor': a rope needs an anchor", Describe()));
}

} // namespace engine

ENGINE_TYPE(engine::Rope, "Engine.Rope", engine::Component, FIELD(anchor), FIELD(body), FIELD(length));
