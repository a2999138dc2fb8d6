// The offline blocker on a small popup built in code: the start gate, the in-run watch on the
// unscaled clock, the try-again shake, the record taken from the SDK (or after 3 s), a second
// controller, and the end of a watched run.

#include "../flow/GameManagerRig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/Reachability.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/offline/PlaneModeController.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Orvane::Distribution::PlaneModeConfig;
using Orvane::Distribution::PlaneModeController;

namespace {

// Connectivity is set through a static call and not per rig, so a test has to state it before
// relying on it. OfflineRig starts online.
void SetOnline(bool online) {
    engine::Reachability::Set(online ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                     : engine::NetworkReachability::NotReachable);
}

// The loading scene's blocker: a canvas root with the popup and its try-again button.
PlaneModeController& MakeController(engine::Object*& popup, engine::Button*& tryAgain) {
    engine::Object& root = engine::Object::Create("PlaneModeController");
    // The root is inactive while it is put together, so the controller first becomes active at the
    // end, with its popup and button already assigned. On an active root its start-up could run
    // before those two fields are set.
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    popup = &engine::Object::Create("OfflinePopup", &root);
    popup->AddComponent<engine::RectTransform>();
    popup->AddComponent<engine::Image>();
    engine::Object& button = engine::Object::Create("TryAgainButton", popup);
    // The x of 0 is the rest position from which the shake test measures its offsets.
    button.AddComponent<engine::RectTransform>().SetAnchoredPosition(engine::Vector2(0, -220));
    button.AddComponent<engine::Image>();
    tryAgain = &button.AddComponent<engine::Button>();
    auto& controller = root.AddComponent<PlaneModeController>();
    controller.popUpBlocker = popup;
    controller._popupTryAgainButton = tryAgain;
    root.SetActive(true);
    return controller;
}

// One controller with a scripted SDK behind it. The log capture and the engine are members, so
// they exist before the constructor body creates objects, and the log outlives the engine. The
// backend goes to OrvanePlume before the controller is made; sdk is a plain pointer kept from
// before the move and owns nothing.
struct OfflineRig {
    OfflineRig() {
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        sdk = backend.get();
        engine::OrvanePlume::UseBackend(std::move(backend));
        SetOnline(true);
        controller = &MakeController(popup, tryAgain);
    }
    // Runs frames of the given length in seconds; Step(0.1, 15) is 1.5 s.
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(seconds);
    }
    // The event names in call order, taken from the first argument of each tracking call.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> names;
        for (const auto& call : sdk->CallsOf("TrackCustomEvent")) names.push_back(call.arguments.at(0));
        return names;
    }
    float TryAgainX() const { return tryAgain->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().x; }
    // This clock keeps running at a time scale of 0, so it can measure waits while the game is
    // paused.
    double Unscaled() const { return engine::Time::UnscaledTimeAsDouble(); }

    engine::LogCapture log;
    engine::Engine engine;
    engine::ScriptedServicesBackend* sdk = nullptr;
    PlaneModeController* controller = nullptr;
    engine::Object* popup = nullptr;
    engine::Button* tryAgain = nullptr;
};

using Names = std::vector<std::string>;

} // namespace

// A start is held back only if three things meet: the blocker is on, the player is offline and the
// games played have reached the allowed number. With 3 allowed, 2 played still starts and 3 played
// is blocked. Each remaining case lifts one condition, such as being online after 1 of 1.
TEST(PlaneModeGate, AnOfflineStartIsBlockedOnlyForAPlayerWhoHasPlayedEnough) {
    struct Case {
        bool enabled;
        int played;
        int allowed;
        bool online;
        bool starts;
    };
    for (const Case& c : {Case{true, 0, 1, false, true}, Case{true, 1, 1, false, false}, Case{true, 1, 1, true, true},
                          Case{false, 5, 1, false, true}, Case{true, 2, 3, false, true}, Case{true, 3, 3, false, false}}) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", played " << c.played << ", allowed "
                                        << c.allowed << (c.online ? ", online" : ", offline"));
        // A fresh rig for each case keeps tracked calls and popup state from leaking into the next
        // one.
        OfflineRig rig;
        rig.sdk->SetGamesPlayed(c.played);
        PlaneModeConfig config;
        config.PlaneModeEnabled = c.enabled;
        config.AllowedGames = c.allowed;
        rig.controller->SetConfig(config);
        SetOnline(c.online);
        int starts = 0;
        PlaneModeController::TryStartGame([&] { ++starts; });
        EXPECT_EQ(starts, c.starts ? 1 : 0);
        EXPECT_EQ(rig.controller->IsPopupShown(), !c.starts);
        EXPECT_EQ(rig.popup->IsActiveSelf(), !c.starts);
        if (c.starts) {
            EXPECT_TRUE(rig.Tracked().empty());
            continue;
        }
        const auto calls = rig.sdk->CallsOf("TrackCustomEvent");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].arguments,
                  (Names{"offline_mode_popup", "custom", "1,0,2", "Game_count=" + std::to_string(c.played)}));

        // The start popup closes only through try-again, once online.
        rig.tryAgain->Tap();
        // The tap while offline must leave the popup open; only the second tap, made after the
        // connection is back, closes it.
        EXPECT_TRUE(rig.controller->IsPopupShown());
        SetOnline(true);
        rig.tryAgain->Tap();
        EXPECT_FALSE(rig.controller->IsPopupShown());
        EXPECT_FALSE(rig.popup->IsActiveSelf());
        EXPECT_EQ(starts, 0) << "the dropped start stays dropped";
    }
}

// The time scale is changed here only by the two callbacks, so reading it shows which of them has
// run: 0 after the pause, 1 after the resume.
TEST(PlaneModeWatch, ALostConnectionPausesAtTheSecondOfflineCheckAndTheReturnResumesWithinASecond) {
    OfflineRig rig;
    rig.sdk->SetGamesPlayed(1);
    PlaneModeController::RegisterToInGameDisconnection([] { engine::Time::SetScale(0); },
                                                       [] { engine::Time::SetScale(1); });
    ASSERT_TRUE(rig.controller->IsWatching());
    const double start = rig.Unscaled();
    rig.Step(0.1, 5);
    SetOnline(false); // 0.5 s in: the check at 3 s sees it, the one at 6 s acts

    double paused = -1;
    // The 10 s limit keeps a watch that never acts from looping for ever. In that case paused
    // stays -1 and the comparison with 6 fails.
    while (rig.Unscaled() - start < 10 && paused < 0) {
        rig.Step(0.1);
        if (rig.controller->IsInGamePopupOpen()) paused = rig.Unscaled() - start;
    }
    // The tolerance is one frame of 0.1 s plus rounding, since the popup is only looked at after
    // whole frames.
    EXPECT_NEAR(paused, 6.0, 0.11);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(rig.popup->IsActiveSelf());
    EXPECT_EQ(rig.Tracked(), Names{"offline_mode_ingame_popup_on"});

    // The game stands still, the watch does not.
    rig.Step(0.1, 15);
    // After 1.5 s more at scale 0 the popup is still open, because the connection has not come
    // back.
    EXPECT_TRUE(rig.controller->IsInGamePopupOpen());
    SetOnline(true);
    const double back = rig.Unscaled();
    double resumed = -1;
    while (rig.Unscaled() - back < 3 && resumed < 0) {
        rig.Step(0.1);
        if (!rig.controller->IsInGamePopupOpen()) resumed = rig.Unscaled() - back;
    }
    ASSERT_GE(resumed, 0);
    // The small extra allows for rounding in the summed frame times.
    EXPECT_LE(resumed, 1.0 + 1e-6);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(rig.popup->IsActiveSelf());
    EXPECT_EQ(rig.Tracked(), (Names{"offline_mode_ingame_popup_on", "offline_mode_ingame_popup_off"}));
    EXPECT_TRUE(rig.controller->IsCurrentlyOnline());
}

TEST(PlaneModeWatch, NoWatchForANewPlayerOrWithTheBlockerOff) {
    for (const bool enabled : {true, false}) {
        OfflineRig rig;
        // Each pass fails one condition only. With the blocker on, 0 games is below the default of
        // 1 allowed; with it off, 4 games would be enough, so the switch alone prevents the watch.
        rig.sdk->SetGamesPlayed(enabled ? 0 : 4);
        PlaneModeConfig config;
        config.PlaneModeEnabled = enabled;
        rig.controller->SetConfig(config);
        PlaneModeController::RegisterToInGameDisconnection([] { engine::Time::SetScale(0); }, [] {});
        EXPECT_FALSE(rig.controller->IsWatching());
        SetOnline(false);
        // 20 frames of 0.5 s make 10 s, well past the 6 s at which a running watch would have
        // paused the game.
        rig.Step(0.5, 20);
        EXPECT_FALSE(rig.controller->IsPopupShown());
        EXPECT_EQ(engine::Time::Scale(), 1.0f);
    }
}

TEST(PlaneModeShake, TryAgainOfflineSwingsTheButtonFortyPixelsForHalfASecond) {
    OfflineRig rig;
    const float rest = rig.controller->TryAgainRestPosition().x;
    ASSERT_EQ(rest, 0.0f);
    SetOnline(false);
    // Paused: the shake runs on the unscaled clock.
    engine::Time::SetScale(0);
    // The first offset is applied within this call: the loop below expects 40 before any frame has
    // passed.
    rig.controller->ManualRetryConnection();
    EXPECT_TRUE(rig.controller->IsShaking());
    // x = rest + lerp(40 cos(t 2pi / 0.15), 0, t / 0.5), one frame every 0.075 s.
    const float expected[] = {40.0f, -34.0f, 28.0f, -22.0f, 16.0f, -10.0f, 4.0f};
    // A frame is half a swing of 0.15 s, so each sample lands on an extreme and the sign flips
    // every time. At 0.075 s the cosine is -1 and 15% of the time is gone: -40 * 0.85 = -34. At
    // 0.45 s it is 40 * 0.1 = 4. The seventh step reaches 0.525 s, past the end, so no further
    // offset is written.
    for (float offset : expected) {
        EXPECT_NEAR(rig.TryAgainX(), rest + offset, 0.05f);
        rig.Step(0.075);
    }
    EXPECT_FALSE(rig.controller->IsShaking());
    EXPECT_NEAR(rig.TryAgainX(), rest + 4.0f, 0.05f) << "the last offset stays";

    // Again mid-shake: back to the rest position, then a fresh swing from it.
    rig.controller->ManualRetryConnection();
    rig.Step(0.075);
    rig.controller->ManualRetryConnection();
    // The button stood at -34 when the second press came. A swing measured from there would show 6
    // instead of 40, and repeated presses would move the button away for good.
    EXPECT_NEAR(rig.TryAgainX(), rest + 40.0f, 0.05f);
    // 0.75 s is longer than the shake, which therefore ends on its 0.45 s sample again.
    rig.Step(0.075, 10);
    EXPECT_NEAR(rig.TryAgainX(), rest + 4.0f, 0.05f);
    EXPECT_TRUE(rig.Tracked().empty()) << "offline retries track nothing";
}

TEST(PlaneModeRecord, TheSdksRecordIsTakenAtItsInitialisationOrAfterThreeSecondsOfRealTime) {
    {
        OfflineRig rig;
        rig.sdk->SetRemoteItem("Orvane.Distribution.PlaneModeConfig", R"({"AllowedGames": 5})");
        engine::Time::SetScale(0);
        // 2.9 s have passed, just short of the limit. The two frames further down bring it to 3.1
        // s. With the scale at 0, a wait on game time would never end.
        rig.Step(0.1, 29);
        EXPECT_FALSE(rig.controller->OPCompleted());
        EXPECT_EQ(rig.controller->Config().AllowedGames, 1) << "the built-in defaults meanwhile";
        rig.Step(0.1, 2);
        EXPECT_TRUE(rig.controller->OPCompleted()) << "3 s of real time, though the game is paused";
        EXPECT_EQ(rig.controller->Config().AllowedGames, 5);
        // A late initialisation changes nothing any more.
        rig.sdk->SetRemoteItem("Orvane.Distribution.PlaneModeConfig", R"({"AllowedGames": 9})");
        // The item now says 9, so a second reading of the record would show up as 9 instead of 5.
        rig.sdk->FinishInitialization();
        rig.Step(0.1, 2);
        EXPECT_EQ(rig.controller->Config().AllowedGames, 5);
    }
    {
        OfflineRig rig;
        // The item names only two fields. AllowedGames is left out and must keep its default of 1.
        rig.sdk->SetRemoteItem("Orvane.Distribution.PlaneModeConfig", R"({"InGamePopupEnabled": false, "AutoReconnectInterval": 2})");
        rig.sdk->FinishInitialization();
        // One frame is enough once the SDK is initialised; the 3 s wait is not needed.
        rig.Step(0.1);
        EXPECT_TRUE(rig.controller->OPCompleted());
        EXPECT_FALSE(rig.controller->Config().InGamePopupEnabled);
        EXPECT_EQ(rig.controller->Config().AutoReconnectInterval, 2.0f);
        EXPECT_EQ(rig.controller->Config().AllowedGames, 1);
    }
    {
        OfflineRig rig;
        // These values differ from the defaults, so finding the defaults afterwards proves that
        // the record replaced the whole config even with no remote item.
        rig.controller->SetConfig(PlaneModeConfig{false, 7, false, 9, 9});
        rig.sdk->FinishInitialization();
        rig.Step(0.1);
        EXPECT_TRUE(rig.controller->OPCompleted());
        EXPECT_TRUE(rig.controller->Config().PlaneModeEnabled) << "no item: a record of defaults";
        EXPECT_EQ(rig.controller->Config().AllowedGames, 1);
    }
}

TEST(PlaneModeController, ASecondControllerDestroysItselfAndTheFirstStays) {
    OfflineRig rig;
    engine::Object* popup = nullptr;
    engine::Button* button = nullptr;
    PlaneModeController& second = MakeController(popup, button);
    // The reference is taken while the second controller still exists and reads as null once its
    // object is destroyed. After the step, second, popup and button must not be used.
    engine::Ref<engine::Object> secondRoot(&second.Owner());
    rig.Step(0.1);
    EXPECT_EQ(secondRoot, nullptr);
    EXPECT_EQ(PlaneModeController::Instance(), rig.controller);
    EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Error, "Two Plane Mode Controllers Present In Scene"));
}

TEST(PlaneModeWatch, EndingTheWatchWithThePopupOpenPutsTimeBackToNormal) {
    OfflineRig rig;
    rig.sdk->SetGamesPlayed(3);
    PlaneModeController::RegisterToInGameDisconnection([] { engine::Time::SetScale(0); },
                                                       [] { engine::Time::SetScale(1); });
    SetOnline(false);
    // 7.5 s offline is past the second check at 6 s, so the popup is open and the pause callback
    // has run.
    rig.Step(0.25, 30);
    ASSERT_TRUE(rig.controller->IsInGamePopupOpen());
    ASSERT_EQ(engine::Time::Scale(), 0.0f);

    // Ending the watch while the popup is open has to run the resume callback. Otherwise the scale
    // would stay at 0 with nobody left to restore it.
    PlaneModeController::UnregisterFromInGameDisconnection();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(rig.controller->IsPopupShown());
    EXPECT_FALSE(rig.controller->IsWatching());
    EXPECT_EQ(rig.Tracked(), (Names{"offline_mode_ingame_popup_on", "offline_mode_ingame_popup_off"}));

    // A watch that never opened the popup still tracks its end, and calls nothing.
    SetOnline(true);
    // The resume callback would set 0.5, so a scale still at 1 proves that it was not called.
    PlaneModeController::RegisterToInGameDisconnection([] {}, [] { engine::Time::SetScale(0.5f); });
    PlaneModeController::UnregisterFromInGameDisconnection();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(rig.Tracked().back(), "offline_mode_ingame_popup_off");
    // One "on" and one "off" from the first watch, one "off" from the second.
    EXPECT_EQ(rig.Tracked().size(), 3u);
}

// The same ending through the real game flow. The test registers no callbacks of its own, so both
// the pause and the return to normal time come from the game's code.
TEST(PlaneModeWatch, ARunThatEndsOfflineLeavesTheMenuAtNormalTime) {
    ShellTests::ShellRig rig(10);
    rig.hub->generalConfig.planeModeBlocker = true;
    rig.sdk->SetGamesPlayed(1);
    SetOnline(true);
    engine::Object* popup = nullptr;
    engine::Button* button = nullptr;
    PlaneModeController& gate = MakeController(popup, button);
    rig.Build(false);
    rig.ToMenu();
    rig.manager->StartGameplay();
    ASSERT_EQ(rig.manager->CurrentGameState(), GameState::Gameplay);
    SetOnline(false);
    rig.Steps(30); // 7.5 s of frames
    ASSERT_TRUE(gate.IsInGamePopupOpen());
    ASSERT_EQ(engine::Time::Scale(), 0.0f);

    // The run is finished and left while still offline, so a returning connection cannot be what
    // closes the popup.
    rig.gameplay->FinishGameplay(false);
    rig.manager->RetryGameplay();
    EXPECT_EQ(rig.manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(gate.IsPopupShown());
}
