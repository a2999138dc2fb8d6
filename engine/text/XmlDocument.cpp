/*
 * Parses XML with pugixml, adds strictness on top of it, and offers read-only node handles over
 * the resulting tree. Parse checks the characters, lets pugixml build the tree inside a private
 * copy of the text, then has Checker verify the structure and replace references by their
 * characters. A document counts as valid only after all three stages pass. Nodes and the string
 * views they return point into the document's storage, so they must not outlive it.
 */
#include "engine/text/XmlDocument.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fmt/format.h>
#include <pugixml.hpp>
#include <vector>

namespace engine {
namespace detail {

// Lives on the heap, so moving an XmlDocument leaves the buffer and tree where they are and
// existing nodes keep working. The buffer is declared before the document and is therefore
// destroyed after it.
struct XmlStorage {
    std::string buffer; // parsed in place: pugixml's names and values point into it
    pugi::xml_document document;
    TextError error;
    bool valid = false;
};

} // namespace detail

namespace {

using detail::XmlStorage;

// Undoes FromPugi, so the pointer must come from there or be null. Null yields pugixml's empty
// handle, whose type is node_null and which has no children or attributes, so the accessors need
// no null test of their own.
pugi::xml_node ToPugi(const void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

const void* FromPugi(pugi::xml_node node) {
    return node.internal_object();
}

// The characters XML 1.0 allows anywhere in a document.
bool IsXmlChar(uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Counts lines and characters up to a byte offset of the text.
TextError Locate(std::string_view text, size_t offset, std::string message) {
    TextError error{std::move(message), 1, 1, offset};
    // A byte order mark takes up no column.
    size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (size_t i = start; i < offset && i < text.size(); ++i) {
        char c = text[i];
        // A '\r' followed by '\n' is left for the '\n' to count, so the pair makes one line break.
        if (c == '\n' || (c == '\r' && (i + 1 == offset || i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++error.line;
            error.column = 1;
        } else if (!utf8::IsContinuation(static_cast<unsigned char>(c))) {
            ++error.column;
        }
    }
    return error;
}

struct Failure {
    size_t offset;
    std::string message;
};

// The first byte of the text that is not well-formed UTF-8 or not an XML character.
std::optional<Failure> CheckCharacters(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* p = begin; p != end;) {
        auto byte = static_cast<unsigned char>(*p);
        // Printable ASCII needs no decoding; tabs and line breaks take the longer way and pass
        // IsXmlChar.
        if (byte >= 0x20 && byte < 0x80) {
            ++p;
            continue;
        }
        uint32_t code = 0;
        size_t length = utf8::Decode(p, end, code);
        auto offset = static_cast<size_t>(p - begin);
        if (length == 0) return Failure{offset, "invalid UTF-8"};
        if (!IsXmlChar(code))
            return Failure{offset, fmt::format("character U+{0:04X} is not allowed in XML", code)};
        p += length;
    }
    return std::nullopt;
}

// Decodes the predefined entities and character references of a text or attribute value, which
// pugixml is asked to leave alone so that bad references are errors instead of text. Returns
// false with `failure` set (its offset relative to the value) on an error.
bool DecodeValue(std::string_view raw, bool attribute, std::string& out, Failure& failure) {
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '<' && attribute) {
            failure = {i, "'<' in an attribute value"};
            return false;
        }
        if (c == ']' && raw.substr(i, 3) == "]]>") {
            failure = {i, "']]>' in text"};
            return false;
        }
        if (c != '&') {
            out += c;
            continue;
        }
        size_t semicolon = raw.find(';', i + 1);
        // A semicolon more than 32 bytes on is not taken as the end of this reference, so names
        // quoted in messages have at most 31 bytes.
        if (semicolon == std::string_view::npos || semicolon - i > 32) {
            failure = {i, "'&' that does not begin an entity or character reference"};
            return false;
        }
        std::string_view name = raw.substr(i + 1, semicolon - i - 1);
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "apos")
            out += '\'';
        else if (name == "quot")
            out += '"';
        else if (!name.empty() && name[0] == '#') {
            // Only a small 'x' marks hexadecimal; after a capital one the 'X' is read as a digit
            // and fails.
            bool hex = name.size() > 1 && name[1] == 'x';
            std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t code = 0;
            // Eight digits at most, leading zeros included, keep the sum within 32 bits even in
            // hexadecimal.
            bool valid = !digits.empty() && digits.size() <= 8;
            for (char d : digits) {
                int value = d >= '0' && d <= '9'          ? d - '0'
                            : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                            : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                          : -1;
                if (value < 0) valid = false;
                // For "&#x41;" the digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
                if (valid) code = code * (hex ? 16 : 10) + static_cast<uint32_t>(value);
            }
            // References must meet the same character rule as the raw text, so "&#0;" and encoded
            // surrogates are refused.
            if (!valid || !IsXmlChar(code)) {
                failure = {i, fmt::format("invalid character reference &{0};", name)};
                return false;
            }
            utf8::Append(out, code);
        } else {
            failure = {i,
                       fmt::format("undefined entity &{0}; (only the predefined entities are known)", name)};
            return false;
        }
        // Lands on the semicolon; the loop's increment then moves past it.
        i = semicolon;
    }
    return true;
}

// DecodeValue changes or rejects only values holding one of these strings, so a false result means
// the raw value is already final. A new case there needs its trigger here as well.
bool NeedsDecoding(std::string_view raw, bool attribute) {
    return raw.find('&') != std::string_view::npos || raw.find("]]>") != std::string_view::npos ||
           (attribute && raw.find('<') != std::string_view::npos);
}

// What pugixml parses leniently and XML does not allow, checked on the parsed tree: the shape of
// the top level, duplicate attributes, and the references decoded by DecodeValue.
class Checker {
public:
    // Takes the buffer bounds once, so the buffer must not be reassigned while the checker is in
    // use.
    explicit Checker(XmlStorage& storage)
        : storage_(storage), base_(storage.buffer.data()), end_(base_ + storage.buffer.size()) {}

    std::optional<Failure> Run() {
        // The top level goes first because it only reads, while CheckTree rewrites values as it
        // goes.
        if (auto failure = CheckTopLevel()) return failure;
        return CheckTree();
    }

private:
    // pugixml returns an empty string of its own for a missing name or value; that pointer lies
    // outside the buffer and maps to 0.
    size_t OffsetOf(const char* p) const {
        return p >= base_ && p <= end_ ? static_cast<size_t>(p - base_) : 0;
    }

    // Where a node starts in the text, at its '<' for markup.
    size_t OffsetOf(pugi::xml_node node) const {
        switch (node.type()) {
        case pugi::node_element: {
            size_t name = OffsetOf(node.name());
            // The name follows the '<' directly, so the markup starts one byte earlier; for "<?"
            // below it is two. The comparison keeps an unknown offset of 0 from wrapping around.
            return name > 0 ? name - 1 : 0;
        }
        case pugi::node_declaration:
        case pugi::node_pi: {
            size_t name = OffsetOf(node.name());
            return name > 1 ? name - 2 : 0;
        }
        case pugi::node_pcdata:
            return OffsetOf(node.value());
        default: {
            // Comments, CDATA and doctypes: back from the content to the markup's '<'.
            size_t offset = OffsetOf(node.value());
            while (offset > 0 && base_[offset] != '<')
                --offset;
            return offset;
        }
        }
    }

    // Comments and processing instructions are accepted anywhere at this level.
    std::optional<Failure> CheckTopLevel() const {
        size_t bom = storage_.buffer.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        bool first = true;
        bool seenElement = false;
        for (pugi::xml_node node : storage_.document.children()) {
            switch (node.type()) {
            // White space between top-level items creates no node under the parse options in use,
            // so only real text ends up here.
            case pugi::node_pcdata:
            case pugi::node_cdata:
                return Failure{OffsetOf(node), "text outside the root element"};
            case pugi::node_declaration:
                // Being the first node is not enough: white space before the declaration leaves no
                // node, but shows in the offset. The expected offset is 3 after a byte order mark
                // and 0 otherwise.
                if (!first || OffsetOf(node) != bom) {
                    return Failure{OffsetOf(node), "the XML declaration must be at the very start"};
                }
                break;
            case pugi::node_doctype:
                if (seenElement)
                    return Failure{OffsetOf(node), "the doctype must come before the root element"};
                break;
            case pugi::node_element:
                if (seenElement) return Failure{OffsetOf(node), "more than one root element"};
                seenElement = true;
                break;
            default:
                break;
            }
            first = false;
        }
        // Reported at the end of the text, the point where a root could still have appeared.
        if (!seenElement) return Failure{storage_.buffer.size(), "no root element"};
        return std::nullopt;
    }

    // Visits nodes in document order, so among the errors found here the earliest node is
    // reported. Comments, CDATA and processing instructions are left as they are, since references
    // have no meaning in them.
    std::optional<Failure> CheckTree() {
        pugi::xml_node root = storage_.document;
        pugi::xml_node node = root.first_child();
        // Both containers are declared outside the loop so their memory is reused from node to
        // node.
        std::vector<std::string_view> names;
        std::string decoded;
        Failure failure{0, {}};
        while (node) {
            if (node.type() == pugi::node_element) {
                names.clear();
                for (pugi::xml_attribute attribute : node.attributes())
                    names.emplace_back(attribute.name());
                // Sorting puts equal names side by side for adjacent_find. Names are compared with
                // their prefix, and the error points at the element, not the attribute.
                std::sort(names.begin(), names.end());
                auto duplicate = std::adjacent_find(names.begin(), names.end());
                if (duplicate != names.end()) {
                    return Failure{OffsetOf(node), fmt::format("duplicate attribute {0}", *duplicate)};
                }
                for (pugi::xml_attribute attribute : node.attributes()) {
                    std::string_view raw = attribute.value();
                    if (!NeedsDecoding(raw, true)) continue;
                    decoded.clear();
                    if (!DecodeValue(raw, true, decoded, failure)) {
                        // DecodeValue counts from the start of the value, so the value's own
                        // offset is added.
                        return Failure{OffsetOf(attribute.value()) + failure.offset, failure.message};
                    }
                    // set_value reads up to the first zero byte; none can occur in the decoded
                    // text because IsXmlChar excludes it.
                    attribute.set_value(decoded.c_str());
                }
            } else if (node.type() == pugi::node_pcdata) {
                std::string_view raw = node.value();
                if (NeedsDecoding(raw, false)) {
                    decoded.clear();
                    if (!DecodeValue(raw, false, decoded, failure)) {
                        return Failure{OffsetOf(node.value()) + failure.offset, failure.message};
                    }
                    node.set_value(decoded.c_str());
                }
            }
            // Depth-first, without recursion: documents may nest deeply.
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            // Climbs from a finished branch to the nearest ancestor with a next sibling; reaching
            // the root means the whole tree was visited.
            while (node && node != root && !node.next_sibling())
                node = node.parent();
            if (!node || node == root) break;
            node = node.next_sibling();
        }
        return std::nullopt;
    }

    XmlStorage& storage_;
    const char* base_;
    const char* end_;
};

// With parse_fragment, pugixml keeps top-level text and accepts a missing root, which leaves both
// to CheckTopLevel and its messages. Text made only of white space is still dropped, as parse_full
// does not include parse_ws_pcdata.
constexpr unsigned ParseOptions = (pugi::parse_full & ~pugi::parse_escapes) | pugi::parse_fragment;

// Has static lifetime because Error returns a reference. Line and column 0 set it apart from real
// positions, which start at 1.
const TextError NoDocumentError{"no text was parsed", 0, 0, 0};

} // namespace

// Defaulted here, where XmlStorage is a complete type, as destroying it requires.
XmlDocument::XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&& other) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::Parse(std::string_view text) {
    XmlDocument result;
    result.storage_ = std::make_unique<XmlStorage>();
    XmlStorage& storage = *result.storage_;
    // Locates the error in the caller's text, since in-place parsing has altered the buffer. It
    // moves `result` away, so its return value must be returned at once.
    auto fail = [&](size_t offset, std::string message) {
        storage.error = Locate(text, offset, std::move(message));
        storage.document.reset();
        return std::move(result);
    };
    // Runs before pugixml, which does not itself verify that the bytes are well-formed UTF-8.
    if (auto failure = CheckCharacters(text)) return fail(failure->offset, failure->message);
    storage.buffer.assign(text.data(), text.size());
    // pugixml does not take ownership of the buffer, so it must stay unchanged in size and place
    // from here on. The fixed encoding means that none is guessed from the content.
    pugi::xml_parse_result parsed = storage.document.load_buffer_inplace(
        storage.buffer.data(), storage.buffer.size(), ParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        std::string message = parsed.description();
        // Matches the small first letter of the messages written in this code.
        if (!message.empty())
            message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
        return fail(static_cast<size_t>(parsed.offset), message);
    }
    if (auto failure = Checker(storage).Run()) return fail(failure->offset, failure->message);
    // Set last, so each failure path leaves it false and the node accessors return empty nodes.
    storage.valid = true;
    return result;
}

// False also for a default-constructed or moved-from document, which has no storage.
bool XmlDocument::IsValid() const {
    return storage_ && storage_->valid;
}

const TextError& XmlDocument::Error() const {
    return storage_ ? storage_->error : NoDocumentError;
}

XmlNode XmlDocument::Document() const {
    if (!IsValid()) return {};
    return XmlNode(FromPugi(storage_->document));
}

// CheckTopLevel has made sure that a valid document has exactly one such element.
XmlNode XmlDocument::DocumentElement() const {
    if (!IsValid()) return {};
    return XmlNode(FromPugi(storage_->document.document_element()));
}

XmlKind XmlNode::Kind() const {
    switch (ToPugi(node_).type()) {
    case pugi::node_document:
        return XmlKind::Document;
    case pugi::node_element:
        return XmlKind::Element;
    case pugi::node_pcdata:
        return XmlKind::Text;
    case pugi::node_cdata:
        return XmlKind::CData;
    case pugi::node_comment:
        return XmlKind::Comment;
    case pugi::node_pi:
        return XmlKind::ProcessingInstruction;
    case pugi::node_declaration:
        return XmlKind::Declaration;
    case pugi::node_doctype:
        return XmlKind::Doctype;
    default:
        return XmlKind::None;
    }
}

std::string_view XmlNode::QualifiedName() const {
    pugi::xml_node node = ToPugi(node_);
    switch (node.type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration:
        return node.name();
    default:
        return {};
    }
}

// Drops the namespace prefix of an element, so "x:row" gives "row". Other kinds keep the full
// name, colon included.
std::string_view XmlNode::Name() const {
    std::string_view name = QualifiedName();
    if (Kind() == XmlKind::Element) {
        size_t colon = name.find(':');
        if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
    }
    return name;
}

// Text comes back with its references already replaced by CheckTree. Elements have no value of
// their own; InnerText collects theirs.
std::string_view XmlNode::Value() const {
    pugi::xml_node node = ToPugi(node_);
    switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
    case pugi::node_doctype:
        return node.value();
    default:
        return {};
    }
}

// Walks the sibling list on each call, so the cost grows with the number of children.
size_t XmlNode::ChildCount() const {
    size_t count = 0;
    for (pugi::xml_node child = ToPugi(node_).first_child(); child; child = child.next_sibling())
        ++count;
    return count;
}

// Steps from the first child each time, which makes a loop over indexes quadratic; Children moves
// along the list once. An index past the end gives an empty node.
XmlNode XmlNode::Child(size_t index) const {
    pugi::xml_node child = ToPugi(node_).first_child();
    for (; child && index > 0; --index)
        child = child.next_sibling();
    return child ? XmlNode(FromPugi(child)) : XmlNode();
}

XmlNode::ChildRange XmlNode::Children() const {
    pugi::xml_node child = ToPugi(node_).first_child();
    return {ChildIterator(child ? XmlNode(FromPugi(child)) : XmlNode())};
}

XmlNode::ChildIterator& XmlNode::ChildIterator::operator++() {
    pugi::xml_node next = ToPugi(node_.node_).next_sibling();
    // After the last sibling the iterator holds a default XmlNode, the same state Children starts
    // with when there are no children.
    node_ = next ? XmlNode(FromPugi(next)) : XmlNode();
    return *this;
}

// Compares the full name, prefix included and case-sensitive, unlike Name. An attribute with an
// empty value gives an empty view, a missing one nullopt. Duplicates were refused while parsing,
// so the first match is the only one.
std::optional<std::string_view> XmlNode::Attribute(std::string_view name) const {
    pugi::xml_node node = ToPugi(node_);
    if (node.type() != pugi::node_element) return std::nullopt;
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (name == attribute.name()) return std::string_view(attribute.value());
    }
    return std::nullopt;
}

// Joins text and CDATA in document order and skips comments: <a>x<b>y</b>z</a> gives "xyz".
std::string XmlNode::InnerText() const {
    pugi::xml_node start = ToPugi(node_);
    std::string text;
    auto take = [&text](pugi::xml_node node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    };
    // Lets a text or CDATA node return its own content, as it has no children to walk.
    take(start);
    pugi::xml_node node = start.first_child();
    while (node) {
        take(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Stopping at `start` keeps the walk inside its subtree, so text of its siblings is not
        // collected.
        while (node && node != start && !node.next_sibling())
            node = node.parent();
        if (!node || node == start) break;
        node = node.next_sibling();
    }
    return text;
}

} // namespace engine
