/*
 * Runs the fever ride's start, its badge patterns and its mounts. While the area flag is set,
 * Update polls the outfit; once that agrees, a delayed call starts the fever on the player
 * controller and lays patterns along the splines ahead. The mounts are driven separately, by the
 * player controller's static fever events, which OpenHorse and CloseHorse listen to between
 * OnCreate and OnDestroy. The goal side read from the goodness controller decides which badges
 * open and which trail shows.
 */
#include "game/player/PlayerFeverController.h"

#include "engine/anim/Animator.h"
#include "engine/content/Spawn.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameplayController.h"
#include "game/level/GameSettings.h"
#include "game/level/Stage.h"
#include "game/player/BadgeSwapper.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

ENGINE_TYPE(PlayerFeverController, "PlayerFeverController", engine::Component, FIELD(badgePatterns),
            FIELD(playerOutfitController), FIELD(angelUnicorn), FIELD(demonUnicorn), FIELD(goodMergeParticle),
            FIELD(badMergeParticle), FIELD(angelTrail), FIELD(demonTrail));

// Fly is the "SimpleFly" trigger here, a different id from the "Fly" that PlayerFall and
// PlayerFinishController send.
const int PlayerFeverController::Walk = engine::Animator::StringToHash("Walk");
const int PlayerFeverController::Fly = engine::Animator::StringToHash("SimpleFly");
const int PlayerFeverController::Ride = engine::Animator::StringToHash("Ride");

namespace {

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* target = object.Get()) target->SetActive(shown);
}

// A stage object without a Stage component does not count as a turn, so it still gets a pattern.
bool IsTurnWithoutBadges(const engine::Object& stageObject) {
    const Stage* stage = stageObject.GetComponent<Stage>();
    return stage != nullptr && (stage->ID == "RR" || stage->ID == "RL");
}

} // namespace

void PlayerFeverController::OnCreate() {
    goodnessController_ = Owner().GetComponent<GoodnessController>();
    playerController_ = Owner().GetComponent<PlayerController>();
    if (goodnessController_ == nullptr) engine::Log::Error("{0} has no GoodnessController beside it", Describe());
    if (playerController_ == nullptr) engine::Log::Error("{0} has no PlayerController beside it", Describe());
    splineList_.clear();
    speed_ = GameplayController::ActiveSettings().forwardSpeed;
    // These events are static and outlive the component, so each Add needs its matching Remove in
    // OnDestroy; otherwise a later ride would call into a destroyed object.
    PlayerController::OnFeverStart.Add(this, &PlayerFeverController::OpenHorse);
    PlayerController::OnFeverEnd.Add(this, &PlayerFeverController::CloseHorse);
}

void PlayerFeverController::OnDestroy() {
    PlayerController::OnFeverStart.Remove(this, &PlayerFeverController::OpenHorse);
    PlayerController::OnFeverEnd.Remove(this, &PlayerFeverController::CloseHorse);
}

void PlayerFeverController::Update() {
    if (!check_) return;
    const PlayerOutfitController* outfit = playerOutfitController.Get();
    if (outfit == nullptr || !outfit->CheckFever()) return;
    // Cleared before the delay starts, so the frames during that second do not queue a second
    // fever start. The flag must be set again for another one.
    check_ = false;
    engine::Tweens::DelayedCall(*this, StartDelay, [this] {
        if (PlayerController* player = playerController_.Get()) player->FeverStart();
        SetFever();
    }).Unscaled();
}

// Without a goodness controller the goal counts as the demon side.
bool PlayerFeverController::GoalIsAngel() const {
    const GoodnessController* goodness = goodnessController_.Get();
    return goodness != nullptr && goodness->isGoalAngel;
}

// The exact lengths 22, 35 and 40 have patterns of their own and must be tested before the last
// line, which takes the other lengths from 8 up. So 22 gives 14, while 23 draws from the general
// group. PlacePatterns stops at lengths below 2, so the throw is for other callers.
int32_t PlayerFeverController::PatternIndex(int32_t length) {
    if (length < 2) throw engine::ArgumentError(fmt::format("no badge pattern fits a stage {0} units long", length));
    if (length <= 3) return engine::Random::Range(0, 2);
    if (length <= 7) return engine::Random::Range(3, 6);
    if (length == 22) return 14;
    if (length == 35) return 15;
    if (length == 40) return 16;
    return engine::Random::Range(7, 13);
}

void PlayerFeverController::SetFever() {
    const PlayerController* player = playerController_.Get();
    if (player == nullptr) {
        engine::Log::Error("{0}: no player controller, no badge patterns are placed", Describe());
        return;
    }
    PlacePatterns(player->splineList, player->GetSplineIndex(), player->GetRemainingRoad());
}

// Walks the stages after splineNo until the road covered reaches speed_ times PatternReachSeconds.
// At speed 7.25 the reach is 43.5 units: with 10 units remaining and stages of 22, the road grows
// to 32 and then 54, so two stages are handled. If the remaining road already covers the reach,
// none is.
void PlayerFeverController::PlacePatterns(const std::vector<engine::Ref<engine::Spline>>& splines, int32_t splineNo,
                                          float remainingRoad) {
    splineList_ = splines;
    splineNo_ = splineNo;
    const float reach = speed_ * PatternReachSeconds;
    float road = remainingRoad;
    // The max keeps an index below -1 from turning into a huge unsigned value; splineNo of -1
    // starts at the first spline.
    for (size_t i = static_cast<size_t>(std::max(splineNo_ + 1, 0)); road < reach && i < splineList_.size(); ++i) {
        // A spline gone with its stage ends the road ahead as a short one does.
        const engine::Spline* spline = splineList_[i].Get();
        if (spline == nullptr) break;
        const auto length = static_cast<int32_t>(std::floor(spline->Length()));
        if (length < 2) break;
        // Drawn before the turn check, so a turn of ordinary length also advances the shared
        // random; moving this line would change the later draws for the same seed.
        const int32_t index = PatternIndex(length);
        engine::Object& stage = spline->Owner();
        if (!IsTurnWithoutBadges(stage)) {
            // An index past the list and an unset entry both end as null and are logged alike; the
            // loop then goes on to the next stage.
            const engine::Template* pattern =
                static_cast<size_t>(index) < badgePatterns.size() ? badgePatterns[static_cast<size_t>(index)].Get() : nullptr;
            if (pattern == nullptr) {
                engine::Log::Error("{0}: badge pattern {1} is missing ({2} listed); stage '{3}' gets none", Describe(),
                                   index, badgePatterns.size(), stage.Name());
            } else {
                engine::Object& copy = engine::Spawn(pattern->Root(), &stage);
                if (BadgeSwapper* swapper = copy.GetComponent<BadgeSwapper>())
                    swapper->OpenFeverBadges(GoalIsAngel());
                else
                    engine::Log::Error("Badge pattern {0} has no BadgeSwapper at its root", pattern->Path());
                // Just the height is replaced; x and z stay as the pattern's template set them.
                engine::Vector3 local = copy.LocalPosition();
                local.y = FeverHeight;
                copy.SetLocalPosition(local);
            }
        }
        // Added for turns and for stages whose pattern is missing too, since the player still has
        // to cross them.
        road += static_cast<float>(length);
    }
}

// Shows the trail and flying pose at once, then after MountDelay swaps them for the mount, its
// particle and the riding pose. The trail follows GoalIsAngel while the mount follows the event's
// argument, so both trails are hidden at the end whichever was shown.
void PlayerFeverController::OpenHorse(bool isAngel) {
    SetShown(GoalIsAngel() ? angelTrail : demonTrail, true);
    if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->PlayAnimation(Fly);
    engine::Tweens::DelayedCall(*this, MountDelay, [this, isAngel] {
        SetShown(isAngel ? angelUnicorn : demonUnicorn, true);
        SetShown(isAngel ? goodMergeParticle : badMergeParticle, true);
        if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->PlayAnimation(Ride);
        SetShown(angelTrail, false);
        SetShown(demonTrail, false);
    }).Unscaled();
}

// Reverses the mounting: the mount and particle vanish at once, the character flies for
// MountDelay, then walks.
void PlayerFeverController::CloseHorse(bool isAngel) {
    if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->PlayAnimation(Fly);
    SetShown(isAngel ? angelUnicorn : demonUnicorn, false);
    SetShown(isAngel ? goodMergeParticle : badMergeParticle, false);
    engine::Tweens::DelayedCall(*this, MountDelay, [this] {
        if (PlayerOutfitController* outfit = playerOutfitController.Get()) outfit->PlayAnimation(Walk);
    }).Unscaled();
}
