#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

class Collider;
class Object;
class TypeInfo;
namespace detail {
class World;
class CallList;
struct ObjectBuilder;
}

// Behaviour attached to an object. Derive from it, override the callbacks you need (they must
// stay public, so the registry can see which ones a type overrides), and register the type
// with an ENGINE_TYPE block in its .cpp file. The engine calls:
//
//   OnAfterLoad     once the content values are applied (scene load, spawn), before OnCreate
//   OnBeforeStore   before the engine copies or writes the component's values
//   OnCreate        once, inside the load or spawn, when the object is first active
//   OnEnable        each time it becomes enabled and active in the hierarchy
//   OnDisable       each time it stops being so, and before OnDestroy
//   OnFirstFrame    once, at the start of the first frame after its first OnEnable
//   Update          every frame; AfterUpdate after every Update of the frame
//   PhysicsStep     every fixed step
//   OnTriggerEnter / OnTriggerStay / OnTriggerExit
//                   trigger contacts, inside fixed steps after the simulation (engine/physics)
//   OnDestroy       when it or its object is destroyed, if OnCreate ran
//   OnApplicationQuit  when the engine shuts down
//
// Only components that are enabled and whose object is active in the hierarchy are called.
// An exception escaping a callback ends that callback only; the engine logs it and goes on.
// The order of the steps of one frame is documented in Engine.h.
class Component : public detail::RefTarget {
public:
    Component() = default;
    virtual ~Component();

    virtual void OnAfterLoad() {}
    virtual void OnBeforeStore() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void Update() {}
    virtual void AfterUpdate() {}
    virtual void PhysicsStep() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // The object this component is attached to.
    Object& Owner() const { return *owner_; }
    const TypeInfo& Type() const { return *type_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy: the state in which it is called.
    bool IsActiveAndEnabled() const { return live_; }

    // Type tests: Is accepts subtypes, IsExactly does not.
    template <typename T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    template <typename T>
    bool IsExactly() const {
        return typeid(*this) == typeid(T);
    }

    // Starts a timed sequence on this component and runs its first step at once, up to its
    // first wait. The sequence stops silently when the component is disabled or destroyed or
    // its object deactivated. On an inactive or disabled component it logs an error and
    // returns an ended handle without running anything.
    SequenceHandle StartSequence(Sequence sequence);
    // Stops every sequence running on this component. A single one stops through its handle.
    void StopAllSequences();

    // Destroys this component (not its object) at the end of the frame, or at once.
    void Destroy();
    void DestroyImmediate();

    // "Demo.Blinker on 'Player'", for messages.
    std::string Describe() const;

private:
    friend class Object;
    friend class Engine;
    friend class detail::World;
    friend struct detail::ObjectBuilder;
    friend class detail::SequenceScheduler;
    friend class detail::CallList;
    friend class TypeInfo;

    Object* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t serial_ = 0; // creation order: the order of calls within a step
    uint32_t findSlot_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool firstFrameDone_ = false;
    bool firstFrameQueued_ = false;
    bool listed_ = false; // in the per-frame call lists
    bool destroying_ = false;
    bool destroyQueued_ = false;
    std::vector<std::shared_ptr<detail::SequenceState>> sequences_;
};

} // namespace engine
