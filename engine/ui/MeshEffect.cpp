/*
 * Links an effect to the graphic on its object, so that switching the effect on or off causes that
 * graphic's mesh to be rebuilt.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* MeshEffect::TargetGraphic() const { return Owner().GetComponent<Graphic>(); }

void MeshEffect::SetGraphicDirty() {
    if (Graphic* graphic = TargetGraphic()) {
        // Set before the rebuild is requested, and not cleared here when the effect is disabled.
        graphic->hasEffects_ = true;
        graphic->SetVerticesDirty();
    }
}

void MeshEffect::OnEnable() { SetGraphicDirty(); }

void MeshEffect::OnDisable() { SetGraphicDirty(); }

} // namespace engine

ENGINE_TYPE(engine::MeshEffect, "Engine.MeshEffect", engine::Component);
