#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/content/Asset.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StateBehaviour;

// Plays an AnimatorController on layer 0 as state only: no pose is evaluated. Animators
// advance at FrameHook::TimedState in creation order on scaled time x speed; each advance
// runs, in order: the enter callbacks a Play, reset or enable asked for, the state's time and
// its animation events (also those of the state being entered during a transition), then
// either the end of the transition under way or the first transition whose exit time and
// conditions hold (no transition interrupts another; one starts a frame at most). Triggers
// stay set until a transition that tests them is taken, or until reset. An event or a
// behaviour that plays, resets, disables or destroys the animator ends its advance there.
//
// Play and the reset change what the queries report at once; their enter callbacks wait for
// the next advance, so no behaviour runs inside the caller. A transition with a duration calls
// the target's enter callback when it starts and the source's exit callback when it ends; a
// switch without one calls exit, then enter.
//
// Enabling the animator (its flag or its object) restarts the default state from time 0 and
// keeps the parameters; ResetToDefaults also puts the parameters back to their defaults.
// Parameters are named by text or by id (StringToHash). A parameter the controller lacks, or
// one of another type, logs a warning naming it and changes nothing.
class Animator : public Component {
public:
    Asset<AnimatorController> controller;
    bool applyRootMotion = false; // stored only: no pose moves the object
    float speed = 1;              // >= 0, multiplies scaled time

    Animator();
    ~Animator() override;

    // The engine's own stable hash of a parameter or state name (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    AnimatorController* Controller() const { return controller.Get(); }
    // A new controller starts over: default parameters, default state from 0.
    void SetController(AnimatorController* newController);

    float Speed() const { return speed; }
    // Negative or non-finite: an error that changes nothing.
    void SetSpeed(float newSpeed);
    bool ApplyRootMotion() const { return applyRootMotion; }
    void SetApplyRootMotion(bool apply) { applyRootMotion = apply; }

    // --- parameters ---------------------------------------------------------------------------
    bool HasParameter(std::string_view name) const;
    bool HasParameter(int id) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    // A non-finite value is an error that changes nothing.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // Whether a trigger is set (waiting for a transition).
    bool GetTrigger(std::string_view name) const;
    bool GetTrigger(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // --- states -------------------------------------------------------------------------------
    // Switches to a state at a normalised time (0: from the start), ending any transition.
    // Layer 0 only (ArgumentError otherwise; -1 means layer 0); the time must be finite and
    // >= 0 (ArgumentError). An unknown state, or no controller, logs a warning and does nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void Play(int stateId, int layer = 0, float normalizedTime = 0);
    // The default state from time 0 and every parameter at its default.
    void ResetToDefaults();

    AnimatorStateInfo CurrentStateInfo(int layer = 0) const;
    // The state a transition is moving to; invalid when none runs.
    AnimatorStateInfo NextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Shorthands for layer 0; empty texts when there is no such state.
    const std::string& CurrentStateName() const;
    const std::string& CurrentStateTag() const;
    float NormalizedTime() const;
    const std::string& NextStateName() const;
    const std::string& NextStateTag() const;

    // --- driving by hand (tests, tools) -------------------------------------------------------
    // One advance by `seconds` of animator time (before `speed`), as the frame does.
    void Advance(float seconds);
    // Finishes a transition under way, then takes the current state to the end of its loop
    // (normalised 1 for a state that does not loop), raising the events passed on the way and
    // trying the transitions, as an advance would.
    void AdvanceToEnd();
    // Calls an animation event's method on the object's components now, as the state would.
    // Returns how many components received it (an error is logged for none).
    int FireEvent(std::string_view method);

    void OnAfterLoad() override;
    void OnEnable() override;
    void OnDisable() override;

    uint64_t CreationOrder() const { return order_; }

private:
    friend class AnimModule;

    struct Value {
        float number = 0;
        int32_t integer = 0;
        bool flag = false;
    };
    struct Playback {
        int state = -1;
        double time = 0;   // normalised
        bool fresh = true; // events at the start time still to raise
    };

    // Binds the controller the field names when it changed: defaults, behaviours, default state.
    // Queries bind too, so the bound state is a lazily filled cache (mutable).
    void Bind() const;
    bool Bound() const { return bound_ == controller.Get(); }
    struct Key {
        std::string_view name;
        int id;
        bool byName;
    };
    static Key Named(std::string_view name) { return {name, 0, true}; }
    static Key Id(int id) { return {{}, id, false}; }
    // The value of a parameter of that type, or nullptr after a warning.
    Value* Find(Key key, AnimatorParameterType type) const;
    void PlayIndex(int state, double normalizedTime);
    void Restart();
    AnimatorStateInfo InfoOf(int state, double time) const;
    void Tick(double seconds, double forcedStep);
    bool RaiseEvents(Playback& playback, double before);
    bool TryTransitions(double before);
    bool Passes(const AnimatorTransition& transition, double before) const;
    void StartTransition(const AnimatorTransition& transition);
    void FinishTransition();
    bool CallBehaviours(const AnimatorStateInfo& info, int state, bool enter);
    void CheckLayer(int layer) const;
    static bool Unchanged(const Ref<Component>& self, uint32_t generation);

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<Value> values_;
    mutable std::vector<std::shared_ptr<StateBehaviour>> behaviours_; // held across their calls
    mutable Playback current_;
    mutable Playback next_;
    mutable bool inTransition_ = false;
    mutable double transitionElapsed_ = 0;
    mutable double transitionDuration_ = 0;
    mutable int pendingExit_ = -1;     // exit callback owed by a Play
    mutable double pendingExitTime_ = 0;
    mutable bool pendingEnter_ = false; // enter callback owed to the current state
    mutable uint32_t generation_ = 0;  // bumped by every switch made outside the advance
    uint64_t order_;
};

} // namespace engine
