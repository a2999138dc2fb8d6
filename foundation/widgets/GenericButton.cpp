/*
 * Connects a toolkit button to PressFeel: creation and state changes feed it, Tick advances it
 * each frame on scaled time, and the sprite follows the disabled state.
 */
#include "foundation/widgets/GenericButton.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Pellarin::UI::Widgets {

void GenericButton::OnCreate() {
    engine::Button::OnCreate();
    pressFeel_.Create(Owner(), TargetImage(), IsInteractable());
}

void GenericButton::Update() { Tick(); }

void GenericButton::Tick() { pressFeel_.Step(Owner(), engine::Time::DeltaTime()); }

// The base transition is deliberately not called, which keeps toolkit tints and swaps out. The
// sprite is set on every transition, so leaving Disabled brings the creation sprite back.
void GenericButton::DoStateTransition(engine::SelectionState state, bool instant) {
    pressFeel_.Transition(Owner(), TargetImage(), state, instant, PressScaleFactor);
    engine::Sprite* disabled = spriteState.disabledSprite.Get();
    TargetImage()->SetSprite(state == engine::SelectionState::Disabled && disabled != nullptr
                                 ? disabled
                                 : pressFeel_.OriginalSprite());
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::GenericButton, "Pellarin.UI.Widgets.GenericButton", engine::Button);
