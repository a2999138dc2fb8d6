/*
 * Builds and maintains one combined mesh object per material. Add picks the model for an object's
 * material, then either combines its filter at once or queues it for ApplyPendingChanges; both
 * ways end in CombineInto, which builds a new mesh and swaps it in. The models hold scene objects
 * through handles, since these can be destroyed elsewhere, but refer to the combined mesh by a
 * plain pointer, so CombineInto and Clear must destroy it explicitly.
 */
#include "foundation/kit/RuntimeDynamicBatchingController.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/render/MeshCombine.h"

#include <fmt/format.h>

namespace Orvane::Kit {

void RuntimeDynamicBatchingController::OnCreate() {
    if (dontDestroyOnLoad) Owner().KeepAcrossLoads();
}

const RuntimeDynamicBatchingController::CombineModel* RuntimeDynamicBatchingController::Find(
    const engine::Material* material) const {
    // Materials are matched by address, so two materials with equal settings have separate models.
    for (const auto& model : combined_)
        if (model->material == material) return model.get();
    return nullptr;
}

// The returned reference survives later additions: the vector holds pointers, and its growth does
// not move the models themselves.
RuntimeDynamicBatchingController::CombineModel& RuntimeDynamicBatchingController::ModelFor(engine::Material& material) {
    for (const auto& model : combined_)
        if (model->material == &material) return *model;
    auto model = std::make_unique<CombineModel>();
    model->material = &material;
    engine::Object& holder = engine::Object::Create(fmt::format("Combined mesh for material {0}", material.ToString()));
    model->gameObject = engine::Ref<engine::Object>(&holder);
    model->meshFilter = engine::Ref<engine::MeshFilter>(&holder.AddComponent<engine::MeshFilter>());
    auto& renderer = holder.AddComponent<engine::MeshRenderer>();
    // Set as the shared material so that the holder draws with the very material the model is
    // keyed by.
    renderer.SetSharedMaterial(&material);
    model->meshRenderer = engine::Ref<engine::MeshRenderer>(&renderer);
    combined_.push_back(std::move(model));
    return *combined_.back();
}

void RuntimeDynamicBatchingController::Add(engine::Object& gameObject, bool instantly) {
    auto* renderer = gameObject.GetComponent<engine::MeshRenderer>();
    // Objects without a renderer, or with several material slots, are passed over silently; the
    // missing parts checked below are logged.
    if (renderer == nullptr || renderer->MaterialCount() != 1) return;
    engine::Material* material = renderer->SharedMaterial();
    if (material == nullptr) material = renderer->GetMaterial();
    auto* filter = gameObject.GetComponent<engine::MeshFilter>();
    if (material == nullptr || filter == nullptr) {
        engine::Log::Warning("RuntimeDynamicBatchingController: '{}' has no {} and is not combined", gameObject.Path(),
                             material == nullptr ? "material" : "mesh filter");
        return;
    }
    CombineModel& model = ModelFor(*material);
    if (instantly) CombineInto(model, {engine::Ref<engine::MeshFilter>(filter)});
    else model.pendingMeshFilters.emplace_back(filter);
}

// With instantly set, objects sharing a material replace each other's result, so the last one
// visited remains. Queued adds followed by ApplyPendingChanges merge them together.
void RuntimeDynamicBatchingController::AddRecursive(engine::Object& gameObject, bool instantly) {
    Add(gameObject, instantly);
    for (size_t i = 0; i < gameObject.ChildCount(); ++i) AddRecursive(gameObject.Child(i), instantly);
}

void RuntimeDynamicBatchingController::ApplyPendingChanges() {
    for (const auto& model : combined_) {
        std::vector<engine::Ref<engine::MeshFilter>> filters;
        // The swap empties the queue before combining, so these filters are not combined again by
        // the next call.
        filters.swap(model->pendingMeshFilters);
        CombineInto(*model, filters);
    }
}

void RuntimeDynamicBatchingController::Clear() {
    for (const auto& model : combined_) {
        engine::MeshCombine::DestroyMesh(model->combinedMesh);
        // The holder may already be gone, for example with its scene; its mesh is destroyed
        // separately above.
        if (engine::Object* holder = model->gameObject.Get()) holder->Destroy();
    }
    combined_.clear();
}

void RuntimeDynamicBatchingController::CombineInto(CombineModel& model,
                                                   const std::vector<engine::Ref<engine::MeshFilter>>& filters) {
    std::vector<engine::CombineInstance> entries;
    entries.reserve(filters.size());
    for (const auto& each : filters) {
        // Filters destroyed while they waited are left out.
        if (const engine::MeshFilter* filter = each.Get()) entries.push_back({filter->SharedMesh(), filter->Owner().LocalToWorld()});
    }
    // The fallback name matches the one ModelFor gives the holder, for a holder that no longer
    // exists.
    engine::Mesh* mesh = engine::MeshCombine::NewMesh(
        model.gameObject != nullptr ? model.gameObject->Name() : fmt::format("Combined mesh for material {0}", model.material->ToString()));
    engine::MeshCombine::Combine(*mesh, entries);
    // The filter gets the new mesh before the old one is destroyed, so it is not left pointing at
    // a destroyed mesh.
    if (engine::MeshFilter* target = model.meshFilter.Get()) target->SetSharedMesh(mesh);
    engine::MeshCombine::DestroyMesh(model.combinedMesh);
    model.combinedMesh = mesh;
}

} // namespace Orvane::Kit

// Only the flag comes from content; the models are built at run time.
ENGINE_TYPE(Orvane::Kit::RuntimeDynamicBatchingController, "Orvane.Kit.RuntimeDynamicBatchingController", engine::Component,
            FIELD(dontDestroyOnLoad));
