/*
 * Connects a toolkit toggle to PressFeel in the same way as GenericButton: state changes set the
 * press scale and the sprite, and Tick eases the scale each frame.
 */
#include "foundation/widgets/GenericToggle.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Pellarin::UI::Widgets {

void GenericToggle::OnCreate() {
    engine::Toggle::OnCreate();
    pressFeel_.Create(Owner(), TargetImage(), IsInteractable());
}

void GenericToggle::Update() { Tick(); }

void GenericToggle::Tick() { pressFeel_.Step(Owner(), engine::Time::DeltaTime()); }

// Does not call the base transition, so the toolkit's own visuals stay out. The on or off value
// plays no part in the sprite chosen here.
void GenericToggle::DoStateTransition(engine::SelectionState state, bool instant) {
    pressFeel_.Transition(Owner(), TargetImage(), state, instant, PressScaleFactor);
    engine::Sprite* disabled = spriteState.disabledSprite.Get();
    TargetImage()->SetSprite(state == engine::SelectionState::Disabled && disabled != nullptr
                                 ? disabled
                                 : pressFeel_.OriginalSprite());
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::GenericToggle, "Pellarin.UI.Widgets.GenericToggle", engine::Toggle);
