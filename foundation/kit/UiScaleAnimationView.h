#pragma once

#include "engine/core/Vector3.h"
#include "foundation/kit/AbstractAnimationView.h"

#include <optional>

namespace Orvane::Kit {

// Scales the element between fromMultiplier and toMultiplier times the local scale it had when
// the view first initialised. With `punch` a play bounces around the current scale instead,
// the multiplied scale being the punch vector (10 swings, full elasticity).
class UiScaleAnimationView : public AbstractAnimationView {
public:
    // The local scale the multipliers apply to; unset until the first Play or Rewind.
    std::optional<engine::Vector3> StartScale() const { return startScale_; }

    float fromMultiplier = 0.0f;
    float toMultiplier = 1.0f;
    bool punch = false;

protected:
    void InitializeInternal() override;
    void RewindInternal() override;
    engine::Tween PlayInternal(bool forward) override;

private:
    std::optional<engine::Vector3> startScale_;
};

} // namespace Orvane::Kit
