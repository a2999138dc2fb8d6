/*
 * Makes and retires run-time meshes, merges several placed meshes into one, and uses that merge to
 * build one mesh per material for static batching. The render module holds the shared state: the
 * meshes, the sets of run-time and destroyed ones, and the batches kept for each root.
 * StaticBatching::Combine groups objects first, then calls NewMesh and MeshCombine::Combine for
 * each group, marks the source renderers and files the result under the root.
 */
#include "engine/render/MeshCombine.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace engine {

Mesh* MeshCombine::NewMesh(std::string name) {
    auto& module = detail::RenderModule::Get();
    auto mesh = std::make_unique<Mesh>();
    mesh->name = std::move(name);
    module.meshes.push_back(std::move(mesh));
    Mesh* made = module.meshes.back().get();
    // Membership in this set is what later allows DestroyMesh to empty the mesh.
    module.ownMeshes.insert(made);
    return made;
}

void MeshCombine::DestroyMesh(Mesh* mesh) {
    if (mesh == nullptr) return;
    auto& module = detail::RenderModule::Get();
    if (!module.ownMeshes.contains(mesh)) {
        Log::Error("Mesh '{}' was not made at run time and cannot be destroyed", mesh->name);
        return;
    }
    // The insert reports false for a mesh already in the set, so a second call stops here. The
    // mesh object itself is kept, and pointers to it stay valid.
    if (!module.destroyedMeshes.insert(mesh).second) return;
    mesh->Clear();
}

bool MeshCombine::IsDestroyed(const Mesh* mesh) {
    // The engine is tested before the module is fetched, so the question can be asked without a
    // live engine and gives false.
    return mesh != nullptr && Engine::Exists() && detail::RenderModule::Get().destroyedMeshes.contains(mesh);
}

// Works in two passes: the first checks the entries and counts sizes, the second fills a separate
// mesh that replaces the target at the end. An error thrown in either pass therefore leaves the
// target unchanged.
void MeshCombine::Combine(Mesh& target, const std::vector<CombineInstance>& entries) {
    size_t vertexCount = 0, triangleCount = 0;
    bool allUvs = true, allNormals = true;
    for (const CombineInstance& entry : entries) {
        if (entry.mesh == nullptr) continue;
        if (entry.mesh == &target) throw ArgumentError(fmt::format("mesh '{}' cannot be combined into itself", target.name));
        vertexCount += entry.mesh->vertices.size();
        triangleCount += entry.mesh->triangles.size();
        // Uvs and normals must run parallel to the vertices, so one source with a different count
        // drops that array for the whole result.
        allUvs = allUvs && entry.mesh->uvs.size() == entry.mesh->vertices.size();
        allNormals = allNormals && entry.mesh->normals.size() == entry.mesh->vertices.size();
    }
    // With the total inside int32_t, neither the base below nor a re-indexed triangle can
    // overflow.
    if (vertexCount > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw ArgumentError(fmt::format("combining into '{}' gives more vertices than a mesh can index", target.name));
    Mesh combined;
    combined.name = target.name;
    combined.vertices.reserve(vertexCount);
    combined.triangles.reserve(triangleCount);
    for (const CombineInstance& entry : entries) {
        if (entry.mesh == nullptr) continue;
        const Mesh& source = *entry.mesh;
        // Vertices already present shift this source's indices: after a first source with 4
        // vertices, the triangle 0, 1, 2 of the second becomes 4, 5, 6.
        const auto base = static_cast<int32_t>(combined.vertices.size());
        for (const Vector3& vertex : source.vertices) combined.vertices.push_back(entry.transform.MultiplyPoint3x4(vertex));
        if (allNormals) {
            // Normals go through the inverse transpose so that non-uniform scales keep them
            // perpendicular to their faces.
            const Matrix4x4 normalMatrix = Matrix4x4::Transpose(Matrix4x4::Inverse(entry.transform));
            for (const Vector3& normal : source.normals)
                combined.normals.push_back(normalMatrix.MultiplyVector(normal).Normalized());
        }
        if (allUvs) combined.uvs.insert(combined.uvs.end(), source.uvs.begin(), source.uvs.end());
        for (int32_t index : source.triangles) {
            if (index < 0 || static_cast<size_t>(index) >= source.vertices.size())
                throw ArgumentError(fmt::format("mesh '{}' has a triangle index {} outside its {} vertices", source.name,
                                                index, source.vertices.size()));
            combined.triangles.push_back(base + index);
        }
    }
    // The move below overwrites the version too, so the old number is saved first and then raised
    // by one, which keeps it growing across combines.
    const uint64_t version = target.version;
    target = std::move(combined);
    target.version = version + 1;
    target.RecalculateBounds();
}

std::vector<StaticBatch> StaticBatching::Combine(const std::vector<Object*>& objects, Object& root) {
    std::vector<StaticBatch> made;
    std::vector<std::vector<CombineInstance>> entries;
    const Matrix4x4 toRoot = root.WorldToLocal();
    for (Object* object : objects) {
        if (object == nullptr) continue;
        auto* filter = object->GetComponent<MeshFilter>();
        auto* renderer = object->GetComponent<MeshRenderer>();
        if (filter == nullptr || filter->SharedMesh() == nullptr || renderer == nullptr) continue;
        Material* material = renderer->SharedMaterial();
        if (material == nullptr) continue;
        // Finds the material's group by linear search; groups are created in the order their
        // materials first appear. The vectors made and entries grow together, so one index serves
        // both.
        size_t group = 0;
        while (group < made.size() && made[group].material != material) ++group;
        if (group == made.size()) {
            made.push_back({material, nullptr, {}});
            entries.emplace_back();
        }
        made[group].sources.push_back(object);
        // Takes points from the object's space to the world and then into the root's. With neither
        // turned nor scaled, a root at x = 10 and an object at x = 12 put the object's origin at x
        // = 2.
        entries[group].push_back({filter->SharedMesh(), toRoot * object->LocalToWorld()});
    }
    for (size_t i = 0; i < made.size(); ++i) {
        made[i].mesh = MeshCombine::NewMesh(fmt::format("Combined mesh for material {}", made[i].material->ToString()));
        MeshCombine::Combine(*made[i].mesh, entries[i]);
        for (Object* source : made[i].sources) source->GetComponent<MeshRenderer>()->MarkStaticBatched(root);
    }
    auto& all = detail::RenderModule::Get().batches;
    // Entries whose root reference now reads null are dropped before the search for this root.
    std::erase_if(all, [](const auto& entry) { return entry.first == nullptr; });
    auto found = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first.Get() == &root; });
    if (found == all.end()) found = all.insert(all.end(), {Ref<Object>(&root), {}});
    // Appends, so batches from earlier combines under the same root are kept.
    found->second.insert(found->second.end(), made.begin(), made.end());
    return made;
}

std::vector<StaticBatch> StaticBatching::Batches(const Object& root) {
    for (const auto& [kept, batches] : detail::RenderModule::Get().batches)
        if (kept.Get() == &root) return batches;
    return {};
}

} // namespace engine
