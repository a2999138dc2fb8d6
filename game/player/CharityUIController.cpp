/*
 * Drives a bar and its label from static and per-object events: a tier change restyles and refills
 * the bar, a percent change moves the fill, and walls, fever and the run's start and end switch
 * visibility. The tween writes currentFill_ and Update copies it to the image each frame.
 * Visibility and fill are independent, so a hidden bar still takes new values and shows the
 * current ones when it opens.
 */
#include "game/player/CharityUIController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/text/TextCase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/GameplayController.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfit.h"
#include "game/player/PlayerOutfitController.h"

#include <cmath>

ENGINE_ENUM(CharityUIController::LocalizedPlayerType, "CharityUIController.LocalizedPlayerType", Generic_Devil,
            Generic_Hateful, Generic_Naughty, Generic_Neutral, Generic_Decent, Generic_Good, Generic_Angel);
ENGINE_RECORD(CharityUIController::BarColorsDictionary, "CharityUIController.BarColorsDictionary", FIELD(keyData),
              FIELD(valueData));
ENGINE_TYPE(CharityUIController, "CharityUIController", engine::Component, FIELD(bar), FIELD(barColorsNew),
            FIELD(text), FIELD(playerController), FIELD(textAnimator), FIELD(neutralNegative),
            FIELD(neutralPositive));

namespace {

constexpr float kChangeDelay = 0.1f;
constexpr float kFillTime = 0.1f;
constexpr float kFeverReopenDelay = 2.0f;

} // namespace

void CharityUIController::OnCreate() {
    PlayerOutfitController::PlayerChanged.Add(this, &CharityUIController::ChangeBar);
    PlayerOutfit::PlayerCharityPercentChanged.Add(this, &CharityUIController::UpdateFill);
    WallTriggerEventSender::Triggered.Add(*this, [this](bool) { OpenUI(); });
    WallTriggerEventSender::TargetSelected.Add(this, &CharityUIController::WaitTarget);
    if (PlayerController* player = playerController.Get()) {
        player->OnRoadFinish.Add(this, &CharityUIController::TurnOffUI);
        // Kept apart from playerController so that OnDestroy unsubscribes from this same object
        // even if the field is set to another one later.
        subscribedPlayer_ = player;
    } else {
        engine::Log::Error("{0} has no playerController: the bar stays up on the finish road", Describe());
    }
    PlayerController::OnFeverStart.Add(*this, [this](bool) { TurnOffUI(); });
    PlayerController::OnFeverEnd.Add(*this, [this](bool) { DelayedOpenUI(); });
    // Queues the first styling, which lands after kChangeDelay. ApplyBar does not touch
    // visibility, so the bar stays hidden through it.
    ChangeBar(PlayerType::Neutral, 0, true);
    TurnOffUI();
}

void CharityUIController::OnFirstFrame() {
    // Without an active gameplay controller at this point, the run's start and finish do not reach
    // the bar; walls and fever still do.
    if (GameplayController* gameplay = GameplayController::Active()) {
        gameplay->OnGameplayStarted.Add(this, &CharityUIController::WaitedOpen);
        gameplay->OnGameplayFinished.Add(*this, [this](bool) { TurnOffUI(); });
        subscribedGameplay_ = gameplay;
    }
}

void CharityUIController::OnDestroy() {
    // Removal goes by owner because several handlers are lambdas, which cannot be named again the
    // way a member function can.
    PlayerOutfitController::PlayerChanged.RemoveAll(*this);
    PlayerOutfit::PlayerCharityPercentChanged.RemoveAll(*this);
    WallTriggerEventSender::Triggered.RemoveAll(*this);
    WallTriggerEventSender::TargetSelected.RemoveAll(*this);
    PlayerController::OnFeverStart.RemoveAll(*this);
    PlayerController::OnFeverEnd.RemoveAll(*this);
    if (PlayerController* player = subscribedPlayer_.Get()) player->OnRoadFinish.RemoveAll(*this);
    if (GameplayController* gameplay = subscribedGameplay_.Get()) {
        gameplay->OnGameplayStarted.RemoveAll(*this);
        gameplay->OnGameplayFinished.RemoveAll(*this);
    }
}

void CharityUIController::Update() {
    if (engine::Image* image = bar.Get()) image->SetFillAmount(currentFill_);
}

void CharityUIController::ChangeBar(PlayerType type, float target, bool up) {
    // The arguments are captured by value, so the call applies this switch's own values. A second
    // switch within the delay does not cancel the first.
    engine::Tweens::DelayedCall(*this, kChangeDelay, [this, type, target, up] { ApplyBar(type, target, up); })
        .Unscaled();
}

void CharityUIController::ApplyBar(PlayerType type, float target, bool up) {
    // Set before UpdateFill runs, because UpdateFill reads it to decide whether the Neutral
    // colours apply.
    activePlayerType_ = type;
    // With a target of 0.3, the fill runs from 0 up to 0.3 or from 1 down to 0.3.
    currentFill_ = up ? 0.0f : 1.0f;
    engine::Color color;
    if (barColorsNew.TryGetValue(type, color)) {
        if (engine::Image* image = bar.Get()) image->SetColor(color);
    } else {
        engine::Log::Error("{0} has no bar colour for {1}; the bar keeps its colour", Describe(), engine::EnumName(type));
    }
    // Must follow the dictionary colour: in Neutral this call recolours the bar by the sign of the
    // total, and the later write wins.
    UpdateFill(target);
    // Depends on PlayerType being ordered from worst to best. Neutral itself plays the Angel
    // state.
    if (engine::Animator* anim = textAnimator.Get()) anim->Play(type < PlayerType::Neutral ? Demon : Angel, 0, 0);
    if (engine::Label* label = text.Get())
        label->SetText(engine::ToUpperInvariant(LocalizationManager::GetText(KeyOf(type))));
}

void CharityUIController::UpdateFill(float percent) {
    if (activePlayerType_ == PlayerType::Neutral) {
        if (engine::Image* image = bar.Get()) image->SetColor(Total() < 0 ? neutralNegative : neutralPositive);
    }
    // A percent of -0.4 fills to 0.4. NaN and infinity become 0, so they cannot reach currentFill_
    // through the tween.
    const float target = std::isfinite(percent) ? std::fabs(percent) : 0.0f;
    targetFill_ = target;
    // The newest fill wins; an older one still running would pull the bar back.
    if (fillTween_.IsActive()) fillTween_.Kill();
    // Starts from the value on screen, so a fill interrupted halfway carries on from there without
    // a jump.
    fillTween_ = engine::Tweens::Value(*this, currentFill_, target, kFillTime, [this](float value) { currentFill_ = value; });
}

void CharityUIController::OpenUI() {
    // Ends the wait for a wall, so a later WaitedOpen is no longer held back.
    waitTarget_ = false;
    SetShown(true);
}

void CharityUIController::TurnOffUI() { SetShown(false); }

void CharityUIController::DelayedOpenUI() {
    engine::Tweens::DelayedCall(*this, kFeverReopenDelay, [this] { OpenUI(); }).Unscaled();
}

void CharityUIController::WaitTarget() { waitTarget_ = true; }

void CharityUIController::WaitedOpen() {
    // If a wall target was selected before the start, opening is left to the wall's Triggered
    // event.
    if (!waitTarget_) OpenUI();
}

std::string CharityUIController::KeyOf(PlayerType type) {
    // The number is carried over unchanged, so the values of PlayerType and LocalizedPlayerType
    // must stay in step; 5 gives "Generic_Good".
    return engine::EnumName(static_cast<LocalizedPlayerType>(static_cast<int32_t>(type)));
}

bool CharityUIController::IsShown() const {
    const engine::Image* image = bar.Get();
    // A bar without a parent object has no frame to toggle and reports as not shown, even while
    // its label is visible.
    const engine::Object* frame = image != nullptr ? image->Owner().Parent() : nullptr;
    return frame != nullptr && frame->IsActiveSelf();
}

void CharityUIController::SetShown(bool shown) {
    if (engine::Label* label = text.Get()) label->Owner().SetActive(shown);
    engine::Image* image = bar.Get();
    engine::Object* frame = image != nullptr ? image->Owner().Parent() : nullptr;
    if (frame != nullptr) frame->SetActive(shown);
}

int32_t CharityUIController::Total() const {
    const PlayerController* player = playerController.Get();
    const GoodnessController* meter = player != nullptr ? player->goodnessController.Get() : nullptr;
    // A missing player or meter counts as 0, which UpdateFill paints with neutralPositive.
    return meter != nullptr ? meter->charityPoint : 0;
}
