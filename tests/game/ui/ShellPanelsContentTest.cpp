// The shipped menu, settings popup, fail panel and offline popup, booted through both scenes:
// each button is what a finger at its centre hits while its panel is shown, the offline popup
// covers everything, and every localized text of these panels has its English and French.

#include "../ContentRig.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/OrvanePlume.h"
#include "engine/services/Reachability.h"
#include "engine/services/ScriptedServicesBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "foundation/widgets/CountdownClockWidget.h"
#include "foundation/widgets/NoThanksButton.h"
#include "engine/ui/Label.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/offline/PlaneModeController.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UIManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Orvane::Distribution::PlaneModeController;

namespace {

// Averages corners 0 and 2, which lie diagonally across the rect, so the pivot plays no part:
// corners at (100, 40) and (300, 120) give (200, 80). The point goes to the raycast unconverted.
// An object with no rect transform gives a default vector instead of a failure, so a wrong point
// is the sign of a missing rect.
engine::Vector2 Centre(const engine::Object& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return {};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
}

// The top-most UI hit at the control's centre is the control or something inside it.
testing::AssertionResult TopMostAtCentre(const engine::Selectable* control, const char* what) {
    // Checked before Owner() is used, so a reference left unset in the content becomes a failure
    // with the control's name instead of a crash.
    if (control == nullptr) return testing::AssertionFailure() << what << " is not set";
    const std::vector<engine::UiRaycastHit> hits = engine::EventSystem::RaycastAll(Centre(control->Owner()));
    if (hits.empty()) return testing::AssertionFailure() << what << ": nothing is hit at its centre";
    // The hit may be a label or icon inside the button, so the test is for descent from the
    // control, not for identity. The first hit alone is judged; whatever lies deeper in the list
    // would not get the tap.
    if (!hits.front().object->IsChildOf(control->Owner())) {
        const engine::Vector2 centre = Centre(control->Owner());
        return testing::AssertionFailure() << what << " at (" << centre.x << ", " << centre.y << "): covered by "
                                           << hits.front().object->Name();
    }
    return testing::AssertionSuccess();
}

// Boots the shipped assets up to the menu. The constructor reports nothing when the boot stalls,
// so a test has to assert manager, its state and ui before using them. The log is a member and is
// built before the constructor body runs, so it captures the whole boot.
class Boot {
public:
    Boot() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(settings);
        auto backend = std::make_unique<engine::ScriptedServicesBackend>();
        // Taken before the move below hands ownership over. From then on sdk is a borrowed
        // pointer, used to script replies while the game runs.
        sdk = backend.get();
        // Served before the backend is installed and the first scene loads, so the configuration
        // is already in place when the game's start-up code asks for it.
        GameTests::ServeRemoteConfig(*sdk);
        engine::OrvanePlume::UseBackend(std::move(backend));
        engine::Scenes::LoadImmediate(0);
        // The limit is 3600 steps of 1/60 s, one minute of game time. The null test comes first so
        // the state is not read through a missing manager. Running out of steps ends the loop
        // silently.
        for (int i = 0; i < 60 * 60 && (manager == nullptr || manager->CurrentGameState() != GameState::Menu); ++i) {
            engine_->Step(1.0 / 60.0);
            // Searched again after each step until found, because scene 0 need not hold the
            // manager when the first step runs. Once found, the pointer is kept.
            if (manager == nullptr) manager = engine::FindFirst<GameManager>();
        }
        ui = engine::FindFirst<UIManager>();
    }
    ~Boot() { engine_->Shutdown(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step(1.0 / 60.0);
    }

    engine::LogCapture log;
    engine::ScriptedServicesBackend* sdk = nullptr;
    GameManager* manager = nullptr;
    UIManager* ui = nullptr;

private:
    // Declared last, so it is destroyed first, while the log still exists to receive its messages.
    std::unique_ptr<engine::Engine> engine_;
};

// Every LocalizeTextMesh key of a content document.
void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        // A node without a type falls back to the empty string and is passed over. A matching node
        // must have fields and localizedTextKey, since at() throws when either is missing and the
        // test then fails. The set folds a key shared by several texts into one.
        if (node.value("type", "") == "LocalizeTextMesh") keys.insert(node.at("fields").at("localizedTextKey"));
        // The walk goes on below a match too, so texts nested at any depth are found. Scalars
        // match neither branch and end the recursion.
        for (const auto& [name, child] : node.items()) CollectKeys(child, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectKeys(child, keys);
    }
}

} // namespace

// One boot is carried through four situations in turn: menu, settings popup, fail panel, offline
// popup. Each part starts from the state the part before it left, so the order matters.
TEST(ShellPanelsContent, EachButtonIsTheTopMostHitAtItsCentreWhileItsPanelIsShown) {
    Boot boot;
    ASSERT_NE(boot.manager, nullptr);
    ASSERT_EQ(boot.manager->CurrentGameState(), GameState::Menu);
    ASSERT_NE(boot.ui, nullptr);
    MenuPanel& menu = *boot.ui->menuPanel;
    boot.Step(1);

    // The heaven and hell references point at objects, not at buttons, so the component is looked
    // up here. An unset object or one without a button gives null, which TopMostAtCentre reports
    // as not set.
    auto buttonOf = [](const engine::Ref<engine::Object>& object) {
        return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    };
    EXPECT_TRUE(TopMostAtCentre(menu.startButton.Get(), "startButton"));
    EXPECT_TRUE(TopMostAtCentre(menu.storeButton.Get(), "storeButton"));
    EXPECT_TRUE(TopMostAtCentre(menu.settingsButton.Get(), "settingsButton"));
    EXPECT_TRUE(TopMostAtCentre(menu.rewardedButton.Get(), "rewardedButton"));
    EXPECT_TRUE(TopMostAtCentre(buttonOf(menu.heavenButton), "heavenButton"));
    EXPECT_TRUE(TopMostAtCentre(buttonOf(menu.hellButton), "hellButton"));
    // The debug tools' corner stays free.
    for (const engine::Selectable* control :
         {static_cast<engine::Selectable*>(menu.startButton.Get()), static_cast<engine::Selectable*>(menu.storeButton.Get()),
          static_cast<engine::Selectable*>(menu.settingsButton.Get()),
          static_cast<engine::Selectable*>(menu.rewardedButton.Get())}) {
        const engine::Vector2 centre = Centre(control->Owner());
        // Both coordinates have to be under 300 to fail: a centre at (250, 250) is rejected, while
        // (250, 500) passes.
        EXPECT_FALSE(centre.x < 300 && centre.y < 300) << control->Owner().Name() << " in the bottom-left corner";
    }

    SettingsPopup& popup = *menu.settingsPopup;
    // No frame is stepped between this call and the checks, so the popup must take hits as soon as
    // Show returns. The same holds for Hide below.
    popup.Show();
    EXPECT_TRUE(TopMostAtCentre(popup.closeButton.Get(), "closeButton"));
    EXPECT_TRUE(TopMostAtCentre(popup.termsOfUseButton.Get(), "termsOfUseButton"));
    EXPECT_TRUE(TopMostAtCentre(popup.privacyPolicyButton.Get(), "privacyPolicyButton"));
    EXPECT_TRUE(TopMostAtCentre(popup.vibrationToggle.Get(), "vibrationToggle"));
    EXPECT_TRUE(TopMostAtCentre(popup.soundToggle.Get(), "soundToggle"));
    // An unset control would give false as well, but startButton passed the same check above, so
    // false here means that it is covered.
    EXPECT_FALSE(TopMostAtCentre(menu.startButton.Get(), "startButton")) << "the open popup covers the menu";
    popup.Hide();
    EXPECT_TRUE(TopMostAtCentre(menu.startButton.Get(), "startButton"));

    boot.manager->StartGameplay();
    // Passing false ends the run as lost. The run has to be started first, and the state is
    // asserted before the fail panel is used.
    boot.manager->gameplayController->FinishGameplay(false);
    ASSERT_EQ(boot.manager->CurrentGameState(), GameState::FinishFail);
    FinishFailPanel& fail = *boot.ui->finishFailPanel;
    ASSERT_TRUE(fail.IsShown());
    EXPECT_TRUE(TopMostAtCentre(fail.retryButton.Get(), "retryButton"));
    EXPECT_TRUE(TopMostAtCentre(fail.skipButton.Get(), "skipButton"));
    // The clock and the texts are no tap targets, so they are checked just for being set.
    EXPECT_TRUE(fail.clock != nullptr && fail.nothanksButton != nullptr && fail.skipText != nullptr);
    EXPECT_TRUE(fail.wrongTargetAngel != nullptr && fail.wrongTargetDevil != nullptr && fail.almost != nullptr &&
                fail.wrongTargetAngelLocalized != nullptr && fail.wrongTargetDevilLocalized != nullptr);
    EXPECT_FALSE(TopMostAtCentre(menu.startButton.Get(), "startButton")) << "the hidden menu takes no tap";

    // Back at the menu, an offline start from the blocker level shows the popup over it all.
    boot.manager->RetryGameplay();
    ASSERT_EQ(boot.manager->CurrentGameState(), GameState::Menu);
    PlaneModeController* blocker = PlaneModeController::Instance();
    ASSERT_NE(blocker, nullptr) << "the loading scene's blocker outlives the load";
    EXPECT_FALSE(blocker->IsPopupShown());
    ASSERT_NE(blocker->popUpBlocker, nullptr);
    EXPECT_FALSE(blocker->popUpBlocker->IsActiveSelf()) << "hidden at creation";
    // The games played and the reachability are both set before TryStartGame, which takes its
    // decision during the call: the popup is expected right after it, with no step between.
    boot.sdk->SetGamesPlayed(3);
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    // The callback is the start itself, so running it at all fails the test.
    PlaneModeController::TryStartGame([] { FAIL() << "an offline start must be blocked"; });
    ASSERT_TRUE(blocker->IsPopupShown());
    EXPECT_TRUE(TopMostAtCentre(blocker->_popupTryAgainButton.Get(), "_popupTryAgainButton"));
    for (const engine::Selectable* control :
         {static_cast<engine::Selectable*>(menu.startButton.Get()), static_cast<engine::Selectable*>(menu.storeButton.Get()),
          static_cast<engine::Selectable*>(menu.settingsButton.Get()),
          static_cast<engine::Selectable*>(menu.rewardedButton.Get())}) {
        const auto hits = engine::EventSystem::RaycastAll(Centre(control->Owner()));
        ASSERT_FALSE(hits.empty());
        // Any object of the popup may take the hit. What counts is that the menu button beneath
        // does not.
        EXPECT_TRUE(hits.front().object->IsChildOf(*blocker->popUpBlocker)) << control->Owner().Name() << " is not covered";
    }
    const engine::Canvas* popupCanvas = engine::Canvas::RootOf(*blocker->popUpBlocker);
    ASSERT_NE(popupCanvas, nullptr);
    for (const engine::Canvas* canvas : engine::FindAll<engine::Canvas>())
        if (canvas != popupCanvas && canvas->IsRootCanvas()) {
            // The raycasts cover four points; comparing sorting orders extends the claim to the
            // other root canvases. The order must be strictly higher, so a tie fails: 10 against
            // 10 is not enough.
            EXPECT_GT(popupCanvas->SortingOrder(), canvas->SortingOrder()) << canvas->Owner().Name();
        }
    EXPECT_TRUE(boot.log.IsQuiet()) << "the shipped panels are fully wired";
}

// Needs no engine: it reads the content documents and the text table straight from disk.
TEST(ShellPanelsContent, EveryLocalizedTextOfThesePanelsHasEnglishAndFrench) {
    std::set<std::string> keys;
    for (const fs::path& document :
         {fs::path("resources/Shell/Panels/MenuPanel.json"), fs::path("resources/Shell/Panels/FinishFailPanel.json"),
          fs::path("scenes/Loading.json")}) {
        std::ifstream file(fs::path(ASSETS_DIR) / document);
        // A document that cannot be opened makes parse throw on the empty input, so a moved file
        // fails the test instead of adding no keys.
        CollectKeys(nlohmann::json::parse(file), keys);
    }
    // Guards the loop below, which would pass without checking anything if the walk found no keys.
    // The count is of distinct keys over all three documents.
    EXPECT_GE(keys.size(), 15u);
    pugi::xml_document texts;
    ASSERT_TRUE(texts.load_file((fs::path(ASSETS_DIR) / "resources" / "LangTexts.xml").c_str()));
    for (const std::string& key : keys) {
        // A missing Texts or Entries node yields a null node and the chained calls stay valid on
        // it, so a wrong table layout also ends at the assertion below.
        const pugi::xml_node entry = texts.child("Texts").child("Entries").find_child_by_attribute("TextKey", "name", key.c_str());
        ASSERT_TRUE(entry) << key << " is not in LangTexts";
        // child_value gives an empty string both for a missing language element and for one
        // without text, so either fails. These are expectations, so the remaining keys are still
        // checked, whereas a key with no entry stops the test.
        EXPECT_FALSE(std::string(entry.child_value("EN")).empty()) << key;
        EXPECT_FALSE(std::string(entry.child_value("FR")).empty()) << key;
    }
}
