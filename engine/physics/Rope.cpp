#include "engine/physics/Rope.h"

#include "engine/core/Errors.h"
#include "engine/core/Registration.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

void Rope::OnAfterLoad() {
    if (!std::isfinite(length) || !(length >= 0))
        throw ContentError(fmt::format("{}: field 'length' must be finite and >= 0, not {}", Describe(), length));
    if (body == nullptr) throw ContentError(fmt::format("{}: field 'body': a rope needs a rigid body", Describe()));
    if (anchor == nullptr) throw ContentError(fmt::format("{}: field 'anchor': a rope needs an anchor", Describe()));
}

} // namespace engine

ENGINE_TYPE(engine::Rope, "Engine.Rope", engine::Component, FIELD(anchor), FIELD(body), FIELD(length));
