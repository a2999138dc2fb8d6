#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

#include <cstdint>
#include <string>

class AutoAnimation;
class CustomizableItemData;
class StoreManager;
enum class ABTestState : int32_t;
namespace engine {
class Button;
}
namespace Pellarin::UI::Widgets {
class NoThanksButton;
class UIParticleEffect;
class UnlockProgressWidget;
} // namespace Pellarin::UI::Widgets

namespace UI::Panels {

// The bar towards the next character, shown by the win panels after their multiplier. Each
// show adds a step to the store's progress percent; a full bar offers the character for a
// rewarded video, or lets the player give it up. Finish tells the win panel to end the level;
// the panel never hides itself.
class ProgressionPanel : public UIPanel {
public:
    static constexpr const char* ClaimPlacement = "ClaimSkin";
    static constexpr const char* UnlockItemEvent = "Rewarded:UnlockItem";

    // Raised at most once per show, at the end of each path.
    engine::Event<> Finish;

    // --- set in the scene ---
    // Must use timed fill: its OnTimedFillFinished moves the panel on.
    engine::Ref<Pellarin::UI::Widgets::UnlockProgressWidget> progressWidget;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> noThanks;
    engine::Ref<Pellarin::UI::Widgets::NoThanksButton> noThanksButton;
    engine::Ref<Pellarin::UI::Widgets::UIParticleEffect> confettiEffect;
    engine::Ref<AutoAnimation> unlockAnimation;

    // Percent added per show (8 from the first frame on).
    int32_t unlockPercent = 6;
    // Full type name of the progression's item records.
    std::string dataType;

    // Asks the store for the progress item of dataType and keeps it. Not a pure query: with no
    // item running, the store picks and saves the next one. False with no store or no item.
    bool ProgressionActive();

    // Fill finished: the claim offer on a full bar, else Finish a second later.
    void OpenButtons();
    void ClaimItem();
    // The claim video's answer.
    void UnlockItem(bool completed);
    // Continue or decline: the item is given up, the next one starts from 0 %.
    void Continue();
    void AbStateChanged(ABTestState state);

    // --- read-only views ---
    CustomizableItemData* ItemData() const { return itemData_; }
    // The bar value of this show, 0..1, and the stored percent the show started from.
    float Percent() const { return percent_; }
    float PercentBefore() const { return percentBefore_; }
    // The bar counts as full within 0.01.
    bool IsFull() const;
    // A claim, continue or decline was tapped in this show: the three no longer take taps.
    bool ChoiceMade() const { return choiceMade_; }
    bool FinishRaised() const { return finishRaised_; }

    void OnShowPanel() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    StoreManager* Store() const;
    // dataType, or the character type before the first frame set it.
    const std::string& Type() const;
    // The first tap of a show wins; the others are refused.
    bool TakeChoice();
    void SetButtonsActive(bool claim, bool continueShown, bool noThanksShown);
    void SetButtonsInteractable(bool interactable);
    void RaiseFinish(uint32_t show);
    void FinishAfter(float seconds);

    engine::Ref<StoreManager> storeManager_;
    CustomizableItemData* itemData_ = nullptr;
    float percent_ = 0;
    float percentBefore_ = 0;
    uint32_t show_ = 0;
    bool choiceMade_ = false;
    bool finishRaised_ = false;
    bool listening_ = false;
};

} // namespace UI::Panels
