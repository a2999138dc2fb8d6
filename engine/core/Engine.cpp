/*
 * Drives the game loop and owns the World that holds its state. Step advances the clocks, then
 * runs callbacks, hooks, sequences, destruction and scene operations in a fixed order, on which
 * the visible timing of game code depends. Shutdown notifies the live components, tears down the
 * scenes and closes the preferences; after it, Step throws. Modules are kept in a list searched by
 * type, and they take part in the frame through hooks.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kMaxFixedStepsPerFrame = 8;

void RunHooks(detail::World& world, FrameHook hook) {
    // By index: a module made inside a hook adds its own hooks to these lists (see World).
    auto& hooks = world.hooks[static_cast<size_t>(hook)];
    // The size is read again each round, so a hook added to this list during the pass still runs
    // in it.
    for (size_t i = 0; i < hooks.size(); ++i) {
        try {
            hooks[i]();
        } catch (...) {
            world.LogException(nullptr, "frame hook", std::current_exception());
        }
    }
}

// Turns scaled frame time into whole fixed steps and carries the rest over. With a 0.02 s step, a
// 0.05 s frame runs two steps and leaves 0.01 s; at time scale 0 nothing accumulates.
void RunFixedSteps(detail::World& world) {
    world.accumulator += world.deltaTime;
    int steps = 0;
    while (world.accumulator >= world.fixedStep) {
        // Limits the work after a long frame. At a 0.02 s step, a 0.21 s frame runs 8 steps and
        // drops the remaining 0.05 s, so physics falls behind game time instead of slowing later
        // frames too.
        if (steps == kMaxFixedStepsPerFrame) {
            Log::Warning("Dropped {}s of physics time: more than {} fixed steps in one frame",
                         world.accumulator, kMaxFixedStepsPerFrame);
            world.accumulator = 0;
            break;
        }
        world.accumulator -= world.fixedStep;
        ++steps;
        world.inPhysicsStep = true;
        world.physicsSteps.ForEach(
            [&](Component& component) { world.Invoke(component, &Component::PhysicsStep, "PhysicsStep"); });
        RunHooks(world, FrameHook::PhysicsSimulation);
        RunHooks(world, FrameHook::PhysicsContacts);
        world.sequences.ResumeAt(WakePoint::PhysicsStep);
        world.inPhysicsStep = false;
    }
}

void RunDestroys(detail::World& world) {
    std::vector<Ref<Object>> objects;
    // Swapped out first, so a destroy requested by a callback in this loop goes into the emptied
    // queue and waits for the next pass rather than changing the list being walked.
    objects.swap(world.destroyQueue);
    for (const Ref<Object>& ref : objects) {
        // Gives null when an earlier destroy already took the object.
        if (Object* object = ref.Get()) world.DestroyNow(*object);
    }
    std::vector<Ref<Component>> components;
    components.swap(world.componentDestroyQueue);
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) world.DestroyNow(*component);
    }
    if (!world.delayedDestroys.empty()) {
        std::vector<Ref<Object>> due;
        std::erase_if(world.delayedDestroys, [&](const auto& entry) {
            // Not due yet: the entry stays, unless its object is already gone.
            if (entry.first > world.gameTime) return entry.second == nullptr;
            due.push_back(entry.second);
            return true;
        });
        // Destroyed only after the erase has finished, because callbacks may schedule further
        // delayed destroys and so change that list.
        for (const Ref<Object>& ref : due) {
            if (Object* object = ref.Get()) world.DestroyNow(*object);
        }
    }
    world.graveyard.clear();
}

} // namespace

Engine::Engine(EngineSettings settings) : world_(std::make_unique<detail::World>(std::move(settings))) {
    world_->engine = this;
    Log::SetFrame(0);
}

Engine::~Engine() {
    try {
        // Does nothing if the caller has already shut down. The catch matters because an exception
        // leaving a destructor ends the program.
        Shutdown();
    } catch (...) {
        world_->LogException(nullptr, "shutdown", std::current_exception());
    }
}

Engine& Engine::Current() {
    detail::World& world = detail::World::Get();
    return *world.engine;
}

bool Engine::Exists() { return detail::World::TryGet() != nullptr; }

void Engine::Step(double frameLength) {
    detail::World& world = *world_;
    if (world.shutDown) throw StateError("the engine has shut down");
    // Written as a negation so that NaN is rejected along with zero and negative lengths.
    if (!(frameLength > 0) || !std::isfinite(frameLength))
        throw ArgumentError(fmt::format("frame length must be positive and finite, got {}", frameLength));

    // Clears the flag on every way out of Step, including an exception.
    struct InStep {
        bool& flag;
        explicit InStep(bool& f) : flag(f) { flag = true; }
        ~InStep() { flag = false; }
    } inStep(world.inStep);

    // All clocks move before any callback, so the whole frame sees one time. A 0.1 s frame at time
    // scale 0.5 adds 0.1 to unscaled time and 0.05 to game time.
    ++world.frame;
    Log::SetFrame(world.frame);
    world.unscaledDelta = frameLength;
    world.unscaledTime += frameLength;
    world.deltaTime = frameLength * world.timeScale;
    world.gameTime += world.deltaTime;

    // Comes before the fixed steps and Update, so components queued by now get OnFirstFrame ahead
    // of both.
    world.RunFirstFrames();                                                 // 1
    RunFixedSteps(world);                                                   // 2
    RunHooks(world, FrameHook::Input);                                      // 3
    world.updates.ForEach([&](Component& c) {                               // 4
        try {
            c.Update();
        } catch (...) {
            world.LogException(&c, "Update", std::current_exception());
        }
    });
    RunHooks(world, FrameHook::Deliveries);                                 // 5
    world.sequences.ResumeAt(WakePoint::Update);
    RunHooks(world, FrameHook::Tweens);                                     // 6
    RunHooks(world, FrameHook::TimedState);
    world.afterUpdates.ForEach([&](Component& c) {                          // 7
        try {
            c.AfterUpdate();
        } catch (...) {
            world.LogException(&c, "AfterUpdate", std::current_exception());
        }
    });
    // After AfterUpdate, so cameras and UI work from the positions that callback leaves behind.
    RunHooks(world, FrameHook::Cameras);
    RunHooks(world, FrameHook::UiRebuild);
    world.sequences.ResumeAt(WakePoint::EndOfFrame);                        // 8
    // Nearly last, so objects queued for destruction during the frame still exist for the steps
    // above.
    RunDestroys(world);                                                     // 9
    detail::ProcessSceneOperations(world);
}

void Engine::Shutdown() {
    detail::World& world = *world_;
    if (world.shutDown) return;
    // Set before any callback runs, so a Shutdown call from inside one returns at once.
    world.shutDown = true;

    // Gathered as Refs before the first call, because OnApplicationQuit may destroy objects; those
    // that are gone by their turn are skipped.
    std::vector<Ref<Component>> live;
    auto collect = [&](Scene& scene) {
        for (size_t r = 0; r < scene.RootCount(); ++r) {
            std::vector<Object*> objects;
            detail::CollectPreOrder(scene.Root(r), objects);
            for (Object* object : objects) {
                for (size_t i = 0; i < object->ComponentCount(); ++i) {
                    Component& component = object->ComponentAt(i);
                    if (component.IsActiveAndEnabled()) live.emplace_back(&component);
                }
            }
        }
    };
    collect(*world.keptScene);
    for (const auto& scene : world.scenes) collect(*scene);
    for (const Ref<Component>& ref : live) {
        if (Component* component = ref.Get())
            world.Invoke(*component, &Component::OnApplicationQuit, "OnApplicationQuit");
    }

    while (!world.scenes.empty()) {
        // Taken off the list before it is destroyed, so callbacks do not find a half-destroyed
        // scene there. Scenes go from last to first.
        std::unique_ptr<Scene> scene = std::move(world.scenes.back());
        world.scenes.pop_back();
        world.DestroyScene(std::move(scene));
    }
    world.DestroyScene(std::move(world.keptScene));
    // An empty scene takes its place, so the pointer is not left null after shutdown.
    world.keptScene = std::make_unique<Scene>();
    world.DestroyScene(std::move(world.prototypes));
    world.prototypes = std::make_unique<Scene>();
    world.graveyard.clear();
    world.activeScene = nullptr;
    // Closed after the quit and destroy callbacks, which may still use the store.
    if (world.preferences != nullptr) world.preferences->Close();
}

bool Engine::IsShutDown() const { return world_->shutDown; }

void Engine::AddHook(FrameHook hook, std::function<void()> work) {
    world_->hooks[static_cast<size_t>(hook)].push_back(std::move(work));
}

// Looks in a small cache of recent finds, then scans the list. The cache stores indices and checks
// each against the list before use, so an outdated entry is passed over.
EngineModule* Engine::FindModule(std::type_index type) const {
    const auto& modules = world_->modules;
    // Modules only come and, at teardown, go from the back: an index found before still names
    // the same module while it is in the list.
    for (const FoundModule& found : found_) {
        if (found.name == type.name() && found.index < modules.size() && modules[found.index].first.name() == found.name)
            return modules[found.index].second.get();
    }
    // One type's names are one string within a binary, so compare those first and leave the
    // full comparison (a string compare per entry) to the rest.
    size_t index = modules.size();
    // Compares the name pointers only, which is cheap.
    for (size_t i = 0; i < modules.size() && index == modules.size(); ++i)
        if (modules[i].first.name() == type.name()) index = i;
    // Runs only if the first pass found nothing, and catches equal types whose name strings have
    // different addresses.
    for (size_t i = 0; i < modules.size() && index == modules.size(); ++i)
        if (modules[i].first == type) index = i;
    // A miss is not cached, so a module added later is found.
    if (index == modules.size()) return nullptr;
    found_[nextFound_] = {type.name(), index};
    // Overwrites the entries in turn, so the oldest find is replaced first.
    nextFound_ = (nextFound_ + 1) % found_.size();
    return modules[index].second.get();
}

EngineModule& Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    // Taken before the move empties the pointer. It stays valid as the list grows, because the
    // module itself does not move.
    EngineModule& added = *module;
    world_->modules.emplace_back(type, std::move(module));
    return added;
}

const EngineSettings& Engine::Settings() const { return world_->settings; }
RandomGenerator& Engine::RandomSource() { return world_->random; }
PreferenceStore& Engine::Preferences() { return *world_->preferences; }

} // namespace engine
