#pragma once

#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// A component that modifies the vertex data of the graphic on its object whenever the graphic
// is rebuilt (outlines, shadows, gradients). Enabling, disabling or changing an effect marks the
// graphic dirty.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexHelper& helper) = 0;

    // The graphic on this object, or null.
    Graphic* TargetGraphic() const;
    // Marks the graphic's vertices dirty; call it when a setting changes.
    void SetGraphicDirty();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
