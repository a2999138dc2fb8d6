/*
 * Reads a JSON text in one pass into flat arrays and then answers queries from them by index.
 * Parsing copies the text into a heap-allocated storage, and the parser appends nodes in text
 * order while open containers wait on its stack. When a container closes, the indices of its
 * children move as one block into a shared array, where the container's node finds them by start
 * and count. A failed parse keeps its error but drops the partial tree, so node queries run only
 * on complete trees. Nodes hold a pointer to the storage and an index, and a null pointer stands
 * for an absent node.
 */
#include "engine/text/JsonDocument.h"

#include "engine/text/NumberText.h"
#include "engine/text/Utf8.h"

#include <array>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <vector>

namespace engine {

std::string TextError::ToString() const {
    return fmt::format("line {0}, column {1}: {2}", line, column, message);
}

namespace detail {

// One node. Strings, numbers and booleans point at their text: a slice of the document's copy of
// the input, or of `decoded` for strings that held escapes. Containers point at a slice of
// `children` (an object's slice holds key node, value node, key node, ...).
struct JsonNodeData {
    // Offsets rather than pointers, so the buffers may reallocate while parsing goes on. Container
    // nodes have length 0, with begin at their opening bracket.
    uint32_t begin = 0;
    uint32_t length = 0;
    // The kind decides which member holds meaning: span for arrays and objects, number for
    // numbers, boolean for booleans. Strings and nulls use none of them, so check the kind before
    // reading.
    union {
        struct {
            uint32_t first;
            uint32_t count;
        } span;
        double number;
        bool boolean;
    } value{};
    JsonKind kind = JsonKind::Null;
    bool decoded = false;
};

// Lives on the heap behind the document's unique_ptr, so its address stays the same when the
// document is moved and existing nodes keep working.
struct JsonStorage {
    // Must not change once parsing has begun: the parser holds raw pointers into it, and nodes
    // hold offsets.
    std::string text;
    std::string decoded;
    std::vector<JsonNodeData> nodes;
    std::vector<uint32_t> children;
    TextError error;
    bool valid = false;

    std::string_view TextOf(const JsonNodeData& node) const {
        const std::string& source = node.decoded ? decoded : text;
        return std::string_view(source.data() + node.begin, node.length);
    }
};

} // namespace detail

namespace {

using detail::JsonNodeData;
using detail::JsonStorage;

// Bytes that a string can hold as they are: printable ASCII other than '"' and '\'.
constexpr std::array<bool, 256> PlainStringBytes = [] {
    std::array<bool, 256> table{};
    // Bytes from 0x80 up stay false, so multi-byte characters leave the fast scan and get their
    // UTF-8 checked. 0x7F counts as plain, since JSON bars just the control characters below 0x20.
    for (int c = 0x20; c < 0x80; ++c)
        table[c] = c != '"' && c != '\\';
    return table;
}();

// The four whitespace characters of the JSON grammar. Others, such as a form feed, are reported as
// unexpected bytes.
constexpr std::array<bool, 256> SpaceBytes = [] {
    std::array<bool, 256> table{};
    table[' '] = table['\t'] = table['\n'] = table['\r'] = true;
    return table;
}();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names a byte for an error message: 'x' is shown in quotes, while a space, a control character or
// part of a multi-byte character is shown as hex, such as "byte 0x20".
std::string Describe(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F) return fmt::format("'{0}'", c);
    return fmt::format("byte 0x{0:02X}", byte);
}

// An iterative parser: the open arrays and objects are an explicit stack, so deep nesting costs
// memory in a vector, never machine stack. Children of an open container collect on `pending_`
// and move to the storage's `children` in one block when it closes.
class Parser {
public:
    Parser(JsonStorage& storage, JsonSyntax syntax)
        : storage_(storage), syntax_(syntax), begin_(storage.text.data()), p_(begin_), end_(begin_ + storage.text.size()),
          contentBegin_(begin_) {}

    // Each outer pass reads one value. An opened container leads straight to its first child; a
    // completed value enters the inner loop, which closes containers and handles commas until
    // another value is due or the text ends.
    bool Run() {
        // Keeps all offsets and indices within uint32_t. Each node takes at least one byte of
        // text, and an escape decodes to fewer bytes than it is written with, so node counts and
        // decoded text stay under the same limit.
        if (storage_.text.size() >= std::numeric_limits<uint32_t>::max()) {
            return Fail(begin_, "the text is 4 GiB or larger");
        }
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        // Line and column counting starts after the byte order mark, so the first visible
        // character is column 1. The error's byte offset still includes the mark.
        contentBegin_ = p_;
        // A starting guess of one node per 16 bytes; the vector grows if the text is denser.
        storage_.nodes.reserve(storage_.text.size() / 16 + 1);
        SkipSpace();
        if (p_ == end_) return Fail(p_, "the text holds no value");
        for (;;) {
            SkipSpace();
            Step step = ParseValue();
            if (step == Step::Failed) return false;
            if (step == Step::Opened) {
                // An object reported as opened is not empty, so a member name has to be read
                // before the next ParseValue.
                if (stack_.back().object && !ParseKey()) return false;
                continue;
            }
            // A value is complete: close every container that ends here, then find the next value.
            for (;;) {
                // No open container means that the completed value was the top-level one, and only
                // whitespace may follow it.
                if (stack_.empty()) {
                    SkipSpace();
                    if (p_ != end_)
                        return Fail(p_, "unexpected " + Describe(*p_) + " after the end of the value");
                    return true;
                }
                // Read again on each pass, because Close pops the stack and the parent may be of
                // the other kind.
                bool object = stack_.back().object;
                char close = object ? '}' : ']';
                SkipSpace();
                if (p_ == end_)
                    return Fail(p_, fmt::format("unexpected end of text, expected ',' or '{0}'", close));
                if (*p_ == close) {
                    ++p_;
                    // The closed container is itself a complete value, so the loop goes on with
                    // its parent: in "[[1]]" both brackets are handled here without leaving the
                    // loop.
                    Close();
                    continue;
                }
                if (*p_ != ',')
                    return Fail(p_,
                                fmt::format("unexpected {0}, expected ',' or '{1}'", Describe(*p_), close));
                ++p_;
                SkipSpace();
                // Reached only after a value and a comma, so "[1,]" passes in tolerant syntax,
                // while "[,]" and "[1,,]" fail in ParseValue at a comma.
                if (p_ != end_ && *p_ == close) { // the one tolerated trailing comma
                    if (syntax_ == JsonSyntax::Strict)
                        return Fail(p_, fmt::format("unexpected '{0}' after ','", close));
                    ++p_;
                    Close();
                    continue;
                }
                if (object && !ParseKey()) return false;
                break;
            }
        }
    }

private:
    // Complete includes empty containers, which are already closed. Opened leaves a frame on the
    // stack. Failed means that the storage's error is filled in.
    enum class Step { Failed, Complete, Opened };

    // Refers to its node by index, because adding children can reallocate the node vector.
    struct Frame {
        uint32_t node;
        uint32_t mark; // where this container's children start on pending_
        bool object;
    };

    // Records the error and returns false, so that callers can return its result directly. Line
    // and column are found by rescanning the text up to the error, which leaves successful parsing
    // free of position tracking.
    bool Fail(const char* at, std::string message) {
        TextError& error = storage_.error;
        error.message = std::move(message);
        error.offset = static_cast<size_t>(at - begin_);
        error.line = 1;
        error.column = 1;
        for (const char* q = contentBegin_ < at ? contentBegin_ : at; q < at; ++q) {
            if (*q == '\n' || (*q == '\r' && (q + 1 == at || q[1] != '\n'))) {
                ++error.line;
                error.column = 1;
            } else if (!utf8::IsContinuation(static_cast<unsigned char>(*q))) {
                ++error.column;
            }
        }
        return false;
    }

    void SkipSpace() {
        while (p_ != end_ && SpaceBytes[static_cast<unsigned char>(*p_)])
            ++p_;
    }

    // Appends a node and, inside an open container, lists it as that container's next child.
    // Member names come through here too, which gives objects their alternating name and value
    // slots.
    uint32_t AddNode(JsonKind kind, size_t begin, size_t length, bool decoded) {
        auto index = static_cast<uint32_t>(storage_.nodes.size());
        JsonNodeData& node = storage_.nodes.emplace_back();
        node.kind = kind;
        node.begin = static_cast<uint32_t>(begin);
        node.length = static_cast<uint32_t>(length);
        node.decoded = decoded;
        if (!stack_.empty()) pending_.push_back(index);
        return index;
    }

    uint32_t AddTextNode(JsonKind kind, const char* from, const char* to) {
        return AddNode(kind, static_cast<size_t>(from - begin_), static_cast<size_t>(to - from), false);
    }

    // For {"a":1,"b":[2,3]} the nodes are 0 object, 1 "a", 2 number, 3 "b", 4 array, 5 and 6 its
    // elements. The array closes first and children becomes 5 6; pending_ shrinks back to 1 2 3 4.
    // The object then appends those, so its span starts at 2 with count 4 / 2 = 2. Inner
    // containers finish before outer ones, so each block is contiguous.
    void Close() {
        Frame frame = stack_.back();
        stack_.pop_back();
        JsonNodeData& node = storage_.nodes[frame.node];
        auto count = static_cast<uint32_t>(pending_.size() - frame.mark);
        node.value.span.first = static_cast<uint32_t>(storage_.children.size());
        // Objects count members, not slots. The number of slots is even because a name is followed
        // by a value or the whole parse fails.
        node.value.span.count = frame.object ? count / 2 : count;
        storage_.children.insert(storage_.children.end(), pending_.begin() + frame.mark, pending_.end());
        pending_.resize(frame.mark);
    }

    Step ParseValue() {
        if (p_ == end_) {
            Fail(p_, "unexpected end of text, expected a value");
            return Step::Failed;
        }
        switch (*p_) {
        case '{':
        case '[': {
            bool object = *p_ == '{';
            // Tested before the push, so 512 open containers are accepted and the bracket of the
            // 513th is the error position.
            if (stack_.size() >= JsonDocument::MaxDepth) {
                Fail(p_,
                     fmt::format("arrays and objects nested deeper than {0} levels", JsonDocument::MaxDepth));
                return Step::Failed;
            }
            // The node must be added before its frame is pushed: that lists it under its parent
            // and puts the mark just past it. In the other order the container would become its
            // own child.
            uint32_t node = AddTextNode(object ? JsonKind::Object : JsonKind::Array, p_, p_);
            stack_.push_back({node, static_cast<uint32_t>(pending_.size()), object});
            ++p_;
            SkipSpace();
            // Empty containers have to be closed here, since Run expects a value or a member name
            // after Opened and would reject the bracket.
            if (p_ != end_ && *p_ == (object ? '}' : ']')) {
                ++p_;
                Close();
                return Step::Complete;
            }
            return Step::Opened;
        }
        case '"':
            return ParseString() ? Step::Complete : Step::Failed;
        case 't':
            return ParseLiteral("true", JsonKind::Boolean) ? Step::Complete : Step::Failed;
        case 'f':
            return ParseLiteral("false", JsonKind::Boolean) ? Step::Complete : Step::Failed;
        case 'n':
            return ParseLiteral("null", JsonKind::Null) ? Step::Complete : Step::Failed;
        default:
            if (*p_ == '-' || IsDigit(*p_)) return ParseNumber() ? Step::Complete : Step::Failed;
            Fail(p_, "unexpected " + Describe(*p_) + ", expected a value");
            return Step::Failed;
        }
    }

    // Reads a name and its colon. The name is stored as an ordinary string node, so it lands on
    // pending_ directly before its value.
    bool ParseKey() {
        SkipSpace();
        if (p_ == end_ || *p_ != '"') {
            if (p_ == end_) return Fail(p_, "unexpected end of text, expected a member name");
            return Fail(p_, "unexpected " + Describe(*p_) + ", expected a member name in double quotes");
        }
        if (!ParseString()) return false;
        SkipSpace();
        if (p_ == end_) return Fail(p_, "unexpected end of text, expected ':'");
        if (*p_ != ':')
            return Fail(p_, "unexpected " + Describe(*p_) + ", expected ':' after the member name");
        ++p_;
        return true;
    }

    bool ParseLiteral(std::string_view literal, JsonKind kind) {
        // The length test comes first so that memcmp stays inside the text. What follows the
        // literal is left to Run, which rejects the "x" in "truex".
        if (static_cast<size_t>(end_ - p_) < literal.size() ||
            std::memcmp(p_, literal.data(), literal.size()) != 0) {
            return Fail(p_, "invalid literal, expected true, false or null");
        }
        uint32_t node = AddTextNode(kind, p_, p_ + literal.size());
        storage_.nodes[node].value.boolean = literal[0] == 't';
        p_ += literal.size();
        return true;
    }

    // Checks the JSON grammar by hand before converting, so forms such as "01" or "1." are refused
    // whatever the conversion would accept. The node keeps the literal text beside the value.
    bool ParseNumber() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail(p_, "invalid number, expected a digit");
        // A leading zero must stand alone: "0", "-0" and "0.5" pass, "01" does not.
        if (*p_ == '0') {
            ++p_;
            if (p_ != end_ && IsDigit(*p_))
                return Fail(start, "invalid number, leading zeros are not allowed");
        } else {
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !IsDigit(*p_))
                return Fail(p_, "invalid number, expected a digit after the point");
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_))
                return Fail(p_, "invalid number, expected a digit in the exponent");
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        double number = 0;
        if (!ParseSmallInteger(start, p_, number)) {
            std::optional<double> value = ParseDouble(std::string_view(start, static_cast<size_t>(p_ - start)));
            if (!value) return Fail(start, "number too large for a 64-bit float");
            number = *value;
        }
        uint32_t node = AddTextNode(JsonKind::Number, start, p_);
        storage_.nodes[node].value.number = number;
        return true;
    }

    // Integers of up to 15 digits are exact in a double: summed directly, they skip the general
    // conversion, which dominates documents of many small numbers. Others return false.
    static bool ParseSmallInteger(const char* from, const char* to, double& out) {
        const bool negative = *from == '-';
        const char* digits = negative ? from + 1 : from;
        // The largest 15-digit value, 999999999999999, is below 2^53, up to which a double holds
        // each integer exactly.
        if (to - digits > 15) return false;
        int64_t value = 0;
        for (const char* q = digits; q < to; ++q) {
            // A point or an exponent ends up here, so "1.5" goes to ParseDouble. The output is
            // left unwritten.
            if (!IsDigit(*q)) return false;
            value = value * 10 + (*q - '0');
        }
        // Negation happens after the conversion, so "-0" gives negative zero; an integer zero
        // would lose the sign.
        out = negative ? -static_cast<double>(value) : static_cast<double>(value);
        return true;
    }

    // At the opening quote. Strings without escapes stay slices of the input; the others are
    // decoded into the storage's `decoded` text.
    bool ParseString() {
        const char* quote = p_;
        const char* start = ++p_;
        for (;;) {
            while (p_ != end_ && PlainStringBytes[static_cast<unsigned char>(*p_)])
                ++p_;
            // Reported at the opening quote, since the end of the text says little about which
            // string was left open.
            if (p_ == end_) return Fail(quote, "unterminated string");
            char c = *p_;
            if (c == '"') {
                AddTextNode(JsonKind::String, start, p_);
                ++p_;
                return true;
            }
            if (c == '\\') break;
            if (!Advance()) return false;
        }

        std::string& out = storage_.decoded;
        // All decoded strings share one buffer, end to end. The start is kept as an offset because
        // appending may move the buffer.
        size_t outBegin = out.size();
        // Takes over the part already scanned, up to the first backslash. For "ab\ncd" this copies
        // ab, then the loop adds the newline and cd, giving 5 bytes.
        out.append(start, p_);
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && PlainStringBytes[static_cast<unsigned char>(*p_)])
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return Fail(quote, "unterminated string");
            char c = *p_;
            if (c == '"') {
                AddNode(JsonKind::String, outBegin, out.size() - outBegin, true);
                ++p_;
                return true;
            }
            if (c == '\\') {
                if (!Unescape(out)) return false;
                continue;
            }
            const char* sequence = p_;
            if (!Advance()) return false;
            // The checked sequence is copied byte for byte, as it is already UTF-8.
            out.append(sequence, p_);
        }
    }

    // Past a control character (an error) or a multi-byte UTF-8 sequence inside a string.
    bool Advance() {
        auto byte = static_cast<unsigned char>(*p_);
        if (byte < 0x20) return Fail(p_, fmt::format("control character U+{0:04X} in a string", byte));
        uint32_t ignored = 0;
        size_t length = utf8::Decode(p_, end_, ignored);
        if (length == 0) return Fail(p_, "invalid UTF-8 in a string");
        p_ += length;
        return true;
    }

    // Reads four hex digits, high digit first: "20AC" runs through 2, 32, 522 and 8364. The
    // position moves only on success, which the caller's error position relies on.
    bool ReadHex4(uint32_t& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = HexValue(p_[i]);
            if (digit < 0) return false;
            code = code * 16 + static_cast<uint32_t>(digit);
        }
        p_ += 4;
        return true;
    }

    // At a backslash.
    bool Unescape(std::string& out) {
        const char* escape = p_++;
        if (p_ == end_) return Fail(escape, "unterminated string");
        char c = *p_++;
        switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return Fail(escape, "invalid escape sequence \\" + std::string(1, c));
        }
        uint32_t code = 0;
        if (!ReadHex4(code)) return Fail(escape, "invalid \\u escape, expected four hexadecimal digits");
        // A low surrogate is valid only as the second half of a pair, and that half is consumed
        // below, so one met here has no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail(escape, "unpaired surrogate in a \\u escape");
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                return Fail(escape, "unpaired surrogate in a \\u escape");
            }
            p_ += 2;
            // ReadHex4 left the position alone, so two back is the backslash of the second escape.
            if (!ReadHex4(low)) return Fail(p_ - 2, "invalid \\u escape, expected four hexadecimal digits");
            if (low < 0xDC00 || low > 0xDFFF) return Fail(escape, "unpaired surrogate in a \\u escape");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        utf8::Append(out, code);
        return true;
    }

    JsonStorage& storage_;
    JsonSyntax syntax_;
    // The constructor's initializers for the pointers below read begin_, so it has to stay
    // declared before them.
    const char* begin_;
    const char* p_;
    const char* end_;
    const char* contentBegin_;
    std::vector<Frame> stack_;
    std::vector<uint32_t> pending_;
};

// Has static lifetime, so Error() can return a reference to it for a document without storage.
const TextError NoDocumentError{"no text was parsed", 0, 0, 0};

} // namespace

// These are defaulted here rather than in the header because unique_ptr needs the complete
// JsonStorage to destroy it, and the header just declares that type.
JsonDocument::JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&& other) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Parse(std::string_view text, JsonSyntax syntax) {
    JsonDocument document;
    document.storage_ = std::make_unique<JsonStorage>();
    JsonStorage& storage = *document.storage_;
    // The copy is made before the parser takes its pointers, and it lets the caller's buffer go
    // away after the call.
    storage.text.assign(text.data(), text.size());
    storage.valid = Parser(storage, syntax).Run();
    // Containers still open at the failure have no child span yet, so the partial tree is
    // discarded. The error stays for Error() to return.
    if (!storage.valid) {
        storage.nodes.clear();
        storage.children.clear();
        storage.decoded.clear();
    }
    return document;
}

bool JsonDocument::IsValid() const {
    return storage_ && storage_->valid;
}

const TextError& JsonDocument::Error() const {
    return storage_ ? storage_->error : NoDocumentError;
}

JsonNode JsonDocument::Root() const {
    // Node 0 is the top-level value, because the first node is added before any other and a
    // successful parse has at least one.
    return IsValid() ? JsonNode(storage_.get(), 0) : JsonNode();
}

JsonKind JsonNode::Kind() const {
    return storage_ ? storage_->nodes[index_].kind : JsonKind::Absent;
}

// A null node does have the text "null" behind it, but gives an empty view here, so it cannot be
// confused with the string "null". An empty string also gives an empty view; Kind() tells them
// apart.
std::string_view JsonNode::Text() const {
    if (!storage_) return {};
    const JsonNodeData& node = storage_->nodes[index_];
    switch (node.kind) {
    case JsonKind::String:
    case JsonKind::Number:
    case JsonKind::Boolean:
        return storage_->TextOf(node);
    default:
        return {};
    }
}

double JsonNode::Number() const {
    if (!storage_) return 0;
    const JsonNodeData& node = storage_->nodes[index_];
    // The kind test guards the union: for another kind the same bytes hold a span or a boolean.
    return node.kind == JsonKind::Number ? node.value.number : 0;
}

bool JsonNode::Boolean() const {
    if (!storage_) return false;
    const JsonNodeData& node = storage_->nodes[index_];
    return node.kind == JsonKind::Boolean && node.value.boolean;
}

size_t JsonNode::Count() const {
    if (!storage_) return 0;
    const JsonNodeData& node = storage_->nodes[index_];
    return node.kind == JsonKind::Array || node.kind == JsonKind::Object ? node.value.span.count : 0;
}

JsonNode JsonNode::Member(std::string_view name) const {
    if (!storage_) return {};
    const JsonNodeData& node = storage_->nodes[index_];
    if (node.kind != JsonKind::Object) return {};
    const uint32_t* slots = storage_->children.data() + node.value.span.first;
    for (uint32_t i = 0; i < node.value.span.count; ++i) {
        if (storage_->TextOf(storage_->nodes[slots[2 * i]]) == name)
            return JsonNode(storage_, slots[2 * i + 1]);
    }
    return {};
}

JsonNode JsonNode::Member(size_t index) const {
    if (!storage_) return {};
    const JsonNodeData& node = storage_->nodes[index_];
    // Count() is 0 for anything but containers, so this test also keeps the span from being read
    // for other kinds.
    if (index >= Count()) return {};
    // Values sit in the odd slots of an object. With a span starting at 2, member 1 is at 2 + 2 *
    // 1 + 1 = 5, and its name one slot before, at 4.
    size_t slot = node.value.span.first + (node.kind == JsonKind::Object ? 2 * index + 1 : index);
    return JsonNode(storage_, storage_->children[slot]);
}

std::string_view JsonNode::MemberName(size_t index) const {
    if (!storage_) return {};
    const JsonNodeData& node = storage_->nodes[index_];
    // Arrays get an empty name rather than an element's text, which lets Members() walk arrays as
    // well.
    if (node.kind != JsonKind::Object || index >= node.value.span.count) return {};
    return storage_->TextOf(storage_->nodes[storage_->children[node.value.span.first + 2 * index]]);
}

} // namespace engine
