/*
 * Decides which panel is on screen, going by the game state and the optional features that are
 * switched on. OnCreate builds the registry, hides it and listens to the game manager, the loading
 * panel and the store events; from then on panel changes go through ShowPanel, which hides the
 * registered panels that are up before it shows the next. The end of loading leads to
 * FinishInitialization, at once or after the storyline has loaded, and its work runs a single
 * time. A panel outside allPanels is neither hidden nor initialized here.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayController.h"
#include "game/liveops/AmbientSfxController.h"
#include "game/liveops/ChestroomController.h"
#include "game/liveops/DynamicLeaderboardController.h"
#include "game/liveops/MagnetController.h"
#include "game/liveops/StickerCollectionsController.h"
#include "game/liveops/StorylineController.h"
#include "game/store/StorePanel.h"
#include "game/ui/ChestroomPanel.h"
#include "game/ui/FinishFailPanel.h"
#include "game/ui/FinishSuccessLeaderboardPanel.h"
#include "game/ui/FinishSuccessPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/StickerCollectionPanel.h"
#include "game/ui/StickerCollectionsPanel.h"
#include "game/ui/StickersPackOpeningPanel.h"

#include <utility>

namespace {

using Hub = AbTesting::AbTestController;
using Chestroom = Orvane::Optimisation::Chestroom::ChestroomController;
using Leaderboard = Orvane::Optimisation::DynamicLeaderboard::DynamicLeaderboardController;
using Magnet = Orvane::Optimisation::Magnet::MagnetController;
using Ambient = Orvane::Optimisation::AmbientSfx::AmbientSfxController;

// The live controller of a feature whose switch is on; a missing one is a content error, and the
// feature then counts as off.
template <typename T>
T* Feature(const char* what) {
    T* controller = T::Instance();
    if (controller == nullptr)
        engine::Log::Error("UIManager: {} is on but the scene has no {}", what, engine::TypeOf<T>().ShortName());
    return controller;
}

// Off without a hub, so a scene that lacks one never waits for a storyline.
bool StorylineOn() {
    const Hub* hub = Hub::Instance();
    return hub != nullptr && hub->Storyline();
}

} // namespace

// --- registry ----------------------------------------------------------------------------------

void UIManager::OnCreate() {
    // The index in the error below counts in this order: 0 is loadingPanel, 7 is chestoroomPanel,
    // 10 is stickerCollectionPanel.
    allPanels = {loadingPanel,          menuPanel,
                 gameplayPanel,         finishSuccessPanel,
                 finishFailPanel,       storePanel,
                 finishSuccessPanelLeaderboard, chestoroomPanel,
                 stickerCollectionsPanel, stickersPackOpeningPanel,
                 stickerCollectionPanel};
    for (size_t i = 0; i < allPanels.size(); ++i) {
        if (allPanels[i] == nullptr) engine::Log::Error("UIManager: panel {} of the registry is not set", i);
    }
    // Forced, so panels that do not report themselves as shown are hidden too.
    HideAllPanels(true);
    SubscribeToGameManager();
    if (loadingPanel != nullptr) loadingPanel->OnLoadingFinished.Add(this, &UIManager::OnLoadingFinished);
    // These two events are static, so they are wired without going through the panel references.
    MenuPanel::OnStorePageOpen.Add(this, &UIManager::StoreOpen);
    StorePanel::OnStorePageClose.Add(this, &UIManager::StoreClose);
}

void UIManager::OnFirstFrame() {
    // Created before the game manager: its first frame has not run yet, so nothing is missed.
    SubscribeToGameManager();
    if (StorylineOn()) {
        // Started here so that it can run alongside the loading panel; OnLoadingFinished waits for
        // it if it is not done by then.
        if (auto* storyline = Feature<StorylineController>("Storyline")) storyline->Load();
    }
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->gameplayController != nullptr)
        manager->gameplayController->OnLevelChanged.Add(this, &UIManager::ChangeLevelText);
    else
        engine::Log::Error("UIManager: no game manager with a gameplay controller to follow the level");
}

GameManager* UIManager::ResolvedGameManager() const {
    if (GameManager* manager = gameManager.Get()) return manager;
    return GameManager::Instance();
}

void UIManager::SubscribeToGameManager() {
    // Called from both OnCreate and OnFirstFrame; without this check a manager found the first
    // time would get each handler twice.
    if (subscribedTo_ != nullptr) return;
    GameManager* manager = ResolvedGameManager();
    if (manager == nullptr) return;
    subscribedTo_ = engine::Ref<GameManager>(manager);
    manager->OnGameStateChanged.Add(this, &UIManager::OnGameStateChanged);
    manager->OnGoalSet.Add(this, &UIManager::SetGoal);
    manager->OnMoneyCollectStarted.Add(this, &UIManager::OpenMoneyPrefab);
}

void UIManager::HideAllPanels(bool forceHide) {
    for (const engine::Ref<UIPanel>& panel : allPanels) {
        UIPanel* target = panel.Get();
        if (target != nullptr && (forceHide || target->IsShown())) target->HidePanel();
    }
}

void UIManager::ShowPanel(UIPanel* panel) {
    // Runs before the null check, so an unset panel leaves the screen without any registered
    // panel. Showing the panel that is already up hides and reopens it.
    HideAllPanels(false);
    if (panel == nullptr) {
        engine::Log::Error("UIManager: asked to show a panel that is not set");
        return;
    }
    panel->ShowPanel();
}

// --- state -> panel ----------------------------------------------------------------------------

void UIManager::OnGameStateChanged(GameState /*previous*/, GameState next) {
    const Hub* hub = Hub::Instance();
    switch (next) {
    case GameState::Loading:
        ShowPanel(loadingPanel.Get());
        break;
    case GameState::Menu: {
        // Left to right, stopping at the first that decides: a switched-off feature is not asked.
        if (hub != nullptr && hub->chestroomConfig.chestroomActive) {
            const Chestroom* chestroom = Feature<Chestroom>("chestroomActive");
            // Three keys are enough. With 3 keys and a sticker pack ready the chest room wins and
            // the stickers are not asked; with 2 keys the choice moves on to the stickers.
            if (chestroom != nullptr && chestroom->KeysCount() > 2) {
                ShowPanel(chestoroomPanel.Get());
                break;
            }
        }
        if (hub != nullptr && hub->stickerCollectionsConfig.stickerCollectionsActive) {
            const auto* stickers = Feature<StickerCollectionsController>("stickerCollectionsActive");
            // Completed collections or a pack that is not ready fall through to the menu.
            if (stickers != nullptr && !stickers->IsCompleted() && stickers->IsStickersPackReady()) {
                ShowPanel(stickersPackOpeningPanel.Get());
                break;
            }
        }
        ShowPanel(menuPanel.Get());
        break;
    }
    case GameState::Gameplay:
        ShowPanel(gameplayPanel.Get());
        break;
    case GameState::FinishSuccess: {
        // The plain panel is the fallback: no hub, the feature off, its controller missing, or the
        // leaderboard already reporting number one. Only a live leaderboard with a place still to
        // gain gets the other panel.
        bool plain = hub == nullptr || !hub->Leaderboard();
        if (!plain) {
            const Leaderboard* leaderboard = Feature<Leaderboard>("Leaderboard");
            plain = leaderboard == nullptr || leaderboard->IsNumberOne();
        }
        // The two panels are different types, so both are cast to give the conditional one common
        // type.
        ShowPanel(plain ? static_cast<UIPanel*>(finishSuccessPanel.Get())
                        : static_cast<UIPanel*>(finishSuccessPanelLeaderboard.Get()));
        if (hub != nullptr && hub->AmbientSfx()) {
            if (auto* ambient = Feature<Ambient>("AmbientSfx")) ambient->StopAmbient(false);
        }
        break;
    }
    case GameState::FinishFail:
        if (hub != nullptr && hub->Magnet()) {
            if (auto* magnet = Feature<Magnet>("Magnet")) magnet->Hide();
        }
        if (hub != nullptr && hub->AmbientSfx()) {
            if (auto* ambient = Feature<Ambient>("AmbientSfx")) ambient->StopAmbient(false);
        }
        ShowPanel(finishFailPanel.Get());
        break;
    default:
        // Any state without a case of its own leaves no registered panel up.
        HideAllPanels(false);
        break;
    }
}

// --- end of loading ----------------------------------------------------------------------------

void UIManager::OnLoadingFinished() {
    // A repeated finish signal must not add a second LoadFinish handler while the first is
    // waiting.
    if (initialized_ || waitingForStoryline_) return;
    if (StorylineOn()) {
        StorylineController* storyline = Feature<StorylineController>("Storyline");
        if (storyline != nullptr && storyline->LoadState() != LoadStates::Loaded) {
            waitingForStoryline_ = true;
            // A load that never completes keeps the game on the loading panel: the loader's
            // contract is to report.
            storylineToken_ = storyline->LoadFinish.Add(*this, [this] {
                // The handler takes itself off by its token, and looks the controller up again
                // instead of relying on the pointer from when it was added.
                if (StorylineController* source = StorylineController::Instance()) source->LoadFinish.Remove(storylineToken_);
                waitingForStoryline_ = false;
                FinishInitialization();
            });
            return;
        }
    }
    FinishInitialization();
}

void UIManager::FinishInitialization() {
    if (initialized_) return;
    // Set before the work, so a call that comes back in here does nothing. It also stays set
    // without a manager, so a manager that appears later is not initialized from here.
    initialized_ = true;
    GameManager* manager = ResolvedGameManager();
    for (const engine::Ref<UIPanel>& panel : allPanels) {
        // The panels get the manager first, which may be null here, so they have been given it
        // before InitializeAfterLoading can change the state and show one of them; the store
        // panel's second step comes after both.
        if (UIPanel* target = panel.Get()) target->Initialize(manager);
    }
    if (manager == nullptr) {
        engine::Log::Error("UIManager: loading finished without a game manager");
        return;
    }
    manager->InitializeAfterLoading();
    if (storePanel != nullptr) storePanel->PostInitialize();
}

// --- forwarding --------------------------------------------------------------------------------

void UIManager::ChangeLevelText(int32_t index) {
    if (gameplayPanel != nullptr) gameplayPanel->ChangeLevel(index);
}

void UIManager::SetGoal(bool isAngel) {
    if (gameplayPanel != nullptr) gameplayPanel->SetGoal(isAngel);
}

void UIManager::OpenMoneyPrefab(bool isAngel) {
    if (gameplayPanel != nullptr) gameplayPanel->MoneyPrefabOn(isAngel);
}

void UIManager::StoreOpen() { ShowPanel(storePanel.Get()); }

// Goes straight to the menu panel instead of through the Menu state, so the key and sticker pack
// checks are not made again.
void UIManager::StoreClose() { ShowPanel(menuPanel.Get()); }

void UIManager::StickerCollectionsOpen() { ShowPanel(stickerCollectionsPanel.Get()); }

void UIManager::StickerCollectionsClose() { ShowPanel(menuPanel.Get()); }

void UIManager::StickerCollectionsPackOpeningOpen() {
    const StickerCollectionsController* stickers = StickerCollectionsController::Instance();
    if (stickers == nullptr) {
        engine::Log::Error("UIManager: no StickerCollectionsController for the pack opening");
        return;
    }
    // Once the collections are complete the request is dropped and the current panel stays up.
    if (!stickers->IsCompleted()) ShowPanel(stickersPackOpeningPanel.Get());
}

void UIManager::StickerCollectionsPackOpeningClose() { ShowPanel(menuPanel.Get()); }

void UIManager::StickerCollectionOpen(std::string collectionId) {
    if (stickerCollectionPanel == nullptr) {
        engine::Log::Error("UIManager: stickerCollectionPanel is not set");
        return;
    }
    // The id is set before the show, so it is in place when the page opens.
    stickerCollectionPanel->Initialize(collectionId);
    ShowPanel(stickerCollectionPanel.Get());
}

void UIManager::StickerCollectionClose() { ShowPanel(menuPanel.Get()); }

ENGINE_TYPE(UIManager, "UIManager", engine::Component, FIELD(gameManager), FIELD(loadingPanel), FIELD(menuPanel),
            FIELD(gameplayPanel), FIELD(finishSuccessPanel), FIELD(finishFailPanel), FIELD(storePanel),
            FIELD(finishSuccessPanelLeaderboard), FIELD(chestoroomPanel), FIELD(stickerCollectionsPanel),
            FIELD(stickersPackOpeningPanel), FIELD(stickerCollectionPanel), METHOD(StoreOpen), METHOD(StoreClose),
            METHOD(StickerCollectionsOpen), METHOD(StickerCollectionsClose), METHOD(StickerCollectionsPackOpeningOpen),
            METHOD(StickerCollectionsPackOpeningClose), METHOD(StickerCollectionOpen), METHOD(StickerCollectionClose));
