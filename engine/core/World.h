#pragma once

// Engine-internal state shared by the core's translation units and the engine modules. Game
// code never includes this header.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

#include <array>
#include <typeindex>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <deque>
#include <vector>

namespace engine {
class PreferenceStore;
class Resources;
}

namespace engine::detail {

// The components of one callback kind, in creation order. Changes made during a pass take
// effect at the start of the next pass, so a component enabled during a step is not called
// in it, and one disabled during a step is not called after.
class CallList {
public:
    void Add(Component* component);
    void Remove(Component* component);
    // Calls `call` for every listed component, in creation order. Components added meanwhile
    // wait in pending_ and removed ones leave a null, so the list itself never moves here.
    template <typename F>
    void ForEach(F&& call) {
        Merge();
        Component* const* components = components_.data();
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* component = components[i]) call(*component);
        }
    }
    size_t Size() const { return components_.size() + pending_.size(); }

private:
    struct Entry {
        uint64_t serial;
        Component* component;
    };
    void Merge();
    // Parallel, sorted by serial: the pass walks only the contiguous pointers.
    std::vector<uint64_t> serials_;
    std::vector<Component*> components_;
    std::vector<Entry> pending_;
    size_t holes_ = 0;
};

class SequenceScheduler {
public:
    SequenceHandle Start(Component& owner, Sequence sequence);
    bool StartNested(SequenceState& outer, Sequence inner);
    void Suspend(SequenceState& state, Wait& wait);
    void Stop(SequenceState& state);
    void StopAll(Component& owner);

    void ResumeAt(WakePoint point);
    size_t WaitingCount() const;

private:
    std::shared_ptr<SequenceState> Create(Component& owner, Sequence sequence);
    void Resume(std::shared_ptr<SequenceState> state);
    void Finish(SequenceState& state);
    std::array<std::vector<std::shared_ptr<SequenceState>>, 3> waiting_;
};

struct PendingSceneOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool unload = false;
    std::string path;
    int buildIndex = -1;
    LoadMode mode = LoadMode::Single;
    std::unique_ptr<Scene> built;
};

class World {
public:
    explicit World(EngineSettings settings);
    ~World();

    // The live engine's world; StateError when none lives.
    static World& Get();
    static World* TryGet();

    EngineSettings settings;
    Engine* engine = nullptr;

    // --- clocks ---
    double gameTime = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDelta = 0;
    double fixedStep = 0.02;
    double accumulator = 0;
    float timeScale = 1;
    bool inPhysicsStep = false;
    bool inStep = false; // inside Engine::Step
    int64_t frame = 0;
    int targetFrameRate = 60;
    int64_t utcStartTicks = 0; // the UTC clock: start + unscaled time + jumps
    int64_t utcJumpTicks = 0;
    int utcOffsetMinutes = 0;

    // --- scenes ---
    std::unique_ptr<Scene> keptScene;       // objects kept across loads; searched first
    std::vector<std::unique_ptr<Scene>> scenes; // loaded, in load order
    std::unique_ptr<Scene> prototypes;      // template trees: never activated, never found
    Scene* activeScene = nullptr;
    std::vector<PendingSceneOperation> sceneOperations;
    LoadPriority backgroundPriority = LoadPriority::Normal;
    std::vector<std::string> buildList; // scene paths by build index
    bool buildListRead = false;
    std::vector<std::string> layerNames;
    bool layersRead = false;

    // --- lifecycle ---
    uint64_t nextSerial = 1;
    CallList updates;
    CallList afterUpdates;
    CallList physicsSteps;
    std::vector<Ref<Component>> firstFrames;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<std::pair<double, Ref<Object>>> delayedDestroys;
    std::unordered_map<const TypeInfo*, std::vector<Component*>> byType; // for Find
    SequenceScheduler sequences;
    // Roots whose destruction is under way further up the stack when their scene goes.
    std::vector<std::unique_ptr<Object>> graveyard;
    // By FrameHook; a deque, so a hook that adds hooks (a module made inside it) moves none.
    std::array<std::deque<std::function<void()>>, 8> hooks;
    bool shutDown = false;

    // Objects whose local placement or layer was written (or that were re-parented) since the
    // last TakeMovedObjects, each once, in order of their first write. Kept only while a module asks
    // for it (the physics world syncs what moved instead of scanning every collider). A move of
    // an object moves its descendants too: the consumer walks the subtree.
    bool trackMoves = false;
    std::vector<Ref<Object>> movedObjects;
    std::vector<Ref<Object>> TakeMovedObjects();

    // --- modules (Engine::Module), in creation order ---
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules;

    // --- services ---
    RandomGenerator random;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<Resources> resources;

    // --- operations on objects and components ---
    Object& NewObject(std::string name, Object* parent, Scene* scene);
    // An object outside every scene, for content to build a tree in before placing it: nothing
    // in it is active or called until Place.
    std::unique_ptr<Object> NewDetachedObject(std::string name);
    // Puts a detached tree under `parent` (or as a root of `scene`, else of the active scene)
    // and runs the creations and enables of what is now active.
    Object& Place(std::unique_ptr<Object> root, Object* parent, Scene* scene);
    // Adds a component; on an object active in the hierarchy it is created and enabled at once.
    void Attach(Object& object, std::unique_ptr<Component> component);
    // Recomputes the active-in-hierarchy flags below `root` and runs the creations, enables and
    // disables that follow, in pre-order.
    void RefreshActive(Object& root);
    void SetEnabled(Component& component, bool enabled);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void DestroyScene(std::unique_ptr<Scene> scene);
    void ActivateScene(Scene& scene);

    // Calls one callback of one component, logging an exception that escapes it.
    void Invoke(Component& component, void (Component::*callback)(), const char* name);
    void LogException(const Component* component, const char* callback, std::exception_ptr error);

    void RunFirstFrames();

    bool IsSearchable(const Scene* scene) const;
    int SceneOrder(const Scene* scene) const;

    // Drops a component from the find index; harmless when it is not there.
    void Unindex(Component& component);

private:
    void MakeLive(Component& component);
    void MakeUnlive(Component& component);
    void List(Component& component);
    // The object's components as handles, in a buffer reused across calls of one pass.
    static const std::vector<Ref<Component>>& ComponentsOf(const Ref<Object>& object,
                                                           std::vector<Ref<Component>>& buffer);
    std::unique_ptr<Object> Detach(Object& object);
};

// What content sets directly while it builds or copies a detached tree.
struct ObjectBuilder {
    static void SetActiveSelf(Object& object, bool active) { object.activeSelf_ = active; }
    static void SetEnabled(Component& component, bool enabled) { component.enabled_ = enabled; }
    static bool IsEnabled(const Component& component) { return component.enabled_; }
    static void Reserve(Object& object, size_t children, size_t components) {
        object.children_.reserve(children);
        object.components_.reserve(components);
    }
    static void AddChild(Object& parent, std::unique_ptr<Object> child) {
        child->parent_ = &parent;
        parent.children_.push_back(std::move(child));
    }
    static void CopyState(const Object& from, Object& to) {
        to.activeSelf_ = from.activeSelf_;
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.localPosition_ = from.localPosition_;
        to.localRotation_ = from.localRotation_;
        to.localScale_ = from.localScale_;
    }
    static std::unique_ptr<Scene> NewScene(std::string name, std::string path, int buildIndex) {
        auto scene = std::make_unique<Scene>();
        scene->name_ = std::move(name);
        scene->path_ = std::move(path);
        scene->buildIndex_ = buildIndex;
        return scene;
    }
    static int BuildIndex(const Scene& scene) { return scene.buildIndex_; }
    static std::unique_ptr<Scene> NewActivatedScene(std::string name) {
        auto scene = NewScene(std::move(name), "", -1);
        scene->activated_ = true;
        return scene;
    }
    static void AddSingleLoadAction(Scene& scene, std::function<void()> action) {
        scene.singleLoadActions_.push_back(std::move(action));
    }
    static void AddRoot(Scene& scene, std::unique_ptr<Object> root) {
        root->SetSceneRecursive(&scene);
        scene.roots_.push_back(std::move(root));
    }
};

// Pre-order list of the objects of a subtree.
void CollectPreOrder(Object& root, std::vector<Object*>& out);

// Reads and builds a scene document (content module); nothing in it is active yet.
std::unique_ptr<Scene> BuildSceneDocument(const std::string& path, int buildIndex);
// Process the pending scene operations at the end of the frame.
void ProcessSceneOperations(World& world);

} // namespace engine::detail
