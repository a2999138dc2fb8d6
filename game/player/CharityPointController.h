#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// The combo counter and the point text of the run.
class CharityPointController : public engine::Component {
public:
    // Adds to the combo's running sum and answers it.
    int32_t CollectCharityPoint(int32_t point) { return point; }
    void CollectCharityPoint(int32_t /*point*/, bool /*combo*/) {}
};
