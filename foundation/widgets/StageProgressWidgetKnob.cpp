/*
 * Shows a stage's state by swapping sprites and switching image objects on and off, and animates
 * the check mark from game time. PlayStagePassAnimation sets the starting pose and time, Update
 * blends to the resting pose, and ShowCheck writes scale and alpha for both. SetStagePassAnimation
 * has to come before a play call whose start scale it should affect.
 */
#include "foundation/widgets/StageProgressWidgetKnob.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Pellarin::UI::Widgets {

// Tests the duration before dividing, so 0 gives 1 and the animation ends in its first Update. A
// late frame is cut to the end: 0.4 s of 0.3 gives 1.
float StageAnimationProgress(float elapsed, float duration) {
    return duration > 0.0f ? engine::Clamp01(elapsed / duration) : 1.0f;
}

void StageProgressWidgetKnob::SetIcon(engine::Sprite* icon) {
    iconImage->SetSprite(icon);
    iconImage->Owner().SetActive(icon != nullptr);
}

void StageProgressWidgetKnob::SetActiveBackground(bool active) {
    backgroundImage->SetSprite(active ? activeBackgroundSprite.Get() : standardBackgroundSprite.Get());
}

void StageProgressWidgetKnob::SetChecked(bool checked) {
    checkImage->Owner().SetActive(checked);
    if (checked) ShowCheck(1.0f, 1.0f);
}

void StageProgressWidgetKnob::SetStagePassAnimation(float duration, float startScale) {
    stagePassAnimationDuration_ = duration;
    stagePassAnimationStartScale_ = startScale;
}

void StageProgressWidgetKnob::ShowCheck(float scale, float alpha) {
    checkImage->Owner().SetLocalScale(engine::Vector3(scale, scale, scale));
    checkImage->SetAlpha(alpha);
}

void StageProgressWidgetKnob::PlayStagePassAnimation(std::function<void()> finishCallback) {
    // SetChecked(false) may have switched the object off.
    checkImage->Owner().SetActive(true);
    ShowCheck(stagePassAnimationStartScale_, 0.0f);
    stagePassAnimationFinishCallback_ = std::move(finishCallback);
    stagePassAnimationStartTime_ = engine::Time::GameTime();
    isStagePassAnimationActive_ = true;
}

void StageProgressWidgetKnob::Update() {
    if (!isStagePassAnimationActive_) return;
    const float p = StageAnimationProgress(engine::Time::GameTime() - stagePassAnimationStartTime_,
                                           stagePassAnimationDuration_);
    // Halfway from a start scale of 3, the mark has scale 2 and alpha 0.5.
    ShowCheck(engine::Lerp(stagePassAnimationStartScale_, 1.0f, p), engine::Lerp(0.0f, 1.0f, p));
    if (p >= 1.0f) {
        ShowCheck(1.0f, 1.0f);
        // Cleared first, so a callback that replays the knob keeps its new run.
        isStagePassAnimationActive_ = false;
        if (auto callback = std::move(stagePassAnimationFinishCallback_)) callback();
    }
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::StageProgressWidgetKnob, "Pellarin.UI.Widgets.StageProgressWidgetKnob",
            engine::Component, FIELD(backgroundImage), FIELD(iconImage), FIELD(checkImage),
            FIELD(standardBackgroundSprite), FIELD(activeBackgroundSprite));
