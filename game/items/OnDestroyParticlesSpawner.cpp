/*
 * Spawns the effect template without a parent when the component is destroyed, at the position and
 * rotation of spawnPosition or else of its own object; without a template it only logs a warning.
 */
#include "game/items/OnDestroyParticlesSpawner.h"

#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(OnDestroyParticlesSpawner, "OnDestroyParticlesSpawner", engine::Component,
            ::engine::detail::FieldSpec{"_particles", &Self::particles},
            ::engine::detail::FieldSpec{"_spawnPosition", &Self::spawnPosition});

void OnDestroyParticlesSpawner::OnDestroy() {
    if (particles == nullptr) {
        engine::Log::Warning("{0}: no effect to leave behind", Describe());
        return;
    }
    const engine::Object* at = spawnPosition.Get();
    if (at == nullptr) at = &Owner();
    engine::Spawn(particles->Root(), at->Position(), at->Rotation(), nullptr);
}
