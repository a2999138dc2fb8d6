#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshCombine.h"

#include <string>
#include <vector>

namespace Orvane::Kit {

// Lists static scene objects whose meshes the scene's RuntimeStaticBatchingManager combines
// with the engine's static batching, to cut draw calls. A controller registers itself with
// the manager when it is created; the manager either combines it at once or keeps it for
// ExecuteAllPending.
//
// Controllers look the manager up when they are created, and a scene's roots are created in
// order: place the manager on an earlier root than its controllers (or above them).
class RuntimeStaticBatchingController : public engine::Component {
public:
    // Content values.
    std::vector<engine::Ref<engine::Object>> staticObjects;
    // The distinct shared meshes of those objects, for reporting; the combine does not read it.
    std::vector<engine::Asset<engine::Mesh>> meshes;

    std::vector<engine::Ref<engine::Object>>& StaticObjects() { return staticObjects; }
    void SetStaticObjects(std::vector<engine::Ref<engine::Object>> objects) { staticObjects = std::move(objects); }
    std::vector<engine::Asset<engine::Mesh>>& Meshes() { return meshes; }
    void SetMeshes(std::vector<engine::Asset<engine::Mesh>> list) { meshes = std::move(list); }

    // Registers with RuntimeStaticBatchingManager::Instance(). Without a manager it logs
    // "RuntimeStaticBatchingController on '<path>' found no RuntimeStaticBatchingManager and
    // is not registered" as an error and stays unregistered.
    void OnCreate() override;

    // Combines staticObjects with this controller's object as the root.
    void Execute();

    // Drops destroyed entries from `staticObjects` (the caller's list), then hands the rest to
    // the engine's static-batching combine under `rootObject`. `meshes` is not read.
    static std::vector<engine::StaticBatch> Combine(std::vector<engine::Ref<engine::Object>>& staticObjects,
                                                    const std::vector<engine::Asset<engine::Mesh>>& meshes,
                                                    engine::Object& rootObject);

    // Adds the object and every descendant (inactive ones too) that has a mesh filter, and each
    // one's shared mesh to meshes when not listed yet; objects without a mesh filter are
    // skipped, their children are still visited.
    void Add(engine::Object& staticObject);

    // Why the object cannot be combined, or "" when it can, tested in this order:
    // "Object is null or inactive" (null, or not active itself),
    // "Object has rigidbody in parent that is not kinematic" (on it or any ancestor),
    // "Object is part of an Animator/Animation" (either on it or any ancestor).
    static std::string CanCombine(const engine::Object* staticObject);
};

} // namespace Orvane::Kit
