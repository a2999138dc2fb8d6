#pragma once

#include "engine/core/Color.h"
#include "engine/core/Errors.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

enum class DebugOptionKind { Bool, Int, Float, String, Enum, Color, Action };

const char* ToString(DebugOptionKind kind);

// What the console lists of one option.
struct DebugOptionInfo {
    std::string name;
    std::string category; // empty: none
    DebugOptionKind kind = DebugOptionKind::Action;
    std::vector<std::string> enumNames; // Enum: the accepted names, in order
};

// The options the debug console shows: properties (read through a getter, written through a
// setter) and actions, each with an optional category, listed in registration order. Names are
// unique (ArgumentError otherwise). Values cross the console as text in one strict form:
//     bool      "true" or "false"
//     int       decimal, optional sign (NumberText's ParseInt32)
//     float     NumberText's ParseFloat form, written back in the shortest exact form
//     string    the text as it is
//     enum      one of the registered names
//     colour    "r,g,b,a" or "r,g,b" (alpha 1): floats, no spaces
class DebugOptions {
public:
    DebugOptions& AddBool(std::string name, std::function<bool()> get, std::function<void(bool)> set,
                          std::string category = {});
    DebugOptions& AddInt(std::string name, std::function<int()> get, std::function<void(int)> set,
                         std::string category = {});
    DebugOptions& AddFloat(std::string name, std::function<float()> get, std::function<void(float)> set,
                           std::string category = {});
    DebugOptions& AddString(std::string name, std::function<std::string()> get,
                            std::function<void(std::string)> set, std::string category = {});
    DebugOptions& AddColor(std::string name, std::function<Color()> get, std::function<void(Color)> set,
                           std::string category = {});
    // An enum given as its names and values.
    DebugOptions& AddEnum(std::string name, std::vector<std::pair<std::string, int64_t>> values,
                          std::function<int64_t()> get, std::function<void(int64_t)> set, std::string category = {});
    // A registered enum (ENGINE_ENUM); ArgumentError when E is not registered.
    template <typename E>
    DebugOptions& AddEnum(std::string name, std::function<E()> get, std::function<void(E)> set,
                          std::string category = {}) {
        const EnumInfo* info = EnumRegistry::Find(typeid(E));
        if (info == nullptr) throw ArgumentError("Debug option " + name + ": its enum type is not registered");
        return AddEnum(std::move(name), info->values, [get = std::move(get)] { return static_cast<int64_t>(get()); },
                       [set = std::move(set)](int64_t value) { set(static_cast<E>(value)); }, std::move(category));
    }
    DebugOptions& AddAction(std::string name, std::function<void()> invoke, std::string category = {});

    // Removes every option (a scene's options object going away).
    void Clear() { options_.clear(); }

    std::vector<DebugOptionInfo> List() const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // ArgumentError for an unknown name or an action.
    std::string Read(std::string_view name) const;
    // ArgumentError for an unknown name, an action or a value that does not parse; then the
    // setter is not called.
    void Write(std::string_view name, std::string_view text);
    // ArgumentError for an unknown name or a property.
    void Invoke(std::string_view name);

private:
    struct Option {
        DebugOptionInfo info;
        std::vector<std::pair<std::string, int64_t>> enumValues;
        std::function<std::string()> read;
        // Parses the text and calls the setter; returns the problem, empty on success.
        std::function<std::string(std::string_view)> write;
        std::function<void()> invoke;
    };
    DebugOptions& Add(Option option);
    const Option* Find(std::string_view name) const;
    const Option& Property(std::string_view name) const;

    std::vector<Option> options_;
};

} // namespace engine
