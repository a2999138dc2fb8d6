/*
 * Sweeps the pin, scores taps and keeps the bar's gradient in step with the correct area. OnEnable
 * paints the bar and sets the loop's start time; each Update then moves the pin before looking for
 * a tap, so a tap is scored against the position just computed. MovePin leaves that position in
 * lastMovementFactor_, and CheckTap raises OnUserClicked with its ScoreAt result.
 */
#include "foundation/widgets/AccuracyMechanicWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/GradientColorImage.h"

#include <algorithm>
#include <cmath>

namespace Pellarin::UI::Widgets {

namespace {

float Clamp01(float value) {
    if (!(value > 0.0f)) return 0.0f; // NaN included
    return std::min(value, 1.0f);
}

bool TapBeganThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    // The result is a single flag, so several touches that begin in one frame count as one tap.
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Began) return true;
    }
    return false;
}

} // namespace

void AccuracyMechanicWidget::OnEnable() {
    UpdateGradientColorImage();
    // A quarter loop back: the pin starts at the centre, moving right.
    pinMovementTime_ = engine::Time::GameTime() - 0.25f * pinLoopDuration;
    if (autoRandomPosition) SetRandomCorrectAreaPosition();
}

void AccuracyMechanicWidget::Update() {
    MovePin();
    CheckTap();
}

void AccuracyMechanicWidget::MovePin() {
    if (pinImage == nullptr) throw engine::ReferenceError(Describe() + ": pinImage is not set");
    float t = 0.0f;
    if (pinLoopDuration > 0.0f && std::isfinite(pinLoopDuration)) {
        t = Clamp01(std::fmod(engine::Time::GameTime() - pinMovementTime_, pinLoopDuration) / pinLoopDuration);
    }
    // Folds the loop into there and back: 1.5 s into a 2 s loop, t = 0.75 becomes 0.25, a factor
    // of 0.5, the centre on the way back.
    if (t >= 0.5f) t = 1.0f - t;
    lastMovementFactor_ = 2.0f * t;

    const float width = gradientColorImage != nullptr ? gradientColorImage->GetRectTransform().Size().x : 0.0f;
    engine::RectTransform& pin = pinImage->GetRectTransform();
    // The offset runs from -width / 2 at t = 0 to +width / 2 at t = 0.5; the pin's height is kept.
    pin.SetAnchoredPosition({(2.0f * t - 0.5f) * width, pin.AnchoredPosition().y});
}

void AccuracyMechanicWidget::CheckTap() {
    if (!TapBeganThisFrame()) return;
    // Raised before the area moves, so listeners still see the area this tap was scored against.
    OnUserClicked.Raise(ScoreAt(lastMovementFactor_));
    if (autoRandomPosition) SetRandomCorrectAreaPosition();
}

float AccuracyMechanicWidget::ScoreAt(float factor) const {
    const float distance = std::fabs(factor - correctAreaPosition);
    const float halfWidth = correctAreaWidth / 2.0f;
    // An area of no width is hit only dead centre.
    const float closeness = halfWidth > 0.0f ? 1.0f - Clamp01(distance / halfWidth) : (distance == 0.0f ? 1.0f : 0.0f);
    // Closeness falls linearly from 1 at the centre to 0 at the edge. The solid share cuts off the
    // top of that slope and stretches the rest to meet it: halfway out, closeness 0.5 scores 0.5
    // with solid 0, 0.5 / 0.8 = 0.625 with solid 0.2, and 1 with solid 0.6.
    const float solid = Clamp01(correctAreaSolidifyFactor);
    if (solid + closeness > 1.0f) return 1.0f;
    if (closeness > 0.0f) return closeness / (1.0f - solid);
    return 0.0f;
}

void AccuracyMechanicWidget::SetCorrectAreaPosition(float position) {
    const float width = Clamp01(correctAreaWidth);
    // With width 0.25, positions 0 and 1 put the centre at 0.125 and 0.875; a width of 1 or more
    // leaves only 0.5.
    correctAreaPosition = width / 2.0f + Clamp01(position) * (1.0f - width);
    UpdateGradientColorImage();
}

void AccuracyMechanicWidget::SetRandomCorrectAreaPosition() { SetCorrectAreaPosition(engine::Random::Value()); }

// Update does not call this, so code that sets a colour, the width or the solidify factor directly
// must call it, or the bar shows old values while ScoreAt already uses the new ones.
void AccuracyMechanicWidget::UpdateGradientColorImage() {
    if (gradientColorImage == nullptr) return;
    GradientColorImage& bar = *gradientColorImage;
    bar.backColor = falseAreaColor;
    bar.foreColor = correctAreaColor;
    bar.foreColorPosition = correctAreaPosition;
    bar.foreColorWidth = correctAreaWidth;
    bar.foreColorSolidifyFactor = correctAreaSolidifyFactor;
    bar.UpdateGradientMaterial();
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::AccuracyMechanicWidget, "Pellarin.UI.Widgets.AccuracyMechanicWidget",
            engine::Component, FIELD(gradientColorImage), FIELD(pinImage), FIELD(falseAreaColor),
            FIELD(correctAreaColor), FIELD(correctAreaPosition), FIELD(correctAreaWidth),
            FIELD(correctAreaSolidifyFactor), FIELD(pinLoopDuration), FIELD(autoRandomPosition));
