#include "app/InputQueue.h"
#include "app/PanelDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/ui/CurrencyPanel.h"
#include "game/wallet/Coin.h"
#include "retention/newmaps/NewMapsScreen.h"
#include "app/Transcript.h"
#include "engine/core/Log.h"
#include "tests/game/meta/MapRig.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double kFrame = 1.0 / 64.0;

// An overlay canvas with one button of 200 x 100 pixels at (400, 800), a cover that can be laid
// over it, and the queue the drivers share.
struct TapRig {
    engine::Engine engine;
    engine::Object& canvas = engine::Object::Create("Canvas");
    engine::Button* button = nullptr;
    engine::Object* cover = nullptr;
    App::InputQueue queue;
    int clicks = 0;

    TapRig() {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        button = &Box("Start", 400, 800).AddComponent<engine::Button>();
        button->onClick.Add([this] { ++clicks; });
        cover = &Box("Cover", 350, 750, 300, 200);
        cover->SetActive(false);
    }
    engine::Object& Box(const char* name, float x, float y, float w = 200, float h = 100) {
        engine::Object& object = engine::Object::Create(name, &canvas);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
        rect.SetPivot(engine::Vector2::Zero());
        rect.SetSizeDelta(engine::Vector2(w, h));
        rect.SetAnchoredPosition(engine::Vector2(x, y));
        object.AddComponent<engine::Image>();
        return object;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
            queue.Submit();
        }
    }
};

TEST(TapRefusal, AButtonInTheOpenTakesTheTapAtItsCentre) {
    TapRig rig;
    rig.Frames(1);
    engine::Vector2 centre;
    EXPECT_EQ(App::TapRefusal(rig.button, centre), "");
    EXPECT_FLOAT_EQ(centre.x, 500);
    EXPECT_FLOAT_EQ(centre.y, 850);
    ASSERT_TRUE(rig.queue.Tap(centre));
    rig.queue.Submit();
    rig.Frames(2);
    EXPECT_EQ(rig.clicks, 1);
    EXPECT_FALSE(rig.queue.ScreenBusy());
}

// What a player's finger could not do: each refusal names its reason, and a tap sent anyway at
// the button's centre changes nothing.
TEST(TapRefusal, HiddenCoveredAndNonInteractableButtonsRefuse) {
    struct Case {
        const char* name;
        void (*apply)(TapRig&);
        const char* reason;
    };
    const Case cases[] = {
        {"inactive", [](TapRig& rig) { rig.button->Owner().SetActive(false); }, "hidden (inactive)"},
        {"hidden panel", [](TapRig& rig) {
             // What UIPanel's hide does to its group.
             auto& group = rig.canvas.AddComponent<engine::CanvasGroup>();
             group.SetAlpha(0);
             group.SetInteractable(false);
             group.SetBlocksRaycasts(false);
         }, "hidden (alpha 0)"},
        {"covered", [](TapRig& rig) { rig.cover->SetActive(true); }, "covered by 'Cover'"},
        {"not interactable", [](TapRig& rig) { rig.button->SetInteractable(false); }, "not interactable"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TapRig rig;
        test.apply(rig);
        rig.Frames(1);
        engine::Vector2 centre;
        EXPECT_EQ(App::TapRefusal(rig.button, centre), test.reason);
        ASSERT_TRUE(rig.queue.Tap({500, 850}));
        rig.Frames(3);
        EXPECT_EQ(rig.clicks, 0);
    }
    engine::Vector2 centre;
    EXPECT_EQ(App::TapRefusal(nullptr, centre), "the button is not set");
}

// The city map as the game scene holds it: an angel map with one building priced 100 right in
// front of the UI camera, each side's panel on a world canvas seen through that camera, and the
// new-maps screen with its full-screen blocker on an overlay canvas above everything.
struct MapTapRig {
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.assets = APP_TEST_FILES "/map";
        return settings;
    }
    engine::Engine engine{Settings()};
    App::InputQueue queue;
    engine::Camera* camera = nullptr;
    MetaUpgrade::MetaUpgradeSystem* system = nullptr;
    Orvane::Optimisation::NewMaps::NewMapsScreen* screen = nullptr;

    engine::ScriptedServicesBackend* sdk = nullptr;
    engine::Button* close = nullptr;
    engine::Button* swap = nullptr;

    explicit MapTapRig(const std::vector<std::vector<int32_t>>& angel = {{100}}) {
        MetaUpgradeSave::UpgradeSaveAngel.clear();
        MetaUpgradeSave::UpgradeSaveDevil.clear();
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        camera = &engine::Object::Create("UI Camera").AddComponent<engine::Camera>();
        engine::Object& currency = engine::Object::Create("CurrencyPanel");
        currency.AddComponent<engine::CanvasGroup>();
        engine::Object& screenObject = engine::Object::Create("NewMapsScreen");
        screenObject.AddComponent<engine::RectTransform>();
        screenObject.AddComponent<engine::Canvas>().SetSortingOrder(100);
        screen = &screenObject.AddComponent<Orvane::Optimisation::NewMaps::NewMapsScreen>();
        engine::Object& blocker = engine::Object::Create("Blocker", &screenObject);
        auto& rect = blocker.AddComponent<engine::RectTransform>();
        rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2(1, 1));
        rect.SetSizeDelta(engine::Vector2::Zero());
        blocker.AddComponent<engine::Image>();
        screen->blocker = &blocker;
        screen->showDuration = screen->hideDuration = 0;
        screenObject.SetActive(false);

        engine::Object& object = engine::Object::Create("MetaMap");
        object.SetActive(false);
        system = &object.AddComponent<MetaUpgrade::MetaUpgradeSystem>();
        system->mapsAngel.push_back(MetaTests::MakeMap("Heaven1", true, angel));
        // Side by side, three units apart, so that no button covers another.
        for (size_t i = 0; i < angel.size(); ++i)
            system->mapsAngel[0].buildings[i].line->SetLocalPosition({3.0f * static_cast<float>(i), 0, 0});
        system->mapsDevil.push_back(MetaTests::MakeMap("Hell1", false, {{100}}));
        system->mapsAngel[0].cameraPosition->SetLocalPosition({0, 0, -10});
        system->mapsDevil[0].cameraPosition->SetLocalPosition({0, 0, -10});
        system->metaUpgradeUIAngel = &Panel("AngelPanel");
        system->metaUpgradeUIDevil = &Panel("DevilPanel");
        system->currencyPanel = &currency.AddComponent<CurrencyPanel>();
        system->UICamera = camera;
        system->newMapsScreen = screen;
        // The map's controls on an overlay canvas, bound to its operations as content binds them.
        engine::Object& controls = engine::Object::Create("Controls");
        controls.AddComponent<engine::RectTransform>();
        controls.AddComponent<engine::Canvas>().SetSortingOrder(10);
        close = &Control(controls, "CloseButton", 100, "Close", [](MetaUpgrade::MetaUpgradeSystem& map) { map.Close(); });
        swap = &Control(controls, "SwitchButton", 800, "Swap", [](MetaUpgrade::MetaUpgradeSystem& map) { map.Swap(); });
        object.SetActive(true);
        Frames(1);
    }
    engine::Button& Control(engine::Object& canvas, const char* name, float x, const char* method,
                            void (*call)(MetaUpgrade::MetaUpgradeSystem&)) {
        engine::Object& object = engine::Object::Create(name, &canvas);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
        rect.SetPivot(engine::Vector2::Zero());
        rect.SetSizeDelta(engine::Vector2(150, 150));
        rect.SetAnchoredPosition(engine::Vector2(x, 1700));
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.onClick.AddBinding(engine::Ref<engine::Component>(system), method, [call](engine::Component& target) {
            call(static_cast<MetaUpgrade::MetaUpgradeSystem&>(target));
        });
        return button;
    }
    MetaUpgrade::UI::MetaUpgradeUI& Panel(const char* name) {
        engine::Object& object = engine::Object::Create(name);
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::Canvas::RenderMode::World);
        canvas.SetWorldCamera(camera);
        object.AddComponent<engine::CanvasGroup>();
        auto& panel = object.AddComponent<MetaUpgrade::UI::MetaUpgradeUI>();
        panel.buttonTemplate =
            engine::Asset<engine::Template>(engine::Resources::Load<engine::Template>("Meta/UpgradeButton"), "Meta/UpgradeButton");
        return panel;
    }
    MetaUpgrade::Building& Building() { return system->CurrentAngelMap().buildings[0]; }
    engine::Button* Create() { return Building().UIElement->createButton.Get(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
            queue.Submit();
        }
    }
    // A finger at the create button's centre, as a player would tap it.
    void TapAt(engine::Vector2 point) {
        ASSERT_TRUE(queue.Tap(point));
        queue.Submit();
        Frames(3);
    }
};

// The driver acts on the map only once its panel and the UI camera are up, and never while the
// new-maps screen is: its blocker takes the tap that a building button would have taken.
TEST(MapRefusal, ABuildingButtonUnderTheNewMapsBlockerIsRefused) {
    MapTapRig rig;
    Coin::SetAngelCoin(1000);
    EXPECT_EQ(App::MapRefusal(*rig.system), "the map is closed");
    rig.system->Show(true);
    rig.Frames(32); // half a second: the map is on, its panel comes at one second
    EXPECT_EQ(App::MapRefusal(*rig.system), "the angel panel is hidden");
    rig.Frames(40);
    ASSERT_EQ(App::MapRefusal(*rig.system), "");
    engine::Vector2 centre;
    ASSERT_EQ(App::TapRefusal(rig.Create(), centre), "");
    // Projected through the UI camera: the building stands in the middle of the screen.
    EXPECT_NEAR(centre.x, 540, 1);
    EXPECT_NEAR(centre.y, 960, 1);

    rig.screen->SetBlockerEnabled();
    rig.Frames(1);
    EXPECT_EQ(App::MapRefusal(*rig.system), "the new-maps screen is up");
    EXPECT_EQ(App::TapRefusal(rig.Create(), centre), "covered by 'Blocker'");
    rig.TapAt(centre);
    EXPECT_EQ(rig.Building().Level, 0);
    EXPECT_EQ(Coin::GetAngelCoin(), 1000);

    // Once the screen has gone, the same tap buys the level.
    rig.screen->Hide(true);
    rig.Frames(2);
    EXPECT_EQ(App::MapRefusal(*rig.system), "");
    EXPECT_EQ(App::TapRefusal(rig.Create(), centre), "");
    rig.TapAt(centre);
    EXPECT_EQ(rig.Building().Level, 1);
    EXPECT_EQ(Coin::GetAngelCoin(), 900);
}

// The entry's map policy as the driver plays it on the open map, one look after each frame as
// play looks: the cheapest create (its price and the wallet in the tap's line), a step with
// nothing to tap said and passed, the switch and the same steps on the other side (a video
// there, waited out while it plays), then the close button. A move's blocker holds it.
TEST(PanelDriverMap, ThePolicyRunsItsStepsOnBothSidesThenClosesTheMap) {
    MapTapRig rig({{300}, {100, 200}});
    Coin::SetAngelCoin(1000);
    Coin::SetDemonCoin(0);
    rig.sdk->SetRewardedVideoAvailable(true);
    rig.sdk->SetRewardedReply(engine::ScriptedReply::Never());
    App::Transcript transcript;
    App::PanelDriver driver(transcript, rig.queue, App::PanelDriver::Settings{});
    App::PlanEntry entry;
    entry.map.buy = {App::MapStep::Create, App::MapStep::Video};
    entry.map.swap = true;
    driver.BeginMenu(entry);
    engine::LogCapture log;
    auto look = [&](double seconds) {
        bool clear = false;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            rig.engine.Step(kFrame);
            clear = driver.PlayOverlays();
            rig.queue.Submit();
        }
        return clear;
    };
    auto lines = [&](std::string_view prefix) {
        std::vector<std::string> found;
        for (const std::string& message : log.Messages())
            if (message.starts_with(prefix)) found.push_back(message.substr(0, message.rfind(" at ")));
        return found;
    };
    EXPECT_TRUE(look(0.1)); // nothing on screen
    rig.system->Show(true);
    look(0.5);
    EXPECT_TRUE(lines("tap:").empty()) << "a tap before the panel showed";

    // The blocker of a move: the driver waits while it is up.
    rig.screen->SetBlockerEnabled();
    EXPECT_FALSE(look(2));
    EXPECT_TRUE(lines("tap:").empty());
    EXPECT_EQ(driver.Waiting(), "the new-maps screen to go");
    rig.screen->Owner().SetActive(false);

    EXPECT_FALSE(look(4));
    EXPECT_EQ(rig.system->CurrentAngelMap().buildings[1].Level, 1);
    EXPECT_EQ(Coin::GetAngelCoin(), 900);
    // On the devil side the video plays; nothing moves on until it is over.
    EXPECT_FALSE(rig.system->IsAngel());
    ASSERT_EQ(rig.sdk->WithheldShows(), 1) << testing::PrintToString(log.Messages());
    EXPECT_EQ(driver.Waiting(), "the video to end");
    rig.sdk->CompleteWithheld(true);
    EXPECT_TRUE(look(4));
    EXPECT_EQ(rig.system->CurrentDevilMap().buildings[0].Level, 1);
    EXPECT_EQ(lines("tap:"), (std::vector<std::string>{"tap: map #2 create (cheapest, 100 of 1000 angel coins)",
                                                        "tap: map switch (plan: swap to the devil map)",
                                                        "tap: map #1 video (plan: a level for the \"UpgradeBuilding\" video)",
                                                        "tap: map close"}));
    EXPECT_EQ(lines("plan:"), (std::vector<std::string>{"plan: map step video: nothing to tap (no reward button shown)",
                                                         "plan: map step create: nothing to tap (no create button shown)"}));
    EXPECT_FALSE(rig.system->CurrentDevilMap().container->IsActiveSelf());
}

// An upgrade: the close-up of the built building, its create button once it comes on, the
// close-up left to close by itself, then the map's close.
TEST(PanelDriverMap, AnUpgradeBuysInTheCloseUpAndLetsItCloseByItself) {
    MapTapRig rig({{100, 200}});
    Coin::SetAngelCoin(1000);
    App::Transcript transcript;
    App::PanelDriver driver(transcript, rig.queue, App::PanelDriver::Settings{});
    App::PlanEntry entry;
    entry.map.buy = {App::MapStep::Create, App::MapStep::Upgrade};
    driver.BeginMenu(entry);
    engine::LogCapture log;
    rig.system->Show(true);
    bool clear = false;
    for (int frame = 0; frame < 20 * 64 && !clear; ++frame) {
        rig.engine.Step(kFrame);
        clear = driver.PlayOverlays();
        rig.queue.Submit();
    }
    EXPECT_TRUE(clear);
    EXPECT_EQ(Coin::GetAngelCoin(), 700);
    std::vector<std::string> story;
    for (const std::string& message : log.Messages())
        if (message.starts_with("tap:") || message.starts_with("map: close"))
            story.push_back(message.substr(0, message.rfind(" at ")));
    EXPECT_EQ(story, (std::vector<std::string>{"tap: map #1 create (cheapest, 100 of 1000 angel coins)",
                                               "tap: map #1 upgrade (cheapest next level, 200 of 900 angel coins)",
                                               "map: close-up of #1", "tap: map #1 create (in the close-up, 200 of 900 angel coins)",
                                               "map: close-up closes by itself after the purchase",
                                               "map: close-up left", "tap: map close", "map: closed; character shown"}))
        << testing::PrintToString(log.Messages());
}

TEST(InputQueue, ATapOwnsTheScreenFromItsPressToItsRelease) {
    engine::Engine engine;
    App::InputQueue queue;
    ASSERT_TRUE(queue.Tap({10, 10}));
    EXPECT_TRUE(queue.TapUnderWay());
    EXPECT_FALSE(queue.Tap({20, 20})); // one tap at a time
    // Down in the first frame, up in the second, and the screen free in the third.
    std::vector<std::vector<engine::TouchPhase>> phases;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(queue.TapUnderWay(), frame < 2) << "frame " << frame;
        queue.Submit();
        engine.Step(kFrame);
        auto& seen = phases.emplace_back();
        for (const engine::Touch& touch : engine::Input::Touches()) seen.push_back(touch.phase);
    }
    EXPECT_EQ(phases, (std::vector<std::vector<engine::TouchPhase>>{
                          {engine::TouchPhase::Began}, {engine::TouchPhase::Ended}, {}}));
    EXPECT_FALSE(queue.ScreenBusy());
}

TEST(InputQueue, ATapWaitsForAHeldFingerAndLaterFramesSurviveEachHandOver) {
    engine::Engine engine;
    App::InputQueue queue;
    // A run file's drag: down now, moves, up in frame 3.
    queue.Add(engine::InputTimeline().Drag(0, {100, 100}, {300, 100}, 2));
    EXPECT_FALSE(queue.Tap({10, 10}));
    std::vector<engine::Vector2> positions;
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FALSE(queue.Tap({10, 10})) << "frame " << frame;
        queue.Submit();
        engine.Step(kFrame);
        if (engine::Input::TouchCount() > 0) positions.push_back(engine::Input::GetTouch(0).position);
    }
    EXPECT_EQ(positions.size(), 4u);
    EXPECT_FLOAT_EQ(positions[2].x, 300);
    EXPECT_TRUE(queue.Tap({10, 10}));
    EXPECT_EQ(queue.Pending().front().finger, App::InputQueue::kTapFinger);
}

TEST(PinBands, BoundariesBelongWhereTheChartPutsThem) {
    const std::pair<float, int> cases[] = {{0, 8}, {15, 8}, {-15, 8}, {15.1f, 4}, {30, 4}, {-30, 4}, {44.9f, 2},
                                           {45, 1}, {-45, 1}, {350, 8}, {90, 1}, {270, 1}};
    for (const auto& [degrees, band] : cases) EXPECT_EQ(App::PinBand(degrees), band) << degrees;
    // Two frames' swing inside: a pin 3 degrees from the x8 edge with a 2-degree swing is not.
    EXPECT_TRUE(App::PinInside(10, 8, 4));
    EXPECT_FALSE(App::PinInside(12, 8, 4));
    EXPECT_TRUE(App::PinInside(-22, 4, 4));
    EXPECT_FALSE(App::PinInside(27, 4, 4));
    EXPECT_TRUE(App::PinInside(60, 1, 4));
    EXPECT_FALSE(App::PinInside(47, 1, 4));
}

} // namespace
