#pragma once

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <type_traits>

namespace Orvane::Kit {

// The live T of the loaded scenes, kept in `cache` (a weak handle) and searched for only while
// nothing live is cached; on that search, two or more active ones log "There is more than one
// manager of this type in this scene : <name>" (the registered type name's last segment) and
// the first one found is used.
template <typename T>
T* FindSingle(engine::Ref<T>& cache) {
    if (T* cached = cache.Get()) return cached;
    cache = engine::Ref<T>(engine::FindFirst<T>());
    if (engine::FindAll<T>().size() >= 2) {
        engine::Log::Warning("There is more than one manager of this type in this scene : " + engine::TypeOf<T>().ShortName());
    }
    return cache.Get();
}

// Base of the controllers a scene holds exactly one of. A controller derives from
// SingletonMB<Itself>, is registered with ENGINE_TYPE (base engine::Component) and is placed on
// a scene object by the scene author; the rest of the game reaches it through X::Instance().
//
//     class HapticController : public SingletonMB<HapticController> { ... };
//     if (auto* haptics = HapticController::Instance()) haptics->DoHapticMedium();
//
// A feature the game reaches only through a hook component names the hook as the second
// parameter and as its registered base, so the game's own lookup of the hook finds it:
//
//     class ReminderController : public SingletonMB<ReminderController, ReminderHook> { ... };
//
// The base never creates a controller: it finds the live one in the loaded scenes and caches
// it. Surviving scene loads is the subclass's own business (Object::KeepAcrossLoads).
//
// The cache is a weak handle, so a destroyed controller reads as "no instance" and the next
// call searches again. Each T has its own cache and quit flag. Everything here runs on the
// engine's main thread, like the rest of the game, so there is no lock.
template <typename T, typename Base = engine::Component>
class SingletonMB : public Base {
    static_assert(std::is_base_of_v<engine::Component, Base>, "a singleton's base is a component type");

public:
    // The live controller, or nullptr when the loaded scenes hold no active one (FindSingle).
    static T* Instance() { return FindSingle(instance_); }

    // Switches the whole object of the instance on or off. ReferenceError without an instance.
    static void SetActive(bool active) {
        T* instance = Instance();
        if (instance == nullptr) {
            throw engine::ReferenceError("SetActive: there is no " + engine::TypeOf<T>().ShortName() +
                                         " in the loaded scenes");
        }
        instance->Owner().SetActive(active);
    }

    // Set once the application has started quitting; nothing in the getter depends on it.
    static bool IsQuitting() { return isQuitting_; }

    void OnApplicationQuit() override { isQuitting_ = true; }

    // Runs the subclass's clean-up. The cache is left alone: the handle turns null by itself.
    // Subclasses override OnDestroySpecific rather than this.
    void OnDestroy() override { OnDestroySpecific(); }

protected:
    // Clean-up hook of the subclass; overrides drop their own subscriptions, then call this.
    virtual void OnDestroySpecific() {}

private:
    inline static engine::Ref<T> instance_;
    inline static bool isQuitting_ = false;
};

} // namespace Orvane::Kit
