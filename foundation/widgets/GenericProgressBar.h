#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class SlicedFillImage;
} // namespace engine

namespace Pellarin::UI::Widgets {

// A progress bar on a sliced image filled in one direction, so the bar's caps keep their size.
// The image's own fill amount is the shown fill. Timed fill and the percent text work as in
// UnlockProgressWidget; with useDynamicColoring the bar's colour runs from startDynamicColor
// (empty) to endDynamicColor (full).
class GenericProgressBar : public engine::Component {
public:
    // As UnlockProgressWidget::SetFill.
    void SetFill(float fillAmount, bool instant);
    float FillAmount() const;

    void OnCreate() override;
    void AfterUpdate() override;

    // Content fields, set in the scenes.
    engine::Ref<engine::SlicedFillImage> fillImage;
    engine::Ref<engine::Label> progressText;
    bool useDynamicColoring = false;
    engine::Color startDynamicColor = engine::Color::White();
    engine::Color endDynamicColor = engine::Color::White();
    bool useTimedFill = false;
    float timedFillSpeed = 1.0f;

    engine::Event<> OnTimedFillFinished;

private:
    void ApplyFill(float amount);

    float timedFillTargetAmount_ = 0.0f;
    int timedFillDirectionSign_ = 0;
};

} // namespace Pellarin::UI::Widgets
