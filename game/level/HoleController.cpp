/*
 * Changes the water material when the wall trigger event reports the chosen side, and shows a
 * splash at a given place after a delay. The subscription lasts from the first frame to
 * destruction. A missing renderer, material or splash object is logged and leaves the hole as it
 * was, while a bad delay throws.
 */
#include "game/level/HoleController.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/WallTriggerEventSender.h"

#include <cmath>
#include <fmt/format.h>

ENGINE_TYPE(HoleController, "HoleController", engine::Component, FIELD(angelWater), FIELD(demonWater),
            FIELD(waterMesh), FIELD(splashParticle));

void HoleController::OnFirstFrame() {
    WallTriggerEventSender::Triggered.Add(this, &HoleController::UpdateMaterial);
}

void HoleController::OnDestroy() {
    WallTriggerEventSender::Triggered.Remove(this, &HoleController::UpdateMaterial);
}

void HoleController::UpdateMaterial(bool isAngel) {
    engine::Renderer* water = waterMesh.Get();
    if (water == nullptr) {
        engine::Log::Error("{} has no water renderer: its water keeps its look", Describe());
        return;
    }
    // The error text below repeats this crossed choice, so the two conditions must change
    // together.
    engine::Material* material = (isAngel ? demonWater : angelWater).Get();
    if (material == nullptr) {
        engine::Log::Error("{} has no {} water material: its water keeps its look", Describe(),
                           isAngel ? "demon" : "angel");
        return;
    }
    water->SetSharedMaterial(material);
}

void HoleController::SplashWater(engine::Vector3 splashPos, float delay) {
    // The finite test is needed for NaN, for which delay < 0 is false and would let it through.
    if (!std::isfinite(delay) || delay < 0)
        throw engine::ArgumentError(
            fmt::format("{}: the splash delay must be 0 or more seconds, not {}", Describe(), delay));
    if (splashParticle == nullptr) {
        engine::Log::Error("{} has no splash object: the fall shows no splash", Describe());
        return;
    }
    engine::Tweens::DelayedCall(*this, delay, [this, splashPos] {
        // Read again when the delay ends, because the splash object may have gone since the check
        // above.
        engine::Object* splash = splashParticle.Get();
        if (splash == nullptr) return;
        splash->SetActive(true);
        const engine::Vector3 at = splash->Position();
        // A splashPos of (3, 9, 40) with the splash at height 0.5 puts the effect at (3, 0.5, 40).
        splash->SetPosition({splashPos.x, at.y, splashPos.z});
    }).Unscaled();
}
