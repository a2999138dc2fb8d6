/*
 * Runs an animator controller as a state machine with one current state and, during a transition,
 * a target that plays beside it. The parameter values, the playback positions and a private copy
 * of the controller's behaviours live in the animator, filled by Bind. Tick drives the rest: first
 * the owed exit and enter calls, then time and events, then the running transition or the search
 * for a new one. A callback may play another state, rebind, disable or destroy the animator, so
 * after calling out the code checks, through a Ref, that it is alive with the same generation_.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimModule.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <unordered_map>

namespace engine {
namespace {

uint64_t nextAnimatorOrder = 0;

// Name and Tag return references, so the text for "no state" must outlive the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// Names seen by StringToHash, so a warning about an id can still name the parameter.
std::unordered_map<int, std::string>& HashNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Loops a long jump may raise events in; beyond them only the last loops are raised.
constexpr double kMaxEventLoops = 16;

} // namespace

const std::string& AnimatorStateInfo::Name() const {
    return state != nullptr ? state->name : EmptyText();
}

const std::string& AnimatorStateInfo::Tag() const {
    return state != nullptr ? state->tag : EmptyText();
}

Animator::Animator() : order_(++nextAnimatorOrder) {}

Animator::~Animator() = default;

// This is 32-bit FNV-1a over the bytes of the name, with the bits then read as a signed int.
int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps a byte above 127 from being sign-extended over the whole hash where char
        // is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    const int id = std::bit_cast<int32_t>(hash);
    // The first name seen for an id stays; a later name with the same hash does not replace it.
    HashNames().try_emplace(id, name);
    return id;
}

// Binds at once, even for the controller already set: parameters return to their defaults, the
// default state starts again, and the state left gets no OnStateExit.
void Animator::SetController(AnimatorController* newController) {
    controller = newController != nullptr ? Asset<AnimatorController>(newController, newController->Name())
                                          : Asset<AnimatorController>();
    Bind();
}

// Speed 0 is valid: time stands still, but a transition that needs only its conditions can still
// start.
void Animator::SetSpeed(float newSpeed) {
    if (!std::isfinite(newSpeed) || newSpeed < 0) {
        Log::Error("{}: the speed must be finite and >= 0, not {}; it stays {}", Describe(), newSpeed, speed);
        return;
    }
    speed = newSpeed;
}

// --- binding ---------------------------------------------------------------------------------------

void Animator::Bind() const {
    // Const because a plain query may be the first call to need the binding. No callback runs
    // here: the enter of the default state is only noted, and the next Tick delivers it.
    const AnimatorController* bound = controller.Get();
    bound_ = bound;
    values_.clear();
    behaviours_.clear();
    current_ = {};
    next_ = {};
    inTransition_ = false;
    pendingExit_ = -1;
    pendingEnter_ = false;
    // Raised even when there is no controller to bind, so a Tick whose callback cleared the
    // controller stops instead of reading the old one.
    ++generation_;
    if (bound == nullptr) return;
    values_.resize(bound->Parameters().size());
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& parameter = bound->Parameters()[i];
        values_[i] = {parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool};
    }
    behaviours_.reserve(bound->Behaviours().size());
    CopyContext copies;
    // The copies keep the order of the controller's list, because a state names its behaviours as
    // a range of indexes into it. Each animator has its own copies, so fields a behaviour changes
    // while running do not leak into the prototypes.
    for (const auto& prototype : bound->Behaviours()) {
        const TypeInfo& type = prototype->Type();
        std::unique_ptr<ConfigAsset> made = type.CreateConfigAsset();
        auto* behaviour = static_cast<StateBehaviour*>(made.release()); // checked when the controller was read
        behaviour->behaviourType_ = &type;
        detail::CopyRecordFields(type, static_cast<const ConfigAsset*>(prototype.get()), static_cast<ConfigAsset*>(behaviour),
                                 copies);
        behaviours_.emplace_back(behaviour);
    }
    current_.state = bound->DefaultState();
    // A controller without a default state reports a negative index; no enter is owed then, and
    // Tick returns early.
    pendingEnter_ = current_.state >= 0;
}

// Returns to the default state and drops any transition and owed exit, so the state left gets no
// OnStateExit. Parameter values and behaviour copies are kept; ResetToDefaults is the call that
// also restores the values.
void Animator::Restart() {
    if (!Bound()) Bind();
    if (bound_ == nullptr || bound_->DefaultState() < 0) return;
    // The last field marks the playback as fresh, which lets an event at time 0 fire.
    current_ = {bound_->DefaultState(), 0, true};
    next_ = {};
    inTransition_ = false;
    pendingExit_ = -1;
    pendingEnter_ = true;
    ++generation_;
}

void Animator::ResetToDefaults() {
    if (!Bound()) Bind();
    if (bound_ == nullptr) return;
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& parameter = bound_->Parameters()[i];
        values_[i] = {parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool};
    }
    Restart();
}

// --- parameters ------------------------------------------------------------------------------------

Animator::Value* Animator::Find(Key key, AnimatorParameterType type) const {
    // Gives the slot of a parameter for reading or writing, or null after a warning. The type must
    // match exactly: GetFloat on an int parameter warns and returns 0 instead of converting. The
    // pointer goes into values_, so it must not be kept across a Bind.
    if (!Bound()) Bind();
    const int index = bound_ == nullptr ? -1 : key.byName ? bound_->FindParameter(key.name) : bound_->FindParameter(key.id);
    std::string name;
    if (index >= 0) {
        const AnimatorParameter& parameter = bound_->Parameters()[static_cast<size_t>(index)];
        if (parameter.type == type) return &values_[static_cast<size_t>(index)];
        Log::Warning("{}: parameter '{}' is a {}, not a {}", Describe(), parameter.name, TypeName(parameter.type),
                     TypeName(type));
        return nullptr;
    }
    if (key.byName) {
        name = key.name;
    } else if (auto found = HashNames().find(key.id); found != HashNames().end()) {
        name = found->second;
    } else {
        // An id that never went through StringToHash has no recorded name and is shown as its
        // number.
        name = fmt::format("#{}", key.id);
    }
    Log::Warning("{}: parameter '{}' does not exist", Describe(), name);
    return nullptr;
}

// Logs nothing and ignores the type, so a true answer does not promise that GetFloat or GetBool
// will find the parameter.
bool Animator::HasParameter(std::string_view name) const {
    if (!Bound()) Bind();
    return bound_ != nullptr && bound_->FindParameter(name) >= 0;
}

bool Animator::HasParameter(int id) const {
    if (!Bound()) Bind();
    return bound_ != nullptr && bound_->FindParameter(id) >= 0;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* value = Find(Named(name), AnimatorParameterType::Float);
    return value != nullptr ? value->number : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Value* value = Find(Id(id), AnimatorParameterType::Float);
    return value != nullptr ? value->number : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    // A NaN would make every comparison in Passes fail except NotEqual, which would hold at each
    // test, so it is refused and the old value stays.
    if (!std::isfinite(value)) {
        Log::Error("{}: parameter '{}' cannot be set to {}", Describe(), name, value);
        return;
    }
    if (Value* slot = Find(Named(name), AnimatorParameterType::Float)) slot->number = value;
}
void Animator::SetFloat(int id, float value) {
    if (!std::isfinite(value)) {
        Log::Error("{}: parameter #{} cannot be set to {}", Describe(), id, value);
        return;
    }
    if (Value* slot = Find(Id(id), AnimatorParameterType::Float)) slot->number = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* value = Find(Named(name), AnimatorParameterType::Int);
    return value != nullptr ? value->integer : 0;
}
int Animator::GetInteger(int id) const {
    const Value* value = Find(Id(id), AnimatorParameterType::Int);
    return value != nullptr ? value->integer : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* slot = Find(Named(name), AnimatorParameterType::Int)) slot->integer = value;
}
void Animator::SetInteger(int id, int value) {
    if (Value* slot = Find(Id(id), AnimatorParameterType::Int)) slot->integer = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* value = Find(Named(name), AnimatorParameterType::Bool);
    return value != nullptr && value->flag;
}
bool Animator::GetBool(int id) const {
    const Value* value = Find(Id(id), AnimatorParameterType::Bool);
    return value != nullptr && value->flag;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* slot = Find(Named(name), AnimatorParameterType::Bool)) slot->flag = value;
}
void Animator::SetBool(int id, bool value) {
    if (Value* slot = Find(Id(id), AnimatorParameterType::Bool)) slot->flag = value;
}

// Reading a trigger does not consume it; StartTransition does that.
bool Animator::GetTrigger(std::string_view name) const {
    const Value* value = Find(Named(name), AnimatorParameterType::Trigger);
    return value != nullptr && value->flag;
}
bool Animator::GetTrigger(int id) const {
    const Value* value = Find(Id(id), AnimatorParameterType::Trigger);
    return value != nullptr && value->flag;
}
// Only raises a flag, so two calls before a transition takes it count as one. It stays up until a
// transition that tests it starts, or until it is reset or the controller is bound again.
void Animator::SetTrigger(std::string_view name) {
    if (Value* slot = Find(Named(name), AnimatorParameterType::Trigger)) slot->flag = true;
}
void Animator::SetTrigger(int id) {
    if (Value* slot = Find(Id(id), AnimatorParameterType::Trigger)) slot->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* slot = Find(Named(name), AnimatorParameterType::Trigger)) slot->flag = false;
}
void Animator::ResetTrigger(int id) {
    if (Value* slot = Find(Id(id), AnimatorParameterType::Trigger)) slot->flag = false;
}

// --- playing ---------------------------------------------------------------------------------------

void Animator::CheckLayer(int layer) const {
    // Layer -1 is accepted as another way to name layer 0.
    if (layer != 0 && layer != -1) throw ArgumentError(fmt::format("{}: layer {} does not exist (only layer 0)", Describe(), layer));
}

// A bad layer or time throws, while an unknown state or a lack of controller only warns and leaves
// playback as it was.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CheckLayer(layer);
    if (!std::isfinite(normalizedTime) || normalizedTime < 0)
        throw ArgumentError(fmt::format("{}: cannot play '{}' from normalised time {}", Describe(), state, normalizedTime));
    if (!Bound()) Bind();
    const int index = bound_ != nullptr ? bound_->FindState(state) : -1;
    if (index < 0) {
        if (bound_ == nullptr) Log::Warning("{}: no controller to play state '{}' on", Describe(), state);
        else Log::Warning("{}: state '{}' does not exist in controller '{}'", Describe(), state, bound_->Name());
        return;
    }
    PlayIndex(index, normalizedTime);
}

void Animator::Play(int stateId, int layer, float normalizedTime) {
    CheckLayer(layer);
    if (!std::isfinite(normalizedTime) || normalizedTime < 0)
        throw ArgumentError(fmt::format("{}: cannot play state #{} from normalised time {}", Describe(), stateId, normalizedTime));
    if (!Bound()) Bind();
    const int index = bound_ != nullptr ? bound_->FindState(stateId) : -1;
    if (index < 0) {
        auto known = HashNames().find(stateId);
        const std::string name = known != HashNames().end() ? known->second : fmt::format("#{}", stateId);
        Log::Warning("{}: state '{}' does not exist{}", Describe(), name, bound_ == nullptr ? " (no controller)" : "");
        return;
    }
    PlayIndex(index, normalizedTime);
}

// Jumps at once, but the behaviours hear of it in the next Tick. If A has been entered and B and
// then C are played before that Tick, the first call notes the exit of A and the second skips B;
// the Tick then calls exit for A and enter for C. Playing the current state again also gives it an
// exit and an enter.
void Animator::PlayIndex(int state, double normalizedTime) {
    // An entered state owes its exit; one whose enter is still owed was never entered.
    if (!pendingEnter_ && current_.state >= 0) {
        pendingExit_ = current_.state;
        pendingExitTime_ = current_.time;
    }
    current_ = {state, normalizedTime, true};
    next_ = {};
    inTransition_ = false;
    pendingEnter_ = true;
    // Makes a Tick from whose callback this was called stop, so it does not go on with the old
    // state.
    ++generation_;
}

// --- queries ---------------------------------------------------------------------------------------

AnimatorStateInfo Animator::InfoOf(int state, double time) const {
    AnimatorStateInfo info;
    if (bound_ == nullptr || state < 0) return info;
    const AnimatorState& s = bound_->States()[static_cast<size_t>(state)];
    // The info points into the controller's state list, so it is valid only as long as that
    // controller is.
    info.state = &s;
    info.normalizedTime = static_cast<float>(std::min(time, 3.0e38)); // in float range
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    info.nameHash = s.id;
    info.tagHash = s.tagId;
    return info;
}

// Right after a bind or a Play this already reports the new state, though its OnStateEnter may
// still be owed.
AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    CheckLayer(layer);
    if (!Bound()) Bind();
    return InfoOf(current_.state, current_.time);
}

AnimatorStateInfo Animator::NextStateInfo(int layer) const {
    CheckLayer(layer);
    if (!Bound()) Bind();
    // next_ means something only during a transition; at other times the caller gets an empty
    // info.
    return inTransition_ ? InfoOf(next_.state, next_.time) : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) const {
    CheckLayer(layer);
    if (!Bound()) Bind();
    return inTransition_;
}

const std::string& Animator::CurrentStateName() const { return CurrentStateInfo().Name(); }
const std::string& Animator::CurrentStateTag() const { return CurrentStateInfo().Tag(); }
float Animator::NormalizedTime() const { return CurrentStateInfo().normalizedTime; }
const std::string& Animator::NextStateName() const { return NextStateInfo().Name(); }
const std::string& Animator::NextStateTag() const { return NextStateInfo().Tag(); }

// --- advancing -------------------------------------------------------------------------------------

void Animator::Advance(float seconds) {
    // Moves the animator by hand, with the same treatment of speed as the module's pass. It does
    // not ask whether the animator is enabled.
    if (!std::isfinite(seconds) || seconds < 0)
        throw ArgumentError(fmt::format("{}: cannot advance by {} s", Describe(), seconds));
    const double rate = std::isfinite(speed) && speed > 0 ? speed : 0.0;
    Tick(seconds * rate, -1);
}

// Takes the current state to its end in one step, whatever its speed. A looping state at 2.3 goes
// to 3, and one at exactly 2 also goes to 3; a state that does not loop goes from 0.4 to 1, and
// stays where it is when already past 1. A running transition is completed first, so the end
// reached is that of its target.
void Animator::AdvanceToEnd() {
    if (!Bound()) Bind();
    if (bound_ == nullptr || current_.state < 0) return;
    if (inTransition_) {
        Ref<Component> self(this);
        const uint32_t generation = generation_;
        FinishTransition();
        if (!Unchanged(self, generation)) return;
    }
    const AnimatorState& state = bound_->States()[static_cast<size_t>(current_.state)];
    const double end = state.loop ? std::floor(current_.time) + 1 : std::max(1.0, current_.time);
    Tick(0, end - current_.time);
}

// Reads through the handle, never through `this`, which a callback may have destroyed.
bool Animator::Unchanged(const Ref<Component>& self, uint32_t generation) {
    // An equal generation means that no Bind, Restart, PlayIndex or OnDisable has run since the
    // caller noted it.
    const Component* alive = self.Get();
    return alive != nullptr && static_cast<const Animator*>(alive)->generation_ == generation;
}

// Expects seconds already scaled by the animator's speed. A forcedStep of 0 or more replaces the
// time step of the current state and is in normalised time; -1 means there is none.
void Animator::Tick(double seconds, double forcedStep) {
    if (!Bound()) Bind();
    if (bound_ == nullptr || current_.state < 0) return;
    Ref<Component> self(this);
    const uint32_t generation = generation_;
    if (pendingExit_ >= 0) {
        const int left = pendingExit_;
        // Cleared before the call, so that an exit noted by a callback is not wiped afterwards.
        // The enter is still owed at this point: a Play inside OnStateExit replaces a state that
        // was never entered, which therefore gets no exit.
        pendingExit_ = -1;
        if (!CallBehaviours(InfoOf(left, pendingExitTime_), left, false) || !Unchanged(self, generation)) return;
    }
    if (pendingEnter_) {
        // From here the state counts as entered, so a Play inside its OnStateEnter will owe it an
        // exit.
        pendingEnter_ = false;
        if (!CallBehaviours(InfoOf(current_.state, current_.time), current_.state, true)) return;
    }
    const auto& states = bound_->States();
    const AnimatorState& state = states[static_cast<size_t>(current_.state)];
    const double before = current_.time;
    // Time is normalised to the state's length: 0.5 s in a 4 s state at speed 2 adds 0.25. It is
    // not wrapped, so in a looping state 2.3 means the third loop.
    current_.time += forcedStep >= 0 ? forcedStep : seconds * state.speed / state.length;
    if (!RaiseEvents(current_, before)) return;
    if (inTransition_) {
        const AnimatorState& target = states[static_cast<size_t>(next_.state)];
        const double nextBefore = next_.time;
        // The target runs on beside the current state, at its own speed and length.
        next_.time += seconds * target.speed / target.length;
        if (!RaiseEvents(next_, nextBefore)) return;
        // A transition is timed in seconds after the animator's speed, not in normalised time of
        // either state.
        transitionElapsed_ += seconds;
        if (transitionElapsed_ >= transitionDuration_) FinishTransition();
        // No other transition is tried while one runs, nor in the Tick that ends it, so a chain
        // needs at least one more Tick.
        return;
    }
    TryTransitions(before);
}

// Fires the events after `before` and up to the new time. A fresh playback also includes `before`
// itself, so an event exactly at the starting point is not missed. False means that a callback
// changed or destroyed the animator, and the caller must return without touching it.
bool Animator::RaiseEvents(Playback& playback, double before) {
    const bool inclusive = playback.fresh;
    // Cleared before anything fires, since `playback` is a member of the animator and may be gone
    // after a callback.
    playback.fresh = false;
    const AnimatorState& state = bound_->States()[static_cast<size_t>(playback.state)];
    if (state.events.empty()) return true;
    const double after = playback.time;
    Ref<Component> self(this);
    const uint32_t generation = generation_;
    auto due = [&](double point) { return (point > before || (inclusive && point == before)) && point <= after; };
    double first = 0;
    int loops = 1;
    if (state.loop) {
        const double last = std::floor(after);
        // Going from 0.8 to 2.3 gives last 2, span 3 and first -1, so loops -1 to 2 are walked.
        // For an event at 0.5 the points are -0.5, 0.5, 1.5 and 2.5, and only 1.5 is due.
        double span = last - std::floor(before) + 1; // an event at 1 of the loop before ends it
        if (!(span >= 0)) span = 0;                  // also for times that grew past any meaning
        // A jump from 0 to 100.5 would span 101 loops; with the cap, loops 84 to 100 are walked
        // and the events of earlier ones are dropped.
        span = std::min(span, kMaxEventLoops);
        first = last - span;
        loops = static_cast<int>(span) + 1;
    }
    for (int k = 0; k < loops; ++k) {
        const double loop = first + k;
        // Within one loop, events fire in list order.
        for (size_t i = 0; i < state.events.size(); ++i) {
            if (!due(loop + state.events[i].time)) continue;
            FireEvent(state.events[i].method);
            if (!Unchanged(self, generation)) return false;
        }
    }
    return true;
}

// Calls the named method on the components of the animator's own object, in component order, and
// returns how many received it. A receiver that threw is counted too.
int Animator::FireEvent(std::string_view method) {
    using Invoke = std::function<void(Component&)>;
    Ref<Component> self(this);
    // LogException is given a C string, and a string_view need not end in a null character.
    const std::string name(method);
    int received = 0;
    for (size_t i = 0;; ++i) {
        const Component* alive = self.Get(); // a receiver may destroy the animator
        // The count is read again in each round, because a receiver may add or remove components.
        if (alive == nullptr || i >= alive->Owner().ComponentCount()) break;
        Component& component = alive->Owner().ComponentAt(i);
        const MethodInfo* info = component.Type().FindMethod(method);
        if (info == nullptr) continue;
        const Invoke* invoke = std::any_cast<Invoke>(&info->invoker);
        if (invoke == nullptr) continue; // a method with arguments cannot receive an event
        ++received;
        // Taken before the call, as the component may destroy itself and then throw.
        Ref<Component> target(component);
        try {
            (*invoke)(component);
        } catch (...) {
            // One failing receiver is logged and does not keep the others from the event.
            detail::World::Get().LogException(target.Get(), name.c_str(), std::current_exception());
        }
    }
    if (received == 0 && self.Get() != nullptr)
        Log::Error("{}: animation event '{}' has no receiver on its object", self->Describe(), name);
    return received;
}

// Calls OnStateEnter or OnStateExit on the behaviours of one state, in the controller's order. It
// returns false as soon as one of them changes or destroys the animator, and the remaining ones
// are then skipped.
bool Animator::CallBehaviours(const AnimatorStateInfo& info, int state, bool enter) {
    const AnimatorState& s = bound_->States()[static_cast<size_t>(state)];
    if (s.behaviourCount == 0) return true;
    Ref<Component> self(this);
    const uint32_t generation = generation_;
    for (size_t i = 0; i < s.behaviourCount; ++i) {
        // Sharing ownership keeps the behaviour alive through its own call, even if that call
        // binds again and clears behaviours_.
        std::shared_ptr<StateBehaviour> behaviour = behaviours_[s.behaviourBegin + i];
        try {
            if (enter) behaviour->OnStateEnter(*this, info, 0);
            else behaviour->OnStateExit(*this, info, 0);
        } catch (...) {
            detail::World::Get().LogException(self.Get(), enter ? "OnStateEnter" : "OnStateExit", std::current_exception());
        }
        if (!Unchanged(self, generation)) return false;
    }
    return true;
}

// The exit time is tested first, then all conditions must hold. A transition with neither passes
// at once.
bool Animator::Passes(const AnimatorTransition& transition, double before) const {
    if (transition.hasExitTime) {
        const AnimatorState& state = bound_->States()[static_cast<size_t>(current_.state)];
        const double after = current_.time;
        if (state.loop && transition.exitTime < 1) {
            // In a looping state an exit time below 1 is a point crossed once per loop. With exit
            // time 0.75, a step from 1.6 to 1.8 compares floor(1.05) = 1 with floor(0.85) = 0 and
            // passes; the next step, from 1.8 to 1.9, does not.
            if (!(std::floor(after - transition.exitTime) > std::floor(before - transition.exitTime))) return false;
        } else if (after < transition.exitTime) {
            return false;
        }
    }
    const auto& parameters = bound_->Parameters();
    for (const AnimatorCondition& condition : transition.conditions) {
        const size_t index = static_cast<size_t>(condition.parameter);
        const Value& value = values_[index];
        const bool integer = parameters[index].type == AnimatorParameterType::Int;
        const double number = integer ? static_cast<double>(value.integer) : static_cast<double>(value.number);
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If: holds = value.flag; break;
        case AnimatorConditionMode::IfNot: holds = !value.flag; break;
        case AnimatorConditionMode::Greater: holds = number > condition.threshold; break;
        case AnimatorConditionMode::Less: holds = number < condition.threshold; break;
        case AnimatorConditionMode::Equals: holds = number == condition.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = number != condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Any-state transitions go before those of the current state, and in each list the first that
// passes wins, so list order is priority.
bool Animator::TryTransitions(double before) {
    for (const AnimatorTransition& transition : bound_->AnyStateTransitions()) {
        // Without the check on the target, an any-state transition whose condition stays true
        // would restart its own state again and again.
        if (transition.to != current_.state && Passes(transition, before)) {
            StartTransition(transition);
            return true;
        }
    }
    for (const AnimatorTransition& transition : bound_->States()[static_cast<size_t>(current_.state)].transitions) {
        if (Passes(transition, before)) {
            StartTransition(transition);
            return true;
        }
    }
    return false;
}

void Animator::StartTransition(const AnimatorTransition& transition) {
    const auto& parameters = bound_->Parameters();
    for (const AnimatorCondition& condition : transition.conditions) {
        const size_t index = static_cast<size_t>(condition.parameter);
        // Only the triggers this transition tests are consumed; others stay up for later. This
        // happens before any callback, so a trigger set inside one survives.
        if (parameters[index].type == AnimatorParameterType::Trigger) values_[index].flag = false;
    }
    // Playback begins at the offset and is fresh, so an event exactly there fires in the next
    // Tick.
    const Playback target{transition.to, transition.offset, true};
    if (transition.duration <= 0) {
        const AnimatorStateInfo left = InfoOf(current_.state, current_.time);
        const int leftState = current_.state;
        // A transition without duration switches before the exit call: a query inside OnStateExit
        // already sees the new state, while the info passed still describes the old one as it was
        // left.
        current_ = target;
        Ref<Component> self(this);
        const uint32_t generation = generation_;
        if (!CallBehaviours(left, leftState, false) || !Unchanged(self, generation)) return;
        CallBehaviours(InfoOf(current_.state, current_.time), current_.state, true);
        return;
    }
    // With a duration the target is entered now and the old state exits only in FinishTransition,
    // so here enter comes before exit.
    next_ = target;
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = transition.duration;
    CallBehaviours(InfoOf(next_.state, next_.time), next_.state, true);
}

// Makes the target the current state. Its enter was called when the transition began, so only the
// exit of the old state remains, and its time carries on: a target that has reached 0.3 continues
// from 0.3.
void Animator::FinishTransition() {
    const AnimatorStateInfo left = InfoOf(current_.state, current_.time);
    const int leftState = current_.state;
    current_ = next_;
    next_ = {};
    inTransition_ = false;
    // Must come last, as the callback may destroy the animator.
    CallBehaviours(left, leftState, false);
}

// --- lifecycle -------------------------------------------------------------------------------------

void Animator::OnAfterLoad() {
    // A speed read from content does not pass through SetSpeed, so its rule is enforced here.
    if (!std::isfinite(speed) || speed < 0)
        throw ContentError(fmt::format("{}: field 'speed' must be finite and >= 0, not {}", Describe(), speed));
    Bind();
}

void Animator::OnEnable() {
    AnimModule::Current().Add(*this);
    // Each enable begins at the default state again, but with the parameter values left from
    // before.
    Restart();
}

void Animator::OnDisable() {
    // The current state gets no OnStateExit on disable, and the Restart of the next enable drops
    // one that was still owed.
    AnimModule::Current().Remove(*this);
    ++generation_; // an advance under way stops here
}

} // namespace engine

ENGINE_TYPE(engine::StateBehaviour, "Engine.StateBehaviour", engine::ConfigAsset);
// Parameter values and the playing position are not listed as fields; Bind sets them from the
// controller.
ENGINE_TYPE(engine::Animator, "Engine.Animator", engine::Component, FIELD(controller), FIELD(applyRootMotion),
            FIELD(speed));
