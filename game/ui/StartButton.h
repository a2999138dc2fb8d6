#pragma once

#include "engine/ui/Button.h"

// The menu's start button: the run starts as the finger goes down, not on release, so the
// same touch can go on to steer.
class StartButton : public engine::Button {
public:
    // The button's own press handling, then GameManager::StartGameplay. A button that could
    // not be clicked (inactive, disabled, not interactable) starts nothing.
    void OnPointerDown(engine::PointerEventData& data) override;
};
