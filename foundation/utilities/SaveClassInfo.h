#pragma once

#include "foundation/utilities/SaveValueKind.h"

#include "engine/text/JsonDocument.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace Pellarin::Utilities {

// One saved static field of a save class, reached through its address; built by SAVE_FIELD.
struct SaveFieldInfo {
    std::string name;
    SaveValueKind kind = SaveValueKind::Unsupported;
    // Appends the value's text; false, appending nothing, when the value is null.
    std::function<bool(std::string& out)> write;
    // Stores a member's value by the reader's rules; false when the value does not convert
    // (the field is left as it was).
    std::function<bool(engine::JsonNode value)> read;
    // Null where the field can be null, otherwise zero, false or empty.
    std::function<void()> reset;
    // A copy of the current value; calling the result puts it back.
    std::function<std::function<void()>()> keep;
};

// A save class: its full type name (also its preference key) and its saved fields in
// declaration order.
struct SaveClassInfo {
    std::string fullName;
    std::type_index type = typeid(void);
    std::vector<SaveFieldInfo> fields;
    // Puts back the values the fields had when the class was marked (at start-up).
    std::vector<std::function<void()>> defaults;
};

} // namespace Pellarin::Utilities
