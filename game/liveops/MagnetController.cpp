/*
 * Counts hide calls and lists offers in the order made; the two are independent.
 */
#include "game/liveops/MagnetController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::Magnet {

void MagnetController::Hide() { ++hideCalls_; }

// Repeated offers for the same level are all kept.
void MagnetController::TryShow(int32_t level, bool isAngel) { offers_.emplace_back(level, isAngel); }

} // namespace Orvane::Optimisation::Magnet

ENGINE_TYPE(Orvane::Optimisation::Magnet::MagnetController, "Orvane.Optimisation.Magnet.MagnetController",
            engine::Component);
