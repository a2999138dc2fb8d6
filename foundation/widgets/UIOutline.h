#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/MeshEffect.h"

namespace Pellarin::UI::Widgets {

// A black outline around a UI graphic (text or image): four copies of its geometry, offset
// diagonally by the effect distance, drawn behind it. The working vertex list comes from
// ListPool, so rebuilds allocate nothing once the pooled list has grown.
class UIOutline : public engine::MeshEffect {
public:
    static constexpr float kMaxEffectDistance = 600.0f;

    engine::Vector2 effectDistance() const { return m_EffectDistance; }
    // Each axis is clamped to +-kMaxEffectDistance; an unchanged value does not rebuild the graphic.
    void SetEffectDistance(engine::Vector2 value);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    // Replaces the stream of N vertices with 5N: four black layers, then the source on top.
    void ModifyMesh(engine::VertexHelper& vh) override;

    // Content values are clamped like the setter's.
    void OnAfterLoad() override;

    engine::Vector2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;
};

} // namespace Pellarin::UI::Widgets
