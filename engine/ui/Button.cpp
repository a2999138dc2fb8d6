/*
 * Sends real clicks and Tap through the same gate in Press, so an inactive or non-interactable
 * button raises nothing either way.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*data*/) { Press(); }

void Button::Tap() { EventSystem::Tap(Owner()); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

} // namespace engine

ENGINE_TYPE(engine::Button, "Engine.Button", engine::Selectable, FIELD(onClick));
