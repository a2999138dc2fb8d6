/*
 * Carries the root along a chain of splines while the normal walk is suspended. PlayBonus collects
 * the usable splines, takes over the walking speed and sets isEnabled_; from then on Update adds
 * distance each frame and turns it into a place on the active spline, moving to the next spline
 * when one is used up. Reaching the end, losing the active spline and an outside FinishBonus share
 * one delayed call to QuitBonus, which gives the walk back. The walk must be handed over before
 * PlayBonus, because even a refused flight answers with ReturnBonus.
 */
#include "game/player/PlayerBonusController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tweens.h"
#include "game/level/BonusController.h"
#include "game/level/BonusLevelController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"

ENGINE_TYPE(PlayerBonusController, "PlayerBonusController", engine::Component, FIELD(playerController),
            FIELD(playerOutfitController), FIELD(speedMultiplier), FIELD(angelTrail), FIELD(demonTrail));

const int PlayerBonusController::Fly = engine::Animator::StringToHash("SimpleFly");
const int PlayerBonusController::Walk = engine::Animator::StringToHash("Walk");
const int PlayerBonusController::Bonus = engine::Animator::StringToHash("Bonus");

namespace {

// Where `distance` reaches on the spline; a spline without length is passed at once.
double TravelOn(const engine::Spline& spline, double distance) {
    return spline.Length() > 0 ? spline.Travel(distance) : 1.0;
}

} // namespace

// Without a player or a goodness meter the goal counts as not angel, so PlayBonus then lights the
// demon trail.
bool PlayerBonusController::GoalIsAngel() const {
    const PlayerController* player = playerController.Get();
    const GoodnessController* goodness = player != nullptr ? player->goodnessController.Get() : nullptr;
    return goodness != nullptr && goodness->isGoalAngel;
}

void PlayerBonusController::PlayBonus(Game::BonusController* bonusController, PlayerOutfitController* outfitController) {
    PlayerController* player = playerController.Get();
    const BonusLevelController* level = bonusController != nullptr ? bonusController->bonusLevel.Get() : nullptr;
    std::vector<engine::Ref<engine::Spline>> splines;
    if (level != nullptr) {
        // Null entries are dropped here, so once the empty check below has passed, front() has a
        // spline to return.
        for (const auto& spline : level->splineComputers)
            if (spline != nullptr) splines.push_back(spline);
    }
    if (player == nullptr || splines.empty()) {
        engine::Log::Error("{0}: {1}; no bonus flight, the walk goes on", Describe(),
                           player == nullptr        ? "no player controller"
                           : bonusController == nullptr ? "no bonus gate"
                           : level == nullptr       ? "the gate has no bonus level"
                                                    : "the bonus level has no spline");
        // The walk was already handed over; give it back rather than leave the run standing.
        if (player != nullptr) player->ReturnBonus();
        return;
    }

    isFinished_ = false;
    quitScheduled_ = false;
    splineIndex_ = 0;
    totalTravelFinish_ = 0;
    // The walking speed is read once, so later changes to it do not reach a running flight. A
    // speed of 5 with multiplier 1.2 gives 6 units a second; speedMultiplier is applied afresh in
    // each move step.
    currentSpeed_ = player->CurrentSpeed() * player->SpeedMultiplier();
    splineComputers_ = std::move(splines);
    percent_ = 0;
    activeSplineComputer_ = splineComputers_.front();
    PositionPlayerInitially(0);

    outfitController_ = outfitController;
    isEnabled_ = true;
    if (outfitController != nullptr) {
        outfitController->PlayAnimation(Fly);
        outfitController->OpenBool(Bonus, true);
    }
    OnBonusStarted.Raise();
    if (engine::Object* trail = (GoalIsAngel() ? angelTrail : demonTrail).Get()) trail->SetActive(true);
}

void PlayerBonusController::PositionPlayerInitially(double percent) {
    const engine::Spline* spline = activeSplineComputer_.Get();
    if (spline == nullptr) return;
    Owner().SetPosition(spline->EvaluatePosition(percent));
    Owner().LookAt(spline->EvaluatePosition(percent + LookAhead));
}

void PlayerBonusController::Update() {
    if (!isEnabled_ || isFinished_) return;
    MoveOnFinishSpline();
    if (PlayerOutfitController* outfit = outfitController_.Get()) outfit->OpenBool(Bonus, true);
}

void PlayerBonusController::MoveOnFinishSpline() {
    const engine::Spline* spline = activeSplineComputer_.Get();
    if (spline == nullptr) {
        // The bonus level went away under the flight: end it where the root is.
        FinishBonus();
        return;
    }
    totalTravelFinish_ += currentSpeed_ * speedMultiplier * engine::Time::DeltaTime();
    percent_ = TravelOn(*spline, totalTravelFinish_);
    // A loop, because one long frame can use up several splines. With lengths 10, 8 and 20, a
    // travel of 25 becomes 15, then 7, and the root lands 7 units into the third.
    while (percent_ >= 1) {
        if (static_cast<size_t>(splineIndex_) + 1 >= splineComputers_.size()) {
            // The end of the last spline: the root waits there for the quit.
            FinishBonus();
            return;
        }
        NextSpline();
        spline = activeSplineComputer_.Get();
        if (spline == nullptr) {
            FinishBonus();
            return;
        }
    }
    Owner().SetPosition(spline->EvaluatePosition(percent_));
    if (PlayerController* player = playerController.Get()) {
        // BonusStart cleared isActive, so the player's own Update stops before its walking steps;
        // the flight calls the steering itself to keep the sideways control.
        player->UpdateOffset(1);
        player->MoveHorizontal();
    }
}

void PlayerBonusController::NextSpline() {
    if (static_cast<size_t>(splineIndex_) + 1 >= splineComputers_.size()) return;
    // The surplus beyond the finished spline is kept, so no distance is lost at the seam. This
    // needs the old spline and must come before activeSplineComputer_ changes.
    if (const engine::Spline* finished = activeSplineComputer_.Get())
        totalTravelFinish_ -= static_cast<float>(finished->Length());
    ++splineIndex_;
    activeSplineComputer_ = splineComputers_[static_cast<size_t>(splineIndex_)];
    const engine::Spline* next = activeSplineComputer_.Get();
    percent_ = next != nullptr ? TravelOn(*next, totalTravelFinish_) : 1.0;
}

void PlayerBonusController::FinishBonus() {
    if (!isEnabled_ || quitScheduled_) return;
    quitScheduled_ = true;
    // isEnabled_ stays set until the quit, so a flight ended by a BonusEnd contact keeps moving
    // during this delay.
    engine::Tweens::DelayedCall(*this, QuitDelay, [this] { QuitBonus(); }).Unscaled();
}

void PlayerBonusController::QuitBonus() {
    isEnabled_ = false;
    isFinished_ = true;
    OnBonusFinished.Raise();
    if (PlayerController* player = playerController.Get()) player->ReturnBonus();
    if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->PlayAnimation(Walk);
    if (PlayerOutfitController* outfit = outfitController_.Get()) outfit->OpenBool(Bonus, false);
    // Both trails go off whatever the goal is now, so a goal that changed during the flight leaves
    // none burning.
    if (engine::Object* trail = angelTrail.Get()) trail->SetActive(false);
    if (engine::Object* trail = demonTrail.Get()) trail->SetActive(false);
}
