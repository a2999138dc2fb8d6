/*
 * Checks a side panel and its building buttons without the map system: what a button offers, where
 * it is placed and which events it raises. Buildings go into the map with Add, Init prepares the
 * map, creates the buttons and runs the frame that binds their clicks, and Listen then records
 * purchases and close-ups. As nothing here acts on those events, a tap neither takes coins nor
 * raises a level; tests set both themselves. An offer is chosen when a button is shown, so level,
 * balance and video state have to be in place before that.
 */
#include "game/meta/Map.h"

#include "MapRig.h"
#include "game/meta/MetaUpgradeButton.h"
#include "game/meta/MetaUpgradeUI.h"
#include "game/wallet/Coin.h"

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using MetaUpgrade::Building;
using MetaUpgrade::BuildingData;
using MetaUpgrade::Map;
using MetaUpgrade::UI::MetaUpgradeButton;
using MetaUpgrade::UI::MetaUpgradeUI;

namespace {

using MetaTests::MakeBuilding;

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.assets = FIXTURES_DIR "/meta";
    return settings;
}

// What a button offers: which of its three buttons are on, and the price on create.
struct Offer {
    // With these defaults Offer{} stands for a button that offers nothing, which many checks
    // compare against.
    bool upgrade = false;
    bool reward = false;
    bool create = false;
    std::string money;
    bool operator==(const Offer&) const = default;
};
// Lets GoogleTest print the offers in words when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Offer& offer) {
    return out << "{upgrade " << offer.upgrade << ", reward " << offer.reward << ", create " << offer.create << " '"
               << offer.money << "'}";
}

// A side panel with the fixture's button template, over an angel map of plots, and the scripted
// services SDK.
class MetaUpgradeUITest : public ::testing::Test {
protected:
    MetaUpgradeUITest() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Object& panelObject = engine::Object::Create("AngelPanel");
        panelObject.AddComponent<engine::CanvasGroup>();
        panel = &panelObject.AddComponent<MetaUpgradeUI>();
        panel->buttonTemplate = engine::Asset<engine::Template>(
            engine::Resources::Load<engine::Template>("Meta/UpgradeButton"), "Meta/UpgradeButton");
        map.isAngel = true;
        map.isByReference = true;
    }

    // Adds a building with its plot at `plot`.
    Building& Add(int32_t id, std::vector<int32_t> prices, engine::Vector3 plot = {}) {
        Building building = MakeBuilding(id, std::move(prices));
        engine::Object& line = engine::Object::Create("Plot" + std::to_string(id));
        line.SetPosition(plot);
        building.line = &line;
        map.buildings.push_back(std::move(building));
        // The reference points into a vector, so a further Add may move the buildings and leave it
        // dangling. Tests with two buildings read them from map.buildings after the last Add.
        return map.buildings.back();
    }

    void Init() {
        // The order matters: InitUI works on an initialised map, and a tap before the first frame
        // would reach no listener.
        map.Initialize();
        panel->InitUI(map);
        engine.Step(1.0 / 60); // the buttons' first frame binds their clicks
    }

    static Offer OfferOf(const MetaUpgradeButton& button) {
        // The price is read just when the create button is on, so text left on a hidden label
        // cannot make two equal offers differ.
        return {button.upgradeButton->Owner().IsActiveSelf(), button.rewardButton->Owner().IsActiveSelf(),
                button.createButton->Owner().IsActiveSelf(),
                button.createButton->Owner().IsActiveSelf() ? button.moneyText->Text() : ""};
    }
    // Valid between Init and DestroyButton; UIElement is null once the button has gone.
    MetaUpgradeButton& ButtonOf(const Building& building) { return *building.UIElement; }

    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.Step(0.05);
    }

    // Declared before map, so the map and its references are destroyed while the engine still
    // exists.
    engine::Engine engine{Settings()};
    engine::ScriptedServicesBackend* sdk = nullptr;
    MetaUpgradeUI* panel = nullptr;
    Map map;
    std::vector<std::pair<Building*, int32_t>> bought;
    std::vector<Building*> closeUps;

    // Subscribes to one button, so it has to be called again after InitUI has replaced the
    // buttons.
    void Listen(MetaUpgradeButton& button) {
        button.createButtonClicked.Add(*panel, [this](Building* building, int32_t price) {
            bought.emplace_back(building, price);
        });
        button.upgradeButtonClicked.Add(*panel, [this](Building* building) { closeUps.push_back(building); });
    }
};

} // namespace

TEST_F(MetaUpgradeUITest, ShowButtonOffersWhatTheLevelAndBalanceAllow) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t balance;
        bool video;
        Offer offer;
    };
    // A balance equal to the price is enough, and one coin less falls back to a video or to
    // nothing. Between the first and the last level the balance plays no part: the button just
    // opens the close-up.
    const std::vector<Case> cases = {
        {"level 0, balance covers", 0, 300, false, {false, false, true, "300"}},
        {"level 0, one short, video", 0, 299, true, {false, true, false, ""}},
        {"level 0, one short, no video", 0, 299, false, {}},
        {"level 2 of 4, rich", 2, 100000, true, {true, false, false, ""}},
        {"level 2 of 4, poor", 2, 0, false, {true, false, false, ""}},
        {"complete", 4, 100000, true, {}},
    };
    Building& building = Add(1, {300, 400, 500, 600});
    Init();
    for (const Case& c : cases) {
        building.Level = c.level;
        Coin::SetAngelCoin(c.balance);
        sdk->SetRewardedVideoAvailable(c.video);
        // The same button serves all the cases, so the previous offer is switched off before the
        // next is chosen.
        ButtonOf(building).HideButton();
        ButtonOf(building).ShowButton();
        EXPECT_EQ(OfferOf(ButtonOf(building)), c.offer) << c.name;
    }
}

TEST_F(MetaUpgradeUITest, TheSideDecidesWhichCoinsPay) {
    map.isAngel = false;
    Building& building = Add(1, {300});
    Init();
    // Enough angel coins to pay three times over, so an offer at 299 demon coins would show that
    // the wrong purse was read.
    Coin::SetAngelCoin(1000);
    Coin::SetDemonCoin(299);
    ButtonOf(building).ShowButton();
    EXPECT_EQ(OfferOf(ButtonOf(building)), Offer{});
    Coin::SetDemonCoin(300);
    ButtonOf(building).ShowButton();
    EXPECT_EQ(OfferOf(ButtonOf(building)), (Offer{false, false, true, "300"}));
}

TEST_F(MetaUpgradeUITest, InitUIPlacesOneButtonPerIncompleteBuildingAndReplacesTheOldOnes) {
    engine::Object& panelObject = panel->Owner();
    panelObject.SetPosition({10, 0, 0});
    Add(1, {100}, {12, 0, 5});
    Add(2, {100}, {4, 0, -3});
    Init();
    std::vector<MetaUpgradeButton*> first = panel->Buttons();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->building, &map.buildings[0]);
    EXPECT_EQ(map.buildings[0].UIElement.Get(), first[0]);
    EXPECT_EQ(first[0]->Owner().Parent(), &panelObject);
    // The plot's position relative to the panel: 12 - 10 = 2 on x, and for the second building 4 -
    // 10 = -6. The panel sits at 0 on y and z, so those stay as they are.
    EXPECT_EQ(first[0]->Owner().LocalPosition(), engine::Vector3(2, 0, 5));
    EXPECT_EQ(first[1]->Owner().LocalPosition(), engine::Vector3(-6, 0, -3));

    // Template mode, on a second map: the first level's template gives (x, z, 0).
    Map other;
    Building house = MakeBuilding(7, {50, 60});
    house.buildings[0].buildingTemplate =
        engine::Asset<engine::Template>(engine::Resources::Load<engine::Template>("Meta/House"), "Meta/House");
    other.buildings.push_back(house);
    Building done = MakeBuilding(8, {50});
    done.buildings[0].buildingTemplate = house.buildings[0].buildingTemplate;
    // Level 1 of 1 makes this building complete before InitUI runs. A building completed later
    // keeps its button but is offered nothing.
    done.Level = 1;
    other.buildings.push_back(done);
    other.Initialize();
    panel->InitUI(other);
    std::vector<MetaUpgradeButton*> second = panel->Buttons();
    ASSERT_EQ(second.size(), 1u); // the complete building gets none
    EXPECT_EQ(second[0]->building, &other.buildings[0]);
    EXPECT_EQ(second[0]->Owner().LocalPosition(), engine::Vector3(3, 7, 0));
    // The list holds the new button at once, but the replaced ones leave the panel's children
    // after a frame.
    engine.Step(1.0 / 60);
    EXPECT_EQ(panelObject.ChildCount(), 1u);
}

TEST_F(MetaUpgradeUITest, ATemplateWithoutTheButtonComponentIsAContentError) {
    Add(1, {100});
    map.Initialize();
    panel->buttonTemplate =
        engine::Asset<engine::Template>(engine::Resources::Load<engine::Template>("Meta/NoButton"), "Meta/NoButton");
    // InitUI is called directly because it is expected to throw. A template that loads but lacks
    // the component is reported instead of being skipped.
    EXPECT_THROW(panel->InitUI(map), engine::ContentError);
}

TEST_F(MetaUpgradeUITest, ShowingThePanelShowsTheButtonsAndDestroyButtonDropsOne) {
    Add(1, {100});
    Add(2, {100});
    Init();
    Building& a = map.buildings[0];
    Building& b = map.buildings[1];
    // Enough for either building but not both. Each button compares its own price with the
    // balance, so both offer to build.
    Coin::SetAngelCoin(100);
    panel->ShowPanel();
    EXPECT_TRUE(OfferOf(ButtonOf(a)).create);
    EXPECT_TRUE(OfferOf(ButtonOf(b)).create);
    panel->HideButtons();
    EXPECT_EQ(OfferOf(ButtonOf(a)), Offer{});
    panel->DestroyButton(&ButtonOf(a));
    // After this frame the destroyed button is gone, and the building's reference to it reads as
    // null.
    engine.Step(1.0 / 60);
    EXPECT_EQ(map.buildings[0].UIElement, nullptr);
    ASSERT_EQ(panel->Buttons().size(), 1u);
    EXPECT_EQ(panel->Buttons()[0]->building, &b);
}

TEST_F(MetaUpgradeUITest, CreateRaisesThePriceOfTheClickAndSwitchesTheButtonOff) {
    Building& building = Add(1, {100, 250});
    Init();
    Listen(ButtonOf(building));
    Coin::SetAngelCoin(1000);
    ButtonOf(building).ShowButton();
    ButtonOf(building).createButton->Tap();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0], std::make_pair(&building, 100));
    // Until the panel shows it again the button offers nothing: a second tap pays nothing.
    EXPECT_EQ(OfferOf(ButtonOf(building)), Offer{});
    // Raised by hand to stand for the completed purchase. If the button still reacted, the second
    // tap would record a purchase at 250.
    building.Level = 1;
    ButtonOf(building).createButton->Tap();
    EXPECT_EQ(bought.size(), 1u);
}

TEST_F(MetaUpgradeUITest, TheCloseUpOffersTheNextLevelHalfASecondLater) {
    struct Case {
        const char* name;
        int32_t balance;
        bool video;
        Offer offer;
    };
    const std::vector<Case> cases = {
        {"balance covers", 250, false, {true, false, true, "250"}},
        {"short, video", 249, true, {false, true, false, ""}},
        {"short, no video", 249, false, {}},
    };
    // Each pass rebuilds the building and its button, so Listen has to follow Init again, and the
    // recorded close-ups are cleared first.
    for (const Case& c : cases) {
        map.buildings.clear();
        Building& building = Add(1, {100, 250, 600});
        building.Level = 1;
        Init();
        closeUps.clear();
        Listen(ButtonOf(building));
        Coin::SetAngelCoin(c.balance);
        sdk->SetRewardedVideoAvailable(c.video);
        ButtonOf(building).ShowButton();
        // The map system opens the close-up and hides the side's buttons.
        ButtonOf(building).upgradeButtonClicked.Add(*panel, [this](Building*) { panel->HideButtons(); });
        engine::Time::SetScale(0); // the choice waits on the real clock
        ButtonOf(building).upgradeButton->Tap();
        EXPECT_EQ(closeUps, std::vector<Building*>{&building}) << c.name;
        // Nothing is offered at 0.45 s and the offer is there at 0.55 s, which places the delay at
        // half a second.
        StepFor(0.45);
        EXPECT_EQ(OfferOf(ButtonOf(building)), Offer{}) << c.name;
        StepFor(0.1);
        // The upgrade button stays hidden by the panel; only the offer comes on.
        Offer expected = c.offer;
        expected.upgrade = false;
        EXPECT_EQ(OfferOf(ButtonOf(building)), expected) << c.name;
        // The scale is global state, so it is put back before the next pass runs its first frame.
        engine::Time::SetScale(1);
    }
}

TEST_F(MetaUpgradeUITest, AWatchedVideoBuysAFreeLevelAndOneClosedEarlyNothing) {
    Building& building = Add(1, {300});
    Init();
    Listen(ButtonOf(building));
    Coin::SetAngelCoin(0);
    sdk->SetRewardedVideoAvailable(true);

    // The reply arrives on the next step and says that the video was not watched to the end, so no
    // purchase may be raised.
    sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(false));
    ButtonOf(building).ShowButton();
    ButtonOf(building).rewardButton->Tap();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(bought.empty());
    ASSERT_EQ(sdk->CallsOf("ShowRewardedVideo").size(), 1u);
    EXPECT_THAT(sdk->CallsOf("ShowRewardedVideo")[0].arguments, ::testing::Contains("UpgradeBuilding"));

    sdk->SetRewardedReply(engine::ScriptedReply::NextDelivery(true));
    // The first tap switched the button off, so it must be shown again before it can be tapped a
    // second time.
    ButtonOf(building).ShowButton();
    ButtonOf(building).rewardButton->Tap();
    engine.Step(1.0 / 60);
    ASSERT_EQ(bought.size(), 1u);
    // The price of 0 marks the level as free, so a balance of 0 is no obstacle.
    EXPECT_EQ(bought[0], std::make_pair(&building, 0));
    EXPECT_EQ(OfferOf(ButtonOf(building)), Offer{});
}

TEST_F(MetaUpgradeUITest, AVideoWhoseButtonWentIsDropped) {
    Building& building = Add(1, {300});
    Init();
    Listen(ButtonOf(building));
    Coin::SetAngelCoin(0);
    sdk->SetRewardedVideoAvailable(true);
    // The reply is held back until CompleteWithheld, which leaves time to destroy the button while
    // its video is still running.
    sdk->SetRewardedReply(engine::ScriptedReply::Never());
    ButtonOf(building).ShowButton();
    ButtonOf(building).rewardButton->Tap();
    panel->DestroyButton(&ButtonOf(building));
    engine.Step(1.0 / 60);
    // Captured from here on, so the single warning counted below comes from the late reply and not
    // from the tap or the destruction.
    engine::LogCapture log;
    sdk->CompleteWithheld(true);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}
