#pragma once

#include <array>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

class PreferenceStore;

struct ScreenSettings {
    int width = 1080; // pixels
    int height = 1920;
    float dpi = 400;  // 0 when the device does not report its density
};

enum class Platform { Android, IPhone, Desktop };

struct DeviceSettings {
    Platform platform = Platform::Android;
    std::string systemLanguage = "English";
    bool developmentBuild = false;
    // Files shipped beside the content and read by path (videos); empty: none.
    std::filesystem::path streamingAssets;
    // Where platform services keep their own files (notifications, reports); empty: in memory.
    std::filesystem::path dataDirectory;
};
class RandomGenerator;
namespace detail {
class World;
}

struct EngineSettings {
    // Content root: scenes/, resources/, layers.json. Empty: no content.
    std::filesystem::path assets;
    // The preference database file; empty keeps preferences in memory.
    std::filesystem::path preferences;
    uint64_t seed = 1;
    // The start of the UTC clock, in Unix seconds, and the device's fixed offset from UTC.
    int64_t utcStartUnixSeconds = 1767225600; // 2026-01-01T00:00:00Z
    int utcOffsetMinutes = 0;
    // The device the engine stands in for (see Screen and Device).
    ScreenSettings screen;
    DeviceSettings device;
};

// Per-engine state of an engine module (tweens, physics...). Made on first use through
// Engine::Module<T>(), which passes the engine to T's constructor (where it adds its frame
// hooks); destroyed with the engine, after every scene, in the reverse order of creation.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

// The points of the frame where engine modules plug in their work (see Engine::Step).
enum class FrameHook {
    PhysicsSimulation, // inside each fixed step, after the physics-step callbacks
    PhysicsContacts,   // inside each fixed step, after the simulation: trigger and collision callbacks
    Input,             // step 3
    Deliveries,        // start of step 5: completions of asynchronous work (loads, requests, ads)
    Tweens,            // step 6, first: tweens and delayed calls
    TimedState,        // step 6, after the tweens: animators, particles, audio and video
    Cameras,           // after step 7: virtual cameras and the brain pose the cameras
    UiRebuild,         // after the cameras: layout, then the graphics' vertex data
};

// The engine: scenes, clocks, random generators, log, preferences and the services of the
// modules. One lives at a time; the static accessors (Time, Random, Prefs, Scenes, Find...)
// reach it. The host creates it, loads content and steps it with explicit frame lengths.
//
// One frame, Step(frameLength), always in this order:
//   1. OnFirstFrame of components first enabled since the last frame;
//   2. zero or more fixed steps from an accumulator on game time (at most 8 per frame, the
//      surplus dropped with a warning), each: PhysicsStep callbacks, FrameHook::PhysicsSimulation
//      (transforms synced into the physics world, the simulation, poses written back),
//      FrameHook::PhysicsContacts (trigger exits, enters, stays), then sequences waiting for the
//      physics step;
//   3. FrameHook::Input: input sampled from its source, then UI pointer events dispatched;
//   4. Update callbacks;
//   5. FrameHook::Deliveries (completions of asynchronous work: asset loads, HTTP requests,
//      services callbacks, video preparation; never inside the call that started them), then
//      timed sequences resume: frame waits, time waits, conditions, custom waits, asynchronous
//      operations, settled promises;
//   6. FrameHook::Tweens (tweens and delayed calls, scaled and unscaled in one pass in creation
//      order), then FrameHook::TimedState (animators and particle systems on scaled time, audio
//      sources and video players on unscaled time);
//   7. AfterUpdate callbacks, then FrameHook::Cameras (virtual cameras and the brain pose the
//      cameras; blends on scaled time), then FrameHook::UiRebuild (layout first, then vertex
//      data and mesh effects);
//   8. sequences waiting for the end of the frame resume;
//   9. deferred and due delayed destroys happen; then pending scene loads, activations and
//      unloads, in request order.
// Promise callbacks run synchronously wherever the promise settles.
// Within a step components are called in creation order (scene documents create in document
// order). A component created or enabled during a step is not called in that step. An
// exception escaping any callback is logged with the component and object and ends that
// callback only.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; StateError when there is none.
    static Engine& Current();
    static bool Exists();

    // Runs exactly one frame; the length must be positive and finite (ArgumentError).
    void Step(double frameLength);
    // Application-quit callbacks, then every scene destroyed, then the store closed. The
    // destructor does it if the host did not.
    void Shutdown();
    bool IsShutDown() const;

    void AddHook(FrameHook hook, std::function<void()> work);

    template <typename T>
    T& Module() {
        static_assert(std::is_base_of_v<EngineModule, T>);
        if (EngineModule* found = FindModule(typeid(T))) return static_cast<T&>(*found);
        return static_cast<T&>(AddModule(typeid(T), std::make_unique<T>(*this)));
    }

    const EngineSettings& Settings() const;
    RandomGenerator& RandomSource();
    PreferenceStore& Preferences();

    detail::World& World() { return *world_; }

private:
    EngineModule* FindModule(std::type_index type) const;
    EngineModule& AddModule(std::type_index type, std::unique_ptr<EngineModule> module);

    std::unique_ptr<detail::World> world_;
    // The last modules found, by their type's name: modules are asked for many times a frame
    // and never go before the engine does.
    struct FoundModule {
        const char* name = nullptr;
        size_t index = 0; // into the world's modules, read again on each use
    };
    mutable std::array<FoundModule, 8> found_{};
    mutable size_t nextFound_ = 0;
};

} // namespace engine
