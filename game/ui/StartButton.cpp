/*
 * Starts the gameplay from the press of a menu button.
 */
#include "game/ui/StartButton.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/flow/GameManager.h"

void StartButton::OnPointerDown(engine::PointerEventData& data) {
    engine::Button::OnPointerDown(data);
    // The base class has already handled the press, even for a button that starts nothing.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (GameManager* manager = GameManager::Instance()) manager->StartGameplay();
    else engine::Log::Warning("{}: no game manager to start", Describe());
}

ENGINE_TYPE(StartButton, "StartButton", engine::Button);
