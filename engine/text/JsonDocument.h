#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Where and why a text could not be read.
struct TextError {
    std::string message;
    size_t line = 0;   // from 1; 0 when there is no error
    size_t column = 0; // from 1, counted in characters (UTF-8 code points) of the line
    size_t offset = 0; // in bytes from the start of the text

    // "line 3, column 14: unexpected end of text, expected ',' or '}'"
    std::string ToString() const;
};

enum class JsonKind : uint8_t { Absent, Null, Boolean, Number, String, Array, Object };

// Saved texts tolerate a comma directly before a closing bracket, as the save writer of old
// builds left one; content documents are strict JSON.
enum class JsonSyntax : uint8_t { Tolerant, Strict };

namespace detail {
struct JsonStorage;
}

// A view of one node of a JsonDocument: two words, cheap to copy. It stays valid while its
// document lives (moving the document keeps it valid; destroying it does not).
//
// Queries never throw: asking a node for what it is not gives an empty answer. A member that
// is missing, or a member asked of something that is not an object, is an absent node, which is
// neither null nor a value and answers every query with its empty answer:
//
//     JsonNode progress = document.Root().Member("ProgressPercent");
//     if (progress.Kind() == JsonKind::Number) percent = progress.Number();
//     for (auto [name, value] : document.Root().Members()) ...
//     for (JsonNode id : document.Root()["UnlockedStoreItemIds"].Elements()) ...
class JsonNode {
public:
    // An absent node.
    JsonNode() = default;

    JsonKind Kind() const;
    bool IsAbsent() const { return storage_ == nullptr; }
    bool IsNull() const { return Kind() == JsonKind::Null; }

    // A string's decoded value; the literal text of a number ("1E+07", "-0") or boolean ("true");
    // empty for anything else. Strings may hold NUL characters (from "\u0000").
    std::string_view Text() const;
    // A number's value, 0 for anything else.
    double Number() const;
    // A boolean's value, false for anything else.
    bool Boolean() const;

    // Members of an object or elements of an array; 0 for anything else.
    size_t Count() const;
    // The first member of that name (duplicates are kept; the first one wins here).
    JsonNode Member(std::string_view name) const;
    // The member value of an object or the element of an array at a position, in text order.
    JsonNode Member(size_t index) const;
    JsonNode operator[](size_t index) const { return Member(index); }
    JsonNode operator[](std::string_view name) const { return Member(name); }
    // The name of an object's member at a position; empty when out of range or not an object.
    std::string_view MemberName(size_t index) const;

    class MemberIterator;
    class ElementIterator;
    struct MemberRange;
    struct ElementRange;
    // An object's members with their names, in text order (an array's elements come with
    // empty names). For anything else the range is empty.
    MemberRange Members() const;
    // An array's elements, or an object's member values, in text order.
    ElementRange Elements() const;

private:
    friend class JsonDocument;
    JsonNode(const detail::JsonStorage* storage, uint32_t index) : storage_(storage), index_(index) {}

    const detail::JsonStorage* storage_ = nullptr;
    uint32_t index_ = 0;
};

class JsonNode::ElementIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonNode;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonNode;

    ElementIterator() = default;
    ElementIterator(JsonNode container, size_t position) : container_(container), position_(position) {}
    JsonNode operator*() const { return container_.Member(position_); }
    ElementIterator& operator++() {
        ++position_;
        return *this;
    }
    ElementIterator operator++(int) {
        ElementIterator old = *this;
        ++position_;
        return old;
    }
    bool operator==(const ElementIterator& other) const { return position_ == other.position_; }

private:
    JsonNode container_;
    size_t position_ = 0;
};

// Yields std::pair-like values: `for (auto [name, value] : node.Members())`.
class JsonNode::MemberIterator {
public:
    struct Entry {
        std::string_view name;
        JsonNode value;
    };
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;

    MemberIterator() = default;
    MemberIterator(JsonNode container, size_t position) : container_(container), position_(position) {}
    Entry operator*() const { return {container_.MemberName(position_), container_.Member(position_)}; }
    MemberIterator& operator++() {
        ++position_;
        return *this;
    }
    MemberIterator operator++(int) {
        MemberIterator old = *this;
        ++position_;
        return old;
    }
    bool operator==(const MemberIterator& other) const { return position_ == other.position_; }

private:
    JsonNode container_;
    size_t position_ = 0;
};

struct JsonNode::MemberRange {
    MemberIterator first;
    MemberIterator last;
    MemberIterator begin() const { return first; }
    MemberIterator end() const { return last; }
};

struct JsonNode::ElementRange {
    ElementIterator first;
    ElementIterator last;
    ElementIterator begin() const { return first; }
    ElementIterator end() const { return last; }
};

inline JsonNode::MemberRange JsonNode::Members() const {
    return {MemberIterator(*this, 0), MemberIterator(*this, Count())};
}

inline JsonNode::ElementRange JsonNode::Elements() const {
    return {ElementIterator(*this, 0), ElementIterator(*this, Count())};
}

// The engine's JSON reader. It keeps what a general-purpose reader drops: the literal text of
// numbers, members in text order with duplicates, a missing member distinct from null.
//
// Accepted: RFC 8259 JSON in UTF-8, plus one comma directly before a closing "}" or "]", plus a
// leading UTF-8 byte order mark. Everything else is an error with its line and column: bad or
// unbalanced brackets and quotes, bad escapes, unpaired surrogate escapes, control characters in
// strings, numbers outside the JSON grammar ("01", "1.", ".5", "+1") or too large for a 64-bit
// float, invalid UTF-8 (overlong forms, encoded surrogates, beyond U+10FFFF), text after the
// value, nesting deeper than 512 arrays and objects, texts of 4 GiB or more. Numbers so small
// that they round to zero read as zero.
//
// The document owns a copy of the text and all nodes; nodes are views into it. Parsing allocates
// a few vectors proportional to the text, never one allocation per node.
class JsonDocument {
public:
    static constexpr size_t MaxDepth = 512;

    static JsonDocument Parse(std::string_view text, JsonSyntax syntax = JsonSyntax::Tolerant);

    // An invalid, empty document (as is a moved-from one).
    JsonDocument();
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    ~JsonDocument();

    bool IsValid() const;
    const TextError& Error() const;
    // The top-level value; absent when the document is invalid.
    JsonNode Root() const;

private:
    std::unique_ptr<detail::JsonStorage> storage_;
};

} // namespace engine
