#include "game/player/PointParticle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Registration.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Label.h"

#include <cstdlib>

ENGINE_TYPE(PointParticle, "PointParticle", engine::Component, FIELD(pointText), FIELD(animator));

void PointParticle::UpdatePoint(int32_t point) {
    // Widened first: the magnitude of the lowest 32-bit value does not fit in 32 bits.
    if (engine::Label* label = pointText.Get()) label->SetText(engine::IntToText(std::llabs(static_cast<int64_t>(point))));
    if (engine::Animator* anim = animator.Get()) anim->Play(point > 0 ? Point : PointNeg, 0, 0);
}
