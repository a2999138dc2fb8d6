/*
 * Turns the goodness bar over to match the current level's goal. The first frame records the
 * authored icon positions and bar scale, and UpdateBars picks from these records instead of the
 * current layout, so running it twice gives the same picture. It runs directly on a level change
 * and with a short delay after a wall trigger.
 */
#include "game/ui/BarController.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/WallTriggerEventSender.h"

ENGINE_TYPE(UI::BarController, "UI.BarController", engine::Component, FIELD(blueBar), FIELD(redBar), FIELD(angelIcon),
            FIELD(demonIcon));

namespace UI {

namespace {

// Follows the chain from gameplay to level controller to active level and gives null as soon as
// one link is missing.
const LevelManager* CurrentLevel() {
    const GameplayController* gameplay = GameplayController::Active();
    const LevelController* levels = gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
    return levels != nullptr ? levels->activeLevel.Get() : nullptr;
}

void SetScale(const engine::Ref<engine::Image>& bar, engine::Vector3 scale) {
    if (engine::Image* image = bar.Get()) image->Owner().SetLocalScale(scale);
}

void Place(const engine::Ref<engine::RectTransform>& icon, engine::Vector2 position) {
    if (engine::RectTransform* rect = icon.Get()) rect->SetAnchoredPosition(position);
}

} // namespace

void BarController::OnFirstFrame() {
    if (const engine::RectTransform* icon = angelIcon.Get()) _upIconPosition = icon->AnchoredPosition();
    if (const engine::RectTransform* icon = demonIcon.Get()) _downIconPosition = icon->AnchoredPosition();
    // Only the blue bar's scale is recorded, and both bars are later set to it.
    if (const engine::Image* bar = blueBar.Get()) _barStartScale = bar->Owner().LocalScale();
    // A negative y mirrors the bar vertically: (1, 0.8, 1) becomes (1, -0.8, 1).
    _barStartScaleReversed = {_barStartScale.x, -_barStartScale.y, _barStartScale.z};
    // Set only after the recording: an earlier UpdateBars would move the icons to positions that
    // were not captured yet.
    captured_ = true;

    if (GameplayController* gameplay = GameplayController::Active())
        gameplay->OnLevelChanged.Add(this, &BarController::OnLevelChanged);
    WallTriggerEventSender::Triggered.Add(this, &BarController::OnWallTriggered);
}

// The wall event is static and outlives this component, so its handler has to be removed here.
void BarController::OnDestroy() { WallTriggerEventSender::Triggered.RemoveAll(*this); }

void BarController::OnLevelChanged(int32_t /*level*/) { UpdateBars(); }

void BarController::OnWallTriggered(bool /*isGood*/) {
    // The level takes its goal from the same event, after this handler: look a frame later.
    engine::Tweens::DelayedCall(*this, engine::Time::DeltaTime(), [this] { UpdateBars(); }).Unscaled();
}

void BarController::UpdateBars() {
    if (!captured_) return;
    const LevelManager* level = CurrentLevel();
    // isAngel counts only while the level has a goal; a missing level also shows the bars upright.
    reversed_ = level != nullptr && level->IsGoal() && !level->isAngel;
    Place(angelIcon, reversed_ ? _downIconPosition : _upIconPosition);
    Place(demonIcon, reversed_ ? _upIconPosition : _downIconPosition);
    const engine::Vector3 scale = reversed_ ? _barStartScaleReversed : _barStartScale;
    SetScale(blueBar, scale);
    SetScale(redBar, scale);
}

} // namespace UI
