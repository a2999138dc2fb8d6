/*
 * Keeps an on/off value and its graphic in step; a click goes through SetIsOn, which updates the
 * graphic before raising the event, so listeners find both already agreeing.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Registration.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    ShowValue();
    onValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    if (value == isOn) return;
    isOn = value;
    ShowValue();
}

Graphic* Toggle::GetGraphic() const { return graphic.Get(); }

void Toggle::SetGraphic(Graphic* value) {
    graphic = value;
    ShowValue();
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) { InternalToggle(); }

void Toggle::InternalToggle() {
    // Limits clicks only: SetIsOn from code also works while the toggle is not interactable.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnAfterLoad() { ShowValue(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Toggle::ShowValue() {
    // Without a graphic the value still changes, unseen.
    if (Graphic* shown = graphic.Get()) shown->SetEnabled(isOn);
}

} // namespace engine

ENGINE_TYPE(engine::Toggle, "Engine.Toggle", engine::Selectable, FIELD(isOn), FIELD(graphic), FIELD(onValueChanged),
            METHOD(SetIsOn));
