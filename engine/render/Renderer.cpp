/*
 * Keeps a renderer's material slots and works out its bounds. The public slot list and the private
 * list of own copies run in parallel by index. A slot counts as copied only while both lists hold
 * the same pointer, so a different material written straight into the public list ends the copy
 * without any call. WorldBounds takes the subclass's LocalBounds through the owner's matrix and
 * computes it afresh on each call.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Material* Renderer::SharedMaterial() const { return materials.empty() ? nullptr : materials.front().Get(); }

void Renderer::SetSharedMaterial(Material* material) {
    if (materials.empty()) materials.emplace_back();
    materials.front() = Asset<Material>(material, "");
    // Forgetting the copy makes even the renderer's own copy, when handed back here, count as
    // shared: the next GetMaterial copies it again.
    if (!ownCopies_.empty()) ownCopies_.front() = nullptr;
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> list;
    list.reserve(materials.size());
    for (const auto& material : materials) list.push_back(material.Get());
    return list;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& list) {
    materials.clear();
    for (Material* material : list) materials.emplace_back(material, "");
    ownCopies_.clear();
}

// Needs an index below materials.size(), which both callers ensure. Copies go by slot, so one
// material in two slots yields two separate copies.
Material* Renderer::OwnCopy(size_t index) {
    if (ownCopies_.size() < materials.size()) ownCopies_.resize(materials.size(), nullptr);
    Material* shared = materials[index].Get();
    // An empty slot stays null and keeps its place, so the list from Materials() lines up with the
    // slots.
    if (shared == nullptr) return nullptr;
    if (ownCopies_[index] == shared) return shared;
    Material* copy = Material::CreateCopy(*shared);
    copy->SetName(shared->Name() + " (Instance)");
    materials[index] = Asset<Material>(copy, "");
    ownCopies_[index] = copy;
    return copy;
}

Material* Renderer::GetMaterial() { return materials.empty() ? nullptr : OwnCopy(0); }

std::vector<Material*> Renderer::Materials() {
    std::vector<Material*> list;
    list.reserve(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) list.push_back(OwnCopy(i));
    return list;
}

bool Renderer::HasOwnCopy(size_t index) const {
    return index < ownCopies_.size() && index < materials.size() && ownCopies_[index] != nullptr &&
           ownCopies_[index] == materials[index].Get();
}

Object* Renderer::StaticBatchRoot() const { return batchRoot_.Get(); }
void Renderer::MarkStaticBatched(Object& root) { batchRoot_ = Ref<Object>(&root); }

Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& matrix) {
    // The centre moves; each world half-extent sums the absolute matrix entries of its row.
    const Vector3 center = matrix.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // Absolute values keep the extents from cancelling or turning negative: a quarter turn
        // about z takes (2, 1, 0) to (1, 2, 0).
        const float value = std::fabs(matrix(row, 0)) * local.extents.x + std::fabs(matrix(row, 1)) * local.extents.y +
                            std::fabs(matrix(row, 2)) * local.extents.z;
        if (row == 0) extents.x = value;
        else if (row == 1) extents.y = value;
        else extents.z = value;
    }
    Bounds world;
    world.center = center;
    world.extents = extents;
    return world;
}

Bounds Renderer::WorldBounds() const { return TransformBounds(LocalBounds(), Owner().LocalToWorld()); }

Bounds MeshRenderer::LocalBounds() const {
    const auto* filter = Owner().GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
    return mesh != nullptr ? mesh->bounds : Bounds();
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (useLocalBounds) return localBounds;
    const Mesh* shared = mesh.Get();
    return shared != nullptr ? shared->bounds : Bounds();
}

Bounds SpriteRenderer::LocalBounds() const {
    const Sprite* shown = sprite.Get();
    if (shown == nullptr) return {};
    const Vector2 size = shown->WorldSize();
    const Vector2 pivot = shown->Pivot();
    // Offset from the pivot to the rectangle's middle: size 2 x 1 with pivot (0, 0) gives (1,
    // 0.5), and a centred pivot gives zero.
    Vector2 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    // A flip mirrors about the pivot, so only the centre changes sign, here to (-1, 0.5) for
    // flipX; the size stays.
    if (flipX) center.x = -center.x;
    if (flipY) center.y = -center.y;
    return Bounds({center.x, center.y, 0.0f}, {size.x, size.y, 0.0f});
}

} // namespace engine
