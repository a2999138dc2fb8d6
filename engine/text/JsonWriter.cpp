/*
 * Builds JSON text by appending to one string, working out the commas from a stack with one flag
 * per open container. Values, containers and keys go through BeforeValue first, and Key then sets
 * a flag so that the value after it gets no comma. Callers keep the nesting right: each Begin
 * needs its matching End, and inside an object each value needs a Key before it.
 */
#include "engine/text/JsonWriter.h"

#include "engine/core/Log.h"
#include "engine/text/NumberText.h"

#include <cmath>

namespace engine {

// For [1,2] the first value finds true in first_.back() and gets no comma, the second finds false
// and gets one. At the top level first_ is empty and nothing is written.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) text_.push_back(',');
        first_.back() = false;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    text_.push_back('{');
    // Pushed only after BeforeValue, which must settle the comma in the parent container before
    // this one becomes the innermost.
    first_.push_back(true);
}

void JsonWriter::EndObject() {
    text_.push_back('}');
    first_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    text_.push_back('[');
    first_.push_back(true);
}

void JsonWriter::EndArray() {
    text_.push_back(']');
    first_.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(name);
    text_.push_back(':');
    afterKey_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    text_ += IntToText(value);
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
}

void JsonWriter::Float(float value, std::string_view field) {
    BeforeValue();
    if (!std::isfinite(value)) {
        Log::Warning("Field {} holds a non-finite float; written as 0", field.empty() ? "?" : field);
        text_.push_back('0');
        return;
    }
    text_ += FloatToShortestText(value);
}

void JsonWriter::Double(double value, std::string_view field) {
    BeforeValue();
    if (!std::isfinite(value)) {
        Log::Warning("Field {} holds a non-finite float; written as 0", field.empty() ? "?" : field);
        text_.push_back('0');
        return;
    }
    text_ += DoubleToShortestText(value);
}

void JsonWriter::Floats(std::initializer_list<float> values, std::string_view field) {
    BeginArray();
    for (float value : values)
        Float(value, field);
    EndArray();
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonWriter::AppendQuoted(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_.push_back('"');
    for (const char c : value) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // count as control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            text_ += "\\\"";
        } else if (c == '\\') {
            text_ += "\\\\";
        } else if (byte < 0x20) {
            // Byte 0x1F takes kHex[1] and kHex[15] and ends in 001f.
            text_ += "\\u00";
            text_.push_back(kHex[byte >> 4]);
            text_.push_back(kHex[byte & 0xF]);
        } else {
            text_.push_back(c);
        }
    }
    text_.push_back('"');
}

} // namespace engine
