/*
 * Feeds static objects and their meshes to RuntimeStaticBatchingController::Combine, one
 * controller at a time or as one joined batch. Register chooses the path by the value
 * executeOnStart has at that moment, so switching it on later leaves controllers already queued
 * waiting for ExecuteAllPending. RefreshRoot works apart from both paths and only replaces the
 * object held in root.
 */
#include "foundation/kit/RuntimeStaticBatchingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "foundation/kit/RuntimeStaticBatchingController.h"

namespace Orvane::Kit {
namespace {

// The one search of Instance(), per engine: a new engine (a new run of the game) searches anew.
struct ManagerSearch : engine::EngineModule {
    explicit ManagerSearch(engine::Engine& /*engine*/) {}
    engine::Ref<RuntimeStaticBatchingManager> instance;
    // Set after the search whatever it found; a null instance alone can't tell "searched, none
    // there" from "not searched yet".
    bool accessed = false;
};

} // namespace

RuntimeStaticBatchingManager* RuntimeStaticBatchingManager::Instance() {
    auto& search = engine::Engine::Current().Module<ManagerSearch>();
    if (search.instance == nullptr && !search.accessed) {
        search.instance = engine::Ref<RuntimeStaticBatchingManager>(engine::FindFirst<RuntimeStaticBatchingManager>());
        search.accessed = true;
    }
    return search.instance.Get();
}

void RuntimeStaticBatchingManager::Register(RuntimeStaticBatchingController& controller) {
    if (executeOnStart) {
        RuntimeStaticBatchingController::Combine(controller.staticObjects, controller.meshes, controller.Owner());
    } else {
        pendingControllers.emplace_back(&controller);
    }
}

void RuntimeStaticBatchingManager::ExecuteAllPending() {
    engine::Log::Info("Executing {0} pending RuntimeStaticBatchingControllers in batch", pendingControllers.size());
    std::vector<engine::Ref<engine::Object>> objects;
    std::vector<engine::Asset<engine::Mesh>> meshes;
    // Both lists grow in the same controller order: pending controllers with 3 and then 2 static
    // objects give one list of 5, the first controller's 3 in front.
    for (const auto& each : pendingControllers) {
        const RuntimeStaticBatchingController* controller = each.Get();
        if (controller == nullptr) continue;
        objects.insert(objects.end(), controller->staticObjects.begin(), controller->staticObjects.end());
        meshes.insert(meshes.end(), controller->meshes.begin(), controller->meshes.end());
    }
    // The entries are copied out by now, and emptying the queue before Combine means a second call
    // does not combine the same controllers again.
    pendingControllers.clear();
    RuntimeStaticBatchingController::Combine(objects, meshes, Owner());
}

void RuntimeStaticBatchingManager::RefreshRoot() {
    if (engine::Object* old = root.Get()) old->Destroy();
    engine::Object& made = engine::Object::Create("Combined mesh root");
    made.SetParent(&Owner(), true);
    root = engine::Ref<engine::Object>(&made);
}

void RuntimeStaticBatchingManager::OnFirstFrame() { Owner().KeepAcrossLoads(); }

} // namespace Orvane::Kit

ENGINE_TYPE(Orvane::Kit::RuntimeStaticBatchingManager, "Orvane.Kit.RuntimeStaticBatchingManager", engine::Component,
            FIELD(executeOnStart), FIELD(root));
