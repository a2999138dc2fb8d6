/*
 * Loads, activates and unloads scenes, either at once or through the queue in World. LoadImmediate
 * builds and activates within the call and is refused during a step, while LoadAsync and
 * UnloadAsync add an entry that ProcessSceneOperations later takes from the front. Both ways of
 * loading end in SceneAccess::Activate, which swaps scenes in and out; queued work then ends in
 * SceneAccess::Finish, which marks the operation done and raises its event. Build indexes are
 * resolved through a list read from disk on first use.
 */
#include "engine/core/Scene.h"

#include "engine/content/Documents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <fmt/format.h>
#include <filesystem>

namespace engine {
namespace {

detail::World& W() { return detail::World::Get(); }

// assets/scenes/build.json: an array of scene document paths relative to assets/.
const std::vector<std::string>& BuildList() {
    detail::World& world = W();
    std::vector<std::string>& list = world.buildList;
    // The flag is set before the file is looked for, so this happens once per World: a missing
    // file means an empty list, and later changes to the file are not seen.
    if (!world.buildListRead) {
        world.buildListRead = true;
        const auto file = world.settings.assets / "scenes" / "build.json";
        std::error_code missing;
        // With an error_code, exists returns false instead of throwing when the check itself
        // fails, so such a path counts as missing.
        if (!std::filesystem::exists(file, missing)) return list;
        const JsonDocument document = detail::ReadJsonFile(file.string());
        ReadContext where;
        where.file = file.string();
        if (document.Root().Kind() != JsonKind::Array) where.Fail("expected an array of scene paths");
        for (JsonNode entry : document.Root().Elements()) {
            if (entry.Kind() != JsonKind::String) where.Fail("every entry must be a path");
            list.emplace_back(entry.Text());
        }
    }
    return list;
}

} // namespace

// A friend of Scene and AsyncOperation, through which the free functions here reach their private
// state.
struct SceneAccess {
    static std::shared_ptr<AsyncOperation> NewOperation() {
        auto operation = std::make_shared<AsyncOperation>();
        // A weak reference, so the operation does not keep itself alive; MakeWait locks it to give
        // the wait a share in the ownership.
        operation->self_ = operation;
        return operation;
    }
    // The result is stored before Completed is raised, so handlers see the final state. A failed
    // operation keeps the progress it had reached, which is 0 when the build failed. An exception
    // from a handler is logged here and does not stop the caller's queue.
    static void Finish(AsyncOperation& operation, detail::World& world, bool failed) {
        operation.progress_ = failed ? operation.progress_ : 1.0f;
        operation.done_ = true;
        operation.failed_ = failed;
        operation.doneFrame_ = world.frame;
        try {
            operation.Completed.Raise(operation);
        } catch (...) {
            world.LogException(nullptr, "scene operation completed", std::current_exception());
        }
    }
    static void SetProgress(AsyncOperation& operation, float progress) { operation.progress_ = progress; }
    // Takes ownership of a built scene. In Single mode the old scenes go first, then the new
    // scene's settings are applied, and the scene is listed before ActivateScene runs, so that
    // code run by it can already find the scene.
    static void Activate(detail::World& world, std::unique_ptr<Scene> scene, LoadMode mode) {
        Scene& added = *scene;
        if (mode == LoadMode::Single) {
            while (!world.scenes.empty()) {
                // Taken off the list before it is destroyed, so Scenes::At and Count no longer
                // include it meanwhile.
                std::unique_ptr<Scene> old = std::move(world.scenes.back());
                world.scenes.pop_back();
                world.DestroyScene(std::move(old));
            }
            // Before creation, so the new scene's components start with its settings.
            for (const auto& apply : added.singleLoadActions_) apply();
        }
        world.scenes.push_back(std::move(scene));
        // An additive scene becomes the active one just when there is none yet.
        if (mode == LoadMode::Single || world.activeScene == nullptr) world.activeScene = &added;
        world.ActivateScene(added);
    }
};

bool AsyncOperation::DoneWait::KeepWaiting() {
    // Compares frames so that waiters go on in a later frame than the one that finished the
    // operation: done in frame 10, it still waits in frame 10 and stops waiting in frame 11. A
    // wait without an operation ends at once.
    return operation_ == nullptr ? false : !(operation_->done_ && operation_->doneFrame_ < W().frame);
}

Object& Scene::Root(size_t index) const {
    if (index >= roots_.size())
        throw ArgumentError(fmt::format("root index {} of scene '{}' is out of range (it has {})", index, name_,
                                        roots_.size()));
    return *roots_[index];
}

std::string Scenes::BuildListPath(int buildIndex) {
    const auto& list = BuildList();
    // The negative test comes first, as the cast would turn -1 into a huge index.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size())
        throw ArgumentError(fmt::format("no scene at build index {} (the build list has {})", buildIndex, list.size()));
    return list[static_cast<size_t>(buildIndex)];
}

int Scenes::BuildListCount() { return static_cast<int>(BuildList().size()); }

namespace {
// Destroying scenes under a running callback would pull its component away mid-call.
void RefuseDuringFrame(const detail::World& world) {
    if (world.inStep) throw StateError("Scenes::LoadImmediate runs outside frames; use Scenes::Load or LoadAsync");
}
} // namespace

Scene& Scenes::LoadImmediate(int buildIndex, LoadMode mode) {
    detail::World& world = W();
    RefuseDuringFrame(world);
    // Built before Activate removes anything, so a build that throws leaves the loaded scenes as
    // they were.
    std::unique_ptr<Scene> scene = detail::BuildSceneDocument(BuildListPath(buildIndex), buildIndex);
    // Taken before the move. The Scene object stays where it is while its unique_ptr moves into
    // World, so the reference holds until the scene is destroyed.
    Scene& loaded = *scene;
    SceneAccess::Activate(world, std::move(scene), mode);
    return loaded;
}

Scene& Scenes::LoadImmediate(std::string_view path, LoadMode mode) {
    detail::World& world = W();
    RefuseDuringFrame(world);
    // -1 stands for no build index, as BuildListPath accepts none below 0.
    std::unique_ptr<Scene> scene = detail::BuildSceneDocument(std::string(path), -1);
    Scene& loaded = *scene;
    SceneAccess::Activate(world, std::move(scene), mode);
    return loaded;
}

// The returned operation can be dropped because the queue entry holds its own reference.
void Scenes::Load(int buildIndex, LoadMode mode) { LoadAsync(buildIndex, mode); }

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(int buildIndex, LoadMode mode) {
    detail::World& world = W();
    detail::PendingSceneOperation pending;
    pending.operation = SceneAccess::NewOperation();
    // Resolved at the request, so a bad index throws here with nothing queued; a document that
    // fails to build is reported later, through the operation.
    pending.path = BuildListPath(buildIndex);
    pending.buildIndex = buildIndex;
    pending.mode = mode;
    world.sceneOperations.push_back(std::move(pending));
    return world.sceneOperations.back().operation;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(std::string_view path, LoadMode mode) {
    detail::World& world = W();
    detail::PendingSceneOperation pending;
    pending.operation = SceneAccess::NewOperation();
    pending.path = std::string(path);
    pending.mode = mode;
    world.sceneOperations.push_back(std::move(pending));
    return world.sceneOperations.back().operation;
}

std::shared_ptr<AsyncOperation> Scenes::UnloadAsync(int buildIndex) {
    detail::World& world = W();
    auto operation = SceneAccess::NewOperation();
    bool loaded = false;
    // Looks at scenes loaded now, so one whose load is still queued counts as not loaded. The
    // operation returned in that case has already raised Completed.
    for (const auto& scene : world.scenes) loaded = loaded || scene->buildIndex_ == buildIndex;
    if (!loaded) {
        Log::Error("Cannot unload the scene of build index {}: it is not loaded", buildIndex);
        SceneAccess::Finish(*operation, world, true);
        return operation;
    }
    detail::PendingSceneOperation pending;
    pending.operation = operation;
    pending.unload = true;
    pending.buildIndex = buildIndex;
    world.sceneOperations.push_back(std::move(pending));
    return operation;
}

Scene& Scenes::Active() {
    detail::World& world = W();
    if (world.activeScene == nullptr) throw StateError("no scene is active");
    return *world.activeScene;
}

void Scenes::SetActive(Scene& scene) {
    detail::World& world = W();
    // The scene of kept objects is refused even when it is searchable, so it cannot become the
    // active scene.
    if (!world.IsSearchable(&scene) || &scene == world.keptScene.get())
        throw ArgumentError(fmt::format("scene '{}' is not loaded", scene.Name()));
    world.activeScene = &scene;
}

size_t Scenes::Count() { return W().scenes.size(); }

Scene& Scenes::At(size_t index) {
    detail::World& world = W();
    if (index >= world.scenes.size())
        throw ArgumentError(fmt::format("scene index {} is out of range ({} loaded)", index, world.scenes.size()));
    return *world.scenes[index];
}

LoadPriority Scenes::BackgroundLoadingPriority() { return W().backgroundPriority; }
void Scenes::SetBackgroundLoadingPriority(LoadPriority priority) { W().backgroundPriority = priority; }

namespace detail {

// Works through the queue in request order until it is empty or a load at the front may not
// activate yet. Requests added meanwhile, for example by a Completed handler, are handled in the
// same call.
void ProcessSceneOperations(World& world) {
    while (!world.sceneOperations.empty()) {
        // This reference is invalid once the entry is erased, so whatever is needed later is
        // copied or moved out first.
        PendingSceneOperation& pending = world.sceneOperations.front();
        std::shared_ptr<AsyncOperation> operation = pending.operation;
        if (pending.unload) {
            const int buildIndex = pending.buildIndex;
            world.sceneOperations.erase(world.sceneOperations.begin());
            std::unique_ptr<Scene> scene;
            // Searches from the back, so the copy loaded last goes: with build indexes 2, 5, 2,
            // unloading 2 removes the third scene. Testing before decrementing keeps the unsigned
            // index from wrapping below 0.
            for (size_t i = world.scenes.size(); i-- > 0;) {
                if (world.scenes[i]->BuildIndex() == buildIndex) {
                    scene = std::move(world.scenes[i]);
                    world.scenes.erase(world.scenes.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
            // Possible although UnloadAsync checked, since an earlier entry may have removed the
            // scene in between.
            if (scene == nullptr) {
                Log::Error("Cannot unload the scene of build index {}: it is not loaded", buildIndex);
                SceneAccess::Finish(*operation, world, true);
                continue;
            }
            // Compared now, because the scene is gone after the next line.
            const bool wasActive = world.activeScene == scene.get();
            world.DestroyScene(std::move(scene));
            if (wasActive) {
                // Unloading the active scene makes the first remaining one active; if none
                // remains, an empty scene is created so that there is still one to point at.
                if (world.scenes.empty()) world.scenes.push_back(ObjectBuilder::NewActivatedScene("Untitled"));
                world.activeScene = world.scenes.front().get();
            }
            SceneAccess::Finish(*operation, world, false);
            continue;
        }
        // The built scene stays in the entry, so a load held back from activation does not read
        // its document again on later calls.
        if (pending.built == nullptr) {
            try {
                pending.built = BuildSceneDocument(pending.path, pending.buildIndex);
            } catch (...) {
                world.LogException(nullptr, "scene load", std::current_exception());
                // A failed load leaves the queue and so does not block the entries behind it.
                world.sceneOperations.erase(world.sceneOperations.begin());
                SceneAccess::Finish(*operation, world, true);
                continue;
            }
            SceneAccess::SetProgress(*operation, 0.9f);
        }
        if (!operation->AllowActivation()) return; // holds the loader, and every later request
        std::unique_ptr<Scene> built = std::move(pending.built);
        const LoadMode mode = pending.mode;
        // Erased before activation, so requests queued while the scene activates do not meet a
        // half-used entry.
        world.sceneOperations.erase(world.sceneOperations.begin());
        SceneAccess::Activate(world, std::move(built), mode);
        SceneAccess::Finish(*operation, world, false);
    }
}

} // namespace detail
} // namespace engine
