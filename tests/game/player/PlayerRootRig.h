#pragma once

// A player root built in code with its controller and goodness meter, the character with its
// outfit, and both trackers; the rigs of the bonus flight and the fever add their controller on
// top. Stepped in frames of one length.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"

#include <memory>
#include <string>

namespace PlayerTests {

class PlayerRootRig {
public:
    PlayerRootRig(const engine::EngineSettings& settings, double frame)
        : engine(std::make_unique<engine::Engine>(settings)), frame_(frame) {
        root = &engine::Object::Create("Player");
        player = &root->AddComponent<PlayerController>();
        goodness = &root->AddComponent<GoodnessController>();
        player->goodnessController = goodness;
        player->player = &engine::Object::Create("Character", root);
        player->tracker = &engine::Object::Create("Tracker", root);
        player->tracker2 = &engine::Object::Create("Tracker2", root);
        outfit = &player->player->AddComponent<PlayerOutfitController>();
    }

    // An inactive child of the root, for the mounts and trails a controller shows.
    engine::Object* Hidden(const std::string& name) {
        engine::Object& object = engine::Object::Create(name, root);
        object.SetActive(false);
        return &object;
    }

    // Whole frames until `seconds` have passed.
    void Step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += frame_) engine->Step(frame_);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Object* root = nullptr;
    PlayerController* player = nullptr;
    GoodnessController* goodness = nullptr;
    PlayerOutfitController* outfit = nullptr;

private:
    double frame_;
};

} // namespace PlayerTests
