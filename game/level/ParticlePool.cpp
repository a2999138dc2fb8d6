/*
 * Lends out copies of one particle effect and collects them again after a fixed time. PlayParticle
 * takes a copy through GetObjectFromPool, places it and schedules SendToPool. The list holds only
 * idle copies; one in use is known just to its delayed call. OnCreate must have accepted the
 * template before anything is lent.
 */
#include "game/level/ParticlePool.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

ENGINE_ENUM(ParticlePool::PoolType, "ParticlePool.PoolType", Dynamic, Static);
ENGINE_TYPE(ParticlePool, "ParticlePool", engine::Component, FIELD(poolType), FIELD(poolSize), FIELD(poolObject),
            FIELD(poolParent));

namespace {

// Sets how far the pool grows: with two idle copies, three plays within 4 seconds spawn a third,
// and afterwards three wait.
constexpr float kPlaySeconds = 4;

} // namespace

void ParticlePool::OnCreate() {
    pool_.clear();
    if (poolObject == nullptr) {
        engine::Log::Error("{}: poolObject is not set; no effect will play", Describe());
        return;
    }
    if (poolObject->Root().GetComponent<engine::ParticleSystem>() == nullptr) {
        engine::Log::Error("{}: the root of '{}' has no particle system; no effect will play", Describe(),
                           poolObject->Path());
        return;
    }
    // Reached only when the template exists and its root has a particle system, which SpawnCopy
    // relies on. With poolSize 0 the pool is usable but starts empty.
    usable_ = true;
    scale_ = poolObject->Root().LocalScale();
    for (int32_t i = 0; i < poolSize; ++i) {
        engine::ParticleSystem* copy = SpawnCopy();
        // A fresh copy plays on its own, so one meant to wait has to be stopped.
        copy->Stop();
        pool_.emplace_back(copy);
    }
}

engine::ParticleSystem* ParticlePool::SpawnCopy() {
    engine::Object& copy = engine::Spawn(poolObject->Root(), poolParent.Get());
    return copy.GetComponent<engine::ParticleSystem>();
}

void ParticlePool::PlayParticle(engine::Vector3 position) {
    engine::ParticleSystem* effect = GetObjectFromPool();
    if (effect == nullptr) return;
    effect->Owner().SetPosition(position);
    // Captures a reference, not the raw pointer, because the copy may be destroyed during the
    // wait.
    engine::Tweens::DelayedCall(*this, kPlaySeconds, [this, played = engine::Ref<engine::ParticleSystem>(effect)] {
        // A copy destroyed meanwhile is simply not given back.
        if (engine::ParticleSystem* back = played.Get()) SendToPool(back, false);
    }).Unscaled();
}

engine::ParticleSystem* ParticlePool::GetObjectFromPool() {
    if (!usable_) return nullptr;
    while (!pool_.empty()) {
        engine::ParticleSystem* idle = pool_.back().Get();
        pool_.pop_back();
        // A copy destroyed while idle is dropped from the list and the next one is tried.
        if (idle == nullptr) continue;
        // A reused copy starts at the template's scale, whatever was done to it while out.
        idle->Owner().SetLocalScale(scale_);
        idle->Play();
        return idle;
    }
    return SpawnCopy();
}

// Give each copy back once per loan: the list isn't checked for duplicates, and an entry held
// twice could be lent to two plays at the same time.
void ParticlePool::SendToPool(engine::ParticleSystem* obj, bool /*resetTransform*/) {
    if (obj == nullptr) throw engine::ArgumentError("SendToPool: no particle system given");
    obj->Stop();
    pool_.emplace_back(obj);
    obj->Owner().SetParent(poolParent.Get());
}
