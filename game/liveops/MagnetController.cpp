#include "game/liveops/MagnetController.h"

#include "engine/core/Registration.h"

namespace Orvane::Optimisation::Magnet {

void MagnetController::Hide() { ++hideCalls_; }

} // namespace Orvane::Optimisation::Magnet

ENGINE_TYPE(Orvane::Optimisation::Magnet::MagnetController, "Orvane.Optimisation.Magnet.MagnetController",
            engine::Component);
