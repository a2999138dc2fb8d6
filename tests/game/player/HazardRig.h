#pragma once

// An engine on the game's content with the audio manager and scripted services, and a player
// built in code the way the generator leaves it: a root with its trackers and the character
// under it, carrying its outfit, fall and board components.

#include "../ContentRig.h"

#include "engine/core/Object.h"
#include "foundation/utilities/InputHandler.h"
#include "game/player/PlayerFall.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerRotation.h"

#include <memory>
#include <string>
#include <vector>

namespace PlayerTests {

class HazardRig : public GameTests::ContentRig {
public:
    HazardRig() {
        Pellarin::Utilities::InputHandler::SetScreenDPI(100);
        Pellarin::Utilities::InputHandler::SetDeltaMousePosition({0, 0});
    }

    // The player's root at the origin facing +z, its second tracker, and the character.
    void AddPlayer() {
        root = &engine::Object::Create("Player");
        tracker2 = &engine::Object::Create("tracker2", root);
        character = &engine::Object::Create("Character", root);
        outfit = &character->AddComponent<PlayerOutfitController>();
        fall = &character->AddComponent<PlayerFall>();
        fall->tracker2 = tracker2;
        rotation = &character->AddComponent<PlayerRotation>();
    }

    // The character and its trackers at a sideways offset, as the player's steering leaves them.
    void SetOffset(float x) {
        character->SetLocalPosition({x, 0, 0});
        tracker2->SetLocalPosition({x, 0, 0});
    }

    void Step(int frames = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine->Step(seconds);
    }

    void Drag(float pixels) { Pellarin::Utilities::InputHandler::SetDeltaMousePosition({pixels, 0}); }

    engine::Object* root = nullptr;
    engine::Object* tracker2 = nullptr;
    engine::Object* character = nullptr;
    PlayerOutfitController* outfit = nullptr;
    PlayerFall* fall = nullptr;
    PlayerRotation* rotation = nullptr;
};

} // namespace PlayerTests
