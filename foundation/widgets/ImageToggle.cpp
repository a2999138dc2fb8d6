/*
 * Shows a toggle's value by swapping the sprite of its own target image, with PressFeel handling
 * the press scale. State transitions and clicks both pick the on or off sprite through SpriteFor.
 */
#include "foundation/widgets/ImageToggle.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Pellarin::UI::Widgets {

void ImageToggle::OnCreate() {
    engine::Toggle::OnCreate();
    pressFeel_.Create(Owner(), TargetImage(), IsInteractable());
    uncheckedGraphicSprite_ = spriteState.selectedSprite.Get();
}

void ImageToggle::Update() { Tick(); }

void ImageToggle::Tick() { pressFeel_.Step(Owner(), engine::Time::DeltaTime()); }

engine::Sprite* ImageToggle::SpriteFor(bool on) const {
    return on ? spriteState.selectedSprite.Get() : pressFeel_.OriginalSprite();
}

// Disabled wins over the value, but only when a disabled sprite is set; otherwise a disabled
// toggle still shows on or off.
void ImageToggle::DoStateTransition(engine::SelectionState state, bool instant) {
    pressFeel_.Transition(Owner(), TargetImage(), state, instant, PressScaleFactor);
    engine::Sprite* disabled = spriteState.disabledSprite.Get();
    TargetImage()->SetSprite(state == engine::SelectionState::Disabled && disabled != nullptr ? disabled
                                                                                              : SpriteFor(IsOn()));
}

void ImageToggle::OnPointerClick(engine::PointerEventData& data) {
    // The value has not flipped yet, hence the negation. The condition keeps a click on a disabled
    // toggle from changing its sprite.
    if (IsActiveAndEnabled() && IsInteractable()) PressFeel::Require(TargetImage(), Owner()).SetSprite(SpriteFor(!IsOn()));
    engine::Toggle::OnPointerClick(data);
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::ImageToggle, "Pellarin.UI.Widgets.ImageToggle", engine::Toggle, FIELD(asd));
