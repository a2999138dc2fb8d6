// The city-building reminder on a small scene built in code: its popup with the animation views
// the content gives it, a stand-in city map, and the two menu indicators.

#include "retention/reminder/PopupReminderCityBuildingController.h"
#include "retention/reminder/PopupReminderCityBuildingScreen.h"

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

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reminder = Orvane::Optimisation::Popup_Reminder_City_Building;
using Reminder::CityMapOffer;
using Reminder::PopupReminderCityBuildingController;
using Reminder::PopupReminderCityBuildingScreen;

namespace {

// Stands in for the city map: answers as the test sets it and remembers the sides it opened.
class FakeCityMap : public Reminder::ReminderCityMap {
public:
    bool HasPurchaseOptions(bool isAngel) override { return isAngel ? angelAffordable : devilAffordable; }
    std::optional<CityMapOffer> GetCheapestPurchase() override { return offer; }
    void Show(bool isAngel) override { shown.push_back(isAngel); }

    bool angelAffordable = false;
    bool devilAffordable = false;
    std::optional<CityMapOffer> offer;
    std::vector<bool> shown;
};

} // namespace

ENGINE_TYPE(FakeCityMap, "Tests.Reminder.FakeCityMap", Orvane::Optimisation::Popup_Reminder_City_Building::ReminderCityMap);

namespace {

constexpr double kFrame = 0.1;
constexpr const char* kLastShownKey = "Orvane_Orvane_ReminderPopupCityBuilding_LastLevelPopupShown";
constexpr const char* kSkipsKey = "Orvane_Orvane_ReminderPopupCityBuilding_ConsecutiveSkips";

class ReminderTest : public ::testing::Test {
protected:
    ReminderTest() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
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
        screen->angelIcon = engine::Asset<engine::Sprite>(&angelSprite, "Sprites/Angel");
        screen->devilIcon = engine::Asset<engine::Sprite>(&devilSprite, "Sprites/Devil");
        screen->buildingTitle = "New building!";
        screen->upgradeTitle = "Upgrade!";
        screen->buildButton = &Ui("Build", &panel).AddComponent<engine::Button>();
        engine::Object& noThanks = Ui("NoThanks", &panel);
        noThanks.AddComponent<engine::Image>();
        screen->noThanksButton = &noThanks.AddComponent<engine::Button>();
        noThanksView = &noThanks.AddComponent<Orvane::Kit::FadeAnimationView>();
        popup.SetActive(false);

        controller = &engine::Object::Create("ReminderPopup").AddComponent<PopupReminderCityBuildingController>();
        controller->popupReminderCityBuildingScreen = screen;
        controller->indicatorHeaven = &engine::Object::Create("HeavenIndicator");
        controller->indicatorHell = &engine::Object::Create("HellIndicator");
        map = &engine::Object::Create("MetaMap").AddComponent<FakeCityMap>();
        controller->metaUpgradeSystem = map;
        engine.Step(kFrame);
    }

    static engine::Object& Ui(const char* name, engine::Object* parent) {
        engine::Object& object = engine::Object::Create(name, parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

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

    engine::Engine engine;
    engine::LogCapture log;
    engine::ScriptedServicesBackend* sdk = nullptr;
    engine::Sprite angelSprite;
    engine::Sprite devilSprite;
    engine::Object& canvas = engine::Object::Create("Canvas");
    PopupReminderCityBuildingScreen* screen = nullptr;
    Orvane::Kit::AbstractAnimationView* noThanksView = nullptr;
    PopupReminderCityBuildingController* controller = nullptr;
    FakeCityMap* map = nullptr;
};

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
            if (PopupReminderCityBuildingController::IsDueLevel(level, 3, c.interval)) due.push_back(level);
        }
        EXPECT_EQ(due, c.due);
    }
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_TRUE(PopupReminderCityBuildingController::IsDueLevel(kMin, 0, -1)) << "no INT_MIN % -1";
    EXPECT_FALSE(PopupReminderCityBuildingController::IsDueLevel(kMax, kMin, 0)) << "the distance in 64 bits";
    EXPECT_TRUE(PopupReminderCityBuildingController::IsDueLevel(kMax, -1, 2));
}

TEST_F(ReminderTest, ADeclinedDevilOfferIsStoredAndNotRepeatedForTheSameLevel) {
    map->devilAffordable = true;
    map->offer = CityMapOffer{false, 0, 120};
    controller->OnEnterMainMenu(3);

    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(screen->iconImage->GetSprite(), &devilSprite);
    EXPECT_EQ(screen->titleText->Text(), "New building!");
    EXPECT_EQ(sdk->Calls().back().method, "HideCrossPromo");
    EXPECT_EQ(engine::Prefs::GetInt(kLastShownKey, -7), 3);
    EXPECT_FALSE(engine::Prefs::HasKey(kSkipsKey));

    Decline();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 1);
    EXPECT_TRUE(map->shown.empty());

    controller->OnEnterMainMenu(3);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "reminder: not due at level index 3 (last offer at 3)"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ReminderTest, AnUpgradeOfferShowsItsSideAndTitleAndBuildOpensThatSide) {
    map->angelAffordable = true;
    map->offer = CityMapOffer{true, 2, 900};
    controller->OnEnterMainMenu(3);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(screen->iconImage->GetSprite(), &angelSprite);
    EXPECT_EQ(screen->titleText->Text(), "Upgrade!");

    engine::Prefs::SetInt(kSkipsKey, 2);
    Build();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(map->shown, std::vector<bool>{true});
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 0) << "a build resets the declines";
}

TEST_F(ReminderTest, NothingAffordableStillCountsAsOffered) {
    controller->OnEnterMainMenu(8);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Prefs::GetInt(kLastShownKey, -7), 8);
    EXPECT_TRUE(sdk->Calls().empty() || sdk->Calls().back().method != "HideCrossPromo");
}

TEST_F(ReminderTest, ThreeDeclinesInARowMeanNeverAgainAndABuildBetweenResetsTheRun) {
    map->offer = CityMapOffer{true, 0, 100};
    auto offersAt = [&](int32_t level) {
        controller->OnEnterMainMenu(level);
        return PopupShown();
    };
    ASSERT_TRUE(offersAt(3));
    Decline();
    ASSERT_TRUE(offersAt(8));
    Decline();
    ASSERT_TRUE(offersAt(13));
    Build();
    ASSERT_TRUE(offersAt(18));
    Decline();
    ASSERT_TRUE(offersAt(23));
    Decline();
    ASSERT_TRUE(offersAt(28));
    Decline();
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 3);
    EXPECT_FALSE(offersAt(33));
    EXPECT_FALSE(offersAt(38));
    EXPECT_EQ(engine::Prefs::GetInt(kLastShownKey, -7), 28) << "a level not offered is not stored";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "reminder: not due at level index 38 (3 declines in a row)"));
}

TEST_F(ReminderTest, TheHubsIntervalIsReadAtEachEntry) {
    auto& hub = engine::Object::Create("Hub").AddComponent<AbTesting::AbTestController>();
    map->offer = CityMapOffer{true, 0, 100};
    hub.popupReminderCityBuildingConfig.levelInterval = 0;
    controller->OnEnterMainMenu(4);
    EXPECT_FALSE(PopupShown());
    hub.popupReminderCityBuildingConfig.levelInterval = 1;
    controller->OnEnterMainMenu(4);
    EXPECT_TRUE(PopupShown());
}

TEST_F(ReminderTest, TheIndicatorsFollowTheMapAtEveryEntryDueOrNot) {
    struct Case {
        bool angel;
        bool devil;
        int32_t level;
    };
    for (const Case& c : {Case{true, false, 0}, Case{false, true, 1}, Case{true, true, 2}, Case{false, false, 4}}) {
        SCOPED_TRACE(c.level);
        map->angelAffordable = c.angel;
        map->devilAffordable = c.devil;
        controller->OnEnterMainMenu(c.level);
        EXPECT_EQ(controller->indicatorHeaven->IsActiveSelf(), c.angel);
        EXPECT_EQ(controller->indicatorHell->IsActiveSelf(), c.devil);
    }
    EXPECT_FALSE(engine::Prefs::HasKey(kLastShownKey)) << "none of these levels was due";

    map->angelAffordable = true;
    controller->OnEnterMainMenu(1);
    ASSERT_TRUE(controller->indicatorHeaven->IsActiveSelf());
    map->Owner().DestroyImmediate();
    controller->OnEnterMainMenu(3);
    EXPECT_FALSE(controller->indicatorHeaven->IsActiveSelf()) << "no map: nothing to point at";
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, ": metaUpgradeSystem is not set; no offer at level index 3"));
    EXPECT_FALSE(engine::Prefs::HasKey(kLastShownKey));
}

TEST_F(ReminderTest, BuildAfterTheMapIsGoneOpensNothing) {
    map->offer = CityMapOffer{false, 0, 100};
    controller->OnEnterMainMenu(3);
    ASSERT_TRUE(PopupShown());
    map->Owner().DestroyImmediate();
    Build();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, ": build without the city map"));
    EXPECT_EQ(engine::Prefs::GetInt(kSkipsKey, -7), 0);
}

TEST_F(ReminderTest, NoThanksAppearsTwoSecondsOfGameTimeAfterThePopupShows) {
    noThanksView->duration = 10; // still playing when looked at
    map->offer = CityMapOffer{true, 0, 100};
    controller->OnEnterMainMenu(3);
    ASSERT_TRUE(PopupShown());
    EXPECT_FALSE(noThanksView->IsPlaying());
    EXPECT_FALSE(screen->ShowedNoThanks());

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

    Decline();
    map->offer = CityMapOffer{true, 0, 100};
    controller->OnEnterMainMenu(8);
    EXPECT_FALSE(screen->ShowedNoThanks()) << "each show starts the wait over";
}

TEST_F(ReminderTest, BothIndicatorsStartOff) {
    engine::Object& held = engine::Object::Create("Held");
    held.SetActive(false); // its creation waits for the activation, with the fields set
    auto& fresh = held.AddComponent<PopupReminderCityBuildingController>();
    fresh.indicatorHeaven = &engine::Object::Create("Heaven");
    fresh.indicatorHell = &engine::Object::Create("Hell");
    held.SetActive(true);
    EXPECT_FALSE(fresh.indicatorHeaven->IsActiveSelf());
    EXPECT_FALSE(fresh.indicatorHell->IsActiveSelf());
}

TEST_F(ReminderTest, TheControllerIsTheHookTheStateMachineFinds) {
    EXPECT_EQ(PopupReminderCityBuildingHook::Instance(), controller);
    EXPECT_EQ(PopupReminderCityBuildingController::Instance(), controller);
}

} // namespace
