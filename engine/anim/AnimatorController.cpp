/*
 * Turns a JSON description into an AnimatorController and answers its index lookups by id or by
 * name. Parse (JSON text) and LoadController (a file, reached through Resources) both end in
 * ControllerReader::Build, which fills a new controller member by member. The reader stores
 * cross-references as indices: a transition holds the index of its target state and a condition
 * that of its parameter, so parameters and state names must be in place before transitions are
 * read. Errors go through ReadContext::Fail, which reports against the field path kept by nested
 * Field guards; the code after such a call relies on it not returning.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/content/Documents.h"
#include "engine/content/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

// Constructor and destructor are defined here, where StateBehaviour.h is included, so that
// destroying the behaviours sees their full type.
AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

// Returns an index into parameters_, or -1. Ids are hashes and may themselves be negative, so test
// the returned index, not the id. The reader refuses two parameters with the same id, which makes
// the first match the sole one.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int id) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Compares the exact text, case included. While a file is being read this works as soon as the
// states are declared, before their bodies are filled; StateNamed depends on that.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// --- reading ---------------------------------------------------------------------------------------

class ControllerReader {
public:
    // The given name is set first, so a "name" member in the document replaces it. The controller
    // is handed out after the whole document has been read; when reading fails, the partly filled
    // one goes away with its shared_ptr.
    static std::shared_ptr<AnimatorController> Build(JsonNode root, ReadContext& context, const std::string& name) {
        auto controller = std::make_shared<AnimatorController>();
        controller->name_ = name;
        ControllerReader(*controller, context).Read(root);
        return controller;
    }

    ControllerReader(AnimatorController& controller, ReadContext& context) : out_(controller), context_(context) {}

    void Read(JsonNode root) {
        if (root.Kind() != JsonKind::Object) context_.Fail("an animator controller is {\"states\": [...], ...}");
        // The sections are collected first and read afterwards in a fixed order, so the order of
        // members in the document does not matter. A section that is missing stays a default node,
        // which the loops below rely on to count zero elements.
        JsonNode parameters, states, anyState, defaultState;
        for (auto [key, value] : root.Members()) {
            Field field(context_, key);
            if (key == "name") detail::ReadString(value, out_.name_, context_);
            else if (key == "parameters") parameters = Array(value);
            else if (key == "states") states = Array(value);
            else if (key == "anyState") anyState = Array(value);
            else if (key == "defaultState") defaultState = value;
            else context_.Fail(fmt::format("unknown animator controller member \"{}\"", key));
        }
        {
            Field field(context_, "parameters");
            for (size_t i = 0; i < parameters.Count(); ++i) {
                Field element(context_, fmt::format("[{}]", i));
                ReadParameter(parameters[i]);
            }
        }
        {
            // Names first, so transitions may name states further down.
            Field field(context_, "states");
            for (size_t i = 0; i < states.Count(); ++i) {
                Field element(context_, fmt::format("[{}]", i));
                DeclareState(states[i]);
            }
            // The second pass fills the bodies. DeclareState appended exactly one state per
            // element, so states_[i] belongs to states[i], and since states_ no longer grows, the
            // reference passed on stays valid.
            for (size_t i = 0; i < states.Count(); ++i) {
                Field element(context_, fmt::format("[{}]", i));
                ReadState(states[i], out_.states_[i]);
            }
        }
        {
            Field field(context_, "anyState");
            // These transitions follow the same rules as those of a state, but are kept on the
            // controller. They come after the states because their targets are looked up by name.
            for (size_t i = 0; i < anyState.Count(); ++i) {
                Field element(context_, fmt::format("[{}]", i));
                out_.anyState_.push_back(ReadTransition(anyState[i]));
            }
        }
        // Without a "defaultState" the first declared state is used; -1 marks a controller with no
        // states. Naming a default state when there are none fails in StateNamed.
        out_.defaultState_ = out_.states_.empty() ? -1 : 0;
        if (!defaultState.IsAbsent()) {
            Field field(context_, "defaultState");
            out_.defaultState_ = StateNamed(defaultState);
        }
    }

private:
    // Pushes a field name for the errors raised while it lives.
    struct Field {
        // Nested guards spell out where an error lies, for example states, [2], transitions, [0],
        // to. Callers pass the temporary result of fmt::format, which dies right after this
        // constructor, so fieldPath has to hold its own copy of the text.
        Field(ReadContext& context, std::string_view name) : where(context) { where.fieldPath.emplace_back(name); }
        // Pops whatever entry is last, so guards must end in reverse order of creation, as scoped
        // locals do. Overwriting the last entry in between, as ReadCondition does, keeps the count
        // right.
        ~Field() { where.fieldPath.pop_back(); }
        // A copied guard would pop a second entry that it had not pushed.
        Field(const Field&) = delete;
        Field& operator=(const Field&) = delete;
        ReadContext& where;
    };

    // Hands the node back so that the check can sit inside an assignment; some callers use it for
    // the check alone.
    JsonNode Array(JsonNode value) {
        if (value.Kind() != JsonKind::Array) context_.Fail("expected an array");
        return value;
    }

    void Object(JsonNode value, std::string_view what) {
        if (value.Kind() != JsonKind::Object) context_.Fail(fmt::format("expected {} as an object", what));
    }

    // Refusing empty text here lets ReadParameter and ReadEvent take a name that is still empty
    // after their loops as a missing member.
    std::string Name(JsonNode value) {
        std::string name;
        detail::ReadString(value, name, context_);
        if (name.empty()) context_.Fail("a name cannot be empty");
        return name;
    }

    // Both bounds are inclusive, and `rule` is the wording shown in the error. The check is made
    // on the double, before narrowing: callers' limits of 3.4e38 lie inside the range of float, so
    // 1e39 is refused rather than overflowing in the cast.
    float Number(JsonNode value, float min, float max, std::string_view rule) {
        const double number = detail::ReadNumber(value, context_);
        if (!std::isfinite(number) || number < min || number > max)
            context_.Fail(fmt::format("must be {}, not {}", rule, value.Text()));
        return static_cast<float>(number);
    }

    // Resolves forward references too, since all states are declared before any transition or
    // default state is read.
    int StateNamed(JsonNode value) {
        const std::string name = Name(value);
        const int index = out_.FindState(name);
        if (index < 0) context_.Fail(fmt::format("there is no state \"{}\"", name));
        return index;
    }

    void ReadParameter(JsonNode json) {
        Object(json, "a parameter");
        AnimatorParameter parameter;
        // The default is kept as a node until the loop ends, because its meaning depends on the
        // type, and {"default": 3, "type": "int"} may give the two in this order.
        JsonNode defaultValue;
        bool typed = false;
        for (auto [key, value] : json.Members()) {
            Field field(context_, key);
            if (key == "name") {
                parameter.name = Name(value);
            } else if (key == "type") {
                // A value that is not a string becomes an empty view, matches none of the names
                // and ends in the same error as an unknown type.
                const std::string_view type = value.Kind() == JsonKind::String ? value.Text() : std::string_view();
                if (type == "float") parameter.type = AnimatorParameterType::Float;
                else if (type == "int") parameter.type = AnimatorParameterType::Int;
                else if (type == "bool") parameter.type = AnimatorParameterType::Bool;
                else if (type == "trigger") parameter.type = AnimatorParameterType::Trigger;
                else context_.Fail("the type is \"float\", \"int\", \"bool\" or \"trigger\"");
                typed = true;
            } else if (key == "default") {
                defaultValue = value;
            } else {
                context_.Fail(fmt::format("unknown parameter member \"{}\"", key));
            }
        }
        if (parameter.name.empty()) context_.Fail("a parameter needs a name");
        if (!typed) context_.Fail(fmt::format("parameter \"{}\" needs a type", parameter.name));
        if (!defaultValue.IsAbsent()) {
            Field field(context_, "default");
            switch (parameter.type) {
            case AnimatorParameterType::Float:
                parameter.defaultFloat = Number(defaultValue, -3.4e38f, 3.4e38f, "a finite number");
                break;
            case AnimatorParameterType::Int:
                parameter.defaultInt = static_cast<int32_t>(detail::ReadInteger(defaultValue, INT32_MIN, INT32_MAX, context_));
                break;
            case AnimatorParameterType::Bool:
            // A trigger shares the boolean default, so one declared with true starts out set.
            case AnimatorParameterType::Trigger:
                detail::ReadBool(defaultValue, parameter.defaultBool, context_);
                break;
            }
        }
        parameter.id = Animator::StringToHash(parameter.name);
        // Names are compared before ids: equal names also hash equally, and would otherwise be
        // reported as an id clash. Two different names with one hash are refused because a lookup
        // by id would find just the first.
        for (const AnimatorParameter& other : out_.parameters_) {
            if (other.name == parameter.name) context_.Fail(fmt::format("parameter \"{}\" is declared twice", parameter.name));
            if (other.id == parameter.id)
                context_.Fail(fmt::format("parameters \"{}\" and \"{}\" have the same id", other.name, parameter.name));
        }
        out_.parameters_.push_back(std::move(parameter));
    }

    // First pass: records the name and id alone, giving the state its index. The remaining members
    // wait for ReadState, which needs every name to be known.
    void DeclareState(JsonNode json) {
        Object(json, "a state");
        Field field(context_, "name");
        JsonNode name = json["name"];
        if (name.IsAbsent()) context_.Fail("a state needs a name");
        AnimatorState state;
        state.name = Name(name);
        state.id = Animator::StringToHash(state.name);
        for (const AnimatorState& other : out_.states_) {
            if (other.name == state.name) context_.Fail(fmt::format("state \"{}\" is declared twice", state.name));
            if (other.id == state.id)
                context_.Fail(fmt::format("states \"{}\" and \"{}\" have the same id", other.name, state.name));
        }
        out_.states_.push_back(std::move(state));
    }

    void ReadState(JsonNode json, AnimatorState& state) {
        JsonNode transitions;
        // Behaviours of all states share one list on the controller, and a state owns a contiguous
        // slice of it. If the first state has two and the second one, the slices are begin 0,
        // count 2 and begin 2, count 1. States must therefore be read one after another, with
        // nothing else appending in between.
        state.behaviourBegin = out_.behaviours_.size();
        for (auto [key, value] : json.Members()) {
            Field field(context_, key);
            if (key == "name") {
                // read by DeclareState
            } else if (key == "tag") {
                detail::ReadString(value, state.tag, context_);
            } else if (key == "length") {
                state.length = Number(value, 0, 3.4e38f, "finite and > 0");
                // Number's lower bound lets 0 through, so zero is refused here. Testing the
                // narrowed float also catches a tiny positive value such as 1e-60, which becomes 0
                // in the cast.
                if (!(state.length > 0)) context_.Fail("must be finite and > 0, not 0");
            } else if (key == "speed") {
                state.speed = Number(value, 0, 3.4e38f, "finite and >= 0");
            } else if (key == "loop") {
                detail::ReadBool(value, state.loop, context_);
            } else if (key == "events") {
                Array(value);
                for (size_t i = 0; i < value.Count(); ++i) {
                    Field element(context_, fmt::format("[{}]", i));
                    state.events.push_back(ReadEvent(value[i]));
                }
            } else if (key == "behaviours") {
                Array(value);
                for (size_t i = 0; i < value.Count(); ++i) {
                    Field element(context_, fmt::format("[{}]", i));
                    out_.behaviours_.push_back(ReadBehaviour(value[i]));
                }
            } else if (key == "transitions") {
                transitions = Array(value);
            } else {
                context_.Fail(fmt::format("unknown state member \"{}\"", key));
            }
        }
        // Computed after the loop, so that a state without a "tag" member gets an id for its tag
        // as well.
        state.tagId = Animator::StringToHash(state.tag);
        state.behaviourCount = out_.behaviours_.size() - state.behaviourBegin;
        // Events may be listed in any order in the document. The sort is stable, so events at the
        // same time keep their document order: a at 0.5, b at 0.2, c at 0.5 become b, a, c.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        Field field(context_, "transitions");
        // Document order is kept and matters, as the animator takes the first transition that
        // holds.
        for (size_t i = 0; i < transitions.Count(); ++i) {
            Field element(context_, fmt::format("[{}]", i));
            state.transitions.push_back(ReadTransition(transitions[i]));
        }
    }

    AnimationEvent ReadEvent(JsonNode json) {
        Object(json, "an event");
        AnimationEvent event;
        // Time 0 is a valid event time, so a flag rather than the value tells whether the member
        // was given.
        bool timed = false;
        for (auto [key, value] : json.Members()) {
            Field field(context_, key);
            if (key == "time") {
                event.time = Number(value, 0, 1, "a normalised time in [0, 1]");
                timed = true;
            } else if (key == "method") {
                event.method = Name(value);
            } else {
                context_.Fail(fmt::format("unknown event member \"{}\"", key));
            }
        }
        if (!timed) context_.Fail("an event needs a time");
        if (event.method.empty()) context_.Fail("an event needs a method");
        return event;
    }

    // Accepts a bare type name or an object with "type" and optional "fields". The checks run from
    // lookup to creation: the type must be registered before IsA can be asked, and derived and
    // creatable before an instance is made.
    std::unique_ptr<StateBehaviour> ReadBehaviour(JsonNode json) {
        JsonNode typeName = json, fields;
        if (json.Kind() == JsonKind::Object) {
            // Cleared so that an object without "type" leaves an absent node and fails the string
            // check below.
            typeName = JsonNode();
            for (auto [key, value] : json.Members()) {
                if (key == "type") typeName = value;
                else if (key == "fields") fields = value;
                else {
                    Field field(context_, key);
                    context_.Fail(fmt::format("unknown behaviour member \"{}\"", key));
                }
            }
        }
        Field field(context_, "type");
        if (typeName.Kind() != JsonKind::String)
            context_.Fail("a behaviour is a type name or {\"type\": \"Full.Type.Name\", \"fields\": {...}}");
        const TypeInfo* type = TypeRegistry::Find(typeName.Text());
        const TypeInfo& base = TypeOf<StateBehaviour>();
        if (type == nullptr) context_.Fail(fmt::format("no registered type \"{}\"", typeName.Text()));
        if (!type->IsA(base)) context_.Fail(fmt::format("{} is not a state behaviour", type->FullName()));
        if (!type->CanCreate()) context_.Fail(fmt::format("{} cannot be created: it is abstract", type->FullName()));
        std::unique_ptr<ConfigAsset> made = type->CreateConfigAsset();
        // The cast gives null for a null result as well as for an object of another class.
        // Ownership is released after this test, so on failure `made` still destroys the object.
        if (dynamic_cast<StateBehaviour*>(made.get()) == nullptr)
            context_.Fail(fmt::format("{} is not a state behaviour", type->FullName()));
        std::unique_ptr<StateBehaviour> behaviour(static_cast<StateBehaviour*>(made.release()));
        behaviour->behaviourType_ = type;
        if (!fields.IsAbsent()) {
            // Renames the entry pushed by the guard above from "type" to "fields", so errors from
            // reading the record point at the right member. The guard still pops one entry.
            context_.fieldPath.back() = "fields";
            if (fields.Kind() != JsonKind::Object) context_.Fail("expected the fields as an object");
            detail::ReadRecordFields(*type, static_cast<ConfigAsset*>(behaviour.get()), fields, context_);
        }
        return behaviour;
    }

    AnimatorTransition ReadTransition(JsonNode json) {
        Object(json, "a transition");
        AnimatorTransition transition;
        bool hasTarget = false;
        for (auto [key, value] : json.Members()) {
            Field field(context_, key);
            if (key == "to") {
                transition.to = StateNamed(value);
                hasTarget = true;
            } else if (key == "conditions") {
                Array(value);
                for (size_t i = 0; i < value.Count(); ++i) {
                    Field element(context_, fmt::format("[{}]", i));
                    transition.conditions.push_back(ReadCondition(value[i]));
                }
            } else if (key == "exitTime") {
                transition.exitTime = Number(value, 0, 3.4e38f, "finite and >= 0");
                // Exit time 0 is legal and differs from having none, hence the separate flag.
                transition.hasExitTime = true;
            } else if (key == "duration") {
                transition.duration = Number(value, 0, 3.4e38f, "finite and >= 0");
            } else if (key == "offset") {
                transition.offset = Number(value, 0, 1, "a normalised time in [0, 1]");
            } else {
                context_.Fail(fmt::format("unknown transition member \"{}\"", key));
            }
        }
        if (!hasTarget) context_.Fail("a transition needs a target state (\"to\")");
        // With neither an exit time nor a condition there would be nothing to wait for, and the
        // transition would hold at once. An empty "conditions" array counts as no condition.
        if (!transition.hasExitTime && transition.conditions.empty())
            context_.Fail("a transition without an exit time needs a condition");
        return transition;
    }

    AnimatorCondition ReadCondition(JsonNode json) {
        Object(json, "a condition");
        AnimatorCondition condition;
        // Mode and value are checked against the type of the parameter, so all three members are
        // gathered before any of them is interpreted.
        JsonNode parameterName, mode, threshold;
        for (auto [key, value] : json.Members()) {
            if (key == "parameter") parameterName = value;
            else if (key == "mode") mode = value;
            else if (key == "value") threshold = value;
            else {
                Field field(context_, key);
                context_.Fail(fmt::format("unknown condition member \"{}\"", key));
            }
        }
        {
            Field field(context_, "parameter");
            if (parameterName.IsAbsent()) context_.Fail("a condition needs a parameter");
            const std::string name = Name(parameterName);
            condition.parameter = out_.FindParameter(name);
            if (condition.parameter < 0) context_.Fail(fmt::format("there is no parameter \"{}\"", name));
        }
        // The index was checked just above, and parameters_ is complete by now, so the reference
        // stays valid.
        const AnimatorParameter& parameter = out_.parameters_[static_cast<size_t>(condition.parameter)];
        Field field(context_, "mode");
        const std::string_view text = mode.Kind() == JsonKind::String ? mode.Text() : std::string_view();
        // For a trigger the mode may be left out and means "if". For the other types a missing
        // mode, like one that is not a string, gives empty text and falls through to the error.
        if (mode.IsAbsent() && parameter.type == AnimatorParameterType::Trigger) condition.mode = AnimatorConditionMode::If;
        else if (text == "if") condition.mode = AnimatorConditionMode::If;
        else if (text == "ifNot") condition.mode = AnimatorConditionMode::IfNot;
        else if (text == "greater") condition.mode = AnimatorConditionMode::Greater;
        else if (text == "less") condition.mode = AnimatorConditionMode::Less;
        else if (text == "equals") condition.mode = AnimatorConditionMode::Equals;
        else if (text == "notEqual") condition.mode = AnimatorConditionMode::NotEqual;
        else context_.Fail("the mode is \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");

        const AnimatorConditionMode m = condition.mode;
        bool allowed = false;
        // Float parameters have no equality test: "equals" is accepted for an int and refused for
        // a float. A trigger cannot be tested for being unset.
        switch (parameter.type) {
        case AnimatorParameterType::Trigger: allowed = m == AnimatorConditionMode::If; break;
        case AnimatorParameterType::Bool: allowed = m == AnimatorConditionMode::If || m == AnimatorConditionMode::IfNot; break;
        case AnimatorParameterType::Float: allowed = m == AnimatorConditionMode::Greater || m == AnimatorConditionMode::Less; break;
        case AnimatorParameterType::Int:
            allowed = m != AnimatorConditionMode::If && m != AnimatorConditionMode::IfNot;
            break;
        }
        if (!allowed) context_.Fail(fmt::format("parameter \"{}\" cannot be tested with \"{}\"", parameter.name, text));
        const bool compares = m != AnimatorConditionMode::If && m != AnimatorConditionMode::IfNot;
        // From here on errors concern the threshold, so the path entry is switched from "mode" to
        // "value".
        context_.fieldPath.back() = "value";
        if (compares && threshold.IsAbsent()) context_.Fail(fmt::format("\"{}\" needs a value", text));
        if (!compares && !threshold.IsAbsent()) context_.Fail(fmt::format("parameter \"{}\" takes no value", parameter.name));
        if (compares) {
            // Integers are read as integers and widened to double, which holds every 32-bit value
            // exactly; through float, 16777217 would turn into 16777216. A float threshold does
            // pass through float and so carries the same rounding as a float parameter.
            if (parameter.type == AnimatorParameterType::Int)
                condition.threshold = static_cast<double>(detail::ReadInteger(threshold, INT32_MIN, INT32_MAX, context_));
            else condition.threshold = Number(threshold, -3.4e38f, 3.4e38f, "a finite number");
        }
        return condition;
    }

    AnimatorController& out_;
    ReadContext& context_;
};

// `file` is the name that errors carry, and `path` becomes the controller's name, with `file`
// standing in when it is empty. The context is set up before the validity check so that a syntax
// error names the file too.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& file,
                                                              const std::string& path) {
    ReadContext context;
    context.file = file;
    const JsonDocument document = JsonDocument::Parse(json, JsonSyntax::Strict);
    if (!document.IsValid()) context.Fail(document.Error().ToString());
    return ControllerReader::Build(document.Root(), context, path.empty() ? file : path);
}

namespace {

// The loader has the untyped signature that Resources takes. A shared_ptr<void> made from a typed
// one keeps the original deleter, so the controller is still destroyed as an AnimatorController.
std::shared_ptr<void> LoadController(const std::filesystem::path& file, const std::string& path) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    ReadContext context;
    context.file = file.string();
    return ControllerReader::Build(document.Root(), context, path);
}

// The comma expression exists for its side effect: initialising the constant registers the loader.
// This happens during static initialisation, whose order between source files is not fixed, so
// AddKind must not count on another file's globals being ready.
const bool controllerKind = (Resources::AddKind(typeid(AnimatorController), LoadController), true);

} // namespace
} // namespace engine
