#pragma once

#include "engine/core/Vector3.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Object;
class Image;
class Sprite;
} // namespace engine

namespace Pellarin::UI::Widgets {

// The shrink-while-pressed feel our buttons and toggles share, and the sprite they fall back to.
// The controls own one each and forward their creation, state changes and frames to it; they
// never run the toolkit's own transition, so scene colour tints and sprite swaps cannot leak in.
class PressFeel {
public:
    // Creation: keeps the object's scale, and the image's sprite when the control can be used.
    void Create(engine::Object& owner, engine::Image* image, bool interactable);
    // A state change: picks the scale target (applied at once when `instant`). The sprite is left
    // to the control; ReferenceError when there is no image.
    void Transition(engine::Object& owner, engine::Image* image, engine::SelectionState state, bool instant,
                    float pressScale);
    // Eases the factor toward its target (20 per second) and writes the scale.
    void Step(engine::Object& owner, float deltaTime);

    // The sprite recorded at creation (or at the first state change when none was then).
    engine::Sprite* OriginalSprite() const { return originalImageSprite_; }
    engine::Vector3 OriginalScale() const { return originalScale_; }
    float TargetScaleFactor() const { return targetScaleFactor_; }
    float CurrentScaleFactor() const { return currentScaleFactor_; }

    // The image or a ReferenceError naming the control.
    static engine::Image& Require(engine::Image* image, const engine::Object& owner);

private:
    engine::Sprite* originalImageSprite_ = nullptr;
    engine::Vector3 originalScale_ = engine::Vector3::One();
    float targetScaleFactor_ = 1.0f;
    float currentScaleFactor_ = 1.0f;
};

} // namespace Pellarin::UI::Widgets
