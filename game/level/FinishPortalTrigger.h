#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

// A portal of the finish road: its animation starts when the player passes.
class FinishPortalTrigger : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Animator* PortalAnimator() const { return animator_.Get(); }

private:
    engine::Ref<engine::Animator> animator_;
};
