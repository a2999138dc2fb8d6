#pragma once

// A game scene cut down to the level controller and what it builds with: the level creator on
// the fixture stages (tests/fixtures/game/run), the environment and props, the player
// template, and level definitions made in code.

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/level/EnvironmentController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/PropController.h"
#include "game/level/RuntimeLevelCreator.h"
#include "game/wallet/LevelSaveData.h"

#include <memory>
#include <string>
#include <vector>

namespace RunTests {

template <typename T>
engine::Asset<T> Load(const std::string& path) {
    return engine::Asset<T>(engine::Resources::Load<T>(path), path);
}

class LevelRig {
public:
    explicit LevelRig(int32_t storedLevel = 1) {
        engine::EngineSettings settings;
        settings.assets = FIXTURES_DIR "/game/run";
        engine = std::make_unique<engine::Engine>(settings);
        Save::LevelSaveData::SetLevel(storedLevel);

        engine::Object& scene = engine::Object::Create("Level");
        environment = &engine::Object::Create("Environment").AddComponent<EnvironmentController>();
        props = &engine::Object::Create("Props").AddComponent<PropController>();
        creator = &engine::Object::Create("Creator").AddComponent<RuntimeLevelCreator>();
        creator->sampleLevel = Load<engine::Template>("Run/SampleLevel");
        creator->finishTemplate = Load<engine::Template>("Run/Finish");
        levels = &scene.AddComponent<LevelController>();
        levels->environmentController = environment;
        levels->propController = props;
        levels->runtimeLevelCreator = creator;
        levels->playerControllerPrefab = Load<engine::Template>("Player/Player");
    }

    // A definition of one straight stage, listed in levelData (or in pitstopLevelData).
    Game::LevelData* Define(int32_t id, bool tutorial = false, bool pitstop = false) {
        auto definition = std::make_unique<Game::LevelData>();
        definition->levelID = id;
        definition->isTutorial = tutorial;
        definition->stageIDs = "1";
        Game::LevelData* raw = definition.get();
        definitions.push_back(std::move(definition));
        (pitstop ? levels->pitstopLevelData : levels->levelData)
            .emplace_back(raw, "Levels/Level" + std::to_string(id));
        return raw;
    }
    // Levels 1..count, level 1 a tutorial, ordered as listed.
    void DefineOrdered(int32_t count) {
        std::string order;
        for (int32_t id = 1; id <= count; ++id) {
            Define(id, id == 1);
            order += (id > 1 ? "," : "") + std::to_string(id);
        }
        levels->levelOrder = order;
    }

    // The first frame: the controller builds its pools and reads the stored level.
    void Start() { engine->Step(1.0 / 60); }
    void Step(double seconds = 1.0 / 60) { engine->Step(seconds); }

    // Declared first so the engine, which holds references to them, goes before they do.
    std::vector<std::unique_ptr<Game::LevelData>> definitions;
    std::unique_ptr<engine::Engine> engine;
    LevelController* levels = nullptr;
    RuntimeLevelCreator* creator = nullptr;
    EnvironmentController* environment = nullptr;
    PropController* props = nullptr;
};

} // namespace RunTests
