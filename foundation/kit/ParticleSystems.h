#pragma once

namespace engine {
class ParticleSystem;
}

namespace Orvane::Kit {

class ParticleSystems {
public:
    // Sets the emission switch of the system and of every system below it, inactive ones too.
    static void ToggleEmissionRecursive(engine::ParticleSystem& ps, bool enabled);
};

} // namespace Orvane::Kit
