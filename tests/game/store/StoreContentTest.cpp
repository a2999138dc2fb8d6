/*
 * Runs the store on its shipped assets, so a failure here can mean broken content as well as
 * broken code. Each test takes its StoreManager from SpawnStore, which spawns the shell template
 * and steps one frame, and then inspects pages, items, the save text or the panel. The selections
 * and unlocks live in the static members of StoreSave, which outlast a test, so the fixture clears
 * them at both ends. Item lookups go by type, while saved selections and unlocks go by item id.
 */
#include "game/store/StoreManager.h"

#include "game/items/CollectibleObject.h"
#include "game/store/CharacterItemData.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/PetItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StorePageItem.h"
#include "game/store/StorePanel.h"
#include "game/store/StoreSave.h"
#include "game/store/StoreTab.h"
#include "game/ui/CurrencyPanel.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utilities/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using Pellarin::Utilities::SaveManager;
using Store::Scripts::CharacterItemData;

namespace {

// Resets only the in-memory statics. The text stored in Prefs is left alone, which lets the
// round-trip test clear the members and then reload them from that text.
void ClearSave() {
    StoreSave::UnlockedStoreItemIds.clear();
    StoreSave::SelectedStoreItemIds.clear();
    StoreSave::ProgressItemId.reset();
    StoreSave::ProgressPercent = 0;
}

// Each good pickup of a set gives charity points and each bad one takes them.
void ExpectPickupSides(const CollectibleItemData& set) {
    for (const auto& good : set.GoodItems()) {
        const auto* pickup = good->Root().GetComponent<CollectibleObject>();
        // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well. A pickup worth 0 points fails on either side, because both comparisons
        // are strict.
        ASSERT_NE(pickup, nullptr) << good.Path();
        EXPECT_GT(pickup->charityPoint, 0) << good.Path();
    }
    for (const auto& bad : set.BadItems()) {
        const auto* pickup = bad->Root().GetComponent<CollectibleObject>();
        ASSERT_NE(pickup, nullptr) << bad.Path();
        EXPECT_LT(pickup->charityPoint, 0) << bad.Path();
    }
}

class StoreContentTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, and it still exists when the
    // destructor body clears the save again.
    StoreContentTest() { ClearSave(); }
    ~StoreContentTest() override { ClearSave(); }

    StoreManager& SpawnStore() {
        const engine::Template* shell = engine::Resources::Load<engine::Template>("Shell/StoreManager");
        // The fatal ASSERT macros need a function returning void, so this one, which returns a
        // reference, uses EXPECT.
        EXPECT_NE(shell, nullptr);
        StoreManager* store = engine::Spawn(shell->Root()).GetComponent<StoreManager>();
        EXPECT_NE(store, nullptr);
        // The store loads in its first frame. Before this step no page has its selection and no
        // default is recorded as unlocked.
        engine.Step(1.0 / 60);
        return *store;
    }

    // Static because it is called from the initializer of the engine member, before the fixture is
    // fully constructed.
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
    // Starts before the spawn so that messages from loading the store are captured too.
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
    ASSERT_NO_FATAL_FAILURE(ExpectPickupSides(*set));

    std::vector<std::string> titles;
    // The order matters as well as the names: other tests here take page 0 to be the characters.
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
    // The first frame has already saved the defaults, so this text exists but holds no progress
    // item. A null item is left out of the text altogether.
    const std::string fresh = engine::Prefs::GetString("StoreSave");
    EXPECT_EQ(fresh.find("ProgressItemId"), std::string::npos);
    // Choosing the progress item stores its id in StoreSave, so it has to come before
    // SaveForPercent for the id and the percentage to be in the same text.
    ASSERT_NE(store.GetProgressItem("Store.Scripts.CharacterItemData"), nullptr);
    store.SaveForPercent(12.5f);
    const std::string text = engine::Prefs::GetString("StoreSave");

    // With the members emptied, the values checked below can only come from the stored text. 12.5
    // is exact in binary, so comparing it with plain equality is sound.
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
    // Guards the test itself: if both texts were equal, the two loads would prove nothing about
    // the progress item.
    EXPECT_NE(text, fresh);
}

} // namespace

namespace {

// Every page can be shown: it selects a default item; every item shows its three sprites and
// resolves what the run loads for it.
TEST_F(StoreContentTest, EveryPageHasADefaultAndEveryItemResolves) {
    engine::LogCapture log;
    StoreManager& store = SpawnStore();
    std::set<std::string> ids;
    // Holds pointers to the two lists, not copies, so the id check below can tell by address which
    // list it is in.
    for (const auto* list : {&store.storePageInfos, &store.storePageInfoChangePickupsInLevels}) {
        for (const StoreManager::StorePageInfo& info : *list) {
            ASSERT_NE(info.storePage, nullptr) << info.storeItemType;
            int defaults = 0;
            for (const StoreItemGroup& group : info.storePage->storeItemGroups) {
                for (const auto& item : group.itemData) {
                    ASSERT_NE(item, nullptr) << info.storePage.Path();
                    SCOPED_TRACE(item->id);
                    if (list == &store.storePageInfos) {
                        // The set spans all pages of the main list, because the save keeps the ids
                        // of every page in one flat list. An id used by both a pet and a character
                        // would fail. Ids in the second list may repeat.
                        EXPECT_TRUE(ids.insert(item->id).second) << "ids are unique";
                    }
                    EXPECT_EQ(item->Type().FullName(), info.storeItemType);
                    // Several defaults on a page are allowed, since loading then selects the last
                    // one; a page with none fails after the loop.
                    defaults += item->isDefault ? 1 : 0;
                    EXPECT_NE(item->storeVisual, nullptr);
                    EXPECT_NE(item->progressVisual, nullptr);
                    EXPECT_NE(item->progressVisualBG, nullptr);
                    if (const auto* character = dynamic_cast<const CharacterItemData*>(item.Get())) {
                        const auto* model = engine::Resources::Load<engine::Template>("Characters/" + character->gameObjectName);
                        ASSERT_NE(model, nullptr) << character->gameObjectName;
                        EXPECT_EQ(model->Root().Name(), character->gameObjectName);
                    }
                    if (const auto* pets = dynamic_cast<const PetItemData*>(item.Get())) {
                        EXPECT_NE(engine::Resources::Load<engine::Template>("Pets/" + pets->angelPetID), nullptr) << pets->angelPetID;
                        EXPECT_NE(engine::Resources::Load<engine::Template>("Pets/" + pets->demonPetID), nullptr) << pets->demonPetID;
                    }
                    if (const auto* set = dynamic_cast<const CollectibleItemData*>(item.Get())) {
                        // Only a lower bound, unlike the default set, which must have exactly two
                        // pickups on each side.
                        EXPECT_GE(set->GoodItems().size(), 2u);
                        EXPECT_GE(set->BadItems().size(), 2u);
                        ASSERT_NO_FATAL_FAILURE(ExpectPickupSides(*set));
                    }
                }
            }
            EXPECT_GE(defaults, 1) << info.storePage.Path();
            EXPECT_FALSE(info.storePage->SelectedItemId.empty()) << info.storePage.Path();
        }
    }
    EXPECT_TRUE(log.IsQuiet());
}

// The tour's first win (about 57 coins x 8) buys one random unlock of the first character
// group with a margin.
TEST_F(StoreContentTest, TheFirstCharacterGroupIsAffordableAfterTheFirstWin) {
    StoreManager& store = SpawnStore();
    const StoreItemGroup& first = store.storePageInfos.at(0).storePage->storeItemGroups.at(0);
    EXPECT_TRUE(first.IsCoinGroup());
    // Evaluated left to right in integers: 57 * 8 = 456, * 3 = 1368, / 4 = 342. A price of 342
    // passes and leaves 114 coins; 343 fails. Starting with 3 / 4 would give 0.
    EXPECT_LE(first.unlockPrice, 57 * 8 * 3 / 4);
    int locked = 0;
    // The whole && chain is the condition of the ?:, and the null test comes first to protect the
    // member reads. Locked is judged from the asset flags, not from the unlock state.
    for (const auto& item : first.itemData) locked += item != nullptr && !item->isDefault && !item->isComingSoon ? 1 : 0;
    EXPECT_EQ(locked, 3);
}

// The shipped store panel on the default screen: every button of the shown panel (close, both
// random unlocks, the tabs and the cells of the group on screen) is the top-most hit at its
// centre, and nothing is logged without a currency panel.
TEST_F(StoreContentTest, StorePanelButtonsAreTheTopMostHitAtTheirCentres) {
    engine::LogCapture log;
    StoreManager& store = SpawnStore();
    const engine::Template* ui = engine::Resources::Load<engine::Template>("Shell/Panels/StorePanel");
    ASSERT_NE(ui, nullptr);
    engine::Object& canvas = engine::Object::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    StorePanel* panel = engine::Spawn(ui->Root(), &canvas).GetComponent<StorePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currencyPanel, nullptr);
    // The manager must be set before PostInitialize, which builds the pages and applies the saved
    // selection. The frame after ShowPanel runs before any rectangle is read.
    panel->storeManager = &store;
    panel->PostInitialize();
    panel->Initialize(nullptr);
    panel->ShowPanel();
    engine.Step(1.0 / 60);
    ASSERT_EQ(panel->StoreTabs().size(), store.storePageInfos.size());
    // A fatal failure inside the lambda ends only that one check, so the remaining buttons are
    // still tested.
    auto check = [](const engine::Button* button, const std::string& what) {
        ASSERT_NE(button, nullptr) << what;
        ASSERT_TRUE(button->Owner().IsActiveInHierarchy()) << what;
        engine::Vector3 corners[4];
        button->Owner().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const engine::Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        EXPECT_GE(centre.x, 0) << what;
        EXPECT_LE(centre.x, 1080) << what;
        EXPECT_GE(centre.y, 0) << what;
        EXPECT_LE(centre.y, 1920) << what;
        const std::vector<engine::UiRaycastHit> hits = engine::EventSystem::RaycastAll(centre);
        ASSERT_FALSE(hits.empty()) << what;
        // Compares object identity, so a hit on anything else first, even a child of the button,
        // fails and the message names it.
        EXPECT_EQ(hits.front().object, &button->Owner()) << what << ": " << hits.front().object->Name();
    };
    for (size_t page = 0; page < panel->StoreTabs().size(); ++page) {
        // Switches the page through the tab's own click handler, then runs a frame before hit
        // testing. Page 0 is clicked too, although it may already be showing.
        panel->StoreTabs()[page]->OnTabButtonClicked();
        engine.Step(1.0 / 60);
        SCOPED_TRACE(page);
        check(panel->closeButton.Get(), "close");
        // All tabs are checked again on each page, since the content of one page could cover a tab
        // that another leaves free.
        for (const auto& tab : panel->StoreTabs()) check(tab->tabButton.Get(), "tab");
        const StorePageItem* group = panel->CurrentStorePageItem();
        ASSERT_NE(group, nullptr);
        for (const auto& cell : group->StoreItems()) check(cell->itemButton.Get(), cell->CustomizableData()->id);
        if (page == 0) {
            check(panel->unlockRandomAngelButton.Get(), "angel unlock");
            check(panel->unlockRandomDevilButton.Get(), "devil unlock");
        }
    }
    EXPECT_TRUE(log.IsQuiet());
}

} // namespace
