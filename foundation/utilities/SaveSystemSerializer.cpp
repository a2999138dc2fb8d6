/*
 * Builds JSON text by appending to a string the caller owns, so nested values join one growing
 * buffer without temporary strings per level. A save class goes through SerializeType to
 * AppendFields, which writes the braces, names and commas and lets each field's write callback add
 * its value. Strings and member names pass through AppendString for quoting and escaping, while
 * engine values are written as objects with fixed member names. The Serialize forms start an empty
 * string and hand it to the matching Append form. No state is kept between calls.
 */
#include "foundation/utilities/SaveSystemSerializer.h"

namespace Pellarin::Utilities {

namespace {

// The name is copied without escaping, so it must be a literal that needs none. Pass first for the
// opening member only, as it suppresses the leading comma.
void AppendFloat(std::string& out, const char* name, float value, bool first = false) {
    if (!first) out += ',';
    out += '"';
    out += name;
    out += "\":";
    out += engine::FloatToText(value);
}

} // namespace

// The text is built in a local string, so if a field's write throws, the caller receives no
// partial text.
std::string SaveSystemSerializer::SerializeType(const SaveClassInfo& saveClass) {
    std::string out;
    AppendFields(out, saveClass);
    return out;
}

void SaveSystemSerializer::AppendFields(std::string& out, const SaveClassInfo& saveClass) {
    out += '{';
    bool first = true;
    for (const SaveFieldInfo& field : saveClass.fields) {
        // The mark is taken before the comma, so rolling back removes comma, name and colon
        // together. With A null and B holding 5, "A": is cut away, first stays true, and the
        // result is {"B":5}.
        const size_t mark = out.size();
        if (!first) out += ',';
        AppendString(out, field.name);
        out += ':';
        if (field.write(out)) first = false;
        else out.resize(mark); // a null field leaves no member and no comma
    }
    out += '}';
}

std::string SaveSystemSerializer::SerializeString(std::string_view text) {
    std::string out;
    AppendString(out, text);
    return out;
}

// The text must not point into out, because reserve may move the buffer. Unescaped runs are copied
// whole: for a"b, the quote at index 1 flushes a, writes \" and sets plain to 2, and the final
// append adds b.
void SaveSystemSerializer::AppendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    size_t plain = 0; // start of the run of characters that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // and UTF-8 text would be taken for control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

// Component order is part of the format here and in the forms below, since engine values inside
// lists and dictionaries are read back by position.
void SaveSystemSerializer::AppendVector2(std::string& out, engine::Vector2 value) {
    out += '{';
    AppendFloat(out, "x", value.x, true);
    AppendFloat(out, "y", value.y);
    out += '}';
}

// Components are written as integers, never through the float form: (3, -4) gives {"x":3,"y":-4}.
void SaveSystemSerializer::AppendVector2Int(std::string& out, engine::Vector2Int value) {
    out += "{\"x\":";
    AppendInteger(out, value.x);
    out += ",\"y\":";
    AppendInteger(out, value.y);
    out += '}';
}

void SaveSystemSerializer::AppendVector3(std::string& out, engine::Vector3 value) {
    out += '{';
    AppendFloat(out, "x", value.x, true);
    AppendFloat(out, "y", value.y);
    AppendFloat(out, "z", value.z);
    out += '}';
}

void SaveSystemSerializer::AppendVector4(std::string& out, engine::Vector4 value) {
    out += '{';
    AppendFloat(out, "x", value.x, true);
    AppendFloat(out, "y", value.y);
    AppendFloat(out, "z", value.z);
    AppendFloat(out, "w", value.w);
    out += '}';
}

void SaveSystemSerializer::AppendQuaternion(std::string& out, engine::Quaternion value) {
    out += '{';
    AppendFloat(out, "x", value.x, true);
    AppendFloat(out, "y", value.y);
    AppendFloat(out, "z", value.z);
    AppendFloat(out, "w", value.w);
    out += '}';
}

void SaveSystemSerializer::AppendColor(std::string& out, engine::Color value) {
    out += '{';
    AppendFloat(out, "r", value.r, true);
    AppendFloat(out, "g", value.g);
    AppendFloat(out, "b", value.b);
    AppendFloat(out, "a", value.a);
    out += '}';
}

void SaveSystemSerializer::AppendRect(std::string& out, engine::Rect value) {
    out += '{';
    AppendFloat(out, "x", value.x, true);
    AppendFloat(out, "y", value.y);
    AppendFloat(out, "width", value.width);
    AppendFloat(out, "height", value.height);
    out += '}';
}

// Nests two vector objects, center first, so the reader must find that order when it goes by
// position.
void SaveSystemSerializer::AppendBounds(std::string& out, const engine::Bounds& value) {
    out += "{\"center\":";
    AppendVector3(out, value.center);
    out += ",\"extents\":";
    AppendVector3(out, value.extents);
    out += '}';
}

// Type is a parameter so that each definition matches its declaration; Bounds is taken by const
// reference, the others by value.
#define SAVE_SERIALIZE_FORM(Name, Type)                                                                     \
    std::string SaveSystemSerializer::Serialize##Name(Type value) {                                         \
        std::string out;                                                                                    \
        Append##Name(out, value);                                                                           \
        return out;                                                                                         \
    }
SAVE_SERIALIZE_FORM(Vector2, engine::Vector2)
SAVE_SERIALIZE_FORM(Vector2Int, engine::Vector2Int)
SAVE_SERIALIZE_FORM(Vector3, engine::Vector3)
SAVE_SERIALIZE_FORM(Vector4, engine::Vector4)
SAVE_SERIALIZE_FORM(Quaternion, engine::Quaternion)
SAVE_SERIALIZE_FORM(Color, engine::Color)
SAVE_SERIALIZE_FORM(Rect, engine::Rect)
SAVE_SERIALIZE_FORM(Bounds, const engine::Bounds&)
#undef SAVE_SERIALIZE_FORM

} // namespace Pellarin::Utilities
