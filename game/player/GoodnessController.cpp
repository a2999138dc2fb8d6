#include "game/player/GoodnessController.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "game/player/PlayerOutfitController.h"

#include <cmath>

ENGINE_TYPE(GoodnessController, "GoodnessController", engine::Component, FIELD(playerOutfitController),
            FIELD(goodnessUpLimit), FIELD(goodnessDownLimit), FIELD(startingPoint), FIELD(petCount),
            FIELD(goodnessUp), FIELD(goodnessDown), FIELD(storePoints));

void GoodnessController::SetGoodness(int32_t newPoint) {
    charityPoint = newPoint;
    GoodnessSet.Raise(newPoint);
}

void GoodnessController::ResetGoodness() {
    storePointCounter = -1;
    SetGoodness(0);
}

void GoodnessController::SetGoal(bool angelSet) {
    haveGoal = true;
    isGoalAngel = angelSet;
    isAngel = angelSet;
}

void GoodnessController::ReviveSetGoodness() {
    engine::Vector2 decent;
    const PlayerOutfitController* outfit = playerOutfitController.Get();
    if (outfit == nullptr || !outfit->thresholdNew.TryGetValue(PlayerType::Decent, decent) ||
        !std::isfinite(decent.x) || std::fabs(decent.x) > 1.0e6f) {
        engine::Log::Error("ReviveSetGoodness: the player has no usable Decent tier band; goodness unchanged");
        return;
    }
    const int32_t magnitude = static_cast<int32_t>(decent.x) + 5;
    SetGoodness(isGoalAngel ? magnitude : -magnitude);
}
