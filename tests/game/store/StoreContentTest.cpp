#include "game/store/StoreManager.h"

#include "game/items/CollectibleObject.h"
#include "game/store/CharacterItemData.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/PetItemData.h"
#include "game/store/StoreSave.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "foundation/utilities/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using Pellarin::Utilities::SaveManager;
using Store::Scripts::CharacterItemData;

namespace {

void ClearSave() {
    StoreSave::UnlockedStoreItemIds.clear();
    StoreSave::SelectedStoreItemIds.clear();
    StoreSave::ProgressItemId.reset();
    StoreSave::ProgressPercent = 0;
}

class StoreContentTest : public ::testing::Test {
protected:
    StoreContentTest() { ClearSave(); }
    ~StoreContentTest() override { ClearSave(); }

    StoreManager& SpawnStore() {
        const engine::Template* shell = engine::Resources::Load<engine::Template>("Shell/StoreManager");
        EXPECT_NE(shell, nullptr);
        StoreManager* store = engine::Spawn(shell->Root()).GetComponent<StoreManager>();
        EXPECT_NE(store, nullptr);
        engine.Step(1.0 / 60);
        return *store;
    }

    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        return settings;
    }

    engine::Engine engine{Settings()};
};

// The shipped store answers every page's selection on a fresh save, which the level build and
// the character and pets rely on.
TEST_F(StoreContentTest, ShippedStoreSelectsADefaultOnEveryPage) {
    engine::LogCapture log;
    StoreManager& store = SpawnStore();
    EXPECT_EQ(StoreManager::instance, &store);
    EXPECT_TRUE(log.IsQuiet());

    const auto* character = store.GetSelectedItem<CharacterItemData>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->gameObjectName, "DefaultCharacter");
    const auto* pets = store.GetSelectedItem<PetItemData>();
    ASSERT_NE(pets, nullptr);
    EXPECT_FALSE(pets->angelPetID.empty());
    EXPECT_FALSE(pets->demonPetID.empty());

    const auto* set = store.GetSelectedItem<CollectibleItemData>();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GoodItems().size(), 2u);
    ASSERT_EQ(set->BadItems().size(), 2u);
    for (const auto& good : set->GoodItems()) {
        const auto* pickup = good->Root().GetComponent<CollectibleObject>();
        ASSERT_NE(pickup, nullptr) << good.Path();
        EXPECT_GT(pickup->charityPoint, 0) << good.Path();
    }
    for (const auto& bad : set->BadItems()) {
        const auto* pickup = bad->Root().GetComponent<CollectibleObject>();
        ASSERT_NE(pickup, nullptr) << bad.Path();
        EXPECT_LT(pickup->charityPoint, 0) << bad.Path();
    }

    std::vector<std::string> titles;
    for (const StoreManager::StorePageInfo& info : store.storePageInfos) titles.push_back(info.storePage->storeTabData.tabName);
    EXPECT_THAT(titles, ElementsAre("Store.Characters", "Store.Pets", "Store.Collectibles"));

    // A locked character feeds the progression and the wheel.
    EXPECT_TRUE(store.CheckLockedItem("Store.Scripts.CharacterItemData"));
    const CustomizableItemData* progress = store.GetProgressItem("Store.Scripts.CharacterItemData");
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->IsUnlocked);
}

// The save text goes through the save system both ways, the null progress item included.
TEST_F(StoreContentTest, SaveTextRoundTripsThroughTheSaveSystem) {
    StoreManager& store = SpawnStore();
    const std::string fresh = engine::Prefs::GetString("StoreSave");
    EXPECT_EQ(fresh.find("ProgressItemId"), std::string::npos);
    ASSERT_NE(store.GetProgressItem("Store.Scripts.CharacterItemData"), nullptr);
    store.SaveForPercent(12.5f);
    const std::string text = engine::Prefs::GetString("StoreSave");

    ClearSave();
    SaveManager::LoadClass<StoreSave>();
    EXPECT_EQ(StoreSave::ProgressItemId, "character_halo");
    EXPECT_EQ(StoreSave::ProgressPercent, 12.5f);
    EXPECT_EQ(StoreSave::UnlockedStoreItemIds.size(), 3u);

    // A stored text without the member leaves the item null.
    ClearSave();
    engine::Prefs::SetString("StoreSave", fresh);
    SaveManager::LoadClass<StoreSave>();
    EXPECT_FALSE(StoreSave::ProgressItemId.has_value());
    EXPECT_THAT(StoreSave::UnlockedStoreItemIds, ElementsAre("character_default", "pet_default", "collectible_books"));
    EXPECT_NE(text, fresh);
}

} // namespace
