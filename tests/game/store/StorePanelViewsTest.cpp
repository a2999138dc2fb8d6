/*
 * Runs the shipped store panel on stores defined in code and checks tabs, pages, group captions,
 * prices, the random unlock and the saved result. A test describes its pages first, because the
 * start of the engine copies that list into the store manager, whose first frame must run before
 * the panel is built from it. Actions then go through the panel or the manager, frames are stepped
 * by hand, and the checks compare cells, coin balances and the static save. That save and the
 * items outlive an engine, so each start resets them before loading.
 */
#include "game/store/StorePanel.h"

#include "game/store/CharacterItemData.h"
#include "game/store/PetItemData.h"
#include "game/store/StoreItem.h"
#include "game/store/StoreItemGroup.h"
#include "game/store/StoreManager.h"
#include "game/store/StorePageItem.h"
#include "game/store/StoreSave.h"
#include "game/store/StoreScrollItem.h"
#include "game/store/StoreTab.h"
#include "game/wallet/Coin.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnappingScrollList.h"
#include "foundation/utilities/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using Store::Scripts::CharacterItemData;

namespace {

// Page type strings. A type belongs to a page, not to an item class: one test puts pet items under
// a third type, and GiveRandomForWheel picks its page by this text.
constexpr const char* kCharacter = "Store.Scripts.CharacterItemData";
constexpr const char* kPet = "PetItemData";

// Tests fill this by position, so the field order matters: {"c_default", true} is owned from the
// start, while {"soon", false, true} is a locked item marked as coming soon.
struct ItemDef {
    std::string id;
    bool isDefault = false;
    bool isComingSoon = false;
};

// Also filled by position, as type, price and items. Groups that are not bought with coins pass 0
// as their price.
struct GroupDef {
    StoreGroupType type = StoreGroupType::Coin;
    int32_t price = 0;
    std::vector<ItemDef> items;
};

// StoreSave is static, so what one test or engine run leaves there would leak into the next. The
// fixture calls this on construction, on destruction and before each load.
void ClearSave() {
    StoreSave::UnlockedStoreItemIds.clear();
    StoreSave::SelectedStoreItemIds.clear();
    StoreSave::ProgressItemId.reset();
    StoreSave::ProgressPercent = 0;
}

// A store built in code (items and pages owned here, as config assets outlive the scene), shown
// by the shipped store panel with its page, group, cell and tab templates. The engine can be
// torn down and started again on the same preference file.
class StorePanelRig : public ::testing::Test {
    // Groups and page assets hold raw pointers to these objects. The unique_ptr elements keep the
    // addresses fixed when the vectors grow, so pages added later do not disturb earlier ones.
    std::vector<std::unique_ptr<CustomizableItemData>> items_;
    std::vector<std::unique_ptr<StorePage>> pages_;

protected:
    StorePanelRig() { ClearSave(); }
    ~StorePanelRig() override {
        // The engine is shut down before the save is cleared and before its preference file is
        // deleted. A test that did not call UseDatabaseFile has an empty path and nothing to
        // remove.
        engine.reset();
        ClearSave();
        if (!database.empty()) std::filesystem::remove_all(database.parent_path());
    }

    // T is the concrete item class created for the whole page. Call this before StartEngine, which
    // copies infos_ into the manager; a page added later is seen at the next start.
    template <typename T>
    void AddPage(const std::string& type, const std::vector<GroupDef>& groups) {
        auto page = std::make_unique<StorePage>();
        for (const GroupDef& def : groups) {
            StoreItemGroup group;
            group.groupType = def.type;
            group.unlockPrice = def.price;
            // Ensures that the group holds just the items of its definition, whatever a
            // default-constructed group contains.
            group.itemData.clear();
            for (const ItemDef& item : def.items) {
                auto data = std::make_unique<T>();
                data->id = item.id;
                data->isDefault = item.isDefault;
                data->isComingSoon = item.isComingSoon;
                // The raw pointer is taken before the unique_ptr moves into items_; the move hands
                // over ownership but leaves the object at the same address. Item c1 gets the path
                // "Store/c1".
                group.itemData.emplace_back(data.get(), "Store/" + item.id);
                items_.push_back(std::move(data));
            }
            page->storeItemGroups.push_back(std::move(group));
        }
        // As with the items, the asset takes the page's address before ownership moves to pages_
        // on the next line.
        infos_.push_back({type, engine::Asset<StorePage>(page.get(), "Pages/" + type)});
        pages_.push_back(std::move(page));
    }

    // Gives the test an empty directory of its own, named after the running test, so tests do not
    // share preferences. A second call in the same test wipes the first database, so the engine
    // using it has to be shut down before.
    void UseDatabaseFile() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("store_panel_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        database = dir / "prefs.db";
    }

    // A fresh engine (on the database file when one is used), its store loaded from the saved
    // text, the store manager's first frame run and the panel built.
    void StartEngine() {
        // The previous scene goes first, so none of its objects is alive while the static save and
        // the unlock flags are reset.
        engine.reset();
        ClearSave();
        // The items are reused by every engine of a test. A flag left true by an earlier run would
        // pass for a saved unlock after a restart.
        for (auto& item : items_) item->IsUnlocked = false;
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        settings.preferences = database;
        engine.emplace(settings);
        // Needs the running engine, whose preferences hold the text, and has to come before the
        // manager's first frame, which works from the loaded save.
        Pellarin::Utilities::SaveManager::LoadClass<StoreSave>();
        const engine::Template* localization = engine::Resources::Load<engine::Template>("Shell/Localization");
        // A failed ASSERT leaves this helper but not the calling test, which would go on with the
        // store and panel pointers as they stand.
        ASSERT_NE(localization, nullptr);
        engine::Spawn(localization->Root());
        store = &engine::Object::Create("StoreManager").AddComponent<StoreManager>();
        // Set between creating the component and the first Step, so the manager already has its
        // pages when its first frame runs.
        store->storePageInfos = infos_;
        Step();
        const engine::Template* shell = engine::Resources::Load<engine::Template>("Shell/Panels/StorePanel");
        ASSERT_NE(shell, nullptr);
        engine::Object& canvas = engine::Object::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        panel = engine::Spawn(shell->Root(), &canvas).GetComponent<StorePanel>();
        ASSERT_NE(panel, nullptr);
        panel->storeManager = store;
        // Attached before PostInitialize, so items put to use while the panel is being built are
        // recorded too. Tests that check one action clear the list first.
        StorePanel::OnUseItem.Add(*panel, [this](CustomizableItemData* item) { used.push_back(item->id); });
        panel->PostInitialize();
        Step();
    }

    void Step(double seconds = 1.0 / 60) { engine->Step(seconds); }

    // Searches the panel's current cells on every call, so after a rebuild or restart it finds the
    // new cell. Do not keep the reference across either. An unknown id throws, which fails the
    // test at once.
    StoreItem& Cell(const std::string& id) {
        for (const engine::Ref<StoreItem>& cell : panel->Cells()) {
            if (cell != nullptr && cell->CustomizableData()->id == id) return *cell.Get();
        }
        throw std::runtime_error("no cell " + id);
    }
    StorePageItem& Group(size_t page, size_t group) { return *panel->StoreScrollItems().at(page)->StorePageItems().at(group).Get(); }
    // Opens the tab first so that the page is the current one, then moves its list to the group.
    // The caption test reads the panel straight afterwards, without a frame in between.
    void ShowGroup(size_t page, int group) {
        panel->StoreTabs().at(page)->OnTabButtonClicked();
        panel->StoreScrollItems().at(page)->scrollSnap->GoToPanel(group, true);
    }
    // Looks at the containers around the two buttons, not at the buttons themselves, which may be
    // visible but disabled. True means both sides are shown; false means at least one is hidden.
    bool ContainersShown() const {
        return panel->unlockRandomAngelButton->Owner().Parent()->IsActiveSelf() &&
               panel->unlockRandomDevilButton->Owner().Parent()->IsActiveSelf();
    }
    bool Interactable() { return panel->CanvasGroup()->Interactable(); }

    std::filesystem::path database;
    std::optional<engine::Engine> engine;
    // Describes the pages without owning them. It survives an engine restart, so StartEngine can
    // give the same store to a new manager.
    std::vector<StoreManager::StorePageInfo> infos_;
    // Both pointers lead into the engine's scene and dangle once the engine is reset, until
    // StartEngine assigns them again.
    StoreManager* store = nullptr;
    StorePanel* panel = nullptr;
    // Ids in the order they were put to use. A restart does not empty the list.
    std::vector<std::string> used;
};

class StoreViews : public StorePanelRig {};

// Pages of four, one and two groups show how the layout depends on the counts. Tabs sit 240 apart
// and dots 60 apart, and the expected pagination offsets fit -40 times (dots - 1): four dots give
// -120, two give -40, one gives 0.
TEST_F(StoreViews, TabsDotsAndPaginationFollowThePagesAndGroups) {
    AddPage<CharacterItemData>(kCharacter, {{StoreGroupType::Coin, 100, {{"c_default", true}}},
                                            {StoreGroupType::Coin, 200, {{"c1"}}},
                                            {StoreGroupType::Progress, 0, {{"c2"}}},
                                            {StoreGroupType::Chest, 0, {{"c3"}}}});
    AddPage<PetItemData>(kPet, {{StoreGroupType::Coin, 100, {{"pet_default", true}}}});
    AddPage<PetItemData>("OtherPets", {{StoreGroupType::Coin, 100, {{"other_default", true}}}, {StoreGroupType::Coin, 100, {{"o1"}}}});
    StartEngine();

    ASSERT_EQ(panel->StoreTabs().size(), 3u);
    std::vector<float> tabs;
    for (const auto& tab : panel->StoreTabs()) tabs.push_back(tab->tabButton->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().x);
    EXPECT_THAT(tabs, ElementsAre(27.0f, 267.0f, 507.0f));

    struct Case {
        size_t page;
        std::vector<float> dots;
        float pagination;
    };
    for (const Case& c : {Case{0, {0, 60, 120, 180}, -120}, Case{1, {0}, 0}, Case{2, {0, 60}, -40}}) {
        const StoreScrollItem& page = *panel->StoreScrollItems()[c.page].Get();
        std::vector<float> dots;
        for (const auto& dot : page.PageDots()) dots.push_back(dot->LocalPosition().x);
        EXPECT_EQ(dots, c.dots) << c.page;
        EXPECT_EQ(page.scrollSnap->Pagination()->LocalPosition().x, c.pagination) << c.page;
        EXPECT_EQ(page.StorePageItems().size(), c.dots.size()) << c.page;
    }

    // The first tab is open; a tap on another shows only its page.
    EXPECT_TRUE(panel->StoreScrollItems()[0]->Owner().IsActiveSelf());
    EXPECT_FALSE(panel->StoreScrollItems()[1]->Owner().IsActiveSelf());
    panel->StoreTabs()[2]->OnTabButtonClicked();
    EXPECT_FALSE(panel->StoreScrollItems()[0]->Owner().IsActiveSelf());
    EXPECT_TRUE(panel->StoreScrollItems()[2]->Owner().IsActiveSelf());
    EXPECT_EQ(panel->CurrentStoreScrollItem(), panel->StoreScrollItems()[2].Get());
    EXPECT_EQ(&panel->StoreTabs()[2]->Owner(), &panel->tabsParent->Owner().Child(2)) << "drawn on top";
}

// The product is cut, not rounded: 1.5 x 333 is 499.5 and gives 499, and 1.999 x 1 gives 1. A
// result outside int32_t, such as 3 x 1000000000, or a multiplier that is infinite, NaN or
// negative, returns the unmultiplied price and reports false. The largest int32_t times 1 still
// fits.
TEST(StorePrices, MultipliedPricesStayInTheIntegerRange) {
    struct Case {
        double multiplier;
        int32_t price;
        int32_t expected;
        bool ok;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{1.5, 1000, 1500, true}, Case{1.5, 333, 499, true}, Case{1, 300, 300, true},
                          Case{1.999, 1, 1, true}, Case{3, 1000000000, 1000000000, false},
                          Case{1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), true},
                          Case{inf, 500, 500, false}, Case{std::nan(""), 500, 500, false}, Case{-1, 500, 500, false}}) {
        // Starts as the opposite of the expected flag, so the check passes only if the function
        // writes it.
        bool ok = !c.ok;
        EXPECT_EQ(StoreScrollItem::MultipliedPrice(c.multiplier, c.price, ok), c.expected) << c.multiplier << " x " << c.price;
        EXPECT_EQ(ok, c.ok) << c.multiplier << " x " << c.price;
    }
}

// Both coin groups are needed: group 0 still has c1 to sell, while the single item of group 4 is
// owned from the start, so it shows neither buttons nor a caption.
TEST_F(StoreViews, GroupCaptionsAndButtonsFollowTheGroupType) {
    AddPage<CharacterItemData>(kCharacter, {{StoreGroupType::Coin, 700, {{"c_default", true}, {"c1"}}},
                                            {StoreGroupType::Chest, 0, {{"chest1"}}},
                                            {StoreGroupType::Progress, 0, {{"p1"}}},
                                            {StoreGroupType::Premium, 0, {{"premium1"}}},
                                            {StoreGroupType::Coin, 900, {{"c2", true}}}});
    StartEngine();
    // One balance equals the price of 700 and the other is one coin short, which tests the
    // affordable limit from both sides. The balances change after the panel is built, so the
    // checks rely on the group switches below to refresh the buttons.
    Coin::SetAngelCoin(700);
    Coin::SetDemonCoin(699);

    struct Case {
        int group;
        bool buttons;
        std::string caption; // empty: hidden
    };
    // Group 0 comes first and last: its buttons have to return after being hidden by the groups
    // between, and the checks after the loop read its prices.
    for (const Case& c : {Case{0, true, ""}, Case{1, false, "Open more chest to unlock"}, Case{2, false, "Keep playing to unlock"},
                          Case{3, false, "Premium Page"}, Case{4, false, ""}, Case{0, true, ""}}) {
        ShowGroup(0, c.group);
        EXPECT_EQ(panel->CurrentStorePageItem(), &Group(0, static_cast<size_t>(c.group))) << c.group;
        EXPECT_EQ(ContainersShown(), c.buttons) << c.group;
        EXPECT_EQ(panel->storeText->Owner().IsActiveSelf(), !c.caption.empty()) << c.group;
        if (!c.caption.empty()) {
            EXPECT_EQ(panel->storeText->Text(), c.caption) << c.group;
        }
    }
    // Back on the first coin group: its own price, each side against its own balance.
    EXPECT_EQ(panel->unlockButtonAngelText->Text(), "700");
    EXPECT_EQ(panel->unlockButtonDevilText->Text(), "700");
    EXPECT_TRUE(panel->unlockRandomAngelButton->Interactable());
    EXPECT_FALSE(panel->unlockRandomDevilButton->Interactable());

    // The devil tap without the coins does nothing.
    panel->UnlockRandomDevil();
    // The method was called directly, past the disabled button, so it has to compare the balance
    // itself: 699 does not cover 700.
    EXPECT_FALSE(Cell("c1").IsUnlocked());
    EXPECT_EQ(Coin::GetDemonCoin(), 699);
}

class StoreRoulette : public StorePanelRig {
protected:
    // Builds a single coin group and gives the angel side exactly its price, enough for one
    // unlock. The balance is set after the engine has started, and the button state is then
    // refreshed to match it.
    void Build(std::vector<ItemDef> items, int32_t price = 500) {
        AddPage<CharacterItemData>(kCharacter, {{StoreGroupType::Coin, price, std::move(items)}});
        StartEngine();
        Coin::SetAngelCoin(price);
        panel->UpdateUnlockButtonState();
    }

    // Steps until the roulette is over, recording the locked-cell index of each highlight.
    std::vector<int> Run(StorePageItem& group, int maxFrames = 600) {
        std::vector<int> highlights;
        int seen = group.HighlightCount();
        // The first highlight may be drawn inside the unlock call, before any frame has run, so it
        // is recorded here; the loop below sees just the changes after it.
        if (seen > 0) highlights.push_back(group.CurrentUnlockIndexForAnim());
        // 600 frames are ten seconds of game time. The limit turns a roulette that does not end
        // into a failed check instead of an endless loop.
        for (int frame = 0; frame < maxFrames && panel->IsRandomUnlockRunning(); ++frame) {
            Step();
            // Records one entry per frame, so two highlights within a single frame would be stored
            // as one. Comparing the size of the result with HighlightCount reveals that.
            if (group.HighlightCount() != seen) {
                seen = group.HighlightCount();
                highlights.push_back(group.CurrentUnlockIndexForAnim());
            }
        }
        return highlights;
    }
};

// With c1 as the sole candidate there is nothing to draw: unlock, payment and selection all finish
// inside the call, so the test steps no frame.
TEST_F(StoreRoulette, OneLockedCellIsUnlockedAtOnceAndPaidFor) {
    Build({{"c_default", true}, {"c1"}, {"soon", false, true}});
    // Drops whatever was put to use while the store was starting, so that c1 is the one entry
    // expected below.
    used.clear();
    panel->UnlockRandomAngel();

    EXPECT_FALSE(panel->IsRandomUnlockRunning());
    EXPECT_EQ(Group(0, 0).HighlightCount(), 0);
    EXPECT_EQ(Group(0, 0).RouletteWinner(), &Cell("c1"));
    EXPECT_TRUE(Cell("c1").IsUnlocked());
    EXPECT_FALSE(Cell("soon").IsUnlocked());
    EXPECT_THAT(used, ElementsAre("c1"));
    EXPECT_EQ(Coin::GetAngelCoin(), 0) << "exactly the price";
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(ContainersShown()) << "nothing locked is left";
    EXPECT_THAT(StoreSave::UnlockedStoreItemIds, ElementsAre("c_default", "c1"));
    // The new item replaces c_default as the selection of its page, while the unlocked list above
    // keeps both.
    EXPECT_THAT(StoreSave::SelectedStoreItemIds, ElementsAre("c1"));
}

TEST_F(StoreRoulette, TwoCellsAlternateAndTheLastHighlightWinsOnGameTime) {
    // The cells are numbered 0 to 3 in this order, so the lockable ones are c1 at 1 and c2 at 3.
    // Highlights count within that shorter list: 0 means c1 and 1 means c2.
    Build({{"c_default", true}, {"c1"}, {"soon", false, true}, {"c2"}});
    std::vector<std::string> paid;
    panel->OnRandomUnlockPaid.Add(*panel, [&](StoreItem* item, bool angel, int32_t price) {
        paid.push_back(item->CustomizableData()->id + (angel ? " angel " : " devil ") + std::to_string(price));
    });
    StorePageItem& group = Group(0, 0);
    panel->UnlockRandomAngel();
    EXPECT_TRUE(panel->IsRandomUnlockRunning());
    EXPECT_TRUE(group.IsRouletteRunning());
    EXPECT_FALSE(Interactable());
    EXPECT_THAT(group.LockedIds(), ElementsAre(1, 3)) << "the coming-soon cell takes no part";

    // A paused game holds the roulette.
    engine::Time::SetScale(0);
    // The 30 frames below are half a second of real stepping in which scaled time stands still.
    const int before = group.HighlightCount();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(group.HighlightCount(), before);
    // Without this the roulette would stay frozen and Run would use up all its frames.
    engine::Time::SetScale(1);

    const std::vector<int> highlights = Run(group);
    ASSERT_FALSE(panel->IsRandomUnlockRunning());
    ASSERT_GT(highlights.size(), 10u);
    EXPECT_EQ(highlights.front(), 1) << "the first draw never gives index 0";
    // With two candidates, no immediate repeat means strict alternation: 1, 0, 1, 0 and so on.
    for (size_t i = 1; i < highlights.size(); ++i) EXPECT_NE(highlights[i], highlights[i - 1]) << i;
    // Equal numbers show that Run missed no highlight, including those before the pause.
    EXPECT_EQ(static_cast<size_t>(group.HighlightCount()), highlights.size());

    // The sequence starts at 1, so its length decides the winner: eleven highlights end on 1 and
    // give c2, twelve end on 0 and give c1.
    const std::string winner = highlights.back() == 0 ? "c1" : "c2";
    EXPECT_EQ(group.RouletteWinner(), &Cell(winner));
    EXPECT_TRUE(Cell(winner).IsUnlocked());
    EXPECT_FALSE(Cell("soon").IsUnlocked());
    // The whole list is compared, so a second payment or one on the devil side would fail here.
    EXPECT_THAT(paid, ElementsAre(winner + " angel 500"));
    EXPECT_EQ(Coin::GetAngelCoin(), 0);
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(ContainersShown()) << "one locked cell is left";
    EXPECT_EQ(store->GetSelectedItem<CharacterItemData>()->id, winner);
    for (const auto& cell : group.StoreItems()) EXPECT_FALSE(cell->searchingImage->IsActiveSelf());
}

TEST_F(StoreRoulette, ComingSoonCellsNeverWin) {
    // Coming-soon cells stand before and between the lockable ones, so the candidates are cells 2,
    // 4 and 5. Using a highlight index directly as a cell index would reach soon1 at 1.
    Build({{"c_default", true}, {"soon1", false, true}, {"c1"}, {"soon2", false, true}, {"c2"}, {"c3"}});
    StorePageItem& group = Group(0, 0);
    // One round for each lockable item. The first two draw among several candidates; the third has
    // a single one left and unlocks it at once.
    for (int round = 0; round < 3; ++round) {
        // Each round spends the full price, so the balance is set again and the buttons refreshed
        // before the next one.
        Coin::SetAngelCoin(500);
        panel->UpdateUnlockButtonState();
        panel->UnlockRandomAngel();
        // Translates in two steps: the highlight index selects an entry of LockedIds, and that
        // entry is the cell's position in StoreItems.
        for (int index : Run(group)) EXPECT_FALSE(group.StoreItems()[static_cast<size_t>(group.LockedIds()[static_cast<size_t>(index)])]->ComingSoon());
        ASSERT_NE(group.RouletteWinner(), nullptr);
        EXPECT_FALSE(group.RouletteWinner()->ComingSoon());
    }
    EXPECT_TRUE(Cell("c1").IsUnlocked() && Cell("c2").IsUnlocked() && Cell("c3").IsUnlocked());
    EXPECT_FALSE(Cell("soon1").IsUnlocked() || Cell("soon2").IsUnlocked());
    EXPECT_FALSE(ContainersShown());
    EXPECT_EQ(Coin::GetAngelCoin(), 0);
}

// A roulette that never hands over its winner costs nothing: neither a destroyed group nor a
// killed game loses the coins.
TEST_F(StoreRoulette, ARouletteStoppedMidwayLeavesCoinsAndItemsUnchanged) {
    // The first pass destroys the group and checks the live panel. The second leaves the roulette
    // running, so the StartEngine call further down tears the engine down in the middle of it.
    for (bool tearDown : {false, true}) {
        SCOPED_TRACE(tearDown ? "engine torn down" : "group destroyed");
        UseDatabaseFile();
        // Pages stay in the fixture between passes; adding them again would give the second pass a
        // store with two pages.
        if (infos_.empty()) AddPage<CharacterItemData>(kCharacter, {{StoreGroupType::Coin, 500, {{"c_default", true}, {"c1"}, {"c2"}}}});
        StartEngine();
        // More than the price, so a payment taken by mistake would show as 300 rather than as an
        // empty wallet.
        Coin::SetAngelCoin(800);
        // The raw text is taken before the roulette starts and compared after the restart, so any
        // change to the save shows, not just one to the lists checked below.
        const std::string saved = engine::Prefs::GetString("StoreSave");
        panel->UpdateUnlockButtonState();
        panel->UnlockRandomAngel();
        // 20 frames are a third of a second. The assertion after them makes sure that the
        // interruption really falls inside the roulette.
        for (int i = 0; i < 20; ++i) Step();
        ASSERT_TRUE(Group(0, 0).IsRouletteRunning());
        EXPECT_EQ(Coin::GetAngelCoin(), 800) << "nothing is taken before the winner";

        if (!tearDown) {
            // Capturing starts before the group is destroyed, so the warning is caught whether it
            // comes from Destroy or from the following frame.
            engine::LogCapture log;
            Group(0, 0).Owner().Destroy();
            Step();
            EXPECT_FALSE(panel->IsRandomUnlockRunning());
            EXPECT_TRUE(Interactable()) << "the store takes taps again";
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StorePageItem on 'Canvas/StorePanel/Pages/StorePage 0/Scroll/Groups/Group 0': "
                                                                "the roulette stopped before its end; nothing is bought"));
        }

        StartEngine(); // the store reopened on the same database
        // The balance is read back from the database by a new engine, so this covers what was
        // stored and not just what was in memory.
        EXPECT_EQ(Coin::GetAngelCoin(), 800);
        EXPECT_EQ(engine::Prefs::GetString("StoreSave"), saved);
        EXPECT_THAT(StoreSave::UnlockedStoreItemIds, ElementsAre("c_default"));
        EXPECT_FALSE(Cell("c1").IsUnlocked());
        EXPECT_FALSE(Cell("c2").IsUnlocked());
        // Closes the engine before the next pass calls UseDatabaseFile, which deletes the
        // directory holding its database.
        engine.reset();
    }
}

// The store rebuilt under a running roulette (a cohort change) drops the roulette with its
// pages: nothing is bought and the panel takes taps again.
TEST_F(StoreRoulette, ARebuildDuringARouletteLeavesTheStoreTakingTaps) {
    Build({{"c_default", true}, {"c1"}, {"c2"}});
    panel->UnlockRandomAngel();
    for (int i = 0; i < 20; ++i) Step();
    ASSERT_TRUE(Group(0, 0).IsRouletteRunning());
    ASSERT_FALSE(Interactable());

    panel->ReInitialize();
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FALSE(panel->IsRandomUnlockRunning());
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(Coin::GetAngelCoin(), 500);
    // Cell searches again after the rebuild, so these are the new cells and not those the roulette
    // was running on.
    EXPECT_FALSE(Cell("c1").IsUnlocked());
    EXPECT_FALSE(Cell("c2").IsUnlocked());
}

TEST_F(StoreViews, WithoutPagesTheStoreBuildsNothingAndLogsAnError) {
    // Sets up by hand because StartEngine would add localization and a canvas. Preferences are
    // left at their default, and the manager gets no pages before its first frame.
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    engine.emplace(settings);
    store = &engine::Object::Create("StoreManager").AddComponent<StoreManager>();
    Step();
    const engine::Template* shell = engine::Resources::Load<engine::Template>("Shell/Panels/StorePanel");
    ASSERT_NE(shell, nullptr);
    panel = engine::Spawn(shell->Root()).GetComponent<StorePanel>();
    panel->storeManager = store;

    // The capture lasts to the end of the test, so the final count of one also covers showing, the
    // refused unlock and closing: none of them may log another error.
    engine::LogCapture log;
    panel->PostInitialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StorePanel: the store has no page to show"));
    EXPECT_TRUE(panel->StoreTabs().empty());
    EXPECT_TRUE(panel->StoreScrollItems().empty());
    EXPECT_EQ(panel->CurrentStorePageItem(), nullptr);
    EXPECT_FALSE(ContainersShown());

    // The panel still shows, refuses a random unlock and closes.
    panel->ShowPanel();
    panel->UnlockRandomAngel();
    EXPECT_FALSE(panel->unlockRandomAngelButton->Interactable());
    panel->OnClickedCloseButton();
    EXPECT_FALSE(panel->isOpen);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// c1 is the one locked item on the character page, which fixes the outcome of the random prize and
// lets the test name it.
TEST_F(StoreViews, TheWheelsUnlockSelectsWhileTheStoreIsClosed) {
    AddPage<CharacterItemData>(kCharacter, {{StoreGroupType::Coin, 300, {{"c_default", true}, {"c1"}}}});
    AddPage<PetItemData>(kPet, {{StoreGroupType::Coin, 300, {{"pet_default", true}}}});
    StartEngine();
    Coin::SetAngelCoin(1000);
    used.clear();
    ASSERT_FALSE(panel->isOpen);
    ASSERT_TRUE(ContainersShown());

    store->GiveRandomForWheel(kCharacter);

    EXPECT_FALSE(panel->isOpen);
    EXPECT_THAT(used, ElementsAre("c1"));
    EXPECT_TRUE(Cell("c1").IsUnlocked());
    // The cells have to follow the new selection although the panel is closed: the mark moves from
    // c_default to c1.
    EXPECT_TRUE(Cell("c1").pickImage->IsActiveSelf());
    EXPECT_FALSE(Cell("c_default").pickImage->IsActiveSelf());
    EXPECT_EQ(Coin::GetAngelCoin(), 1000) << "a prize costs nothing";
    // There is one selection per page. The prize replaces the character page's entry and leaves
    // pet_default alone.
    EXPECT_THAT(StoreSave::SelectedStoreItemIds, ElementsAre("c1", "pet_default"));
    EXPECT_FALSE(ContainersShown()) << "the group has nothing locked left";
}

} // namespace
