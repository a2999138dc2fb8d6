#pragma once

// The game scene cut down to what the character side of the player reads: the game manager
// with its gameplay controller (the active settings) and a level controller whose active
// level carries the collectable multiplier, the shipped audio table, the shipped store, and a
// scripted services backend. Stepped by hand at 60 fps.

#include "engine/audio/AudioPlays.h"
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/services/Haptics.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/store/StoreManager.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace CharacterTests {

constexpr double kFrame = 1.0 / 60.0;

inline engine::EngineSettings Content() {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    return settings;
}

inline engine::Object& SpawnResource(const std::string& path, engine::Object* parent = nullptr) {
    const engine::Template* resource = engine::Resources::Load<engine::Template>(path);
    if (resource == nullptr) throw std::runtime_error("no resource " + path);
    return engine::Spawn(resource->Root(), parent);
}

class CharacterRig {
public:
    CharacterRig() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        WallTriggerEventSender::selected = false;

        // The level objects stay inactive: only their fields are read.
        engine::Object& level = engine::Object::Create("Level");
        level.SetActive(false);
        levels = &level.AddComponent<LevelController>();
        root = &level.AddComponent<LevelManager>();
        levels->activeLevel = root;

        engine::Object& game = engine::Object::Create("GameManager");
        gameplay = &game.AddComponent<GameplayController>();
        gameplay->levelController = levels;
        manager = &game.AddComponent<GameManager>();
        manager->gameplayController = gameplay;

        audio = SpawnResource("Shell/AudioManager").GetComponent<AudioManager>();
        store = SpawnResource("Shell/StoreManager").GetComponent<StoreManager>();
        store->LoadStore();
        engine::AudioPlays::Clear();
    }

    Game::GameSettings& Settings() { return *gameplay->activeGameSettings; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    static int Haptic(engine::HapticKind kind) { return engine::Haptics::Count(kind, true); }

    engine::Engine engine{Content()};
    engine::ScriptedServicesBackend* sdk = nullptr;
    LevelController* levels = nullptr;
    LevelManager* root = nullptr;
    GameplayController* gameplay = nullptr;
    GameManager* manager = nullptr;
    AudioManager* audio = nullptr;
    StoreManager* store = nullptr;
};

} // namespace CharacterTests
