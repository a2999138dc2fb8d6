// The city-building reminder on a small scene built in code: its popup with the animation views
// the content gives it, a small city map of one map per side, and the two menu indicators.

#include "retention/reminder/PopupReminderCityBuildingController.h"
#include "retention/reminder/PopupReminderCityBuildingScreen.h"

#include "../../game/meta/MapRig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/kit/FadeAnimationView.h"
#include "foundation/kit/UiScaleAnimationView.h"
#include "game/flow/AbTestController.h"
#include "game/liveops/PopupReminderCityBuildingHook.h"
#include "game/meta/MetaUpgradeSave.h"
#include "game/meta/MetaUpgradeSystem.h"
#include "game/wallet/Coin.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reminder = Orvane::Optimisation::Popup_Reminder_City_Building;
using Reminder::PopupReminderCityBuildingController;
using Reminder::PopupReminderCityBuildingScreen;

namespace {

constexpr double kFrame = 0.1;
constexpr const char* kLastShownKey = "Orvane_Orvane_ReminderPopupCityBuilding_LastLevelPopupShown";
constexpr const char* kSkipsKey = "Orvane_Orvane_ReminderPopupCityBuilding_ConsecutiveSkips";

// Supplies the settings for the engine member's initialiser, which runs before the fixture's
// constructor body, so the asset folder is known from the start.
engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.assets = FIXTURES_DIR "/meta";
    return settings;
}

// Angel: a new building for 100 and one whose third level costs 900 once two are bought.
// Devil: a new building for 120.
class ReminderTest : public ::testing::Test {
protected:
    ReminderTest() {
        // These lists are static and outlive a fixture, so levels left by an earlier test would
        // change which building is offered.
        MetaUpgradeSave::UpgradeSaveAngel.clear();
        MetaUpgradeSave::UpgradeSaveDevil.clear();
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
        // Ownership passes on with the move, and sdk only observes the recorded calls.
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));

        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::Object& popup = Ui("Popup", &canvas);
        screen = &popup.AddComponent<PopupReminderCityBuildingScreen>();
        engine::Object& background = Ui("Background", &popup);
        background.AddComponent<engine::Image>();
        screen->background = &background.AddComponent<Orvane::Kit::FadeAnimationView>();
        engine::Object& panel = Ui("Panel", &popup);
        screen->panel = &panel.AddComponent<Orvane::Kit::UiScaleAnimationView>();
        screen->iconImage = &Ui("Icon", &panel).AddComponent<engine::Image>();
        screen->titleText = &Ui("Title", &panel).AddComponent<engine::Label>();
        // The assets point at the fixture's own sprites, so a test can tell which side is shown by
        // comparing addresses.
        screen->angelIcon = engine::Asset<engine::Sprite>(&angelSprite, "Sprites/Angel");
        screen->devilIcon = engine::Asset<engine::Sprite>(&devilSprite, "Sprites/Devil");
        screen->buildingTitle = "New building!";
        screen->upgradeTitle = "Upgrade!";
        screen->buildButton = &Ui("Build", &panel).AddComponent<engine::Button>();
        engine::Object& noThanks = Ui("NoThanks", &panel);
        noThanks.AddComponent<engine::Image>();
        screen->noThanksButton = &noThanks.AddComponent<engine::Button>();
        noThanksView = &noThanks.AddComponent<Orvane::Kit::FadeAnimationView>();
        // The popup is hidden only once all its parts are in place, so any later activation comes
        // from the controller's offer.
        popup.SetActive(false);

        controller = &engine::Object::Create("ReminderPopup").AddComponent<PopupReminderCityBuildingController>();
        controller->popupReminderCityBuildingScreen = screen;
        controller->indicatorHeaven = &engine::Object::Create("HeavenIndicator");
        controller->indicatorHell = &engine::Object::Create("HellIndicator");
        engine::Object& mapObject = engine::Object::Create("MetaMap");
        // The map's object is switched off before the component is added, so the map does not
        // start until StartMap activates it with its fields, levels and coins ready.
        mapObject.SetActive(false);
        map = &mapObject.AddComponent<MetaUpgrade::MetaUpgradeSystem>();
        // Each inner list holds one building's prices, indexed by its current level: the second
        // building at level 2 costs 900 next.
        map->mapsAngel.push_back(MetaTests::MakeMap("Heaven1", true, {{100, 150}, {50, 60, 900}}));
        map->mapsDevil.push_back(MetaTests::MakeMap("Hell1", false, {{120, 180}}));
        map->metaUpgradeUIAngel = &MetaTests::MakePanel("AngelPanel");
        map->metaUpgradeUIDevil = &MetaTests::MakePanel("DevilPanel");
        controller->metaUpgradeSystem = map;
    }

    // Starts the map with the balances and the angel buildings' restored levels.
    void StartMap(int32_t angelCoins, int32_t demonCoins, int32_t firstLevel = 0, int32_t secondLevel = 0) {
        // Pairs each angel building's number with its level. Levels and coins are set before the
        // activation below, so that the map starts from them; the step then gives it a first
        // frame.
        MetaUpgradeSave::UpgradeSaveAngel = {{1, firstLevel}, {2, secondLevel}};
        SetCoins(angelCoins, demonCoins);
        map->Owner().SetActive(true);
        engine.Step(kFrame);
    }
    static void SetCoins(int32_t angelCoins, int32_t demonCoins) {
        Coin::SetAngelCoin(angelCoins);
        Coin::SetDemonCoin(demonCoins);
    }
    // The side is compared only when the map is open, so a closed map gives false for either side.
    bool MapOpenOn(bool isAngel) const { return map->IsOpen() && map->IsAngel() == isAngel; }

    static engine::Object& Ui(const char* name, engine::Object* parent) {
        engine::Object& object = engine::Object::Create(name, parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    // Looks for one entry that has both the level and the text, which may stand anywhere in the
    // message. This suits messages whose beginning the test does not spell out.
    bool Logged(engine::LogLevel level, std::string_view part) const {
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level == level && entry.message.find(part) != std::string::npos) return true;
        }
        return false;
    }

    bool PopupShown() const { return screen->Owner().IsActiveSelf(); }
    // The popup's buttons are wired at its first frame, the frame after it first shows.
    void Decline() {
        engine.Step(kFrame);
        screen->noThanksButton->onClick.Raise();
    }
    void Build() {
        engine.Step(kFrame);
        screen->buildButton->onClick.Raise();
    }

    // The engine comes first because the canvas further down is created during member
    // initialisation and needs it running.
    engine::Engine engine{Settings()};
    engine::LogCapture log;
    engine::ScriptedServicesBackend* sdk = nullptr;
    engine::Sprite angelSprite;
    engine::Sprite devilSprite;
    engine::Object& canvas = engine::Object::Create("Canvas");
    PopupReminderCityBuildingScreen* screen = nullptr;
    Orvane::Kit::AbstractAnimationView* noThanksView = nullptr;
    PopupReminderCityBuildingController* controller = nullptr;
    MetaUpgrade::MetaUpgradeSystem* map = nullptr;
};

// A plain TEST without the fixture is enough, since the rule is a static function of its three
// numbers.
TEST(ReminderDueRule, TheOfferComesEveryIntervalFromTheStartLevel) {
    struct Case {
        int32_t interval;
        std::vector<int32_t> due;
    };
    // Level indices 0..14, start 3.
    for (const Case& c : {Case{5, {3, 8, 13}}, Case{1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
                          Case{0, {3}}, Case{-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
                          Case{-5, {3, 8, 13}}}) {
        SCOPED_TRACE(c.interval);
        std::vector<int32_t> due;
        for (int32_t level = 0; level < 15; ++level) {
            // With interval 5, level 8 is 5 from the start and due, while level 0 is -3 away,
            // leaves a remainder and is not. Interval 0 allows only the start level itself, and
            // the sign of the interval makes no difference.
            if (PopupReminderCityBuildingController::IsDueLevel(level, 3, c.interval)) due.push_back(level);
        }
        EXPECT_EQ(due, c.due);
    }
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The distance is kMin, and dividing it by -1 gives 2147483648, which does not fit in 32 bits,
    // so the remainder is undefined there too. The level must still count as due.
    EXPECT_TRUE(PopupReminderCityBuildingController::IsDueLevel(kMin, 0, -1)) << "no INT_MIN % -1";
    // The true distance is 4294967295, which a 32-bit subtraction cannot hold.
    EXPECT_FALSE(PopupReminderCityBuildingController::IsDueLevel(kMax, kMin, 0)) << "the distance in 64 bits";
    // The distance is 2147483648, again too large for 32 bits, and it is even, so interval 2 makes
    // the level due.
    EXPECT_TRUE(PopupReminderCityBuildingController::IsDueLevel(kMax, -1, 2));
}

TEST_F(ReminderTest, ADeclinedDevilOfferIsStoredAndNotRepeatedForTheSameLevel) {
    // 120 demon coins are exactly the devil building's price, so a balance equal to the price is
    // enough for an offer.
    StartMap(0, 120);
    controller->OnEnterMainMenu(3);
    ASSERT_TRUE(controller->LastOffer());
    EXPECT_FALSE(controller->LastOffer()->isAngel);
    EXPECT_EQ(controller->LastOffer()->price, 120);

    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(screen->iconImage->GetSprite(), &devilSprite);
    EXPECT_EQ(screen->titleText->Text(), "New building!");
    EXPECT_EQ(sdk->Calls().back().method, "HideCrossPromo");
    // The level is stored as soon as the popup shows, before the player answers. The fallback of
    // -7 is not a level or a count used here, so a missing key cannot pass as a stored value.
    EXPECT_EQ(engine::Prefs::GetInt(kLastShownKey, -7), 3);
    // Showing the popup does not count as a skip; the key first appears with the decline below.
    EXPECT_FALSE(engine::Prefs::HasKey(kSkipsKey));

    Decline();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 1);
    EXPECT_FALSE(map->IsOpen());

    // Level 3 fits the interval, so what stops the second offer is the stored level of the last
    // one.
    controller->OnEnterMainMenu(3);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "reminder: not due at level index 3 (last offer at 3)"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ReminderTest, AnUpgradeOfferShowsItsSideAndTitleAndBuildOpensThatSide) {
    StartMap(900, 0, 2, 2); // the first building complete: only the third level's 900 is left
    controller->OnEnterMainMenu(3);
    ASSERT_TRUE(controller->LastOffer());
    EXPECT_EQ(controller->LastOffer()->buildingLevel, 2);
    EXPECT_EQ(controller->LastOffer()->price, 900);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(screen->iconImage->GetSprite(), &angelSprite);
    // The title depends on the building's level: level 0 in the previous test gave the
    // new-building text, level 2 gives this one.
    EXPECT_EQ(screen->titleText->Text(), "Upgrade!");

    // Starts from two skips, so the 0 checked at the end must have been written by the build.
    engine::Prefs::SetInt(kSkipsKey, 2);
    Build();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(MapOpenOn(true)) << "build opens the offer's side";
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "(the reminder, slow reveal)"));
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 0) << "a build resets the declines";
}

TEST_F(ReminderTest, NothingAffordableStillCountsAsOffered) {
    // Each side is one coin short of its cheapest price, 50 for the angel and 120 for the devil.
    StartMap(49, 119);
    controller->OnEnterMainMenu(8);
    EXPECT_FALSE(PopupShown());
    // The level is used up although no popup came, so entering the menu at 8 again would not be
    // due even with more coins.
    EXPECT_EQ(engine::Prefs::GetInt(kLastShownKey, -7), 8);
    // The empty check must come first, because calling back() on an empty list is undefined.
    EXPECT_TRUE(sdk->Calls().empty() || sdk->Calls().back().method != "HideCrossPromo");
}

TEST_F(ReminderTest, ThreeDeclinesInARowMeanNeverAgainAndABuildBetweenResetsTheRun) {
    StartMap(100, 0);
    // Enters the menu and reports whether the popup is up. Each shown offer has to be answered
    // before the next call, or the popup left open would count as a new offer.
    auto offersAt = [&](int32_t level) {
        controller->OnEnterMainMenu(level);
        return PopupShown();
    };
    ASSERT_TRUE(offersAt(3));
    Decline();
    ASSERT_TRUE(offersAt(8));
    Decline();
    ASSERT_TRUE(offersAt(13));
    // The skips stand at 2 here and go back to 0, so the next three declines count 1, 2 and 3. The
    // map opened by this build stays open, and the later offers still come.
    Build();
    ASSERT_TRUE(offersAt(18));
    Decline();
    ASSERT_TRUE(offersAt(23));
    Decline();
    ASSERT_TRUE(offersAt(28));
    Decline();
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 3);
    // 33 is 30 levels past the start and fits the interval of 5, so only the three declines hold
    // the offer back.
    EXPECT_FALSE(offersAt(33));
    EXPECT_FALSE(offersAt(38));
    EXPECT_EQ(engine::Prefs::GetInt(kLastShownKey, -7), 28) << "a level not offered is not stored";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "reminder: not due at level index 38 (3 declines in a row)"));
}

TEST_F(ReminderTest, TheHubsIntervalIsReadAtEachEntry) {
    // The other tests have no hub and get offers five levels apart from level 3; here the hub's
    // value takes over.
    auto& hub = engine::Object::Create("Hub").AddComponent<AbTesting::AbTestController>();
    StartMap(100, 0);
    // Interval 0 leaves only the start level due, so level 4 is refused. The refusal must not
    // store the level, or the second entry at 4 would be turned down as already offered.
    hub.popupReminderCityBuildingConfig.levelInterval = 0;
    controller->OnEnterMainMenu(4);
    EXPECT_FALSE(PopupShown());
    hub.popupReminderCityBuildingConfig.levelInterval = 1;
    controller->OnEnterMainMenu(4);
    EXPECT_TRUE(PopupShown());
}

TEST_F(ReminderTest, TheIndicatorsFollowTheMapAtEveryEntryDueOrNot) {
    struct Case {
        int32_t angelCoins;
        int32_t demonCoins;
        bool angel;
        bool devil;
        int32_t level;
    };
    StartMap(0, 0);
    // 50 and 120 are the cheapest prices on each side, so 49 and 119 must leave an indicator off.
    // The levels step around 3, since an offer there would store a level and break the check after
    // the loop.
    for (const Case& c : {Case{50, 0, true, false, 0}, Case{49, 120, false, true, 1}, Case{5000, 5000, true, true, 2},
                          Case{0, 119, false, false, 4}}) {
        SCOPED_TRACE(c.level);
        SetCoins(c.angelCoins, c.demonCoins);
        controller->OnEnterMainMenu(c.level);
        EXPECT_EQ(controller->indicatorHeaven->IsActiveSelf(), c.angel);
        EXPECT_EQ(controller->indicatorHell->IsActiveSelf(), c.devil);
    }
    EXPECT_FALSE(engine::Prefs::HasKey(kLastShownKey)) << "none of these levels was due";

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "reminder: indicators heaven off, hell on at level index 1"));
    // Turns the heaven indicator on first, so that finding it off after the map is gone shows a
    // real change.
    SetCoins(100, 0);
    controller->OnEnterMainMenu(1);
    ASSERT_TRUE(controller->indicatorHeaven->IsActiveSelf());
    // Destroys the map within the call, so the very next menu entry already finds none.
    map->Owner().DestroyImmediate();
    controller->OnEnterMainMenu(3);
    EXPECT_FALSE(controller->indicatorHeaven->IsActiveSelf()) << "no map: nothing to point at";
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, ": metaUpgradeSystem is not set; no offer at level index 3"));
    // Unlike an entry where nothing is affordable, an entry without a map does not use up the
    // level, even at 3, where an offer is due.
    EXPECT_FALSE(engine::Prefs::HasKey(kLastShownKey));
}

TEST_F(ReminderTest, BuildAfterTheMapIsGoneOpensNothing) {
    StartMap(0, 120);
    controller->OnEnterMainMenu(3);
    ASSERT_TRUE(PopupShown());
    // The popup is already up when the map goes, so the controller must check for the map again
    // when the button is pressed.
    map->Owner().DestroyImmediate();
    Build();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, ": build without the city map"));
    // The press still closes the popup and writes 0 skips, although no map can open.
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 0);
}

TEST_F(ReminderTest, NoThanksAppearsTwoSecondsOfGameTimeAfterThePopupShows) {
    noThanksView->duration = 10; // still playing when looked at
    StartMap(100, 0);
    controller->OnEnterMainMenu(3);
    ASSERT_TRUE(PopupShown());
    EXPECT_FALSE(noThanksView->IsPlaying());
    EXPECT_FALSE(screen->ShowedNoThanks());

    // 15 frames give 1.5 s, the 30 at scale 0 add nothing, and 4 more reach 1.9 s, just short of
    // the wait. The last two frames bring it to 2.1 s, so rounding around 2.0 cannot decide the
    // result.
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    engine::Time::SetScale(0);
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_FALSE(screen->ShowedNoThanks()) << "game time stood still";
    engine::Time::SetScale(1);
    for (int i = 0; i < 4; ++i) engine.Step(kFrame);
    EXPECT_FALSE(screen->ShowedNoThanks());
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_TRUE(screen->ShowedNoThanks());
    EXPECT_TRUE(noThanksView->IsPlaying());

    // Closes the popup so that the entry at 8, the next due level, shows it afresh.
    Decline();
    controller->OnEnterMainMenu(8);
    EXPECT_FALSE(screen->ShowedNoThanks()) << "each show starts the wait over";
}

TEST_F(ReminderTest, BothIndicatorsStartOff) {
    engine::Object& held = engine::Object::Create("Held");
    held.SetActive(false); // its creation waits for the activation, with the fields set
    auto& fresh = held.AddComponent<PopupReminderCityBuildingController>();
    // The test does not switch either indicator off itself, so the off state checked below must
    // come from the controller's activation.
    fresh.indicatorHeaven = &engine::Object::Create("Heaven");
    fresh.indicatorHell = &engine::Object::Create("Hell");
    held.SetActive(true);
    EXPECT_FALSE(fresh.indicatorHeaven->IsActiveSelf());
    EXPECT_FALSE(fresh.indicatorHell->IsActiveSelf());
}

TEST_F(ReminderTest, TheControllerIsTheHookTheStateMachineFinds) {
    // The fixture registers nothing by hand: adding the component is enough for both lookups,
    // which must lead to the same object.
    EXPECT_EQ(PopupReminderCityBuildingHook::Instance(), controller);
    EXPECT_EQ(PopupReminderCityBuildingController::Instance(), controller);
}

} // namespace
