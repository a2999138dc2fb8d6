/*
 * Turns parsed JSON into engine values and reports bad content with its exact location. The
 * template dispatch in Fields.h calls these readers for the leaf types; a wrong JSON kind ends in
 * ReadContext::Fail, which throws, so the code after a check can rely on it. Records go through
 * their TypeInfo: its field list drives reading, writing, copying and hooks, and reading pushes
 * each field name onto the context's path for messages. Enum names come from a process-wide
 * registry that must be filled before an enum field is read.
 */
#include "engine/core/Fields.h"

#include "engine/content/Resources.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/text/NumberText.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

// Joins the known parts and leaves out the empty ones. Index parts start with '[' and attach
// without a dot, so the path "steps", "[2]", "delay" reads as steps[2].delay.
std::string ReadContext::Where() const {
    std::string where = file.empty() ? std::string("<text>") : file;
    if (!object.empty()) where += fmt::format(", object '{}'", object);
    if (!component.empty()) where += fmt::format(", component {}", component);
    if (!fieldPath.empty()) {
        std::string path;
        for (const std::string& part : fieldPath) {
            if (!path.empty() && part.front() != '[') path += '.';
            path += part;
        }
        where += fmt::format(", field {}", path);
    }
    return where;
}

// The location is built before the throw unwinds the readers, so the path still holds every field
// down to the bad one.
void ReadContext::Fail(std::string_view problem) const { throw ContentError(fmt::format("{}: {}", Where(), problem)); }

// A plain context has no document objects to look up, so a non-null reference fails here; a
// context that can resolve them overrides this.
void ReadContext::DeferReference(const std::string&, const TypeInfo*, Assign) {
    Fail("references to objects have no meaning here");
}


// --- enums -----------------------------------------------------------------------------------

const std::string* EnumInfo::NameOf(int64_t value) const {
    // The first match wins, so of two names with one number the earlier in the list is returned.
    // The pointer aims into values and lasts as long as that list is unchanged.
    for (const auto& [name, number] : values) {
        if (number == value) return &name;
    }
    return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view name) const {
    // Names match exactly, case included.
    for (const auto& [entry, number] : values) {
        if (entry == name) return &number;
    }
    return nullptr;
}

namespace {
// A function-local static is built on the first call, so a registration that runs during static
// initialisation finds the map ready whatever the order of the source files.
std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>>& Enums() {
    static std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    return enums;
}
} // namespace

const EnumInfo* EnumRegistry::Find(std::type_index type) {
    auto found = Enums().find(type);
    return found != Enums().end() ? found->second.get() : nullptr;
}

const EnumInfo& EnumRegistry::Add(std::type_index type, EnumInfo info) {
    auto& slot = Enums()[type];
    // The info sits behind a unique_ptr, so pointers handed out by Find survive the map growing.
    // Adding the same type again destroys the earlier info and with it the target of those
    // pointers.
    slot = std::make_unique<EnumInfo>(std::move(info));
    return *slot;
}

namespace detail {

// Blanks, tabs and line breaks are dropped wherever they stand, so "Low, High ,Max" gives Low,
// High and Max.
std::vector<std::string> SplitEnumNames(const char* names) {
    std::vector<std::string> split;
    std::string current;
    for (const char* c = names; *c != '\0'; ++c) {
        if (*c == ',') {
            split.push_back(current);
            current.clear();
        } else if (*c != ' ' && *c != '\t' && *c != '\n') {
            current.push_back(*c);
        }
    }
    // The last name has no comma after it and is pushed here; the check keeps a trailing comma, as
    // in "A, B,", from adding an empty name.
    if (!current.empty()) split.push_back(current);
    return split;
}

// --- reading ---------------------------------------------------------------------------------

void ReadBool(JsonNode json, bool& value, ReadContext& context) {
    if (json.Kind() != JsonKind::Boolean) context.Fail("expected true or false");
    value = json.Boolean();
}

double ReadNumber(JsonNode json, ReadContext& context) {
    if (json.Kind() != JsonKind::Number) context.Fail("expected a number");
    return json.Number();
}

int64_t ReadInteger(JsonNode json, int64_t min, int64_t max, ReadContext& context) {
    if (json.Kind() != JsonKind::Number) context.Fail("expected an integer");
    // The literal text keeps 64-bit values exact; "3.0" or "3e2" still count when whole.
    std::optional<int64_t> value = ParseInt64(json.Text());
    // Text that is not a plain integer goes through double: 3e2 becomes 300 and passes, while 3.5
    // differs from its floor and fails. The 9.2e18 limits lie just inside the int64_t range, so
    // the cast below is defined.
    if (!value) {
        const double number = json.Number();
        if (std::floor(number) != number || number < -9.2e18 || number > 9.2e18) context.Fail("expected an integer");
        value = static_cast<int64_t>(number);
    }
    // Both limits are allowed values: with 0 and 255, 255 passes and 256 fails.
    if (*value < min || *value > max) context.Fail(fmt::format("{} is out of range [{}, {}]", json.Text(), min, max));
    return *value;
}

void ReadString(JsonNode json, std::string& value, ReadContext& context) {
    if (json.Kind() != JsonKind::String) context.Fail("expected a string");
    value.assign(json.Text());
}

// The array must have exactly count numbers, and values must have room for them. A bad element
// fails after the ones before it were written; the callers here read into a local array, so their
// own value stays untouched.
void ReadFloats(JsonNode json, float* values, size_t count, ReadContext& context) {
    if (json.Kind() != JsonKind::Array || json.Count() != count)
        context.Fail(fmt::format("expected an array of {} numbers", count));
    for (size_t i = 0; i < count; ++i) {
        if (json[i].Kind() != JsonKind::Number) context.Fail(fmt::format("expected an array of {} numbers", count));
        values[i] = static_cast<float>(json[i].Number());
    }
}

void ReadVector2(JsonNode json, Vector2& value, ReadContext& context) {
    float v[2];
    ReadFloats(json, v, 2, context);
    value = Vector2(v[0], v[1]);
}

void ReadVector3(JsonNode json, Vector3& value, ReadContext& context) {
    float v[3];
    ReadFloats(json, v, 3, context);
    value = Vector3(v[0], v[1], v[2]);
}

void ReadVector4(JsonNode json, Vector4& value, ReadContext& context) {
    float v[4];
    ReadFloats(json, v, 4, context);
    value = Vector4(v[0], v[1], v[2], v[3]);
}

// Goes through ReadInteger and not ReadFloats, because a float cannot hold every 32-bit integer
// exactly.
void ReadVector2Int(JsonNode json, Vector2Int& value, ReadContext& context) {
    if (json.Kind() != JsonKind::Array || json.Count() != 2) context.Fail("expected an array of 2 integers");
    value.x = static_cast<int32_t>(ReadInteger(json[0], INT32_MIN, INT32_MAX, context));
    value.y = static_cast<int32_t>(ReadInteger(json[1], INT32_MIN, INT32_MAX, context));
}

void ReadQuaternion(JsonNode json, Quaternion& value, ReadContext& context) {
    float v[4];
    ReadFloats(json, v, 4, context);
    value = Quaternion(v[0], v[1], v[2], v[3]);
}

void ReadMatrix(JsonNode json, Matrix4x4& value, ReadContext& context) {
    float v[16];
    ReadFloats(json, v, 16, context);
    for (int row = 0; row < 4; ++row) {
        // Input is row by row: the element at row 1, column 3 comes from v[7]. Writing through
        // value(row, column) keeps this independent of how the matrix stores its elements.
        for (int column = 0; column < 4; ++column) value(row, column) = v[row * 4 + column];
    }
}

void ReadColor(JsonNode json, Color& value, ReadContext& context) {
    float v[4];
    ReadFloats(json, v, 4, context);
    value = Color(v[0], v[1], v[2], v[3]);
}

void ReadColor32(JsonNode json, Color32& value, ReadContext& context) {
    if (json.Kind() != JsonKind::Array || json.Count() != 4) context.Fail("expected an array of 4 integers in 0-255");
    // Each channel is range-checked before the cast to a byte, so 256 is an error and does not
    // wrap to 0.
    value.r = static_cast<uint8_t>(ReadInteger(json[0], 0, 255, context));
    value.g = static_cast<uint8_t>(ReadInteger(json[1], 0, 255, context));
    value.b = static_cast<uint8_t>(ReadInteger(json[2], 0, 255, context));
    value.a = static_cast<uint8_t>(ReadInteger(json[3], 0, 255, context));
}

void ReadRect(JsonNode json, Rect& value, ReadContext& context) {
    float v[4];
    ReadFloats(json, v, 4, context);
    value = Rect(v[0], v[1], v[2], v[3]);
}

void ReadBounds(JsonNode json, Bounds& value, ReadContext& context) {
    if (json.Kind() != JsonKind::Object) context.Fail("expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
    Vector3 center;
    Vector3 size;
    // Members may come in either order, and one left out keeps its default-constructed vector. The
    // value is assigned after the loop, so a failure leaves it as it was.
    for (auto [key, member] : json.Members()) {
        if (key == "center") ReadVector3(member, center, context);
        else if (key == "size") ReadVector3(member, size, context);
        else context.Fail(fmt::format("unknown bounds member \"{}\"", key));
    }
    value = Bounds(center, size);
}

CurveWrap ReadWrap(JsonNode json, ReadContext& context) {
    // A value that is not a string gives an empty name, matches none of the three and ends in the
    // same error. Fail never returns, so no return is needed after it.
    const std::string_view name = json.Kind() == JsonKind::String ? json.Text() : std::string_view();
    if (name == "Clamp") return CurveWrap::Clamp;
    if (name == "Loop") return CurveWrap::Loop;
    if (name == "PingPong") return CurveWrap::PingPong;
    context.Fail("a curve wrap is \"Clamp\", \"Loop\" or \"PingPong\"");
}

void ReadCurve(JsonNode json, Curve& value, ReadContext& context) {
    if (json.Kind() != JsonKind::Object) context.Fail("expected {\"keys\": [[time, value, inTangent, outTangent], ...]}");
    std::vector<Keyframe> keys;
    // Both wraps stay Clamp when the document does not give them.
    CurveWrap pre = CurveWrap::Clamp;
    CurveWrap post = CurveWrap::Clamp;
    for (auto [key, member] : json.Members()) {
        if (key == "keys") {
            if (member.Kind() != JsonKind::Array) context.Fail("curve keys must be an array");
            for (JsonNode entry : member.Elements()) {
                float v[4];
                ReadFloats(entry, v, 4, context);
                keys.push_back(Keyframe{v[0], v[1], v[2], v[3]});
            }
        } else if (key == "preWrap") {
            pre = ReadWrap(member, context);
        } else if (key == "postWrap") {
            post = ReadWrap(member, context);
        } else {
            context.Fail(fmt::format("unknown curve member \"{}\"", key));
        }
    }
    // The Curve constructor can refuse the keys with an ArgumentError; it becomes a ContentError
    // here so that the message names the file and field.
    try {
        value = Curve(std::move(keys));
    } catch (const ArgumentError& error) {
        context.Fail(error.what());
    }
    // The wraps have to be set after the assignment above, which replaces the whole curve.
    value.SetPreWrap(pre);
    value.SetPostWrap(post);
}

int64_t ReadEnum(JsonNode json, const EnumInfo& info, ReadContext& context) {
    // A name must be registered. A number is checked against the 32-bit range alone, not against
    // the registered values, so 7 is accepted even when no name has it.
    if (json.Kind() == JsonKind::String) {
        if (const int64_t* value = info.ValueOf(json.Text())) return *value;
        context.Fail(fmt::format("\"{}\" is not a value of {}", json.Text(), info.fullName));
    }
    if (json.Kind() == JsonKind::Number) return ReadInteger(json, INT32_MIN, INT32_MAX, context);
    context.Fail(fmt::format("expected a name or number of {}", info.fullName));
}

bool ReadReference(JsonNode json, std::string& id, const TypeInfo*& componentType, ReadContext& context) {
    // Cleared first, so a null reference or one without a component leaves no type from an earlier
    // read. On null, id is left as it was.
    componentType = nullptr;
    if (json.IsNull()) return false;
    if (json.Kind() != JsonKind::Object || json["ref"].Kind() != JsonKind::String)
        context.Fail("expected a reference {\"ref\": \"objectId\"} or null");
    for (auto [key, member] : json.Members()) {
        if (key == "ref") {
            id.assign(member.Text());
        } else if (key == "component") {
            if (member.Kind() != JsonKind::String) context.Fail("a reference's component is a type name");
            componentType = TypeRegistry::Find(member.Text());
            // A registered type of another category, such as a record, is refused like an unknown
            // name.
            if (componentType == nullptr || componentType->Category() != TypeCategory::Component)
                context.Fail(fmt::format("unknown component type {}", member.Text()));
        } else {
            context.Fail(fmt::format("unknown reference member \"{}\"", key));
        }
    }
    return true;
}

void ReadRecordFields(const TypeInfo& type, void* record, JsonNode json, ReadContext& context) {
    // The document drives the loop, so a field it does not mention keeps the value the record
    // already has.
    for (auto [key, member] : json.Members()) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            if (context.rejectUnknownFields) context.Fail(fmt::format("{} has no field \"{}\"", type.FullName(), key));
            continue;
        }
        context.fieldPath.emplace_back(key);
        field->read(record, member, context);
        context.fieldPath.pop_back();
    }
}

void WriteRecordFields(const TypeInfo& type, const void* record, JsonWriter& out) {
    // Each registered field is written, in the order of Fields(), whether or not it still has its
    // default.
    for (const FieldInfo* field : type.Fields()) {
        out.Key(field->name);
        field->write(record, out);
    }
}

void CopyRecordFields(const TypeInfo& type, const void* from, void* to, CopyContext& context) {
    for (const FieldInfo* field : type.Fields()) field->copy(from, to, context);
}

void RecordHooks(const TypeInfo& type, void* record, bool afterLoad) {
    // After a load the inner records are ready before the outer one's hook runs; before a
    // store the outer one goes first, so it can fill what its inner records write.
    if (afterLoad) {
        for (const FieldInfo* field : type.Fields()) {
            // A field can have no hooks function set, so it is tested before the call.
            if (field->hooks) field->hooks(record, true);
        }
        type.RunRecordHook(record, true);
    } else {
        type.RunRecordHook(record, false);
        for (const FieldInfo* field : type.Fields()) {
            if (field->hooks) field->hooks(record, false);
        }
    }
}

} // namespace detail
} // namespace engine
