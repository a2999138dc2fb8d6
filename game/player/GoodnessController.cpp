/*
 * Holds the run's point total and reports its changes as events that other components listen to.
 * The first frame places the start window, then takes the fail bounds from the outfit's tier
 * table, then subscribes to the side choice. Afterwards points move along two paths: CountGoodness
 * adds an amount and tests the fail bounds, while SetGoodness replaces the total and tests
 * nothing. The store preview rewrites storePoints, and its entry 3 is then read by the menu boost
 * and the wings amount, so both depend on whether a preview has run.
 */
#include "game/player/GoodnessController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/services/OrvanePlume.h"
#include "game/audio/AudioManager.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(GoodnessController, "GoodnessController", engine::Component, FIELD(playerOutfitController),
            FIELD(goodnessUpLimit), FIELD(goodnessDownLimit), FIELD(startingPoint), FIELD(petCount),
            FIELD(goodnessUp), FIELD(goodnessDown), FIELD(storePoints));

namespace {

// Smaller than the default window's width of 10, so neighbouring windows overlap and a shifted
// window has the starting point strictly inside it.
constexpr int32_t kWindowStep = 5;
constexpr size_t kWingEntry = 3;
constexpr double kStoreStepSeconds = 2.0;

// The band of a tier, when the outfit's table has a usable one.
bool TryBand(const PlayerOutfitController* outfit, PlayerType type, engine::Vector2& band) {
    // The finite and size tests keep the later casts to int32_t in range; converting a NaN or an
    // oversized float is undefined in C++.
    return outfit != nullptr && outfit->thresholdNew.TryGetValue(type, band) && std::isfinite(band.x) &&
           std::isfinite(band.y) && std::fabs(band.x) <= 1.0e6f && std::fabs(band.y) <= 1.0e6f;
}

} // namespace

void GoodnessController::OnFirstFrame() {
    storePointCounter = -1;
    PlayerInitialGoodness();
    SetMinMax();
    playerController = Owner().GetComponent<PlayerController>();
    // Added after playerController is looked up, because RewardApply does nothing without it.
    WallTriggerEventSender::Triggered.Add(this, &GoodnessController::RewardApply);
}

void GoodnessController::OnDestroy() { WallTriggerEventSender::Triggered.RemoveAll(*this); }

void GoodnessController::PlayerInitialGoodness() {
    totalPoint = startingPoint;
    int32_t up = goodnessUp;
    int32_t down = goodnessDown;
    // Both ends are exclusive. A starting point inside the window returns here, so
    // InitializeOutfit is not raised and listeners must cope with hearing nothing.
    if (down < totalPoint && totalPoint < up) return;
    int32_t steps = 0;
    if (totalPoint >= up) {
        // With the default window (-5, 5) and a starting point of 12, up goes 5, 10, 15 and down
        // ends at 5, which makes 2 steps. A starting point of exactly 5 already takes one step, to
        // (0, 10).
        while (up <= totalPoint) {
            ++steps;
            up += kWindowStep;
            down += kWindowStep;
        }
    } else {
        while (down >= totalPoint) {
            --steps;
            up -= kWindowStep;
            down -= kWindowStep;
        }
    }
    // The moved window is stored back into the fields, so a second call starts from it rather than
    // from the template's values.
    goodnessUp = up;
    goodnessDown = down;
    if (steps != 0) InitializeOutfit.Raise(steps);
}

void GoodnessController::SetMinMax() {
    const PlayerOutfitController* outfit = playerOutfitController.Get();
    engine::Vector2 devil;
    engine::Vector2 angel;
    // Both bands must be usable before either bound is written, so charityRange is not left with
    // one new end and one old one.
    if (!TryBand(outfit, PlayerType::Devil, devil) || !TryBand(outfit, PlayerType::Angel, angel)) {
        engine::Log::Warning("{0}: no Devil and Angel tier bands to take the fail bounds from; they stay ({1}, {2})",
                             Describe(), charityRange.x, charityRange.y);
        return;
    }
    charityRange = {devil.x, angel.y};
}

void GoodnessController::CountGoodness(int32_t newPoint, int32_t /*animType*/) {
    charityPoint += newPoint;
    const float points = static_cast<float>(charityPoint);
    // The bounds are inclusive and just the side opposite the goal is tested. With bounds (-155,
    // 155) and an angel goal, -155 fails the run while 155 does not.
    if (haveGoal && (isGoalAngel ? points <= charityRange.x : points >= charityRange.y)) {
        engine::OrvanePlume::TrackCustomEvent(isGoalAngel ? AngelCollectFail : DevilCollectFail);
        AudioManager::Play(AudioType::FailFly);
        FailFinish.Raise(false);
    }
    // Carries the amount added, not the total, and is raised after a failure too. GoodnessSet
    // carries the total instead, so a listener must not treat the two alike.
    GoodnessChanged.Raise(newPoint);
}

// Dividing by the bound of the same sign makes the fraction positive on either side: with bounds
// (-100, 100), both -50 and 50 give 0.5. Zero points go with the lower bound.
float GoodnessController::FinishMove() const {
    return static_cast<float>(charityPoint) / (charityPoint < 1 ? charityRange.x : charityRange.y);
}

int32_t GoodnessController::MissingPointForWings() const {
    if (storePoints.size() <= kWingEntry) {
        engine::Log::Error("{0}: storePoints has no wing entry (index {1}); a wings pickup adds nothing", Describe(),
                           kWingEntry);
        return 0;
    }
    // The result is signed so that adding it to the points lands on the bonus. With an entry of
    // 140, an angel at 100 gets 40 and a devil at -100 gets -40; past the bonus, either side gets
    // 0.
    const int32_t wing = storePoints[kWingEntry];
    if (isAngel) return std::max(wing - charityPoint, 0);
    return -std::max(charityPoint + wing, 0);
}

engine::Sequence GoodnessController::DoStoreChanges() {
    // Held as a handle: the sequence runs on the player and must not outlive this meter.
    const engine::Ref<GoodnessController> self(this);
    const PlayerOutfitController* outfit = playerOutfitController.Get();
    engine::Vector2 decent, good, angel, devil, hateful, naughty;
    if (TryBand(outfit, PlayerType::Decent, decent) && TryBand(outfit, PlayerType::Good, good) &&
        TryBand(outfit, PlayerType::Angel, angel) && TryBand(outfit, PlayerType::Devil, devil) &&
        TryBand(outfit, PlayerType::Hateful, hateful) && TryBand(outfit, PlayerType::Naughty, naughty)) {
        // The cast drops the fraction toward zero, and the offsets then pull each point back from
        // its tier's outer end: an Angel upper end of 155.8 gives 155 - 15 = 140.
        const auto end = [](float value) { return static_cast<int32_t>(value); };
        // Kept for the rest of the level: a boost or wings target afterwards uses entry 3 of it.
        storePoints = {0,
                       end(decent.y) - 5,
                       end(good.y) - 5,
                       end(angel.y) - 15,
                       end(devil.x) + 15,
                       end(hateful.x) + 5,
                       end(naughty.x) + 5};
    } else {
        engine::Log::Warning("{0}: the outfit has not every tier band; the store preview keeps its points",
                             Describe());
    }
    // An empty list would make the modulo below divide by zero.
    if (storePoints.empty()) co_return;

    // A store closed and opened again within a step starts a new preview; the old one, still
    // waiting, must end rather than step the points too.
    const int32_t preview = ++storePreview_;
    // The handle is tested first because the meter may have been destroyed during the wait, and
    // storePreview_ is a member of it.
    while (self != nullptr && storePreview_ == preview) {
        const PlayerController* player = playerController.Get();
        if (player == nullptr || !player->isStoreOpen) co_return;
        // The counter outlives a preview, so reopening the store goes on with the next entry. From
        // -1 the first entry shown is 0, and with seven entries 6 wraps to 0.
        storePointCounter = (storePointCounter + 1) % static_cast<int32_t>(storePoints.size());
        SetGoodness(storePoints[static_cast<size_t>(storePointCounter)]);
        co_await engine::WaitSeconds(kStoreStepSeconds);
    }
}

void GoodnessController::RewardApply(bool isAngelSelected) {
    const PlayerController* player = playerController.Get();
    if (player == nullptr || !player->isRewarded) return;
    if (storePoints.size() <= kWingEntry) {
        engine::Log::Error("{0}: storePoints has no boost entry (index {1}); the boost adds nothing", Describe(),
                           kWingEntry);
        return;
    }
    const int32_t boost = storePoints[kWingEntry];
    // Goes through CountGoodness, so the boost can itself fail the run when the chosen side is
    // opposite the goal.
    CountGoodness(isAngelSelected ? boost : -boost, 0);
}

void GoodnessController::SetGoodness(int32_t newPoint) {
    charityPoint = newPoint;
    GoodnessSet.Raise(newPoint);
}

void GoodnessController::ResetGoodness() {
    // Puts the next store preview back at entry 0. The goal flags are left as they are.
    storePointCounter = -1;
    SetGoodness(0);
}

void GoodnessController::SetGoal(bool angelSet) {
    // Arms the fail test in CountGoodness; until then points in either direction cannot fail the
    // run.
    haveGoal = true;
    isGoalAngel = angelSet;
    isAngel = angelSet;
}

void GoodnessController::ReviveSetGoodness() {
    engine::Vector2 decent;
    const PlayerOutfitController* outfit = playerOutfitController.Get();
    // Tests just the lower end, unlike TryBand, so an unusable upper end does not block a revive.
    if (outfit == nullptr || !outfit->thresholdNew.TryGetValue(PlayerType::Decent, decent) ||
        !std::isfinite(decent.x) || std::fabs(decent.x) > 1.0e6f) {
        engine::Log::Error("ReviveSetGoodness: the player has no usable Decent tier band; goodness unchanged");
        return;
    }
    // A Decent lower end of 25.7 gives 25 + 5 = 30, set as 30 for an angel goal and -30 for a
    // devil one.
    const int32_t magnitude = static_cast<int32_t>(decent.x) + 5;
    SetGoodness(isGoalAngel ? magnitude : -magnitude);
}
