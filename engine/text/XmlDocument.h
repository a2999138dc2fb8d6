#pragma once

#include "engine/text/JsonDocument.h" // TextError

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class XmlKind {
    None, // an empty node: a child asked for out of range, a view of an invalid document
    Document,
    Element,
    Text,
    CData,
    Comment,
    Declaration,           // <?xml version="1.0"?>
    ProcessingInstruction, // <?target data?>
    Doctype,               // <!DOCTYPE ...>, kept as a node, never resolved
};

// A view of one node of an XmlDocument: one pointer, cheap to copy, valid while its document
// lives (moving the document keeps it valid). Queries on an empty node give empty answers.
class XmlNode {
public:
    XmlNode() = default;

    XmlKind Kind() const;
    bool IsEmpty() const { return node_ == nullptr; }
    bool IsElement() const { return Kind() == XmlKind::Element; }

    // An element's local name, its prefix dropped ("loc:TextKey" -> "TextKey"); "xml" for the
    // declaration, the target of a processing instruction; empty for other kinds.
    std::string_view Name() const;
    // The name as written, prefix included.
    std::string_view QualifiedName() const;
    // The text of a text, CDATA, comment, processing instruction or doctype node; empty otherwise.
    std::string_view Value() const;

    // Child nodes in document order. Text made only of white space is not a node.
    size_t ChildCount() const;
    // The child at a position, or an empty node. Walks the siblings: iterate with Children()
    // rather than calling this in a loop over a long list.
    XmlNode Child(size_t index) const;

    class ChildIterator;
    struct ChildRange;
    ChildRange Children() const;

    // An attribute's value by its name as written; nullopt when the element has no such attribute.
    std::optional<std::string_view> Attribute(std::string_view name) const;

    // The concatenated text and CDATA below this node, in document order.
    std::string InnerText() const;

private:
    friend class XmlDocument;
    explicit XmlNode(const void* node) : node_(node) {}

    const void* node_ = nullptr;
};

class XmlNode::ChildIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = XmlNode;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = XmlNode;

    ChildIterator() = default;
    explicit ChildIterator(XmlNode node) : node_(node) {}
    XmlNode operator*() const { return node_; }
    ChildIterator& operator++();
    ChildIterator operator++(int) {
        ChildIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const ChildIterator& other) const { return node_.node_ == other.node_.node_; }

private:
    XmlNode node_;
};

struct XmlNode::ChildRange {
    ChildIterator first;
    ChildIterator begin() const { return first; }
    ChildIterator end() const { return {}; }
};

namespace detail {
struct XmlStorage;
}

// An XML reader for text assets. The top-level node list keeps the declaration, comments,
// processing instructions and the doctype as nodes, in document order, so a file that starts with
// a declaration has it as top-level node 0 and its root element after it.
//
// Entities: the five predefined ones and character references are decoded; other entity
// references are kept as they are written. No DTD or external entity is ever loaded or applied.
// Line breaks read as "\n", and literal tabs and line breaks in attribute values as spaces, as XML
// requires. The text must be UTF-8 (a leading byte order mark is skipped). Malformed XML, invalid
// UTF-8, characters XML does not allow, duplicate attributes and a document with no or more than
// one root element are errors carrying the offset of the offending markup.
class XmlDocument {
public:
    static XmlDocument Parse(std::string_view text);

    // An invalid, empty document (as is a moved-from one).
    XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    ~XmlDocument();

    bool IsValid() const;
    const TextError& Error() const;

    // The document node: its children are the top-level nodes. Empty when invalid.
    XmlNode Document() const;
    size_t ChildCount() const { return Document().ChildCount(); }
    XmlNode Child(size_t index) const { return Document().Child(index); }
    XmlNode::ChildRange Children() const { return Document().Children(); }
    // The one top-level element.
    XmlNode DocumentElement() const;

private:
    std::unique_ptr<detail::XmlStorage> storage_;
};

} // namespace engine
