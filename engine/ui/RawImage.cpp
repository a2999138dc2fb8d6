/*
 * Builds one textured quad over the object's local rectangle. The setters only mark what changed
 * and OnPopulateMesh reads the fields later, so writing the public fields directly marks nothing.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Registration.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(Texture* value) {
    if (value == texture.Get()) return;
    texture = Asset<Texture>(value, value != nullptr ? value->Name() : std::string());
    SetMaterialDirty();
}

void RawImage::SetUvRect(engine::Rect rect) {
    if (rect == uvRect) return;
    uvRect = rect;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& helper) {
    engine::Rect r = GetRectTransform().LocalRect();
    const engine::Rect& uv = uvRect;
    Color32 c(color);
    // Corners run bottom-left, top-left, top-right, bottom-right, and each uv corner must stay
    // paired with its position or the image is twisted.
    UiVertex quad[4] = {{Vector3(r.x, r.y, 0), c, Vector2(uv.x, uv.y)},
                        {Vector3(r.x, r.y + r.height, 0), c, Vector2(uv.x, uv.y + uv.height)},
                        {Vector3(r.x + r.width, r.y + r.height, 0), c, Vector2(uv.x + uv.width, uv.y + uv.height)},
                        {Vector3(r.x + r.width, r.y, 0), c, Vector2(uv.x + uv.width, uv.y)}};
    helper.AddQuad(quad);
}

} // namespace engine

ENGINE_TYPE(engine::RawImage, "Engine.RawImage", engine::Graphic, FIELD(texture), FIELD(uvRect));
