#pragma once

// Content checks shared by the physics components' OnAfterLoad: a ContentError that names the
// component, its object and the field, which fails the document being loaded.

#include "engine/core/Component.h"
#include "engine/core/Errors.h"

#include <cmath>
#include <fmt/format.h>

namespace engine::detail {

inline void RequireFiniteNotNegative(const Component& component, const char* field, float value) {
    if (!(value >= 0) || !std::isfinite(value))
        throw ContentError(
            fmt::format("{}: field '{}' must be finite and >= 0, not {}", component.Describe(), field, value));
}

} // namespace engine::detail
