/*
 * Shows a fill amount as an image and a percent text, at once or over several frames. SetFill
 * stores the target and direction, AfterUpdate steps toward it, and both change the display
 * through ApplyFill, which keeps fillAmount, image and text in agreement. A separate path gives
 * the fill material the sprite's place in its texture.
 */
#include "foundation/widgets/UnlockProgressWidget.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Pellarin::UI::Widgets {

int FillPercent(float fillAmount) {
    // Kept in float on purpose: 0.29f x 100 rounds to 29 here, but floors to 28 in double.
    const float percent = fillAmount * 100.0f;
    return engine::FloorToInt(percent);
}

void UnlockProgressWidget::OnCreate() {
    timedFillTargetAmount_ = fillAmount;
    ApplyFill(fillAmount);
}

void UnlockProgressWidget::SetFill(float amount, bool instant) {
    if (std::isnan(amount)) throw engine::ArgumentError(fmt::format("{}: fill amount is NaN", Describe()));
    if (engine::Approximately(amount, fillAmount)) return;
    amount = engine::Clamp01(amount);
    // Set for an instant change too, so AfterUpdate finds the bar at rest and raises no event.
    timedFillTargetAmount_ = amount;
    if (!useTimedFill || instant)
        ApplyFill(amount);
    else
        timedFillDirectionSign_ = amount - fillAmount >= 0.0f ? 1 : -1;
}

void UnlockProgressWidget::AfterUpdate() {
    if (!useTimedFill || engine::Approximately(timedFillTargetAmount_, fillAmount)) return;
    const float step = timedFillSpeed * engine::Time::DeltaTime();
    // The min and max stop at the target: 0.95 plus a step of 0.1 gives 1, not 1.05, for a target
    // of 1.
    ApplyFill(timedFillDirectionSign_ < 0 ? std::max(fillAmount - step, timedFillTargetAmount_)
                                          : std::min(fillAmount + step, timedFillTargetAmount_));
    // Raised once per run, because the test at the top returns early from the next frame on.
    if (engine::Approximately(fillAmount, timedFillTargetAmount_)) OnTimedFillFinished.Raise();
}

void UnlockProgressWidget::ApplyFill(float amount) {
    fillAmount = amount;
    fillImage->SetFillAmount(amount);
    if (progressText) progressText->SetText(fmt::format("{0}%", FillPercent(amount)));
}

void UnlockProgressWidget::SetSprite(engine::Sprite* sprite) {
    fillImage->SetSprite(sprite);
    // A material first fetched by this very call has the rectangle already; for one fetched
    // earlier, this write is what updates it.
    if (engine::Material* material = FillImageMaterial()) WriteSpriteRect(*material);
}

engine::Material* UnlockProgressWidget::FillImageMaterial() {
    if (fillImageMaterial_ == nullptr) {
        // A null result is not remembered, so the next call asks the image again.
        fillImageMaterial_ = fillImage->PrivateMaterial();
        if (fillImageMaterial_ != nullptr) WriteSpriteRect(*fillImageMaterial_);
    }
    return fillImageMaterial_;
}

void UnlockProgressWidget::WriteSpriteRect(engine::Material& material) const {
    // The fill shader maps the sprite's part of a packed atlas back to 0..1.
    const engine::Sprite* sprite = fillImage->GetSprite();
    if (sprite == nullptr || sprite->GetTexture() == nullptr) return;
    const float width = static_cast<float>(sprite->GetTexture()->Width());
    const float height = static_cast<float>(sprite->GetTexture()->Height());
    if (width <= 0.0f || height <= 0.0f) return;
    const engine::Rect rect = sprite->TextureRect();
    const engine::Vector2 min = rect.Min();
    const engine::Vector2 max = rect.Max();
    // For a 1024 x 512 texture and a rectangle from (256, 128) to (512, 256) this is (0.25, 0.25,
    // 0.5, 0.5).
    material.SetVector("_SpriteRect", engine::Vector4(min.x / width, min.y / height, max.x / width, max.y / height));
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::UnlockProgressWidget, "Pellarin.UI.Widgets.UnlockProgressWidget", engine::Component,
            FIELD(fillImage), FIELD(background), FIELD(progressText), FIELD(useTimedFill), FIELD(timedFillSpeed),
            FIELD(fillAmount));
