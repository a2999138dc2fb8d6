#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Object;
class ParticleSystem;
class Template;
}

// Reused particle effects, played where an item was collected. Copies of one effect template
// wait stopped under poolParent; a play takes one (or spawns a new one when none waits) and
// gives it back 4 s of unscaled time later, so the pool grows to the most played at once and
// never destroys a copy.
class ParticlePool : public engine::Component {
public:
    enum class PoolType : int32_t { Dynamic = 0, Static = 1 };

    // --- set in the scene ---
    // Kept for the scene; it changes nothing.
    PoolType poolType = PoolType::Dynamic;
    // Copies made at creation.
    int32_t poolSize = 0;
    // The effect: a template whose root carries the particle system.
    engine::Asset<engine::Template> poolObject;
    // Parent of every copy (null: copies are scene roots).
    engine::Ref<engine::Object> poolParent;

    void OnCreate() override;

    // Plays an effect at the world position and takes it back 4 s of unscaled time later.
    void PlayParticle(engine::Vector3 position);
    // An idle copy at the template's scale, playing; a new copy (playing on its own) when none
    // waits. Null, after the creation's error, when the template is unusable.
    engine::ParticleSystem* GetObjectFromPool();
    // Stops the effect and puts it back under poolParent. `resetTransform` is not read.
    void SendToPool(engine::ParticleSystem* obj, bool resetTransform);

    // Idle copies waiting in the pool.
    size_t IdleCount() const { return pool_.size(); }
    engine::Vector3 Scale() const { return scale_; }

private:
    engine::ParticleSystem* SpawnCopy();

    std::vector<engine::Ref<engine::ParticleSystem>> pool_;
    engine::Vector3 scale_ = engine::Vector3::One();
    bool usable_ = false;
};
