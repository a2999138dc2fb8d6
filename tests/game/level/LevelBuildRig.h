#pragma once

// An engine on the level-building fixtures (tests/fixtures/game/level): a level creator with
// the fixture sample level and finish, and helpers for the store's pickup set and a player.

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/RuntimeLevelCreator.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFinishController.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/StoreManager.h"
#include "game/store/StorePage.h"

#include <memory>
#include <string>

namespace LevelTests {

template <typename T>
engine::Asset<T> Load(const std::string& path) {
    return engine::Asset<T>(engine::Resources::Load<T>(path), path);
}

class LevelBuildRig {
public:
    explicit LevelBuildRig(const std::string& sample = "Levels/Sample") {
        engine::EngineSettings settings;
        settings.assets = FIXTURES_DIR "/game/level";
        engine = std::make_unique<engine::Engine>(settings);
        log = std::make_unique<engine::LogCapture>();
        WallTriggerEventSender::selected = false;
        creator = &engine::Object::Create("Creator").AddComponent<RuntimeLevelCreator>();
        creator->sampleLevel = Load<engine::Template>(sample);
        creator->finishTemplate = Load<engine::Template>("Levels/Finish");
    }

    // A store whose only page holds the fixture pickup set, selected by default.
    StoreManager& AddStore() {
        auto& store = engine::Object::Create("Store").AddComponent<StoreManager>();
        store.storePageInfos.push_back({"CollectibleItemData", Load<StorePage>("Store/PickupPage")});
        store.LoadStore();
        return store;
    }

    // A player object as the level controller would hand it over.
    PlayerController& AddPlayer() {
        engine::Object& object = engine::Object::Create("Player");
        auto& player = object.AddComponent<PlayerController>();
        player.goodnessController = &object.AddComponent<GoodnessController>();
        player.playerFinishController = &object.AddComponent<PlayerFinishController>();
        return player;
    }

    LevelManager& Build(const std::string& stageIDs, int32_t levelID = 1) {
        data.levelID = levelID;
        data.stageIDs = stageIDs;
        LevelManager* level = creator->CreateLevel(data, "", "", "");
        if (level == nullptr) throw engine::StateError("no level was built");
        return *level;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 60);
    }

    Game::LevelData data;
    std::unique_ptr<engine::Engine> engine;
    // What the rig's engine logged (the fixture table repeats an id on purpose).
    std::unique_ptr<engine::LogCapture> log;
    RuntimeLevelCreator* creator = nullptr;
};

} // namespace LevelTests
