#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace Pellarin::UI::Widgets {

// One stage of a StageProgressWidget: a background (standard or active), an icon and a check
// mark that pops in when the stage is passed.
class StageProgressWidgetKnob : public engine::Component {
public:
    // The icon image shows only while it has a sprite.
    void SetIcon(engine::Sprite* icon);
    void SetActiveBackground(bool active);
    // Shown at rest (scale 1, full alpha) or hidden.
    void SetChecked(bool checked);
    void SetStagePassAnimation(float duration, float startScale);
    // The check mark grows in from the start scale and fades in over the duration of game time;
    // `finishCallback` runs once at the end.
    void PlayStagePassAnimation(std::function<void()> finishCallback);
    bool IsStagePassAnimationActive() const { return isStagePassAnimationActive_; }

    void Update() override;

    // Content fields, set in the scenes.
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> checkImage;
    engine::Asset<engine::Sprite> standardBackgroundSprite;
    engine::Asset<engine::Sprite> activeBackgroundSprite;

private:
    void ShowCheck(float scale, float alpha);

    float stagePassAnimationDuration_ = 0.3f;
    float stagePassAnimationStartScale_ = 3.0f;
    bool isStagePassAnimationActive_ = false;
    float stagePassAnimationStartTime_ = 0.0f;
    std::function<void()> stagePassAnimationFinishCallback_;
};

// The elapsed share of an animation, 0..1; a duration of zero or less is done at once.
float StageAnimationProgress(float elapsed, float duration);

} // namespace Pellarin::UI::Widgets
