#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Spline;
}

// The root of a bonus level: the splines the bonus flight follows, in child order.
class BonusLevelController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Spline>> splineComputers;

    bool IsActive() const { return isActive_; }
    // Collects the splines found on the children, in child order.
    void UpdateChildSplines();
    void StartBonusLevel() { isActive_ = true; }

private:
    bool isActive_ = false;
};
