#include "game/level/HoleController.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <cmath>

ENGINE_TYPE(HoleController, "HoleController", engine::Component, FIELD(splashParticle));

void HoleController::SplashWater(engine::Vector3 splashPos, float delay) {
    if (!std::isfinite(delay) || delay < 0)
        throw engine::ArgumentError(
            fmt::format("{}: the splash delay must be 0 or more seconds, not {}", Describe(), delay));
    if (splashParticle == nullptr) {
        engine::Log::Error("{} has no splash object: the fall shows no splash", Describe());
        return;
    }
    engine::Tweens::DelayedCall(*this, delay, [this, splashPos] {
        engine::Object* splash = splashParticle.Get();
        if (splash == nullptr) return;
        splash->SetActive(true);
        const engine::Vector3 at = splash->Position();
        splash->SetPosition({splashPos.x, at.y, splashPos.z});
    }).Unscaled();
}
