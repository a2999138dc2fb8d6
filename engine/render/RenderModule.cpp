#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::detail {

RenderModule::RenderModule(Engine& engine) {
    engine.AddHook(FrameHook::TimedState, [this] { AdvanceParticles(); });
}

RenderModule::~RenderModule() = default;

RenderModule& RenderModule::Get() { return Engine::Current().Module<RenderModule>(); }

void RenderModule::AdvanceParticles() {
    const double delta = World::Get().deltaTime;
    // A system's stop action may disable or destroy objects: step over a snapshot, skipping
    // systems that left the live list meanwhile.
    stepping_ = particles;
    const uint64_t version = particleRemovals;
    for (ParticleSystem* system : stepping_) {
        if (particleRemovals != version && std::find(particles.begin(), particles.end(), system) == particles.end())
            continue;
        try {
            system->Advance(delta);
        } catch (...) {
            World::Get().LogException(system, "Advance", std::current_exception());
        }
    }
}

} // namespace engine::detail
