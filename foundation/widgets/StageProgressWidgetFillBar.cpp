/*
 * Drives the image's fill amount from game time: the play call stores the start time and callback,
 * and Update writes the progress until it reaches 1.
 */
#include "foundation/widgets/StageProgressWidgetFillBar.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "foundation/widgets/StageProgressWidgetKnob.h"

namespace Pellarin::UI::Widgets {

void StageProgressWidgetFillBar::SetFill(float amount) { fillImage->SetFillAmount(amount); }

void StageProgressWidgetFillBar::PlayStagePassAnimation(std::function<void()> finishCallback) {
    SetFill(0.0f);
    stagePassAnimationFinishCallback_ = std::move(finishCallback);
    stagePassAnimationStartTime_ = engine::Time::GameTime();
    isStagePassAnimationActive_ = true;
}

void StageProgressWidgetFillBar::Update() {
    if (!isStagePassAnimationActive_) return;
    // Progress is clamped: with a duration of 0.5, 0.2 s gives 0.4 and 0.6 s gives 1.
    const float p = StageAnimationProgress(engine::Time::GameTime() - stagePassAnimationStartTime_,
                                           stagePassAnimationDuration_);
    SetFill(p);
    if (p >= 1.0f) {
        SetFill(1.0f);
        // Dropped before the callback, which may start this bar again; clearing it afterwards
        // would stop that new run.
        isStagePassAnimationActive_ = false;
        if (auto callback = std::move(stagePassAnimationFinishCallback_)) callback();
    }
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::StageProgressWidgetFillBar, "Pellarin.UI.Widgets.StageProgressWidgetFillBar",
            engine::Component, FIELD(fillImage));
