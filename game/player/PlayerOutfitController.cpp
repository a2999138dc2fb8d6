#include "game/player/PlayerOutfitController.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/player/GoodnessController.h"

#include <cmath>
#include <limits>

ENGINE_RECORD(PlayerOutfitController::ThresholdDictionary, "PlayerOutfitController.ThresholdDictionary",
              FIELD(keyData), FIELD(valueData));
ENGINE_TYPE(PlayerOutfitController, "PlayerOutfitController", engine::Component, FIELD(goodnessController),
            FIELD(thresholdNew), FIELD(angelBeam), FIELD(demonBeam), FIELD(isFlying));

namespace {

// |upper - lower| truncated toward zero, held inside the 32-bit range (content may hold anything).
int32_t SpanOf(engine::Vector2 band) {
    const double span = std::fabs(static_cast<double>(band.y) - static_cast<double>(band.x));
    if (!std::isfinite(span)) return 0;
    if (span >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(span);
}

} // namespace

void PlayerOutfitController::UpdateRange() {
    spans_.clear();
    for (const auto& [type, band] : thresholdNew) {
        int32_t span = SpanOf(band);
        if (type == PlayerType::Neutral) span /= 2;
        spans_[type] = span;
    }
}

int32_t PlayerOutfitController::TierSpan(PlayerType type) const {
    const auto found = spans_.find(type);
    return found == spans_.end() ? 0 : found->second;
}

void PlayerOutfitController::FinalAnimation(bool /*celebrate*/) { ++finalAnimationCount_; }

void PlayerOutfitController::FailFinish(bool roadCompleted) {
    ++failFinishCount_;
    if (roadCompleted) return;
    const GoodnessController* meter = goodnessController.Get();
    const int32_t points = meter != nullptr ? meter->charityPoint : 0;
    engine::Object* beam = points <= 0 ? demonBeam.Get() : angelBeam.Get();
    if (beam != nullptr) beam->SetActive(true);
}

void PlayerOutfitController::SetArmsUpAnimationEnabled(bool isEnabled) { armsUp_ = isEnabled; }
