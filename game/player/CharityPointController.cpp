/*
 * Adds points into a running sum that lasts as long as a countdown, which Update runs down by the
 * frame time. Expiry clears the sum but not the text, so the last value stays shown.
 */
#include "game/player/CharityPointController.h"

#include "engine/core/Math.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "game/player/PointParticle.h"


ENGINE_TYPE(CharityPointController, "CharityPointController", engine::Component, FIELD(cooldown),
            FIELD(collectParticle), FIELD(comboMultiplier));

namespace {

// The sum saturates rather than wraps: a long combo on a big multiplier must not flip sides.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    return engine::ClampToInt32(static_cast<int64_t>(a) + b);
}

} // namespace

int32_t CharityPointController::CollectCharityPoint(int32_t point) {
    combo_ = true;
    time_ = cooldown;
    const int64_t sign = point >= 0 ? 1 : -1;
    // The 64-bit product detects opposite signs without overflowing at INT32_MIN. A sum of 5 and a
    // point of -2 restart at -2, while 5 and 3 make 8.
    if (static_cast<int64_t>(comboSum_) * sign < 0) comboSum_ = point;
    else comboSum_ = SaturatingAdd(comboSum_, point);
    Show(comboSum_);
    return comboSum_;
}

void CharityPointController::CollectCharityPoint(int32_t point, bool /*combo*/) { Show(point); }

void CharityPointController::CollectCharityPoint() {
    combo_ = true;
    time_ = cooldown;
    comboSum_ = SaturatingAdd(comboSum_, comboMultiplier);
    Show(comboSum_);
}

void CharityPointController::Show(int32_t point) {
    shownPoint_ = point;
    if (PointParticle* text = collectParticle.Get()) text->UpdatePoint(point);
}

void CharityPointController::UpdateTime() {
    time_ -= engine::Time::DeltaTime();
    // Pairs with the test in Update: the step that goes below 0 clears the combo, and later frames
    // skip the countdown.
    if (time_ < 0) {
        combo_ = false;
        comboSum_ = 0;
    }
}

void CharityPointController::Update() {
    if (time_ >= 0) UpdateTime();
}
