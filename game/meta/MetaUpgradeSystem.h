#pragma once

#include "game/meta/Map.h"

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenSequence.h"

#include <cstdint>
#include <vector>

class CameraController;
class CurrencyPanel;
class NewMapsScreenHook;
class UIManager;
enum class ABTestState : int32_t;
namespace engine {
class AnalyticsProviders;
class Camera;
class CanvasGroup;
class Image;
} // namespace engine

namespace MetaUpgrade {

namespace UI {
class MetaUpgradeUI;
}

// The city-building map over the main menu: each side's current map, its buildings bought level
// by level for coins or a video, the close-up of one building, and, with NewMaps on, the move to
// the side's next map once the current one is complete.
class MetaUpgradeSystem : public engine::Component {
public:
    // Why the map opens, for the transcript.
    enum class OpenCause { Call, MenuButton, ByItself, Reminder, Switch, Move };

    static constexpr const char* AngelMapIndexKey = "MetaUpgrade_AngelMapIndex";
    static constexpr const char* DevilMapIndexKey = "MetaUpgrade_DevilMapIndex";
    static constexpr const char* UnlockMapEvent = "unlock_map";
    // Where "unlock_map" goes: game analytics, the publisher's own, app analytics.
    static const engine::AnalyticsProviders& AnalyticsProviders();

    std::vector<Map> mapsAngel;
    std::vector<Map> mapsDevil;
    engine::Ref<NewMapsScreenHook> newMapsScreen;
    engine::Ref<engine::Object> cameraConfetti;
    engine::Ref<engine::Image> switchButtonImage;
    engine::Ref<engine::CanvasGroup> buttonCanvas;
    engine::Asset<engine::Sprite> angelSwitch;
    engine::Asset<engine::Sprite> devilSwitch;
    engine::Ref<CurrencyPanel> currencyPanel;
    engine::Ref<UI::MetaUpgradeUI> metaUpgradeUIDevil;
    engine::Ref<UI::MetaUpgradeUI> metaUpgradeUIAngel;
    engine::Ref<CameraController> cameraController;
    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::Camera> UICamera;

    // Maps completed per side; only grow.
    int32_t angelMapIndex = 0;
    int32_t devilMapIndex = 0;
    bool isTransitioningToNewMap = false;

    void OnFirstFrame() override;
    void OnDestroy() override;

    Map& CurrentAngelMap();
    Map& CurrentDevilMap();
    Map& CurrentMap();

    // Opens a side with the slow reveal (buttons after 1 s, then the move check).
    void Show(bool isAngel, OpenCause cause = OpenCause::Call);
    // Opens a side with the short reveal (buttons after 0.5 s, no move check).
    void ShowNoDelay(bool isAngel, OpenCause cause = OpenCause::Call);
    // Leaves the close-up when one is open and isFull is false; closes the map otherwise.
    void Hide(bool isFull);
    void Swap();
    // Content-bindable forms.
    void ShowAngel() { Show(true, OpenCause::MenuButton); }
    void ShowDevil() { Show(false, OpenCause::MenuButton); }
    void Close() { Hide(false); }

    // Some level from the next on of some building of the side is affordable.
    bool HasPurchaseOptions(bool isAngel);
    // The cheapest affordable level over both current maps, the maps taken in random order.
    bool GetCheapestPurchase(Map*& lowestPriceMap, int32_t& buildingLevel, int32_t& lowestPrice);

    void DebugGoToNextMap();
    void DebugAlmostCompleteMap();
    void CheckUpgradeState();

    // The handlers of the buttons' two callbacks.
    void UnlockItemID(Building* building, int32_t buyAmount);
    void OpenUpgrade(Building* building);

    bool IsOpen() const { return isOpen_; }
    bool IsAngel() const { return isAngel_; }
    bool IsInCloseUp() const { return upgradeState_; }
    bool IsInitialized() const { return initialized_; }

private:
    void ChangeState(ABTestState newState);
    void MetaInit();
    void CreateUpgrade(Building& item, bool isAngel);
    void ShowPanel(bool isAngel, OpenCause cause, const char* reveal);
    void SetMapEnabled(const Map* enableMap);
    void CanvasUpdate(bool isOpen);
    bool ShouldTransitionToNextMap();
    void TryMoveToNextMap();
    void MoveToNextMap();
    engine::Sequence MoveToNextMapSteps();
    void PlayCameraConfetti();
    void ClearProgress();

    UI::MetaUpgradeUI* PanelOf(bool isAngel) const;
    void SetUICameraOn(bool on);
    void PlaceUICamera(const engine::Object& pose);
    void SetPlayerVisible(bool isVisible);
    // The side's ambience, when AmbientSfx is on.
    void StartAmbient(bool isAngel, bool fastFade);
    // The screen, or null with one error logged for the system's life.
    NewMapsScreenHook* Screen();
    static bool NewMapsOn();
    static bool AmbientOn();

    bool isAngel_ = false;
    bool upgradeState_ = false;
    bool initialized_ = false;
    bool isOpen_ = false;
    bool missingScreenLogged_ = false;
    engine::TweenSequence tween_;
};

} // namespace MetaUpgrade
