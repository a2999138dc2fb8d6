#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A compact JSON writer (no white space) for record texts. Strings are escaped with \" \\ and
// \u00XX for control characters, other characters pass as UTF-8; floats are written in the
// shortest invariant form that reads back exactly; a non-finite float is written as 0 with a
// warning naming the field.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value, std::string_view field = {});
    void Double(double value, std::string_view field = {});
    void Floats(std::initializer_list<float> values, std::string_view field = {});
    void String(std::string_view value);

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void BeforeValue();
    void AppendQuoted(std::string_view value);
    std::string text_;
    std::vector<bool> first_; // per open container: no value written yet
    bool afterKey_ = false;
};

} // namespace engine
