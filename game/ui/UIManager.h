#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class GameManager;
class UIPanel;
class LoadingPanel;
class MenuPanel;
class GameplayPanel;
class FinishSuccessPanel;
class FinishFailPanel;
class StorePanel;
class StickerCollectionsPanel;
class StickersPackOpeningPanel;
class StickerCollectionPanel;
enum class GameState : int32_t;
namespace Orvane::Optimisation::DynamicLeaderboard::Specific::Scripts {
class FinishSuccessLeaderboardPanel;
}
namespace Orvane::Optimisation::Chestroom {
class ChestroomPanel;
}

// The panel manager of the game scene: keeps the eleven panels that follow the game state,
// shows the panel of each state (with the live features' variants), carries start-up from the
// end of loading to GameManager::InitializeAfterLoading, and forwards a few game events to the
// gameplay HUD. Showing one panel hides the others.
class UIManager : public engine::Component {
public:
    // The game scene's game manager. The UI template cannot point outside itself, so when this
    // is left empty the manager uses GameManager::Instance().
    engine::Ref<GameManager> gameManager;
    engine::Ref<LoadingPanel> loadingPanel;
    engine::Ref<MenuPanel> menuPanel;
    engine::Ref<GameplayPanel> gameplayPanel;
    engine::Ref<FinishSuccessPanel> finishSuccessPanel;
    engine::Ref<FinishFailPanel> finishFailPanel;
    engine::Ref<StorePanel> storePanel;
    engine::Ref<Orvane::Optimisation::DynamicLeaderboard::Specific::Scripts::FinishSuccessLeaderboardPanel>
        finishSuccessPanelLeaderboard;
    engine::Ref<Orvane::Optimisation::Chestroom::ChestroomPanel> chestoroomPanel;
    engine::Ref<StickerCollectionsPanel> stickerCollectionsPanel;
    engine::Ref<StickersPackOpeningPanel> stickersPackOpeningPanel;
    engine::Ref<StickerCollectionPanel> stickerCollectionPanel;
    // Registry in this order: loading, menu, gameplay, finish success, finish fail, store,
    // finish success with leaderboard, chest room, sticker collections, sticker pack opening,
    // sticker collection. Filled at creation; not content.
    std::vector<engine::Ref<UIPanel>> allPanels;

    // Hides every registered panel that is shown, or every one when forceHide.
    void HideAllPanels(bool forceHide);
    // Hides the others (and this one, when shown), then shows it.
    void ShowPanel(UIPanel* panel);

    void ChangeLevelText(int32_t index);
    void SetGoal(bool isAngel);
    void OpenMoneyPrefab(bool isAngel);
    void StoreOpen();
    void StoreClose();
    void StickerCollectionsOpen();
    void StickerCollectionsClose();
    // Does nothing once every sticker collection is complete.
    void StickerCollectionsPackOpeningOpen();
    void StickerCollectionsPackOpeningClose();
    void StickerCollectionOpen(std::string collectionId);
    void StickerCollectionClose();

    // The game manager in use: the field, or GameManager::Instance() when it is empty.
    GameManager* ResolvedGameManager() const;
    // Whether loading has finished and the panels were initialised.
    bool IsInitialized() const { return initialized_; }

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void SubscribeToGameManager();
    void OnGameStateChanged(GameState previous, GameState next);
    void OnLoadingFinished();
    void FinishInitialization();

    engine::Ref<GameManager> subscribedTo_;
    engine::EventToken storylineToken_;
    bool waitingForStoryline_ = false;
    bool initialized_ = false;
};
