/*
 * Switches emission on or off for a whole particle hierarchy, writing straight to each system's
 * emission settings.
 */
#include "foundation/kit/ParticleSystems.h"

#include "engine/render/ParticleSystem.h"

namespace Orvane::Kit {

void ParticleSystems::ToggleEmissionRecursive(engine::ParticleSystem& ps, bool enabled) {
    for (engine::ParticleSystem* system : ps.WithChildren()) system->emission.enabled = enabled;
}

} // namespace Orvane::Kit
