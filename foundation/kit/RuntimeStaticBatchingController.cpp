/*
 * Collects static objects with meshes and passes them to the engine's static batching under one
 * root. Add fills the two lists, OnCreate announces the controller to the manager, and Execute
 * combines what is listed at that moment. CanCombine is a separate test that neither Add nor
 * Combine calls, so callers wanting its answer must ask for it themselves.
 */
#include "foundation/kit/RuntimeStaticBatchingController.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "foundation/kit/RuntimeStaticBatchingManager.h"

#include <algorithm>

namespace Orvane::Kit {
namespace {

void AddRecursive(engine::Object& object, std::vector<engine::Ref<engine::Object>>& objects,
                  std::vector<engine::Asset<engine::Mesh>>& meshes) {
    if (const auto* filter = object.GetComponent<engine::MeshFilter>()) {
        objects.emplace_back(&object);
        engine::Mesh* mesh = filter->SharedMesh();
        // Meshes are compared by the mesh they resolve to, so two objects sharing one add a single
        // entry. The object list has no such test: adding an object twice lists it twice.
        const bool listed = std::any_of(meshes.begin(), meshes.end(), [&](const auto& each) { return each.Get() == mesh; });
        if (mesh != nullptr && !listed) meshes.push_back(filter->mesh);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) AddRecursive(object.Child(i), objects, meshes);
}

} // namespace

void RuntimeStaticBatchingController::OnCreate() {
    RuntimeStaticBatchingManager* manager = RuntimeStaticBatchingManager::Instance();
    if (manager == nullptr) {
        engine::Log::Error("RuntimeStaticBatchingController on '{}' found no RuntimeStaticBatchingManager and is not registered",
                           Owner().Path());
        return;
    }
    manager->Register(*this);
}

// Passes the member list itself, so destroyed entries also disappear from staticObjects. The
// returned batches are not kept.
void RuntimeStaticBatchingController::Execute() { Combine(staticObjects, meshes, Owner()); }

std::vector<engine::StaticBatch> RuntimeStaticBatchingController::Combine(
    std::vector<engine::Ref<engine::Object>>& staticObjects, const std::vector<engine::Asset<engine::Mesh>>& /*meshes*/,
    engine::Object& rootObject) {
    // Runs from the back so that an erase shifts only entries already checked: with three entries
    // and the middle one destroyed, i goes 2, 1, 0. An empty list does not enter the loop.
    for (size_t i = staticObjects.size(); i-- > 0;) {
        if (staticObjects[i] == nullptr) staticObjects.erase(staticObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::vector<engine::Object*> objects;
    objects.reserve(staticObjects.size());
    // Every handle still listed here is live, because the loop above removed the others.
    for (const auto& each : staticObjects) objects.push_back(each.Get());
    return engine::StaticBatching::Combine(objects, rootObject);
}

void RuntimeStaticBatchingController::Add(engine::Object& staticObject) { AddRecursive(staticObject, staticObjects, meshes); }

std::string RuntimeStaticBatchingController::CanCombine(const engine::Object* staticObject) {
    // Only the object's own switch counts: one that is active itself under an inactive parent
    // passes this test.
    if (staticObject == nullptr || !staticObject->IsActiveSelf()) return "Object is null or inactive";
    for (const engine::Object* each = staticObject; each != nullptr; each = each->Parent()) {
        // A kinematic body does not end the search; a non-kinematic one further up still rules the
        // object out.
        for (const engine::RigidBody* body : each->GetComponents<engine::RigidBody>())
            if (!body->isKinematic) return "Object has rigidbody in parent that is not kinematic";
    }
    if (staticObject->GetComponentInParent<engine::Animator>() != nullptr ||
        staticObject->GetComponentInParent<engine::Animation>() != nullptr)
        return "Object is part of an Animator/Animation";
    return "";
}

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::RuntimeStaticBatchingController, "Orvane.Kit.RuntimeStaticBatchingController", engine::Component,
            FIELD(staticObjects), FIELD(meshes));
