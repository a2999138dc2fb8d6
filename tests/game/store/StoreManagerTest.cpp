#include "game/store/StoreManager.h"

#include "game/store/CharacterItemData.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/PetItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StorePanel.h"
#include "game/store/StoreSave.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using Store::Scripts::CharacterItemData;

namespace {

constexpr const char* kCharacter = "Store.Scripts.CharacterItemData";
constexpr const char* kPet = "PetItemData";
constexpr const char* kCollectible = "CollectibleItemData";

struct ItemDef {
    std::string id;
    bool isDefault = false;
    bool isComingSoon = false;
};

struct GroupDef {
    StoreGroupType type = StoreGroupType::Coin;
    std::vector<ItemDef> items;
};

// A store built in code: item assets, pages and a StoreManager on a scene object, with the
// save class cleared, and counters of the manager's events.
class StoreTest : public ::testing::Test {
    // Declared before the engine: item assets outlive the scene objects, as in the game.
    std::vector<std::unique_ptr<CustomizableItemData>> owned_;
    std::vector<std::unique_ptr<StorePage>> ownedPages_;

protected:
    StoreTest() { ClearSave(); }
    ~StoreTest() override { ClearSave(); }

    static void ClearSave() {
        StoreSave::UnlockedStoreItemIds.clear();
        StoreSave::SelectedStoreItemIds.clear();
        StoreSave::ProgressItemId.reset();
        StoreSave::ProgressPercent = 0;
    }

    template <typename T>
    T* MakeItem(const ItemDef& def) {
        auto item = std::make_unique<T>();
        item->id = def.id;
        item->isDefault = def.isDefault;
        item->isComingSoon = def.isComingSoon;
        T* raw = item.get();
        items_[def.id] = raw;
        owned_.push_back(std::move(item));
        return raw;
    }

    template <typename T>
    StorePage* AddPage(const std::string& storeItemType, const std::vector<GroupDef>& groups) {
        auto page = std::make_unique<StorePage>();
        for (const GroupDef& groupDef : groups) {
            StoreItemGroup group;
            group.groupType = groupDef.type;
            group.itemData.clear();
            for (const ItemDef& def : groupDef.items) group.itemData.emplace_back(MakeItem<T>(def), "Store/" + def.id);
            page->storeItemGroups.push_back(std::move(group));
        }
        StorePage* raw = page.get();
        pages_.push_back({storeItemType, engine::Asset<StorePage>(raw, "Pages/" + storeItemType)});
        ownedPages_.push_back(std::move(page));
        return raw;
    }

    // Creates the manager and runs its first frame (which loads the store).
    StoreManager& Start() {
        engine::Object& object = engine::Object::Create("StoreManager");
        StoreManager& store = object.AddComponent<StoreManager>();
        store.storePageInfos = pages_;
        store.OnStoreSaved.Add(store, [this] { ++saves; });
        store.OnStoreLoaded.Add(store, [this] { ++loads; });
        store.OnRewardedUnlocked.Add(store, [this](StoreItem* cell) { rewarded.push_back(cell); });
        store.OnProgressItemUnlocked.Add(store, [this](StoreItem* cell) { progressUnlocked.push_back(cell); });
        engine.Step(1.0 / 60);
        return store;
    }

    CustomizableItemData& Item(const std::string& id) { return *items_.at(id); }
    static std::string SaveText() { return engine::Prefs::GetString("StoreSave"); }

    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        return settings;
    }

    engine::Engine engine{Settings()};
    int saves = 0;
    int loads = 0;
    std::vector<StoreItem*> rewarded;
    std::vector<StoreItem*> progressUnlocked;

private:
    std::map<std::string, CustomizableItemData*> items_;
    std::vector<StoreManager::StorePageInfo> pages_;
};

// Characters: two defaults, a coin item, a progression queue with a coming-soon item.
class CharacterStoreTest : public StoreTest {
protected:
    CharacterStoreTest() {
        characters = AddPage<CharacterItemData>(
            kCharacter, {{StoreGroupType::Coin, {{"c_first", true}, {"c_second", true}, {"c_coin"}}},
                         {StoreGroupType::Progress, {{"p1"}, {"p_soon", false, true}, {"p2"}, {"p3"}}}});
        pets = AddPage<PetItemData>(kPet, {{StoreGroupType::Coin, {{"pet_default", true}, {"pet_locked"}}}});
        collectibles = AddPage<CollectibleItemData>(kCollectible, {{StoreGroupType::Progress, {{"books_locked"}}}});
        empty = AddPage<PetItemData>("EmptyType", {});
    }
    StorePage* characters;
    StorePage* pets;
    StorePage* collectibles;
    StorePage* empty;
};

TEST_F(CharacterStoreTest, FirstLaunchRecordsEveryDefaultOnceAndSelectsTheLastDefaultOfEachPage) {
    StoreManager& store = Start();

    EXPECT_THAT(StoreSave::UnlockedStoreItemIds, ElementsAre("c_first", "c_second", "pet_default"));
    EXPECT_EQ(saves, 3); // one save per newly recorded default
    EXPECT_EQ(SaveText(), R"({"UnlockedStoreItemIds":["c_first","c_second","pet_default"],)"
                          R"("SelectedStoreItemIds":[],"ProgressPercent":0})");
    EXPECT_EQ(characters->SelectedItemId, "c_second");
    EXPECT_EQ(pets->SelectedItemId, "pet_default");
    EXPECT_TRUE(Item("c_first").IsUnlocked);
    EXPECT_FALSE(Item("c_coin").IsUnlocked);

    EXPECT_EQ(store.GetSelectedItem<CharacterItemData>(), &Item("c_second"));
    EXPECT_EQ(store.GetSelectedItem(kPet), &Item("pet_default"));
    // A page without any unlocked item, a page without groups and an unknown type: no answer.
    EXPECT_EQ(collectibles->SelectedItemId, "");
    EXPECT_EQ(store.GetSelectedItem<CollectibleItemData>(), nullptr);
    EXPECT_EQ(store.GetSelectedItem("EmptyType"), nullptr);
    EXPECT_EQ(store.GetSelectedItem("Nothing"), nullptr);

    // Loading again records nothing new.
    saves = 0;
    store.LoadStore();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(StoreSave::UnlockedStoreItemIds.size(), 3u);
}

TEST_F(CharacterStoreTest, SavedSelectionsAndUnlocksAreApplied) {
    struct Case {
        std::vector<std::string> selected;
        std::string expected;
    };
    // Two saved ids in one page (an item moved between pages): the later one in group and
    // item order wins, whatever the order of the save. An id of no item is ignored.
    const std::vector<Case> cases = {
        {{"c_first", "p2"}, "p2"},
        {{"p2", "c_first"}, "p2"},
        {{"gone", "c_coin"}, "c_coin"},
        {{"gone"}, "c_coin"}, // no saved selection: the last unlocked item
    };
    StoreSave::UnlockedStoreItemIds = {"gone", "c_coin"};
    StoreManager& store = Start();
    for (const Case& c : cases) {
        StoreSave::SelectedStoreItemIds = c.selected;
        store.LoadStore();
        EXPECT_EQ(characters->SelectedItemId, c.expected) << c.selected.front();
    }
    EXPECT_TRUE(Item("c_coin").IsUnlocked);
    EXPECT_EQ(StoreSave::UnlockedStoreItemIds.front(), "gone"); // kept in the save

    // Saving the selection writes every page's selection in page order.
    StoreSave::SelectedStoreItemIds.clear();
    store.LoadStore();
    store.SaveStore();
    EXPECT_THAT(StoreSave::SelectedStoreItemIds, ElementsAre("c_coin", "pet_default", "", ""));
}

TEST_F(CharacterStoreTest, ProgressItemIsChosenOnceAndStored) {
    StoreManager& store = Start();
    saves = 0;

    CustomizableItemData* first = store.GetProgressItem(kCharacter);
    ASSERT_EQ(first, &Item("p1"));
    EXPECT_EQ(StoreSave::ProgressItemId, "p1");
    EXPECT_EQ(saves, 1);
    EXPECT_NE(SaveText().find(R"("SelectedStoreItemIds":[],"ProgressItemId":"p1","ProgressPercent":0)"),
              std::string::npos);

    EXPECT_EQ(store.GetProgressItem(kCharacter), first);
    EXPECT_EQ(saves, 1); // the second call does not save

    // Still the same item once it is unlocked, until the progression is completed.
    store.UnlockProgressItem(first);
    EXPECT_EQ(store.GetProgressItem(kCharacter), first);

    // A saved id that matches no progress item: a new one is chosen.
    StoreSave::ProgressItemId = "gone";
    EXPECT_EQ(store.GetProgressItem(kCharacter), &Item("p2"));
    // Any other type takes the pickup-set queue.
    StoreSave::ProgressItemId.reset();
    EXPECT_EQ(store.GetProgressItem(kCollectible), &Item("books_locked"));
}

TEST_F(CharacterStoreTest, DeclinedItemsComeBackOnlyAfterTheOthers) {
    StoreManager& store = Start();
    std::vector<std::string> offered;
    for (int i = 0; i < 4; ++i) {
        CustomizableItemData* item = store.GetProgressItem(kCharacter);
        ASSERT_NE(item, nullptr);
        offered.push_back(item->id);
        store.ProgressCompleted(kCharacter); // declined
        EXPECT_FALSE(StoreSave::ProgressItemId.has_value());
        EXPECT_EQ(SaveText().find("ProgressItemId"), std::string::npos);
    }
    EXPECT_THAT(offered, ElementsAre("p1", "p2", "p3", "p1"));

    // A claimed item is skipped later; with every item unlocked nothing is offered.
    for (const char* id : {"p1", "p2", "p3"}) store.UnlockStoreItem(&Item(id));
    EXPECT_EQ(store.GetProgressItem(kCharacter), nullptr);
    EXPECT_FALSE(StoreSave::ProgressItemId.has_value());
}

TEST_F(CharacterStoreTest, UnlockingAnUnlockedItemDoesNothing) {
    StoreManager& store = Start();
    store.UnlockStoreItem(&Item("c_coin"));
    EXPECT_THAT(StoreSave::UnlockedStoreItemIds, ElementsAre("c_first", "c_second", "pet_default", "c_coin"));
    const std::string text = SaveText();
    saves = 0;
    loads = 0;

    store.UnlockStoreItem(&Item("c_coin"));
    store.UnlockStoreItem(&Item("c_first"));
    store.UnlockProgressItem(&Item("c_coin"));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(progressUnlocked.empty());
    EXPECT_EQ(SaveText(), text);

    // A new progression unlock saves and reports the item's cell (none: no panel).
    store.UnlockProgressItem(&Item("p1"));
    EXPECT_EQ(saves, 1);
    EXPECT_THAT(progressUnlocked, ElementsAre(nullptr));
}

TEST_F(CharacterStoreTest, WheelDrawsUniformlyFromTheLockedItemsOfTheType) {
    StoreManager& store = Start();
    // Bare cells, so the reward names its item.
    const std::vector<std::string> candidates = {"c_coin", "p1", "p2", "p3"}; // page, group, item order
    for (const char* id : {"c_first", "c_second", "c_coin", "p1", "p_soon", "p2", "p3", "pet_locked"}) {
        engine::Object::Create(id).AddComponent<StoreItem>().Initialize(&Item(id));
    }
    std::set<std::string> drawn;
    for (int i = 0; i < 100; ++i) {
        // The draw is the shared generator's Range(0, count) over the candidates.
        const engine::RandomGenerator::State state = engine::Random::GetState();
        const auto expected = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())));
        engine::Random::SetState(state);
        rewarded.clear();
        store.GiveRandomForWheel(kCharacter);
        ASSERT_EQ(rewarded.size(), 1u);
        ASSERT_NE(rewarded[0], nullptr);
        EXPECT_EQ(rewarded[0]->CustomizableData()->id, candidates[expected]);
        drawn.insert(rewarded[0]->CustomizableData()->id);
    }
    EXPECT_EQ(drawn, (std::set<std::string>(candidates.begin(), candidates.end())));
    EXPECT_TRUE(store.CheckLockedItem(kCharacter));
    EXPECT_FALSE(store.CheckLockedItem("EmptyType"));

    // Nothing locked: a warning and no reward.
    rewarded.clear();
    for (const std::string& id : candidates) store.UnlockStoreItem(&Item(id));
    EXPECT_FALSE(store.CheckLockedItem(kCharacter));
    engine::LogCapture log;
    store.GiveRandomForWheel(kCharacter);
    EXPECT_TRUE(rewarded.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StoreManager: no locked item of type " + std::string(kCharacter) +
                                                            " for the wheel"));
}

// The store with its panel: the wheel's and the progression's unlocks become selected items.
class StorePanelTest : public StoreTest {
protected:
    StorePanelTest() {
        characters = AddPage<CharacterItemData>(
            kCharacter, {{StoreGroupType::Coin, {{"c_default", true}}}, {StoreGroupType::Progress, {{"p1"}, {"p2"}}}});
        pets = AddPage<PetItemData>(kPet, {{StoreGroupType::Chest, {{"pet_default", true}, {"pet_chest"}}}});
    }

    // The shipped panel with its page, group, cell and tab templates.
    StorePanel& MakePanel(StoreManager& store) {
        const engine::Template* shell = engine::Resources::Load<engine::Template>("Shell/Panels/StorePanel");
        if (shell == nullptr) throw std::runtime_error("no store panel template");
        StorePanel& panel = *engine::Spawn(shell->Root()).GetComponent<StorePanel>();
        panel.storeManager = &store;
        StorePanel::OnUseItem.Add(panel, [this](CustomizableItemData* item) { used.push_back(item->id); });
        return panel;
    }

    StorePage* characters;
    StorePage* pets;
    std::vector<std::string> used;
};

TEST_F(StorePanelTest, PostInitializeAppliesTheSavedSelectionOncePerPage) {
    StoreSave::UnlockedStoreItemIds = {"c_default", "pet_default", "p2"};
    StoreSave::SelectedStoreItemIds = {"p2", "pet_default"};
    StoreManager& store = Start();
    StorePanel& panel = MakePanel(store);
    panel.PostInitialize();

    EXPECT_THAT(used, ElementsAre("p2", "pet_default"));
    EXPECT_EQ(panel.Cells().size(), 5u);
    ASSERT_NE(Item("p2").storeItem(), nullptr);
    EXPECT_TRUE(Item("p2").storeItem()->IsUnlocked());
    EXPECT_FALSE(Item("p1").storeItem()->IsUnlocked());
    EXPECT_EQ(store.GetSelectedItem<CharacterItemData>(), &Item("p2"));
}

TEST_F(StorePanelTest, WheelDrawingTheProgressCharacterClearsTheProgressAndWearsIt) {
    StoreManager& store = Start();
    StorePanel& panel = MakePanel(store);
    panel.PostInitialize();
    used.clear();
    store.UnlockStoreItem(&Item("p2")); // p1 is the only locked character left
    ASSERT_EQ(store.GetProgressItem(kCharacter), &Item("p1"));
    store.SaveForPercent(40);

    store.GiveRandomForWheel(kCharacter);

    EXPECT_FALSE(StoreSave::ProgressItemId.has_value());
    EXPECT_EQ(StoreSave::ProgressPercent, 0);
    EXPECT_THAT(used, ElementsAre("p1"));
    EXPECT_TRUE(Item("p1").IsUnlocked);
    EXPECT_EQ(store.GetSelectedItem<CharacterItemData>(), &Item("p1"));
    EXPECT_EQ(SaveText(), R"({"UnlockedStoreItemIds":["c_default","pet_default","p2","p1"],)"
                          R"("SelectedStoreItemIds":["p1","pet_default"],"ProgressPercent":0})");

    // A Chest group's item is reachable only through the wheel.
    store.GiveRandomForWheel(kPet);
    EXPECT_THAT(used, ElementsAre("p1", "pet_chest"));
    EXPECT_EQ(store.GetSelectedItem<PetItemData>(), &Item("pet_chest"));
}

TEST_F(StorePanelTest, UnlockAllCharactersSelectsTheLastNewItemOfEveryPage) {
    StoreManager& store = Start();
    StorePanel& panel = MakePanel(store);
    panel.PostInitialize();
    used.clear();
    ASSERT_NE(store.GetProgressItem(kCharacter), nullptr);

    store.UnlockAllCharacters();

    EXPECT_THAT(used, ElementsAre("p1", "p2", "pet_chest"));
    EXPECT_FALSE(StoreSave::ProgressItemId.has_value());
    EXPECT_THAT(StoreSave::SelectedStoreItemIds, ElementsAre("p2", "pet_chest"));
    EXPECT_FALSE(store.CheckLockedItem(kCharacter));
    EXPECT_FALSE(store.CheckLockedItem(kPet));
}

TEST_F(StorePanelTest, UnlocksBeforeThePagesAreBuiltAreDroppedWithAWarning) {
    StoreManager& store = Start();
    MakePanel(store);
    engine::LogCapture log;
    store.GiveRandomForWheel(kCharacter);
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "StorePanel: an unlock arrived before the store pages were built; it is dropped"));
}

} // namespace
