#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StateBehaviour;

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0; // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false; // bools and triggers
};

// If / IfNot test a bool or a trigger; Greater and Less a float or an int; Equals and NotEqual
// an int.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    double threshold = 0; // exact for every int
};

struct AnimatorTransition {
    int to = 0; // state index
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    // Normalised time of the source state from which the transition may start. Below 1 on a
    // looping state it opens once a loop, when that point is passed; otherwise it stays open
    // once reached.
    float exitTime = 0;
    float duration = 0; // seconds of animator time; 0 switches at once
    float offset = 0;   // normalised time the target state starts at
};

// An animation event: at a normalised time of a state, the method of that name is called on
// every component of the animator's object that registered it (METHOD in ENGINE_TYPE).
struct AnimationEvent {
    float time = 0; // [0, 1]
    std::string method;
};

struct AnimatorState {
    std::string name;
    int id = 0;
    std::string tag;
    int tagId = 0;
    float length = 1; // seconds at speed 1, > 0
    float speed = 1;  // >= 0
    bool loop = false;
    std::vector<AnimationEvent> events; // by time
    std::vector<AnimatorTransition> transitions; // tried in order
    size_t behaviourBegin = 0; // into the controller's behaviours
    size_t behaviourCount = 0;
};

// The state machine an Animator plays (layer 0 only), read from a JSON descriptor among the
// resources and shared by every animator that names it:
//
//   {"name": "Door",
//    "parameters": [{"name": "Open", "type": "bool", "default": false}, {"name": "Hit", "type": "trigger"}],
//    "defaultState": "Closed",                          (optional: the first state)
//    "states": [{"name": "Closed", "tag": "Shut", "length": 1, "speed": 1, "loop": true,
//                "behaviours": ["Demo.Idle"], "events": [{"time": 0.5, "method": "OnHalf"}],
//                "transitions": [{"to": "Open", "conditions": [{"parameter": "Open", "mode": "if"}],
//                                 "exitTime": 0.9, "duration": 0.25, "offset": 0}]}],
//    "anyState": [{"to": "Hit", "conditions": [{"parameter": "Hit"}]}]}
//
// Parameter types: "float", "int", "bool", "trigger". Condition modes: "if", "ifNot",
// "greater", "less", "equals", "notEqual" with a "value" for the comparisons; a trigger's mode
// may be left out. Any-state transitions are tried before the current state's own and never
// lead to the state already playing. A transition without an exit time needs a condition.
// Reading is strict: an unknown member, a missing or duplicated state or parameter, a mode
// the parameter's type does not have, a length that is not > 0 or a negative speed or
// duration fails with file and field.
class AnimatorController {
public:
    // Reads a descriptor; `file` and `path` name it in errors and as the default name.
    // ContentError on anything the descriptor may not hold.
    static std::shared_ptr<AnimatorController> Parse(std::string_view json, const std::string& file,
                                                     const std::string& path = {});

    AnimatorController();
    ~AnimatorController();
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }
    // The index of the default state, -1 for a controller without states.
    int DefaultState() const { return defaultState_; }

    // Indexes, or -1.
    int FindParameter(int id) const;
    int FindParameter(std::string_view name) const;
    int FindState(int id) const;
    int FindState(std::string_view name) const;

    // The behaviours' prototypes, state by state (AnimatorState::behaviourBegin/Count).
    const std::vector<std::unique_ptr<StateBehaviour>>& Behaviours() const { return behaviours_; }

private:
    friend class ControllerReader;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours_;
    int defaultState_ = -1;
};

} // namespace engine
