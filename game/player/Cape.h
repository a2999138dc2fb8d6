#pragma once

#include "engine/core/Ref.h"
#include "game/player/Wing.h"

namespace engine {
class SkinnedMeshRenderer;
}

// The devil side's wings: pieces under a cloth cape. The cloth is hidden when the wings open,
// and the pieces under multiWingLeft fall off one by one while the glide is held.
class Cape : public Wing {
public:
    // The cape's cloth.
    engine::Ref<engine::SkinnedMeshRenderer> renderer;

    void ActivateWings() override;
    bool GetWing(engine::Object*& instance, int& direction) override;
    void LoseWing() override;
    // Each piece carries the glide for an equal share of the duration.
    void SetDuration(float wingDuration) override;
};
