#include "game/level/FinishPoint.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/ParticleSystem.h"

ENGINE_TYPE(GoldCollector, "GoldCollector", engine::Component, FIELD(multiplier));
ENGINE_TYPE(FinishPoint, "FinishPoint", engine::Component, FIELD(goldCollector), FIELD(particleSystem));

void FinishPoint::Land() {
    ++landCount_;
    engine::ParticleSystem* burst = particleSystem.Get();
    if (burst == nullptr) return;
    engine::Object& object = burst->Owner();
    object.SetParent(&Owner(), false);
    object.SetLocalPosition(engine::Vector3::Zero());
    burst->Play();
}

int32_t FinishPoint::Multiplier() const {
    const GoldCollector* collector = goldCollector.Get();
    return collector != nullptr ? collector->multiplier : 1;
}
