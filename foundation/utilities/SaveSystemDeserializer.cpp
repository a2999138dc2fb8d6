/*
 * Turns a JSON save text into values for the static fields of a save class. Parse builds the
 * document, and DeserializeObject offers each member to the fields of the same name, whose read
 * callbacks convert and store it. A value can be refused in two ways: an empty optional reports
 * that it does not convert, while an exception abandons the whole text, after which the save
 * manager puts the class's old values back. Vector-like types have a reader by name, where absent
 * components become 0, and one by position, where too few components throw.
 */
#include "foundation/utilities/SaveSystemDeserializer.h"

#include "foundation/utilities/SaveDefinitionClassAttribute.h"

#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

#include <cmath>
#include <fmt/format.h>

namespace Pellarin::Utilities {

namespace {

using engine::JsonKind;
using engine::JsonNode;

// The nearest float, infinities beyond the float range, as a narrowing cast gives on every
// platform, but without leaving the range a conversion is defined for.
float NarrowToFloat(double value) {
    // The halfway point itself counts as infinity, since rounding to even moves away from the
    // largest float, whose last mantissa bit is 1. So 3.5e38 becomes infinity, while 3.4028235e38
    // lies below the limit and casts to the largest float.
    constexpr double roundsToInfinity = 0x1.ffffffp+127; // halfway between the largest float and 2^128
    if (value >= roundsToInfinity) return std::numeric_limits<float>::infinity();
    if (value <= -roundsToInfinity) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Towards zero, held to the 32-bit range.
int32_t TruncateToInt(double value) {
    // The limits lie one beyond the 32-bit range because the cast drops the fraction:
    // -2147483648.9 still converts, to -2147483648, and 3e9 is held to 2147483647. Written as
    // negated comparisons, the tests also catch NaN, which fails the first one and gives the
    // minimum instead of reaching an undefined cast.
    if (!(value > -2147483649.0)) return std::numeric_limits<int32_t>::min();
    if (!(value < 2147483648.0)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// The integer a JSON number holds, when its text is one: no fraction, no exponent, inside the
// type's range (what parsing the text as that integer type accepts, without parsing it again).
template <typename I>
std::optional<I> IntegerOf(JsonNode node) {
    if (node.Kind() != JsonKind::Number) return std::nullopt;
    const std::string_view text = node.Text();
    for (const char c : text) {
        // The notation decides, not the value: 5 is accepted, but 5.0 and 5e0 are refused although
        // they are whole numbers.
        if (c == '.' || c == 'e' || c == 'E') return std::nullopt;
    }
    const double value = node.Number();
    if (std::fabs(value) < 9007199254740992.0) { // below 2^53 the double is the text's exact value
        // For int64_t the maximum rounds up to 2^63 as a double, which does no harm here because
        // the value is already known to be below 2^53 in size.
        if (value < static_cast<double>(std::numeric_limits<I>::min()) ||
            value > static_cast<double>(std::numeric_limits<I>::max()))
            return std::nullopt;
        return static_cast<I>(value);
    }
    // From 2^53 on, a double cannot hold every integer: 9007199254740993 would come back as
    // 9007199254740992. The digits are therefore parsed as a 64-bit integer and only then compared
    // with the range of I.
    const std::optional<int64_t> wide = engine::ParseInt64(text);
    if (!wide.has_value() || *wide < std::numeric_limits<I>::min() || *wide > std::numeric_limits<I>::max())
        return std::nullopt;
    return static_cast<I>(*wide);
}

// A component read by name: a missing or non-number member reads as 0.
float NamedFloat(JsonNode node, std::string_view name) {
    const JsonNode member = node.Member(name);
    return member.Kind() == JsonKind::Number ? NarrowToFloat(member.Number()) : 0.0f;
}

int32_t NamedInt(JsonNode node, std::string_view name) {
    const JsonNode member = node.Member(name);
    // Accepts a fraction and cuts it: 2.9 reads as 2 and -2.9 as -2, where PositionInt gives 0 for
    // both.
    return member.Kind() == JsonKind::Number ? TruncateToInt(member.Number()) : 0;
}

// A component read by position: a value that does not convert reads as 0.
float PositionFloat(JsonNode node, size_t index) {
    const JsonNode member = node.Member(index);
    return member.Kind() == JsonKind::Number ? NarrowToFloat(member.Number()) : 0.0f;
}

int32_t PositionInt(JsonNode node, size_t index) {
    // A number outside the 32-bit range reads as 0 here, whereas NamedInt holds it to the nearest
    // limit: 3000000000 gives 0 by position and 2147483647 by name.
    return IntegerOf<int32_t>(node.Member(index)).value_or(0);
}

void RequireComponents(JsonNode node, size_t count, const char* typeName) {
    // Only too few members are an error; surplus ones pass. The readers by position call this
    // first, so the indexes they use exist.
    if (node.Count() < count) {
        throw SaveFormatError(fmt::format("A {0} inside a list or dictionary needs its {1} components in order; the "
                                          "value holds {2}.",
                                          typeName, count, node.Count()));
    }
}

// With more or fewer members than components, the members named like a component are taken
// by name after the positional read.
template <size_t N>
void TakeNamedComponents(JsonNode node, const char* const (&names)[N], float* const (&components)[N]) {
    // With exactly N members, position alone decides: {"y":1,"x":2} reads as x = 1, y = 2. With
    // another count the names correct the result: {"id":9,"x":1,"y":2} first gives x = 9, y = 1,
    // then x = 1, y = 2. A component whose name is absent or holds no number keeps its positional
    // value.
    if (node.Count() == N || node.Kind() != JsonKind::Object) return;
    for (size_t i = 0; i < N; ++i) {
        const JsonNode member = node.Member(std::string_view(names[i]));
        if (member.Kind() == JsonKind::Number) *components[i] = NarrowToFloat(member.Number());
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only the ASCII letters A to Z, independent of locale; other bytes must match
        // exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

engine::JsonDocument SaveSystemDeserializer::Parse(std::string_view jsonString) {
    if (jsonString.empty()) throw engine::ArgumentError("Value cannot be null. (Parameter 'jsonString')");
    engine::JsonDocument document = engine::JsonDocument::Parse(jsonString, engine::JsonSyntax::Tolerant);
    if (!document.IsValid()) throw SaveFormatError(fmt::format("The save text is not JSON: {0}", document.Error().ToString()));
    // The text `null` is valid JSON but is refused here. Other roots that are not objects pass,
    // and DeserializeObject then leaves the fields alone.
    if (document.Root().IsNull()) throw engine::ArgumentError("Value cannot be null. (Parameter 'node')");
    return document;
}

void SaveSystemDeserializer::Deserialize(std::string_view jsonString, const SaveClassInfo& saveClass) {
    const engine::JsonDocument document = Parse(jsonString);
    DeserializeObject(saveClass, document.Root());
}

void SaveSystemDeserializer::DeserializeObject(const SaveClassInfo& saveClass, JsonNode node) {
    if (node.Kind() != JsonKind::Object) return;
    for (auto [name, value] : node.Members()) {
        // Several fields may share a name; the first that takes the value keeps it.
        for (const SaveFieldInfo& field : saveClass.fields) {
            // When read returns false the search goes on to the next field of that name. A member
            // that no field takes is dropped, and a field without a member keeps its current
            // value.
            if (field.name == name && field.read(value)) break;
        }
    }
}

std::optional<std::string> SaveSystemDeserializer::DeserializeToString(JsonNode node) {
    switch (node.Kind()) {
    case JsonKind::String:
    case JsonKind::Number:
    // Numbers and booleans are accepted where a string is wanted and taken as their text; null,
    // arrays and objects give no value.
    case JsonKind::Boolean: return std::string(node.Text());
    default: return std::nullopt;
    }
}

std::optional<bool> SaveSystemDeserializer::DeserializeToBool(JsonNode node) {
    if (node.Kind() != JsonKind::Boolean) return std::nullopt;
    return node.Boolean();
}

std::optional<float> SaveSystemDeserializer::DeserializeToFloat(JsonNode node) {
    if (node.Kind() != JsonKind::Number) return std::nullopt;
    // A number too large for a float is not refused: 1e39 reads as infinity.
    return NarrowToFloat(node.Number());
}

std::optional<double> SaveSystemDeserializer::DeserializeToDouble(JsonNode node) {
    if (node.Kind() != JsonKind::Number) return std::nullopt;
    return node.Number();
}

std::optional<int32_t> SaveSystemDeserializer::DeserializeToInt(JsonNode node) {
    return IntegerOf<int32_t>(node);
}

std::optional<int64_t> SaveSystemDeserializer::DeserializeToLong(JsonNode node) {
    return IntegerOf<int64_t>(node);
}

std::optional<uint8_t> SaveSystemDeserializer::DeserializeToByte(JsonNode node) {
    const std::optional<int32_t> value = DeserializeToInt(node);
    // The range is tested before the cast, so 300 is refused instead of wrapping round to 44.
    if (!value.has_value() || *value < 0 || *value > 255) return std::nullopt;
    return static_cast<uint8_t>(*value);
}

// Accepts an integer, a string holding an integer, or a string naming a value in any ASCII case.
// An integer is not compared with the enum's declared values. A value of another kind, or a number
// with a fraction, gives no value, but a string that matches nothing throws, so one unknown name
// in a save rejects that class's whole text.
std::optional<int64_t> SaveSystemDeserializer::EnumValue(JsonNode node, const std::type_info& type) {
    if (node.Kind() == JsonKind::Number) return IntegerOf<int64_t>(node);
    if (node.Kind() != JsonKind::String) return std::nullopt;
    const std::string_view text = node.Text();
    // Tried before the names, so "2" means the value 2 even for an enum the registry does not
    // know.
    if (std::optional<int64_t> number = engine::ParseInt64(text)) return number;
    const engine::EnumInfo* info = engine::EnumRegistry::Find(type);
    if (info != nullptr) {
        for (const auto& [name, value] : info->values) {
            // If two names differ only in case, the one listed first in the registry entry wins.
            if (EqualsIgnoringCase(name, text)) return value;
        }
    }
    // An enum without a registry entry also ends here for any text that is not an integer; the
    // message then names it by its C++ type.
    const std::string message = fmt::format("Requested value '{0}' was not found in the enum {1}.", text,
                                            info != nullptr ? info->fullName : SaveDefinitionClassAttribute::TypeName(type));
    engine::Log::Error(message);
    throw SaveFormatError(message);
}

// JSON object keys are always strings, so integer keys arrive as text: "7" gives 7. A key that
// does not parse throws instead of being skipped.
int32_t SaveSystemDeserializer::IntegerKey(std::string_view name) {
    if (std::optional<int32_t> key = engine::ParseInt32(name)) return *key;
    throw SaveFormatError(fmt::format("The dictionary key \"{0}\" is not a 32-bit integer.", name));
}

// Never returns normally; the node only selects which message the exception carries.
void SaveSystemDeserializer::NullElement(JsonNode node) {
    throw SaveFormatError(node.IsNull() ? std::string("A list element or dictionary value is null.")
                                        : std::string("A list element or dictionary value is of the wrong kind."));
}

// Read by name, so member order is free and other members are ignored: {"y":2} gives (0, 2).
engine::Vector2 SaveSystemDeserializer::DeserializeVector2(JsonNode node) {
    return {NamedFloat(node, "x"), NamedFloat(node, "y")};
}

// Components go through NamedInt, so fractions are cut and large values clamped, unlike in the
// version by position.
engine::Vector2Int SaveSystemDeserializer::DeserializeVector2Int(JsonNode node) {
    return {NamedInt(node, "x"), NamedInt(node, "y")};
}

engine::Vector3 SaveSystemDeserializer::DeserializeVector3(JsonNode node) {
    return {NamedFloat(node, "x"), NamedFloat(node, "y"), NamedFloat(node, "z")};
}

engine::Vector4 SaveSystemDeserializer::DeserializeVector4(JsonNode node) {
    return {NamedFloat(node, "x"), NamedFloat(node, "y"), NamedFloat(node, "z"), NamedFloat(node, "w")};
}

// An object with none of the four names gives (0, 0, 0, 0), which is not the identity rotation.
engine::Quaternion SaveSystemDeserializer::DeserializeQuaternion(JsonNode node) {
    return {NamedFloat(node, "x"), NamedFloat(node, "y"), NamedFloat(node, "z"), NamedFloat(node, "w")};
}

// Alpha has no default of its own: a colour stored without "a" reads back with alpha 0, fully
// transparent.
engine::Color SaveSystemDeserializer::DeserializeColor(JsonNode node) {
    return {NamedFloat(node, "r"), NamedFloat(node, "g"), NamedFloat(node, "b"), NamedFloat(node, "a")};
}

engine::Rect SaveSystemDeserializer::DeserializeRect(JsonNode node) {
    return {NamedFloat(node, "x"), NamedFloat(node, "y"), NamedFloat(node, "width"), NamedFloat(node, "height")};
}

engine::Bounds SaveSystemDeserializer::DeserializeBounds(JsonNode node) {
    engine::Bounds bounds;
    bounds.center = DeserializeVector3(node.Member("center"));
    bounds.extents = DeserializeVector3(node.Member("extents"));
    return bounds;
}

// Takes an array or an object alike: [1,2] and {"x":1,"y":2} both give (1, 2). A component that is
// not a number becomes 0, but a missing one throws.
engine::Vector2 SaveSystemDeserializer::DeserializeVector2ByPosition(JsonNode node) {
    RequireComponents(node, 2, "Vector2");
    engine::Vector2 v(PositionFloat(node, 0), PositionFloat(node, 1));
    // Receives pointers into v, so corrections by name land in the vector before it is returned.
    TakeNamedComponents(node, {"x", "y"}, {&v.x, &v.y});
    return v;
}

// No pass by name follows: with surplus members the first two are read, whatever they are called.
engine::Vector2Int SaveSystemDeserializer::DeserializeVector2IntByPosition(JsonNode node) {
    RequireComponents(node, 2, "Vector2Int");
    return {PositionInt(node, 0), PositionInt(node, 1)};
}

engine::Vector3 SaveSystemDeserializer::DeserializeVector3ByPosition(JsonNode node) {
    RequireComponents(node, 3, "Vector3");
    engine::Vector3 v(PositionFloat(node, 0), PositionFloat(node, 1), PositionFloat(node, 2));
    TakeNamedComponents(node, {"x", "y", "z"}, {&v.x, &v.y, &v.z});
    return v;
}

engine::Vector4 SaveSystemDeserializer::DeserializeVector4ByPosition(JsonNode node) {
    RequireComponents(node, 4, "Vector4");
    engine::Vector4 v(PositionFloat(node, 0), PositionFloat(node, 1), PositionFloat(node, 2), PositionFloat(node, 3));
    TakeNamedComponents(node, {"x", "y", "z", "w"}, {&v.x, &v.y, &v.z, &v.w});
    return v;
}

engine::Quaternion SaveSystemDeserializer::DeserializeQuaternionByPosition(JsonNode node) {
    RequireComponents(node, 4, "Quaternion");
    engine::Quaternion q(PositionFloat(node, 0), PositionFloat(node, 1), PositionFloat(node, 2), PositionFloat(node, 3));
    // The names must stay in the same order as the component pointers, since the two arrays are
    // paired by index.
    TakeNamedComponents(node, {"x", "y", "z", "w"}, {&q.x, &q.y, &q.z, &q.w});
    return q;
}

engine::Color SaveSystemDeserializer::DeserializeColorByPosition(JsonNode node) {
    RequireComponents(node, 4, "Color");
    engine::Color c(PositionFloat(node, 0), PositionFloat(node, 1), PositionFloat(node, 2), PositionFloat(node, 3));
    // Colours match on r, g, b and a in this pass; members called x to w count only through their
    // position.
    TakeNamedComponents(node, {"r", "g", "b", "a"}, {&c.r, &c.g, &c.b, &c.a});
    return c;
}

// The order is x, y, width, height, and names are not consulted; members after the fourth are
// ignored.
engine::Rect SaveSystemDeserializer::DeserializeRectByPosition(JsonNode node) {
    RequireComponents(node, 4, "Rect");
    return {PositionFloat(node, 0), PositionFloat(node, 1), PositionFloat(node, 2), PositionFloat(node, 3)};
}

// Expects the centre first and the extents second, each read as a Vector3 of its own. A member
// that yields no value becomes a default vector, while an exception from the nested read rejects
// the whole bounds.
engine::Bounds SaveSystemDeserializer::DeserializeBoundsByPosition(JsonNode node) {
    RequireComponents(node, 2, "Bounds");
    engine::Bounds bounds;
    // The extents come back as written, not halved as a size would be.
    bounds.center = Deserialize<engine::Vector3>(node.Member(size_t{0})).value_or(engine::Vector3());
    bounds.extents = Deserialize<engine::Vector3>(node.Member(size_t{1})).value_or(engine::Vector3());
    return bounds;
}

} // namespace Pellarin::Utilities
