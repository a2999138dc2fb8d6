/*
 * Drives the map system frame by frame through a real engine and checks what a purchase, a reveal,
 * a close-up or a move to the next map leaves behind. The fixture lays out the scene; a test then
 * seeds saves, prefs or flags, calls Start, and steps time past the system's delays before looking
 * at levels, coins, panels and the recorded screen calls. Saved levels live in static vectors and
 * the map index in prefs, so seeding has to come before Start, whose first frame reads them. Most
 * checks sit just before and just after a delay, which pins its length to about a tenth of a
 * second.
 */
#include "game/meta/MetaUpgradeSystem.h"

#include "MapRig.h"

#include "game/flow/AbTestController.h"
#include "game/liveops/AmbientSfxController.h"
#include "game/liveops/NewMapsScreenHook.h"
#include "game/meta/Map.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/ui/CurrencyPanel.h"
#include "game/wallet/Coin.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/promise/Promise.h"
#include "engine/render/Camera.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using MetaUpgrade::Building;
using MetaUpgrade::BuildingData;
using MetaUpgrade::Map;
using MetaUpgrade::MetaUpgradeSystem;
using MetaUpgrade::UI::MetaUpgradeUI;
using ::testing::ElementsAre;

namespace {

// Records what the map asks of the transition screen; ShowClouds can be made to fail.
class RecordingNewMapsScreen : public NewMapsScreenHook {
public:
    // One list holds the calls of the three overrides in the order they came, so ElementsAre
    // checks both the sequence and the repeats.
    std::vector<std::string> calls;
    // Read when ShowClouds runs, so a test can let one move fail and the next succeed on the same
    // screen.
    bool failClouds = false;

    void SetBlockerEnabled() override { calls.push_back("blocker"); }
    engine::Promise<> ShowClouds(bool isAngel) override {
        calls.push_back(std::string("clouds ") + (isAngel ? "angel" : "devil"));
        // The call is recorded before the rejection, so a failed move still shows its "clouds"
        // entry.
        if (failClouds) return engine::Promise<>::Rejected(std::runtime_error("clouds failed"));
        return engine::Promise<>::Resolved();
    }
    engine::Promise<> Hide(bool isAngel) override {
        calls.push_back(std::string("hide ") + (isAngel ? "angel" : "devil"));
        return engine::Promise<>::Resolved();
    }
};

} // namespace

ENGINE_TYPE(RecordingNewMapsScreen, "Tests.RecordingNewMapsScreen", NewMapsScreenHook);

namespace {

using MetaTests::MakeMap;
using MetaTests::MakePanel;

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    // FIXTURES_DIR must expand to a string literal, because it is joined to "/meta" at compile
    // time.
    settings.assets = FIXTURES_DIR "/meta";
    return settings;
}

// The map system with two angel maps and one devil map (reference mode), the two side panels,
// the currency panel, the UI camera, the flags' hub and a recording new-maps screen. No game
// manager, panel manager or camera rig: the system goes on without them.
class MapSystemTest : public ::testing::Test {
protected:
    MapSystemTest() {
        // The save vectors are static and outlive a test. Without clearing them here, levels
        // bought in one test would be restored by the next one's Start.
        MetaUpgradeSave::UpgradeSaveAngel.clear();
        MetaUpgradeSave::UpgradeSaveDevil.clear();
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // The raw pointer is taken before ownership moves into OrvanePlume; the tests use it
        // afterwards to script replies and read recorded calls.
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        hub = &engine::Object::Create("Hub").AddComponent<AbTesting::AbTestController>();
        engine::Object& currencyObject = engine::Object::Create("CurrencyPanel");
        currencyObject.AddComponent<engine::CanvasGroup>();
        currency = &currencyObject.AddComponent<CurrencyPanel>();
        angelPanel = &MakePanel("AngelPanel");
        devilPanel = &MakePanel("DevilPanel");
        camera = &engine::Object::Create("UI Camera").AddComponent<engine::Camera>();
        screen = &engine::Object::Create("NewMapsScreen").AddComponent<RecordingNewMapsScreen>();
    }

    // Builds the system and runs its first frame (MetaInit).
    MetaUpgradeSystem& Start(bool withScreen = true) {
        engine::Object& object = engine::Object::Create("MetaMap");
        // The object stays inactive while its component is filled in, so the system does not start
        // without its maps and panels. Activation comes last, and the step after it runs the first
        // frame.
        object.SetActive(false);
        system = &object.AddComponent<MetaUpgradeSystem>();
        // The inner lists are prices per level. Heaven1 has one building with levels at 100 and
        // 250 and another with a single level at 200, so it takes three purchases and 550 coins to
        // complete.
        system->mapsAngel.push_back(MakeMap("Heaven1", true, {{100, 250}, {200}}));
        system->mapsAngel.push_back(MakeMap("Heaven2", true, {{400}}));
        system->mapsDevil.push_back(MakeMap("Hell1", false, {{150, 300}}));
        system->metaUpgradeUIAngel = angelPanel;
        system->metaUpgradeUIDevil = devilPanel;
        system->currencyPanel = currency;
        system->UICamera = camera;
        if (withScreen) system->newMapsScreen = screen;
        object.SetActive(true);
        Step(0.02);
        return *system;
    }

    void Step(double seconds) { engine.Step(seconds); }
    void StepFor(double seconds) {
        // Time moves in whole steps of 0.05, so 0.95 gives 19 steps and a value between two
        // multiples is rounded up. The 1e-9 margin keeps rounding in the summed t from adding one
        // step too many, which would spoil the checks placed close to a delay.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.Step(0.05);
    }

    // Asks the system again on each call, so after a move it gives the new map, while a reference
    // kept from before still points to the old one. Start must have run, as system is null until
    // then.
    Map& Angel() { return system->CurrentAngelMap(); }
    Map& Devil() { return system->CurrentDevilMap(); }
    // The stored text, as opposed to the vectors in memory; the two can differ after a move to a
    // new map.
    static std::string SaveText() { return engine::Prefs::GetString("MetaUpgradeSave"); }

    // Declared first so that the engine exists before the constructor body creates objects in it.
    engine::Engine engine{Settings()};
    engine::ScriptedServicesBackend* sdk = nullptr;
    AbTesting::AbTestController* hub = nullptr;
    CurrencyPanel* currency = nullptr;
    MetaUpgradeUI* angelPanel = nullptr;
    MetaUpgradeUI* devilPanel = nullptr;
    engine::Camera* camera = nullptr;
    RecordingNewMapsScreen* screen = nullptr;
    MetaUpgradeSystem* system = nullptr;
};

} // namespace

TEST_F(MapSystemTest, InitialisationRestoresTheSavedLevelsAndFillsTheSave) {
    // In a save entry x is the building's ID and y its level. Building 2 has no entry here and is
    // expected to start at level 0.
    MetaUpgradeSave::UpgradeSaveAngel = {{1, 1}};
    MetaUpgradeSave::UpgradeSaveDevil = {{1, 9}}; // above the last level: clamped to 2
    Start();
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_EQ(Angel().buildings[0].Level, 1);
    EXPECT_EQ(Angel().buildings[1].Level, 0);
    EXPECT_EQ(Devil().buildings[0].Level, 2);
    // Level 1 shows the object at index 0, so the visible one is at Level - 1. The plot line is on
    // for the unbuilt building and off for the built one.
    EXPECT_TRUE(Angel().buildings[0].buildings[0].buildingReference->IsActiveSelf());
    EXPECT_FALSE(Angel().buildings[0].buildings[1].buildingReference->IsActiveSelf());
    EXPECT_FALSE(Angel().buildings[0].line->IsActiveSelf());
    EXPECT_TRUE(Angel().buildings[1].line->IsActiveSelf());
    // Every building got a button at InitUI; the complete devil one keeps none after the restore.
    EXPECT_EQ(angelPanel->Buttons().size(), 2u);
    // Initialisation writes the save back in corrected form: the missing building 2 is added with
    // level 0, and the devil building's 9 is stored as 2.
    EXPECT_EQ(SaveText(), R"({"UpgradeSaveAngel":[{"x":1,"y":1},{"x":2,"y":0}],"UpgradeSaveDevil":[{"x":1,"y":2}]})");
}

TEST_F(MapSystemTest, TheCurrentMapIsTheStoredIndexLooped) {
    struct Case {
        int32_t index;
        const char* container;
    };
    for (const Case& c : {Case{0, "Heaven1"}, Case{1, "Heaven2"}, Case{2, "Heaven1"}, Case{3, "Heaven2"},
                          Case{-1, "Heaven2"}}) {
        // The pref matters on the first pass, where Start reads it; later passes set the index on
        // the running system. With two maps, 2 wraps to 0 and 3 to 1. Index -1 must give the last
        // map, which a plain C++ remainder would not do, since -1 % 2 is -1.
        engine::Prefs::SetInt(MetaUpgradeSystem::AngelMapIndexKey, c.index);
        if (system == nullptr) Start();
        system->angelMapIndex = c.index;
        EXPECT_EQ(Angel().container->Name(), c.container) << c.index;
    }
}

TEST_F(MapSystemTest, APurchasePaysSavesAndShowsTheLevel) {
    Start();
    Coin::SetAngelCoin(1000);
    system->Show(true);
    // 1.1 s is enough for the slow reveal to finish; after it the panel is shown and the camera is
    // on.
    StepFor(1.1);
    EXPECT_TRUE(angelPanel->IsShown());
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_TRUE(Angel().container->IsActiveSelf());
    Building& building = Angel().buildings[0];
    // Goes in through the button, so the link from the tap to the purchase is tested too; many
    // other tests call UnlockItemID directly. The first level costs 100, which leaves 900 of 1000.
    building.UIElement->createButton->Tap();
    EXPECT_EQ(Coin::GetAngelCoin(), 900);
    EXPECT_EQ(building.Level, 1);
    EXPECT_TRUE(building.buildings[0].buildingReference->IsActiveSelf());
    EXPECT_EQ(MetaUpgradeSave::UpgradeSaveAngel[0], engine::Vector2Int(1, 1));
    EXPECT_NE(SaveText().find(R"({"x":1,"y":1})"), std::string::npos);
    // The buttons come back 0.5 s later with the new choices: the built one offers its close-up.
    StepFor(0.6);
    EXPECT_TRUE(building.UIElement->upgradeButton->Owner().IsActiveSelf());
}

TEST_F(MapSystemTest, APurchaseTheBalanceNoLongerCoversIsRefused) {
    Start();
    // One coin short of the price of 100, the closest balance that must be refused. The refusal
    // changes neither level nor coins and logs one warning.
    Coin::SetAngelCoin(99);
    engine::LogCapture log;
    system->UnlockItemID(&Angel().buildings[0], 100);
    EXPECT_EQ(Angel().buildings[0].Level, 0);
    EXPECT_EQ(Coin::GetAngelCoin(), 99);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // A video's free level is not a paid purchase.
    system->UnlockItemID(&Angel().buildings[0], 0);
    EXPECT_EQ(Angel().buildings[0].Level, 1);
    EXPECT_EQ(Coin::GetAngelCoin(), 99);
    // A missing building.
    system->UnlockItemID(nullptr, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Doesnt find"));
}

TEST_F(MapSystemTest, BuyingOutAMapWithNewMapsMovesToTheNextOneAndResetsBothSides) {
    // The flag is set before Start, and the map is then completed by three purchases.
    hub->generalConfig.newMaps = true;
    MetaUpgradeSave::UpgradeSaveDevil = {{1, 1}};
    Start();
    Coin::SetAngelCoin(10000);
    system->Show(true);
    StepFor(1.1);
    system->UnlockItemID(&Angel().buildings[0], 100);
    system->UnlockItemID(&Angel().buildings[0], 250);
    // 100 and 250 finish the first building, but the second is still at level 0, so the map is
    // incomplete and the screen is left alone.
    EXPECT_TRUE(screen->calls.empty());
    system->UnlockItemID(&Angel().buildings[1], 200);
    EXPECT_THAT(screen->calls, ElementsAre("blocker")); // at once
    // The move starts about one second after the completing purchase: not yet at 0.95 s, under way
    // at 1.05 s. Input is already blocked during that wait.
    StepFor(0.95);
    EXPECT_FALSE(system->isTransitioningToNewMap);
    StepFor(0.1);
    EXPECT_TRUE(system->isTransitioningToNewMap);
    StepFor(2.5);
    // The blocker is requested twice, once by the completing purchase and once when the move
    // itself begins. A move started by DebugGoToNextMap shows just the second one.
    EXPECT_THAT(screen->calls, ElementsAre("blocker", "blocker", "clouds angel", "hide angel"));
    EXPECT_FALSE(system->isTransitioningToNewMap);
    EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeSystem::AngelMapIndexKey), 1);
    EXPECT_EQ(Angel().container->Name(), "Heaven2");
    EXPECT_TRUE(Angel().container->IsActiveSelf());
    EXPECT_EQ(Devil().buildings[0].Level, 0); // kept as designed: the other side starts over too
    // In memory the save already lists the new map's building at level 0, while the stored text
    // still has the empty lists written when the save was cleared.
    EXPECT_THAT(MetaUpgradeSave::UpgradeSaveAngel, ElementsAre(engine::Vector2Int(1, 0)));
    EXPECT_THAT(MetaUpgradeSave::UpgradeSaveDevil, ElementsAre(engine::Vector2Int(1, 0)));
    EXPECT_EQ(SaveText(), R"({"UpgradeSaveAngel":[],"UpgradeSaveDevil":[]})"); // cleared, then nothing bought
    EXPECT_TRUE(angelPanel->IsShown());
    const auto events = sdk->CallsOf("TrackCustomEvent");
    ASSERT_EQ(events.size(), 1u);
    // Joining the arguments with bars lets one comparison check their number, order and text. The
    // second argument is empty, hence the two bars in a row; map_index is the index after the
    // move.
    std::string all;
    for (const std::string& argument : events[0].arguments) all += argument + "|";
    EXPECT_EQ(all, "unlock_map||1,0,3|is_angel=true|map_index=1|");
}

TEST_F(MapSystemTest, WithNewMapsOffACompleteMapStays) {
    Start();
    Coin::SetAngelCoin(10000);
    system->Show(true);
    StepFor(1.1);
    system->UnlockItemID(&Angel().buildings[0], 100);
    system->UnlockItemID(&Angel().buildings[0], 250);
    system->UnlockItemID(&Angel().buildings[1], 200);
    // Four seconds is well past the one-second wait after which a move would have begun, so an
    // unchanged state means that none was scheduled.
    StepFor(4);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_FALSE(system->isTransitioningToNewMap);
    EXPECT_TRUE(Angel().IsComplete());
}

TEST_F(MapSystemTest, AFailedMoveLeavesNoBlockerAndTheMapUsable) {
    hub->generalConfig.newMaps = true;
    Start();
    screen->failClouds = true;
    engine::LogCapture log;
    system->Show(true);
    // Starts the move at once, although nothing has been bought on this map.
    system->DebugGoToNextMap();
    StepFor(3);
    EXPECT_FALSE(system->isTransitioningToNewMap);
    // Hide still follows the rejected clouds, so a failed move does not leave the screen up.
    EXPECT_THAT(screen->calls, ElementsAre("blocker", "clouds angel", "hide angel"));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    screen->failClouds = false;
    system->DebugGoToNextMap();
    StepFor(3);
    // The index is 1 after two attempts, so the failed one did not count, and it did not stop the
    // second from running.
    EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeSystem::AngelMapIndexKey), 1);
}

TEST_F(MapSystemTest, WithoutAScreenTheMoveGoesOnAndLogsOnce) {
    // Captured from before Start, so that an error logged during initialisation would be counted
    // as well.
    engine::LogCapture log;
    Start(false);
    system->Show(true);
    system->DebugGoToNextMap();
    StepFor(3);
    system->DebugGoToNextMap();
    StepFor(3);
    // Both moves went through, from 0 to 1 to 2, without a screen and with the newMaps flag left
    // alone. The stored index is 2 although there are two maps: looping happens when the map is
    // looked up, not when the index is saved.
    EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeSystem::AngelMapIndexKey), 2);
    size_t screenErrors = 0;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error && entry.message.find("new-maps screen") != std::string::npos)
            ++screenErrors;
    EXPECT_EQ(screenErrors, 1u);
}

TEST_F(MapSystemTest, AMapIndexAtTheLimitStaysThere) {
    // Adding one to the largest int32_t would overflow, which is undefined for signed integers.
    // The move must keep the index and still come to its end.
    engine::Prefs::SetInt(MetaUpgradeSystem::AngelMapIndexKey, std::numeric_limits<int32_t>::max());
    Start();
    system->Show(true);
    system->DebugGoToNextMap();
    StepFor(3);
    EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeSystem::AngelMapIndexKey), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(system->isTransitioningToNewMap);
}

TEST_F(MapSystemTest, ACloseUpPurchaseLeavesTheCloseUpByItselfAndAFullCloseKillsTheMoveCheck) {
    hub->generalConfig.newMaps = true;
    // The second building is complete and the first lacks its 250 level, so a single purchase in
    // the close-up completes the map.
    MetaUpgradeSave::UpgradeSaveAngel = {{1, 1}, {2, 1}};
    Start();
    Coin::SetAngelCoin(10000);
    system->Show(true);
    StepFor(1.1);
    system->OpenUpgrade(&Angel().buildings[0]);
    EXPECT_TRUE(system->IsInCloseUp());
    system->UnlockItemID(&Angel().buildings[0], 250); // completes the map
    // Counted from the purchase, the close-up is still open at 3.4 s and gone at 3.6 s. The move
    // has not begun at 3.9 s and has at 4.1 s, so it follows the automatic exit by about half a
    // second.
    StepFor(3.4);
    EXPECT_TRUE(system->IsInCloseUp());
    StepFor(0.2);
    EXPECT_FALSE(system->IsInCloseUp());
    EXPECT_TRUE(Angel().container->IsActiveSelf()); // only the close-up was left
    StepFor(0.3);
    EXPECT_FALSE(system->isTransitioningToNewMap);
    StepFor(0.2);
    EXPECT_TRUE(system->isTransitioningToNewMap);
}

TEST_F(MapSystemTest, ASecondCloseUpPurchaseReplacesTheFirstOnesSequence) {
    MetaUpgradeSave::UpgradeSaveAngel = {{1, 1}, {2, 0}};
    Start();
    Coin::SetAngelCoin(10000);
    system->Show(true);
    StepFor(1.1);
    system->OpenUpgrade(&Angel().buildings[0]);
    system->UnlockItemID(&Angel().buildings[0], 250);
    StepFor(0.5);
    // In a close-up, Close goes back to the map instead of closing it, so the second building can
    // be opened next.
    system->Close(); // leaves the first close-up
    StepFor(1.0);
    system->OpenUpgrade(&Angel().buildings[1]);
    system->UnlockItemID(&Angel().buildings[1], 200);
    // The first purchase is now 4.5 s old and the second 3.0 s. Had the first sequence survived,
    // it would have ended this close-up 2.0 s after the second purchase. The further 0.6 s takes
    // the second past its own 3.5 s.
    StepFor(3.0); // past the first purchase's 3.5 s
    EXPECT_TRUE(system->IsInCloseUp()) << "only the second purchase's sequence is live";
    StepFor(0.6);
    EXPECT_FALSE(system->IsInCloseUp());
}

TEST_F(MapSystemTest, ClosingTheMapWithinTheCloseUpSequenceStopsIt) {
    hub->generalConfig.newMaps = true;
    MetaUpgradeSave::UpgradeSaveAngel = {{1, 1}, {2, 1}};
    Start();
    Coin::SetAngelCoin(10000);
    system->Show(true);
    StepFor(1.1);
    system->OpenUpgrade(&Angel().buildings[0]);
    system->UnlockItemID(&Angel().buildings[0], 250);
    StepFor(1);
    system->Hide(true);
    // Five seconds after the purchase, both the automatic exit and the move would be due. The lone
    // "blocker" entry is the one from the purchase itself.
    StepFor(4);
    EXPECT_FALSE(system->isTransitioningToNewMap);
    EXPECT_THAT(screen->calls, ElementsAre("blocker"));
    EXPECT_FALSE(Angel().container->IsActiveSelf());
}

TEST_F(MapSystemTest, SwitchingSideBeforeTheSlowRevealEndsLeavesTheOtherSideAlone) {
    Start();
    system->Show(false);
    StepFor(0.5);
    // The devil reveal is still pending here. One second later it is 1.5 s old and would have
    // shown the devil panel over the angel side if the swap had not cancelled it.
    system->Swap();
    StepFor(1.0);
    EXPECT_TRUE(system->IsAngel());
    EXPECT_TRUE(angelPanel->IsShown());
    EXPECT_FALSE(devilPanel->IsShown());
    EXPECT_TRUE(Angel().container->IsActiveSelf());
    EXPECT_FALSE(Devil().container->IsActiveSelf());
}

TEST_F(MapSystemTest, PurchaseQueries) {
    Start();
    // One angel building at level 0 priced 500 then 200; nothing affordable on the devil side.
    Angel().buildings[0].buildings[0].buyAmount = 500;
    // The later level is made cheaper than the next one, so with 300 coins the first level is out
    // of reach and the second is not. The other angel building is set to complete so that its own
    // price of 200 cannot win.
    Angel().buildings[0].buildings[1].buyAmount = 200;
    Angel().buildings[1].Level = 1;
    Coin::SetAngelCoin(300);
    Coin::SetDemonCoin(0);
    Map* map = nullptr;
    int32_t level = -1;
    int32_t price = 0;
    EXPECT_TRUE(system->GetCheapestPurchase(map, level, price));
    EXPECT_EQ(map, &Angel());
    // The level is an index into the building's level list: 1 means the second entry, priced 200,
    // even though the building stands at level 0.
    EXPECT_EQ(level, 1);
    EXPECT_EQ(price, 200);
    EXPECT_TRUE(system->HasPurchaseOptions(true)); // kept: a later level counts too
    EXPECT_FALSE(system->HasPurchaseOptions(false));

    Coin::SetAngelCoin(0);
    EXPECT_FALSE(system->GetCheapestPurchase(map, level, price));
    // When nothing is affordable the outputs are overwritten, not left as the earlier success set
    // them: the map becomes null and the price the largest int32_t.
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(price, std::numeric_limits<int32_t>::max());
}

TEST_F(MapSystemTest, TheSeedDecidesEqualPricesBetweenTheSides) {
    Start();
    // Raised from 100 so that both sides have 150 as their cheapest price; the remaining prices
    // are 200 or more.
    Angel().buildings[0].buildings[0].buyAmount = 150;
    Coin::SetAngelCoin(1000);
    Coin::SetDemonCoin(1000);
    bool sawAngel = false;
    bool sawDevil = false;
    // A tie must not go to the same side each time. If the choice is even, twenty draws land on a
    // single side about twice in 2^20 runs, or once in 524,288.
    for (int i = 0; i < 20; ++i) {
        Map* map = nullptr;
        int32_t level = 0;
        int32_t price = 0;
        ASSERT_TRUE(system->GetCheapestPurchase(map, level, price));
        EXPECT_EQ(price, 150);
        (map->isAngel ? sawAngel : sawDevil) = true;
    }
    EXPECT_TRUE(sawAngel);
    EXPECT_TRUE(sawDevil);
}

TEST_F(MapSystemTest, AFullCloseAndACloseUpExitDifferInWhatTheyUndo) {
    using Ambient = Orvane::Optimisation::AmbientSfx::AmbientSfxController;
    // Switched on before the ambience component is created and before the map is shown, as the
    // checks below expect it to be playing.
    hub->generalConfig.ambientSfx = true;
    Ambient& ambient = engine::Object::Create("Ambience").AddComponent<Ambient>();
    MetaUpgradeSave::UpgradeSaveAngel = {{1, 1}};
    Start();
    system->Show(true);
    EXPECT_TRUE(ambient.IsPlaying());
    EXPECT_TRUE(ambient.IsGood());
    StepFor(1.1);
    system->OpenUpgrade(&Angel().buildings[0]);

    // Leaving the close-up: the map stays, the camera comes back 0.4 s later.
    system->Close();
    EXPECT_FALSE(system->IsInCloseUp());
    EXPECT_FALSE(system->IsOpen()); // cleared even so; the container says the map is on screen
    EXPECT_TRUE(Angel().container->IsActiveSelf());
    EXPECT_TRUE(currency->IsShown());
    EXPECT_FALSE(camera->IsEnabled());
    // Leaving a close-up stops the ambience too, though the map stays on screen; the full close
    // then brings the count to 2.
    EXPECT_EQ(ambient.StopCalls(), 1);
    StepFor(0.45);
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_TRUE(Angel().buildings[0].UIElement->upgradeButton->Owner().IsActiveSelf());

    // The full close.
    system->Close();
    // This second Close hides the whole map although IsOpen was already false, so that flag does
    // not tell whether there is still something to close.
    EXPECT_FALSE(Angel().container->IsActiveSelf());
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_FALSE(angelPanel->IsShown());
    EXPECT_FALSE(currency->IsShown());
    EXPECT_EQ(ambient.StopCalls(), 2);
    // Hide(true) leaves the ambience alone.
    system->ShowNoDelay(false);
    system->Hide(true);
    EXPECT_EQ(ambient.StopCalls(), 2);
}

TEST_F(MapSystemTest, TheShortRevealShowsThePanelAfterHalfASecond) {
    Start();
    system->ShowNoDelay(false);
    // The map itself appears at once and the other side's is hidden; the panel follows between
    // 0.45 s and 0.55 s.
    EXPECT_TRUE(Devil().container->IsActiveSelf());
    EXPECT_FALSE(Angel().container->IsActiveSelf());
    EXPECT_FALSE(devilPanel->IsShown());
    StepFor(0.45);
    EXPECT_FALSE(devilPanel->IsShown());
    StepFor(0.1);
    EXPECT_TRUE(devilPanel->IsShown());
    EXPECT_TRUE(camera->IsEnabled());
}

TEST_F(MapSystemTest, AMapClosedBeforeTheSlowRevealStaysHidden) {
    Start();
    system->Show(true);
    StepFor(0.2);
    system->Hide(true);
    // 1.4 s after Show the slow reveal would be over. A reveal left pending would bring back the
    // panel and the camera on a closed map.
    StepFor(1.2);
    EXPECT_FALSE(Angel().container->IsActiveSelf());
    EXPECT_FALSE(angelPanel->IsShown());
    EXPECT_FALSE(camera->IsEnabled());
}

TEST_F(MapSystemTest, AWatchedVideoBuildsAFreeLevel) {
    Start();
    Coin::SetAngelCoin(0);
    // Set before Show, because a button picks its offer when it is shown: with no coins and a
    // video ready, that is the reward button.
    sdk->SetRewardedVideoAvailable(true);
    sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
    system->Show(true);
    StepFor(1.1);
    Building& building = Angel().buildings[0];
    ASSERT_TRUE(building.UIElement->rewardButton->Owner().IsActiveSelf());
    building.UIElement->rewardButton->Tap();
    // The scripted reply is delivered on the next frame, so the level is not there until the
    // engine has stepped.
    Step(0.02);
    EXPECT_EQ(building.Level, 1);
    EXPECT_EQ(Coin::GetAngelCoin(), 0);
    EXPECT_EQ(MetaUpgradeSave::UpgradeSaveAngel[0], engine::Vector2Int(1, 1));
}

TEST_F(MapSystemTest, InTheCloseUpASecondTapDoesNotBuyTheNextLevel) {
    MetaUpgradeSave::UpgradeSaveAngel = {{1, 1}};
    Start();
    // A third level gives the second tap something to buy. If that tap counted, the level would be
    // 3 and the balance 9450 instead of 9750.
    system->mapsAngel[0].buildings[0].buildings.push_back({nullptr, nullptr, 300});
    // Run again because the level list grew after the system had initialised the map.
    system->mapsAngel[0].Initialize();
    Coin::SetAngelCoin(10000);
    system->Show(true);
    StepFor(1.1);
    Building& building = Angel().buildings[0];
    building.UIElement->upgradeButton->Tap();
    // The close-up offers the next level half a second after it opens, so the create button is not
    // on before this.
    StepFor(0.55);
    ASSERT_TRUE(building.UIElement->createButton->Owner().IsActiveSelf());
    building.UIElement->createButton->Tap();
    building.UIElement->createButton->Tap();
    EXPECT_EQ(building.Level, 2);
    EXPECT_EQ(Coin::GetAngelCoin(), 9750);
    StepFor(3.5); // the close-up closes by itself; the buttons come back 0.4 s later
    StepFor(0.5);
    EXPECT_FALSE(system->IsInCloseUp());
    EXPECT_TRUE(building.UIElement->upgradeButton->Owner().IsActiveSelf());
}

TEST_F(MapSystemTest, TemplateModeReplacesTheCopyAtEachLevel) {
    Start();
    Map& map = system->mapsAngel[0];
    // Switches the map from objects already in the scene to copies spawned from templates; the
    // levels then need a template, and the map has to be initialised again.
    map.isByReference = false;
    const engine::Asset<engine::Template> house(engine::Resources::Load<engine::Template>("Meta/House"), "Meta/House");
    for (BuildingData& level : map.buildings[0].buildings) level.buildingTemplate = house;
    map.Initialize();
    Coin::SetAngelCoin(10000);
    system->UnlockItemID(&map.buildings[0], 100);
    // This reference compares equal to null once its object is destroyed, which is how the test
    // sees that the first copy went. The step after the second purchase gives the destruction time
    // to happen.
    const engine::Ref<engine::Object> first = map.buildings[0].activeSpawnedBuilding;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), map.container.Get());
    system->UnlockItemID(&map.buildings[0], 250);
    Step(0.02);
    EXPECT_EQ(first, nullptr); // the level-1 copy went
    ASSERT_NE(map.buildings[0].activeSpawnedBuilding, nullptr);
    EXPECT_EQ(map.buildings[0].ActiveBuilding(), map.buildings[0].activeSpawnedBuilding);
}

TEST(MapSystemContentTest, AMapDocumentLoadsAndItsButtonsCallTheBindableForms) {
    // There is no fixture here, so the static saves have to be cleared by hand, or levels from an
    // earlier test would change the prices checked below.
    MetaUpgradeSave::UpgradeSaveAngel.clear();
    MetaUpgradeSave::UpgradeSaveDevil.clear();
    engine::Engine engine{Settings()};
    engine::OrvanePlume::UseBackend(std::make_unique<engine::ScriptedServicesBackend>());
    const engine::Template* document = engine::Resources::Load<engine::Template>("Meta/MetaMap");
    ASSERT_NE(document, nullptr);
    engine::Object& root = engine::Spawn(document->Root());
    engine.Step(0.02);
    // Inactive objects are searched as well, so the lookup does not depend on which parts of the
    // document are switched on.
    MetaUpgradeSystem* system = root.GetComponentInChildren<MetaUpgradeSystem>(engine::Include::Inactive);
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->IsInitialized());
    Map& angel = system->CurrentAngelMap();
    // The ID comes from the document; the fixture's maps number their buildings from 1.
    EXPECT_EQ(angel.buildings[0].ID, 11);
    EXPECT_EQ(angel.buildings[0].maxLevel, 2);
    EXPECT_EQ(angel.buildings[0].NextPrice(), 100);
    EXPECT_FALSE(angel.buildings[0].buildings[0].buildingReference->IsActiveSelf());
    EXPECT_EQ(system->CurrentDevilMap().buildings[0].buildings[0].buildingTemplate.Path(), "Meta/House");

    // The names must match children of the document's root that carry a Button. The test adds no
    // listeners, so the taps work through the document's own bindings.
    auto button = [&](const char* name) { return root.FindChild(name)->GetComponent<engine::Button>(); };
    button("HeavenButton")->Tap();
    EXPECT_TRUE(system->IsOpen());
    EXPECT_TRUE(system->IsAngel());
    EXPECT_TRUE(angel.container->IsActiveSelf());
    button("CloseButton")->Tap();
    EXPECT_FALSE(angel.container->IsActiveSelf());
}

TEST_F(MapSystemTest, DebugAlmostCompleteMapLeavesOneLevelToBuy) {
    hub->generalConfig.newMaps = true;
    Start();
    system->Show(true);
    // Fills the first building to its top level and leaves the last one at 0, without coins being
    // set for it. The 200 set below is exactly the price of the level that remains.
    system->DebugAlmostCompleteMap();
    EXPECT_EQ(Angel().buildings[0].Level, 2);
    EXPECT_EQ(Angel().buildings[1].Level, 0);
    EXPECT_TRUE(Angel().buildings[0].buildings[1].buildingReference->IsActiveSelf());
    EXPECT_FALSE(Angel().IsComplete());
    Coin::SetAngelCoin(200);
    system->UnlockItemID(&Angel().buildings[1], 200);
    EXPECT_TRUE(Angel().IsComplete());
    // Covers the one-second wait after the completing purchase and the whole move that follows.
    StepFor(4.5);
    EXPECT_EQ(engine::Prefs::GetInt(MetaUpgradeSystem::AngelMapIndexKey), 1);
}
