#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Image;
}

namespace Pellarin::UI::Widgets {

// The bar between two stages of a StageProgressWidget; it fills when the stage before it is passed.
class StageProgressWidgetFillBar : public engine::Component {
public:
    void SetFill(float amount);
    void SetStagePassAnimationDuration(float duration) { stagePassAnimationDuration_ = duration; }
    // Fills from 0 to 1 over the duration of game time; `finishCallback` runs once at the end.
    void PlayStagePassAnimation(std::function<void()> finishCallback);
    bool IsStagePassAnimationActive() const { return isStagePassAnimationActive_; }

    void Update() override;

    // Content field: a filled image.
    engine::Ref<engine::Image> fillImage;

private:
    float stagePassAnimationDuration_ = 0.5f;
    bool isStagePassAnimationActive_ = false;
    float stagePassAnimationStartTime_ = 0.0f;
    std::function<void()> stagePassAnimationFinishCallback_;
};

} // namespace Pellarin::UI::Widgets
