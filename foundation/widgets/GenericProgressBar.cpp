/*
 * Moves a bar's fill to a requested amount, either at once or at a steady speed. SetFill stores
 * the target and direction, AfterUpdate walks the shown fill towards it, and both write through
 * ApplyFill, which keeps image, percent text and colour in step.
 */
#include "foundation/widgets/GenericProgressBar.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEffects.h"
#include "foundation/widgets/UnlockProgressWidget.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Pellarin::UI::Widgets {

float GenericProgressBar::FillAmount() const { return fillImage->FillAmount(); }

// Applies the image's own fill to text and colour, and makes it the target so that no timed fill
// starts by itself.
void GenericProgressBar::OnCreate() {
    timedFillTargetAmount_ = FillAmount();
    ApplyFill(timedFillTargetAmount_);
}

void GenericProgressBar::SetFill(float amount, bool instant) {
    // NaN fails every comparison, so as a target it could never be reached.
    if (std::isnan(amount)) throw engine::ArgumentError(fmt::format("{}: fill amount is NaN", Describe()));
    const float shown = FillAmount();
    if (engine::Approximately(amount, shown)) return;
    amount = engine::Clamp01(amount);
    timedFillTargetAmount_ = amount;
    if (!useTimedFill || instant)
        ApplyFill(amount);
    else
        timedFillDirectionSign_ = amount - shown >= 0.0f ? 1 : -1;
}

void GenericProgressBar::AfterUpdate() {
    if (!useTimedFill) return;
    const float shown = FillAmount();
    if (engine::Approximately(timedFillTargetAmount_, shown)) return;
    const float step = timedFillSpeed * engine::Time::DeltaTime();
    // The target bounds the step: from 0.9 towards 1.0 with a step of 0.25, min(1.15, 1.0) gives
    // 1.0.
    ApplyFill(timedFillDirectionSign_ < 0 ? std::max(shown - step, timedFillTargetAmount_)
                                          : std::min(shown + step, timedFillTargetAmount_));
    // Raised once per timed fill, because the next frame returns at the check above; instant fills
    // do not raise it.
    if (engine::Approximately(FillAmount(), timedFillTargetAmount_)) OnTimedFillFinished.Raise();
}

void GenericProgressBar::ApplyFill(float amount) {
    fillImage->SetFillAmount(amount);
    if (progressText) progressText->SetText(fmt::format("{0}%", FillPercent(amount)));
    if (useDynamicColoring) fillImage->SetColor(engine::Color::Lerp(startDynamicColor, endDynamicColor, amount));
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::GenericProgressBar, "Pellarin.UI.Widgets.GenericProgressBar", engine::Component,
            FIELD(fillImage), FIELD(progressText), FIELD(useDynamicColoring), FIELD(startDynamicColor),
            FIELD(endDynamicColor), FIELD(useTimedFill), FIELD(timedFillSpeed));
