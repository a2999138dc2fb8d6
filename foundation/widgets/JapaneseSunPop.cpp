/*
 * Grows its object from almost nothing to full size and keeps the sun images turning. OnCreate
 * hides the object until PlayPop reveals it and starts the clock; Update then drives the scale,
 * and turns the images whether or not a pop is running.
 */
#include "foundation/widgets/JapaneseSunPop.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <limits>

namespace Pellarin::UI::Widgets {

namespace {
constexpr float kPopStartScale = 0.01f;
}

void JapaneseSunPop::OnCreate() {
    // With a zero or negative duration the object keeps its scale and alpha until PlayPop is
    // called.
    if (popDuration > std::numeric_limits<float>::denorm_min()) {
        Owner().SetLocalScale(engine::Vector3(kPopStartScale, kPopStartScale, kPopStartScale));
        if (parentCanvasGroup != nullptr) parentCanvasGroup->SetAlpha(0.0f);
    }
}

void JapaneseSunPop::OnEnable() {
    if (playPopOnEnable) PlayPop();
}

void JapaneseSunPop::PlayPop() {
    Owner().SetLocalScale(engine::Vector3(kPopStartScale, kPopStartScale, kPopStartScale));
    if (parentCanvasGroup != nullptr) parentCanvasGroup->SetAlpha(1.0f);
    isPopAnimationActive = true;
    popAnimationStartTime = engine::Time::GameTime();
}

void JapaneseSunPop::Update() {
    if (isPopAnimationActive) {
        float elapsed = engine::Time::GameTime() - popAnimationStartTime;
        // A zero duration pops to full size at once.
        float t = popDuration > 0.0f ? std::clamp(elapsed / popDuration, 0.0f, 1.0f) : 1.0f;
        // Linear growth: halfway through, t = 0.5 gives 0.01 + 0.99 * 0.5 = 0.505.
        float scale = kPopStartScale + (1.0f - kPopStartScale) * t;
        Owner().SetLocalScale(engine::Vector3(scale, scale, scale));
        // Tested after the scale is written, so the last step of the pop still lands on full size.
        if (elapsed >= popDuration) isPopAnimationActive = false;
    }
    const float degrees = turnSpeed * engine::Time::DeltaTime();
    for (size_t i = 0; i < sunImages.size(); ++i) {
        if (sunImages[i] == nullptr) continue;
        // Even and odd positions turn in opposite directions. Empty slots still count, so a gap
        // does not reverse the images after it.
        sunImages[i]->Owner().Rotate(engine::Vector3(0.0f, 0.0f, i % 2 == 0 ? degrees : -degrees));
    }
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::JapaneseSunPop, "Pellarin.UI.Widgets.JapaneseSunPop", engine::Component,
            FIELD(parentCanvasGroup), FIELD(sunImages), FIELD(playPopOnEnable), FIELD(popDuration), FIELD(turnSpeed));
