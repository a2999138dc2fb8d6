/*
 * Base for drawable UI elements, which turns property changes into a vertex stream in two stages.
 * Setters mark vertices or material dirty and queue the graphic with UiModule; Rebuild later fills
 * the shared helper through OnPopulateMesh, lets mesh effects alter it and stores the triangles.
 * Enabling registers the graphic and forces a fresh mesh, and disabling withdraws it from both the
 * module's list and its queue.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

void Graphic::SetColor(Color value) {
    if (value == color) return;
    color = value;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

// A colour alpha of 0.8 under a group at 0.5 gives 0.4. OnPopulateMesh writes the plain colour, so
// the group's share is not in the base mesh.
float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaAt(Owner()); }

void Graphic::SetMaterial(Material* value) {
    if (value == material.Get()) return;
    material = Asset<Material>(value, value != nullptr ? value->Name() : std::string());
    SetMaterialDirty();
}

Material* Graphic::MaterialForRendering() { return GetModifiedMaterial(material.Get()); }

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    // An inactive graphic only keeps the flag, since OnEnable queues it anyway; queued_ prevents a
    // second entry.
    if (IsActiveAndEnabled() && !queued_) UiModule::Get().QueueGraphic(*this);
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    if (IsActiveAndEnabled() && !queued_) UiModule::Get().QueueGraphic(*this);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

RectTransform& Graphic::GetRectTransform() {
    RectTransform* rect = rect_.Get();
    if (rect == nullptr) {
        rect = Owner().GetComponent<RectTransform>();
        // Reading the rectangle can therefore add a component to the owner.
        if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
        rect_ = rect;
    }
    return *rect;
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(Owner()); }

bool Graphic::HitsLocalPoint(Vector2 local) {
    Rect r = GetRectTransform().LocalRect();
    // All four edges count as inside: with x = -50 and width 100, both -50 and 50 hit, so a point
    // on a shared edge hits both neighbours.
    return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.width && local.y <= r.y + r.height;
}

void Graphic::OnPopulateMesh(VertexHelper& helper) {
    Rect r = GetRectTransform().LocalRect();
    Color32 c(color);
    UiVertex quad[4] = {{Vector3(r.x, r.y, 0), c, Vector2(0, 0)},
                        {Vector3(r.x, r.y + r.height, 0), c, Vector2(0, 1)},
                        {Vector3(r.x + r.width, r.y + r.height, 0), c, Vector2(1, 1)},
                        {Vector3(r.x + r.width, r.y, 0), c, Vector2(1, 0)}};
    helper.AddQuad(quad);
}

namespace {

// One helper reused by every rebuild: the rebuild is single-threaded and not re-entrant.
VertexHelper& SharedHelper() {
    static VertexHelper helper;
    return helper;
}

} // namespace

void Graphic::Rebuild() {
    if (verticesDirty_) {
        // Cleared before populating, so a change made during the build leaves the flag set instead
        // of being lost.
        verticesDirty_ = false;
        VertexHelper& helper = SharedHelper();
        helper.Clear();
        OnPopulateMesh(helper);
        Object& owner = Owner();
        // Effects run in component order, each working on the result of the one before. Without
        // hasEffects_ the scan and its casts are skipped.
        for (size_t i = 0; hasEffects_ && i < owner.ComponentCount(); ++i) {
            auto* effect = dynamic_cast<MeshEffect*>(&owner.ComponentAt(i));
            if (effect != nullptr && effect->IsActiveAndEnabled()) effect->ModifyMesh(helper);
        }
        helper.GetTriangleStream(vertices_);
    }
    materialDirty_ = false;
}

void Graphic::OnEnable() {
    UiModule& module = UiModule::Get();
    module.AddGraphic(*this);
    // Disabled effects count too, because Rebuild checks each one's state itself.
    for (size_t i = 0; i < Owner().ComponentCount() && !hasEffects_; ++i)
        hasEffects_ = dynamic_cast<MeshEffect*>(&Owner().ComponentAt(i)) != nullptr;
    if (!queued_) module.QueueGraphic(*this);
    verticesDirty_ = true;
}

void Graphic::OnDisable() {
    // During shutdown the engine may already be gone, and the module with it.
    if (!Engine::Exists()) return;
    UiModule& module = UiModule::Get();
    module.RemoveGraphic(*this);
    module.UnqueueGraphic(*this);
}

void Graphic::OnDestroy() { rect_ = nullptr; }


} // namespace engine

ENGINE_TYPE(engine::Graphic, "Engine.Graphic", engine::Component, FIELD(color), FIELD(raycastTarget),
            FIELD(material));
