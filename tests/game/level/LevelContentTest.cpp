#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/spline/Spline.h"
#include "game/items/CollectibleObject.h"
#include "game/level/FinishController.h"
#include "game/level/GameSettings.h"
#include "game/level/DoorOptions.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/RuntimeLevelCreator.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/StoreManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

// The game's own level content builds cleanly with the game's store.
TEST(LevelContent, EveryLevelBuildsWithTheSelectedPickups) {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    engine::Engine engine(settings);
    engine::LogCapture log;
    engine::Spawn(engine::Resources::Load<engine::Template>("Shell/StoreManager")->Root());
    auto& creator = engine::Object::Create("Creator").AddComponent<RuntimeLevelCreator>();
    creator.sampleLevel = {engine::Resources::Load<engine::Template>("Levels/SampleLevel"), "Levels/SampleLevel"};
    creator.finishTemplate = {engine::Resources::Load<engine::Template>("Levels/Finish"), "Levels/Finish"};
    engine.Step(1.0 / 60); // the store applies its save
    const CollectibleItemData* set = StoreManager::instance->GetSelectedItem<CollectibleItemData>();
    ASSERT_NE(set, nullptr);

    int tutorials = 0;
    for (int n = 1; n <= 11; ++n) {
        const auto* data = engine::Resources::Load<Game::LevelData>("Levels/Level" + std::to_string(n));
        ASSERT_NE(data, nullptr) << n;
        EXPECT_EQ(data->levelID, n);
        tutorials += data->isTutorial;
        LevelManager* level = creator.CreateLevel(*data, "", "", "");
        ASSERT_NE(level, nullptr);
        const size_t stages = static_cast<size_t>(std::count(data->stageIDs.begin(), data->stageIDs.end(), ',') + 1);
        EXPECT_EQ(level->splineList.size(), stages) << n;
        ASSERT_NE(level->FinishController(), nullptr) << n;
        EXPECT_NE(level->FinishController()->finishAngel->walkRoad, nullptr);
        for (const CollectibleObject* item : level->Owner().GetComponentsInChildren<CollectibleObject>()) {
            if (item->IsDestroyed()) continue;
            const bool fromSet = item->Owner().Name().starts_with("BookGood") || item->Owner().Name().starts_with("BookBad");
            EXPECT_TRUE(fromSet || item->collectableType != CollectableType::Book) << item->Owner().Path();
        }
        level->Owner().DestroyImmediate();
    }
    EXPECT_GE(tutorials, 1);
    EXPECT_TRUE(engine::Resources::Load<Game::LevelData>("Levels/Level1")->isTutorial);
    EXPECT_EQ(engine::Resources::Load<Game::LevelData>("Levels/Level1")->stageIDs.substr(0, 2), "LS");
    EXPECT_EQ(engine::Resources::Load<Game::GameSettings>("Settings/GameSettings")->forwardSpeed, 7.25f);
    EXPECT_FALSE(engine::Resources::Load<Game::DoorOptions>("Settings/DoorOptions")->good.empty());
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? "" : log.Messages().front());
}
