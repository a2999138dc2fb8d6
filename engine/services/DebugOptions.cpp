/*
 * Keeps a list of named debug options behind closures that trade in text, and the visibility flag
 * of the console that shows them. The typed Add functions wrap a getter and a setter into that
 * text form and hand the result to Add, which checks it and appends it. Read and Write find a
 * property by name and run its closure; Invoke does the same for actions. The console functions
 * reach their shared state through the current engine, so one has to be current when they are
 * called.
 */
#include "engine/services/DebugOptions.h"

#include "engine/core/Engine.h"
#include "engine/services/DebugConsole.h"
#include "engine/text/NumberText.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Writes all four channels even when alpha is 1, so a colour read from an option has the long form
// that ParseColor takes.
std::string ColorText(Color c) {
    return fmt::format("{0},{1},{2},{3}", FloatToShortestText(c.r), FloatToShortestText(c.g), FloatToShortestText(c.b),
                       FloatToShortestText(c.a));
}

// Splits at the commas and fills the channels in r, g, b, a order; alpha keeps its preset 1 when
// only three parts are given. For "1,0.5,0" the parts start at 0, 2 and 6, count ends at 3 and the
// result is (1, 0.5, 0, 1). Channel values are not clamped here.
std::optional<Color> ParseColor(std::string_view text) {
    float channels[4] = {0, 0, 0, 1};
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start);
        // A fifth part is refused before it could be stored past the end of channels.
        if (count == 4) return std::nullopt;
        const std::optional<float> value = ParseFloat(part);
        if (!value) return std::nullopt;
        channels[count++] = *value;
        // The last part has no comma after it, so the loop may end only once that part is parsed.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // "1,0" ends with a count of 2 and is refused, since only alpha has a default.
    if (count < 3) return std::nullopt;
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Joins a parser and a typed setter into the text form that Option::write needs. The parser must
// return an optional, and the setter runs only when that holds a value. The pointer in expected is
// kept as it is, so its text must outlive the option; the callers here pass string literals.
template <typename T, typename Parse>
std::function<std::string(std::string_view)> Writer(std::function<void(T)> set, Parse parse, const char* expected) {
    return [set = std::move(set), parse, expected](std::string_view text) -> std::string {
        auto value = parse(text);
        // A bool option given "yes" returns the problem "yes" is not true or false, quotes around
        // the input included; Write adds the option's name in front.
        if (!value) return fmt::format("\"{0}\" is not {1}", text, expected);
        set(std::move(*value));
        return {};
    };
}

class ConsoleState final : public EngineModule {
public:
    explicit ConsoleState(Engine&) {}
    static ConsoleState& Get() { return Engine::Current().Module<ConsoleState>(); }

    DebugOptions options;
    bool visible = false;
    Event<bool> visibilityChanged;
};

// A call that changes nothing returns early, so opening an open console raises no event.
void SetVisible(bool visible) {
    ConsoleState& state = ConsoleState::Get();
    if (state.visible == visible) return;
    // Stored before the event goes out, so a handler that asks IsVisible gets the new value.
    state.visible = visible;
    state.visibilityChanged.Raise(visible);
}

} // namespace

const char* ToString(DebugOptionKind kind) {
    switch (kind) {
    case DebugOptionKind::Bool: return "bool";
    case DebugOptionKind::Int: return "int";
    case DebugOptionKind::Float: return "float";
    case DebugOptionKind::String: return "string";
    case DebugOptionKind::Enum: return "enum";
    case DebugOptionKind::Color: return "colour";
    case DebugOptionKind::Action: return "action";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

// Every typed Add function ends here, so the rules for names and closures hold for all kinds. The
// checks come before the append, and a refused option leaves the list as it was.
DebugOptions& DebugOptions::Add(Option option) {
    // Refers into option, so it may be used only until option is moved into the list.
    const std::string& name = option.info.name;
    if (name.empty()) throw ArgumentError("A debug option needs a name");
    if (Find(name) != nullptr) throw ArgumentError(fmt::format("The debug option \"{0}\" exists already", name));
    const bool action = option.info.kind == DebugOptionKind::Action;
    // An action needs only invoke, while a property needs both read and write.
    if (action ? !option.invoke : (!option.read || !option.write))
        throw ArgumentError(fmt::format("The debug option \"{0}\" lacks its getter, setter or action", name));
    options_.push_back(std::move(option));
    return *this;
}

DebugOptions& DebugOptions::AddBool(std::string name, std::function<bool()> get, std::function<void(bool)> set,
                                    std::string category) {
    // Has to be checked before wrapping: the lambdas built below are never empty, so Add could not
    // notice a null getter or setter inside them.
    if (!get || !set) throw ArgumentError(fmt::format("The debug option \"{0}\" lacks its getter or setter", name));
    // The comparison is exact: "True", "1" and text with spaces give no value.
    auto parse = [](std::string_view text) -> std::optional<bool> {
        if (text == "true") return true;
        if (text == "false") return false;
        return std::nullopt;
    };
    return Add({{std::move(name), std::move(category), DebugOptionKind::Bool, {}}, {},
                [get = std::move(get)] { return std::string(get() ? "true" : "false"); },
                Writer<bool>(std::move(set), parse, "true or false"), {}});
}

DebugOptions& DebugOptions::AddInt(std::string name, std::function<int()> get, std::function<void(int)> set,
                                   std::string category) {
    if (!get || !set) throw ArgumentError(fmt::format("The debug option \"{0}\" lacks its getter or setter", name));
    return Add({{std::move(name), std::move(category), DebugOptionKind::Int, {}}, {},
                [get = std::move(get)] { return IntToText(get()); },
                Writer<int>(std::move(set), [](std::string_view text) { return ParseInt32(text); }, "a 32-bit integer"),
                {}});
}

DebugOptions& DebugOptions::AddFloat(std::string name, std::function<float()> get, std::function<void(float)> set,
                                     std::string category) {
    if (!get || !set) throw ArgumentError(fmt::format("The debug option \"{0}\" lacks its getter or setter", name));
    return Add({{std::move(name), std::move(category), DebugOptionKind::Float, {}}, {},
                [get = std::move(get)] { return FloatToShortestText(get()); },
                Writer<float>(std::move(set), [](std::string_view text) { return ParseFloat(text); }, "a number"), {}});
}

DebugOptions& DebugOptions::AddString(std::string name, std::function<std::string()> get,
                                      std::function<void(std::string)> set, std::string category) {
    if (!get || !set) throw ArgumentError(fmt::format("The debug option \"{0}\" lacks its getter or setter", name));
    // The getter already returns text and serves as read without a wrapper. The parser accepts any
    // input, the empty text included, so only an unknown name or an action makes Write refuse.
    return Add({{std::move(name), std::move(category), DebugOptionKind::String, {}}, {}, std::move(get),
                Writer<std::string>(
                    std::move(set), [](std::string_view text) { return std::optional<std::string>(text); }, "a text"),
                {}});
}

DebugOptions& DebugOptions::AddColor(std::string name, std::function<Color()> get, std::function<void(Color)> set,
                                     std::string category) {
    if (!get || !set) throw ArgumentError(fmt::format("The debug option \"{0}\" lacks its getter or setter", name));
    return Add({{std::move(name), std::move(category), DebugOptionKind::Color, {}}, {},
                [get = std::move(get)] { return ColorText(get()); },
                Writer<Color>(std::move(set), ParseColor, "a colour \"r,g,b\" or \"r,g,b,a\""), {}});
}

DebugOptions& DebugOptions::AddEnum(std::string name, std::vector<std::pair<std::string, int64_t>> values,
                                    std::function<int64_t()> get, std::function<void(int64_t)> set,
                                    std::string category) {
    if (!get || !set) throw ArgumentError(fmt::format("The debug option \"{0}\" lacks its getter or setter", name));
    if (values.empty()) throw ArgumentError(fmt::format("The debug option \"{0}\" has no enum values", name));
    // Copied out in the given order for List to report; this must happen before values is moved
    // into the option below.
    std::vector<std::string> names;
    for (const auto& value : values) names.push_back(value.first);
    // Holds its own copy of the pairs, as write does, so both closures stay valid wherever the
    // option is moved. When two names share a value, the first one given is shown.
    auto read = [get = std::move(get), values] {
        const int64_t current = get();
        for (const auto& [text, value] : values) {
            if (value == current) return text;
        }
        return IntToText(current); // a value without a name still shows
    };
    // Matches names exactly and passes on the paired number, never a number typed as text. With
    // the names Low and High, "Mid" returns the problem "Mid" is not one of Low, High.
    auto write = [set = std::move(set), values](std::string_view text) -> std::string {
        for (const auto& [valueName, value] : values) {
            if (valueName == text) {
                set(value);
                return {};
            }
        }
        std::string accepted;
        // The separator is left out only while accepted is still empty, so the list has no leading
        // comma.
        for (const auto& value : values) accepted += (accepted.empty() ? "" : ", ") + value.first;
        return fmt::format("\"{0}\" is not one of {1}", text, accepted);
    };
    return Add({{std::move(name), std::move(category), DebugOptionKind::Enum, std::move(names)}, std::move(values),
                std::move(read), std::move(write), {}});
}

// Needs no check of its own: invoke is stored unwrapped, so Add sees it when it is null.
DebugOptions& DebugOptions::AddAction(std::string name, std::function<void()> invoke, std::string category) {
    return Add({{std::move(name), std::move(category), DebugOptionKind::Action, {}}, {}, {}, {}, std::move(invoke)});
}

// Returns copies of the descriptions, so a caller can keep the list while options are added or
// cleared.
std::vector<DebugOptionInfo> DebugOptions::List() const {
    std::vector<DebugOptionInfo> list;
    list.reserve(options_.size());
    for (const Option& option : options_) list.push_back(option.info);
    return list;
}

// Linear search by exact name. The pointer leads into options_ and may dangle after the next Add
// or Clear, so it must not be kept across either.
const DebugOptions::Option* DebugOptions::Find(std::string_view name) const {
    for (const Option& option : options_) {
        if (option.info.name == name) return &option;
    }
    return nullptr;
}

// The shared gate of Read and Write: it turns away actions, whose read and write are empty and
// would throw std::bad_function_call if called.
const DebugOptions::Option& DebugOptions::Property(std::string_view name) const {
    const Option* option = Find(name);
    if (option == nullptr) throw ArgumentError(fmt::format("Unknown debug option \"{0}\"", name));
    if (option->info.kind == DebugOptionKind::Action)
        throw ArgumentError(fmt::format("The debug option \"{0}\" is an action, not a property", name));
    return *option;
}

std::string DebugOptions::Read(std::string_view name) const { return Property(name).read(); }

// Parsing and setting happen in one call of the closure, which reports a bad value as text; that
// text becomes the exception here. An exception from the setter itself passes through unchanged.
void DebugOptions::Write(std::string_view name, std::string_view text) {
    const auto write = Property(name).write; // the setter may change the options
    const std::string problem = write(text);
    if (!problem.empty()) throw ArgumentError(fmt::format("Debug option \"{0}\": {1}", name, problem));
}

// The kind is checked first because a property has an empty invoke.
void DebugOptions::Invoke(std::string_view name) {
    const Option* option = Find(name);
    if (option == nullptr) throw ArgumentError(fmt::format("Unknown debug option \"{0}\"", name));
    if (option->info.kind != DebugOptionKind::Action)
        throw ArgumentError(fmt::format("The debug option \"{0}\" is a property, not an action", name));
    const std::function<void()> invoke = option->invoke; // the action may change the options
    invoke();
}

// --- console ---

DebugOptions& DebugConsole::Options() { return ConsoleState::Get().options; }

void DebugConsole::Open() { SetVisible(true); }

void DebugConsole::Close() { SetVisible(false); }

bool DebugConsole::IsVisible() { return ConsoleState::Get().visible; }

// Hands out the engine's own event, the one SetVisible raises.
Event<bool>& DebugConsole::VisibilityChanged() { return ConsoleState::Get().visibilityChanged; }

} // namespace engine
