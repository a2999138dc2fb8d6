/*
 * Draws an outline by rewriting a graphic's triangle list: ModifyMesh takes the vertices out,
 * ApplyShadow runs four times, each time over the latest copy, and the result goes back. The
 * setters and OnAfterLoad keep the offset in range, and a setter's change marks the graphic dirty.
 */
#include "foundation/widgets/UIOutline.h"

#include "foundation/widgets/ListPool.h"

#include "engine/core/Registration.h"

#include <algorithm>
#include <cmath>

namespace Pellarin::UI::Widgets {

namespace {

float ClampDistance(float value) {
    // std::clamp would hand NaN back, since its comparisons with NaN are false.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -UIOutline::kMaxEffectDistance, UIOutline::kMaxEffectDistance);
}

// Appends a copy of each vertex in [start, end) and turns the original into a black one moved
// by (x, y), so the copies keep the source order for the next pass.
void ApplyShadow(std::vector<engine::UiVertex>& verts, size_t start, size_t end, float x, float y, bool useGraphicAlpha) {
    const size_t needed = verts.size() + end - start;
    if (verts.capacity() < needed) verts.reserve(needed);
    for (size_t i = start; i < end; ++i) {
        // A copy, so the source vertex survives in the appended element while slot i is rewritten.
        engine::UiVertex vertex = verts[i];
        verts.push_back(vertex);
        vertex.position.x += x;
        vertex.position.y += y;
        const uint8_t alpha = useGraphicAlpha ? static_cast<uint8_t>(vertex.color.a * 255 / 255) : uint8_t{255};
        vertex.color = engine::Color32{0, 0, 0, alpha};
        verts[i] = vertex;
    }
}

} // namespace

void UIOutline::SetEffectDistance(engine::Vector2 value) {
    engine::Vector2 clamped(ClampDistance(value.x), ClampDistance(value.y));
    // Compared after clamping: asking for 700 while 600 is stored changes nothing.
    if (clamped == m_EffectDistance) return;
    m_EffectDistance = clamped;
    SetGraphicDirty();
}

void UIOutline::SetUseGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    SetGraphicDirty();
}

void UIOutline::OnAfterLoad() {
    m_EffectDistance = engine::Vector2(ClampDistance(m_EffectDistance.x), ClampDistance(m_EffectDistance.y));
}

void UIOutline::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    std::vector<engine::UiVertex>* verts = ListPool<engine::UiVertex>::Get();
    vh.GetTriangleStream(*verts);
    const size_t n = verts->size();
    if (verts->capacity() < n * 5) verts->reserve(n * 5);

    const float dx = m_EffectDistance.x;
    const float dy = m_EffectDistance.y;
    size_t start = 0;
    size_t end = n;
    const float offsets[4][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    // With n = 6 the passes blacken [0, 6), [6, 12), [12, 18) and [18, 24), each appending an
    // unchanged copy; the last copy, [24, 30), keeps the source look and comes last, on top.
    for (const auto& offset : offsets) {
        ApplyShadow(*verts, start, end, offset[0], offset[1], m_UseGraphicAlpha);
        start = end;
        end = verts->size();
    }

    vh.Clear();
    vh.AddTriangleStream(*verts);
    // Released last, once AddTriangleStream has been given the list.
    ListPool<engine::UiVertex>::Release(verts);
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::UIOutline, "Pellarin.UI.Widgets.UIOutline", engine::MeshEffect,
            FIELD(m_EffectDistance), FIELD(m_UseGraphicAlpha));
