#pragma once

#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "foundation/kit/SingletonMB.h"

#include <memory>
#include <vector>

namespace Orvane::Kit {

// Merges the meshes of objects handed to it into one mesh object per material, at run time.
//
// Each combine of a material replaces that material's combined mesh by the combination of the
// filters of that one call: combining a single object, or a second batch, drops what was
// combined before. The source objects' renderers are left as they are (hide them yourself).
class RuntimeDynamicBatchingController : public SingletonMB<RuntimeDynamicBatchingController> {
public:
    // One material's merged object.
    struct CombineModel {
        engine::Material* material = nullptr;
        // "Combined mesh for material <material>", a root of the active scene.
        engine::Ref<engine::Object> gameObject;
        engine::Ref<engine::MeshFilter> meshFilter;
        engine::Ref<engine::MeshRenderer> meshRenderer; // the material as its shared material
        engine::Mesh* combinedMesh = nullptr;
        std::vector<engine::Ref<engine::MeshFilter>> pendingMeshFilters;
    };

    // Content value: keep the controller's object across scene loads.
    bool dontDestroyOnLoad = false;

    void OnCreate() override;

    // Takes part only when the object has a mesh renderer with exactly one material slot and a
    // mesh filter; the material is the shared one, or the renderer's own copy when the shared
    // slot is empty. With `instantly` the object's filter is combined at once (replacing the
    // material's combined mesh), otherwise it waits for ApplyPendingChanges.
    void Add(engine::Object& gameObject, bool instantly);
    // Add on the object, then on every descendant, depth first.
    void AddRecursive(engine::Object& gameObject, bool instantly);
    // For every material, combines the waiting filters and empties the queue.
    void ApplyPendingChanges();
    // Destroys every combined mesh and combined object and forgets every material.
    void Clear();

    // One model per material, in the order the materials were first added.
    const std::vector<std::unique_ptr<CombineModel>>& Combined() const { return combined_; }
    // The model of a material, or nullptr.
    const CombineModel* Find(const engine::Material* material) const;

private:
    CombineModel& ModelFor(engine::Material& material);
    static void CombineInto(CombineModel& model, const std::vector<engine::Ref<engine::MeshFilter>>& filters);

    std::vector<std::unique_ptr<CombineModel>> combined_;
};

} // namespace Orvane::Kit
