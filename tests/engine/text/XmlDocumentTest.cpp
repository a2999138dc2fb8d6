/*
 * Parses XML from a fixture file and from literals, then walks the result through XmlNode handles.
 * Parse does not throw on malformed text: the document reports itself invalid and carries an error
 * with message, offset, line and column. Looking up a child that is not there gives an empty node,
 * and a missing attribute gives an empty optional. The remaining tests cover doctypes, very deep
 * nesting and moving a document while a node handle is held.
 */
#include "engine/text/XmlDocument.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Binary mode keeps the bytes as stored, with no newline translation. A file that cannot be opened
// yields an empty string, which then fails in ParseValid because empty text is not a document.
std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(FIXTURES_DIR) + "/text/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

XmlDocument ParseValid(std::string_view text) {
    XmlDocument document = XmlDocument::Parse(text);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a document.
    EXPECT_TRUE(document.IsValid()) << text << " -> " << document.Error().ToString();
    return document;
}

} // namespace

TEST(XmlDocument, ReadsATextTableFile) {
    XmlDocument document = ParseValid(ReadFixture("LangTexts.xml"));

    // Declaration, comment, root element: the root is the top-level node at position 1 only when
    // nothing but the declaration precedes it; here a comment sits between them.
    ASSERT_EQ(document.ChildCount(), 3u);
    EXPECT_EQ(document.Child(0).Kind(), XmlKind::Declaration);
    EXPECT_EQ(document.Child(1).Kind(), XmlKind::Comment);
    EXPECT_EQ(document.Child(1).Value(), " Texts by key; one element per language. ");
    XmlNode root = document.Child(2);
    EXPECT_EQ(root.Kind(), XmlKind::Element);
    // Name drops the namespace prefix and QualifiedName keeps it.
    EXPECT_EQ(root.Name(), "Texts");
    EXPECT_EQ(root.QualifiedName(), "loc:Texts");
    EXPECT_EQ(document.DocumentElement().Name(), "Texts");

    // Indentation is not a node: the root's first child is the container.
    XmlNode container = root.Child(0);
    EXPECT_EQ(container.Name(), "Entries");
    std::vector<std::string> seen;
    for (XmlNode entry : container.Children()) {
        std::string line(entry.Name());
        // A comment has an empty name and adds just an empty string to the list. An element
        // without a name attribute is marked with a dash, as Note is.
        if (entry.IsElement()) line += "|" + std::string(entry.Attribute("name").value_or("-"));
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"TextKey|Gameplay.Level", "", "TextKey|Store.Title", "Note|-",
                                              "TextKey|Menu.Play", "TextKey|Empty"}));
    EXPECT_EQ(container.Child(1).Kind(), XmlKind::Comment);

    XmlNode level = container.Child(0);
    ASSERT_EQ(level.ChildCount(), 3u);
    EXPECT_EQ(level.Child(1).Name(), "FR");
    EXPECT_EQ(level.Child(1).InnerText(), "Niveau");
    // Repeated languages all stay in the tree; choosing the first one is left to whoever reads the
    // table.
    EXPECT_EQ(level.Child(2).InnerText(), "Ignored second FR");

    EXPECT_EQ(container.Child(2).Child(0).InnerText(), "Store & <more>");
    XmlNode play = container.Child(4);
    // InnerText joins the text of nested elements in document order, so the three children of this
    // node read as one sentence.
    EXPECT_EQ(play.Child(0).InnerText(), "Play now!");
    EXPECT_EQ(play.Child(0).ChildCount(), 3u); // text, element, text
    EXPECT_EQ(play.Child(1).InnerText(), "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4");
    XmlNode empty = container.Child(5);
    EXPECT_EQ(empty.Child(0).InnerText(), "");
    EXPECT_EQ(empty.Child(1).InnerText(), " spaced "); // text with content keeps its spaces
}

TEST(XmlDocument, PositionsOfTopLevelNodes) {
    XmlDocument declared = ParseValid("<?xml version=\"1.0\"?>\n<Root><A/></Root>");
    // The newline between the declaration and the root is not counted as a node.
    ASSERT_EQ(declared.ChildCount(), 2u);
    EXPECT_EQ(declared.Child(0).Kind(), XmlKind::Declaration);
    EXPECT_EQ(declared.Child(0).Name(), "xml");
    EXPECT_EQ(declared.Child(1).Name(), "Root");

    // A single top-level node: there is nothing at position 1.
    XmlDocument bare = ParseValid("<Root><A/></Root>");
    EXPECT_EQ(bare.ChildCount(), 1u);
    // A position past the end gives an empty node that can still be asked for its kind, children
    // and text, so chained lookups need no check at each step.
    EXPECT_TRUE(bare.Child(1).IsEmpty());
    EXPECT_EQ(bare.Child(1).Kind(), XmlKind::None);
    EXPECT_EQ(bare.Child(1).ChildCount(), 0u);
    EXPECT_EQ(bare.Child(1).InnerText(), "");
}

TEST(XmlDocument, AttributesByName) {
    XmlDocument document = ParseValid(R"(<a name="x &lt; y" empty="" tab="a&#9;b" q='say "hi"'/>)");
    XmlNode a = document.DocumentElement();
    EXPECT_EQ(a.Attribute("name"), "x < y");
    // An attribute that is present but empty differs from a missing one: the first gives an empty
    // string, the second nullopt.
    EXPECT_EQ(a.Attribute("empty"), "");
    // XML turns a literal tab inside an attribute into a space; written as a character reference
    // it stays a tab.
    EXPECT_EQ(a.Attribute("tab"), "a\tb");
    EXPECT_EQ(a.Attribute("q"), "say \"hi\"");
    EXPECT_EQ(a.Attribute("missing"), std::nullopt);
    EXPECT_EQ(a.Attribute("Name"), std::nullopt); // names are case-sensitive
    // The document node sits above the root element and does not pass on the attributes of that
    // element.
    EXPECT_EQ(document.Document().Attribute("name"), std::nullopt);
}

TEST(XmlDocument, ADoctypeIsKeptButNeverResolved) {
    XmlDocument plain = ParseValid("<!DOCTYPE r [<!ELEMENT r ANY>]><r>x</r>");
    EXPECT_EQ(plain.Child(0).Kind(), XmlKind::Doctype);
    EXPECT_EQ(plain.Child(1).InnerText(), "x");

    // Entities declared in a DTD, internal or external, are not expanded: using one is an error.
    for (const char* text : {R"(<!DOCTYPE r [<!ENTITY e SYSTEM "file:///etc/passwd">]><r>&e;</r>)",
                             R"(<!DOCTYPE r [<!ENTITY e "boom">]><r a="&e;"/>)",
                             R"(<!DOCTYPE r SYSTEM "http://example.invalid/r.dtd"><r>&nbsp;</r>)"}) {
        XmlDocument document = XmlDocument::Parse(text);
        EXPECT_FALSE(document.IsValid()) << text;
        // The message is checked as well, so that a refusal of the doctype itself would not pass
        // for the entity error.
        EXPECT_NE(document.Error().message.find("undefined entity"), std::string::npos) << text;
    }
}

// Offsets count bytes from zero. In <a><b></a> the error is at 8, the name inside the closing tag
// that does not match b. A repeated attribute is reported at the start of its element, and a
// document without a root at the end of the text.
TEST(XmlDocument, RejectsMalformedXmlWithTheOffset) {
    struct Case {
        // A std::string can hold the NUL byte of the last case, which is built with an explicit
        // length of 8; a plain C string would end at that byte.
        std::string text;
        size_t offset;
    };
    const Case cases[] = {
        {"", 0},
        {"<!-- nothing else -->", 21},
        {"<a><b></a>", 8},
        {"<a>", 2},
        {"<a b=c/>", 5},
        {"text<a/>", 0},
        {"<a/>text", 4},
        {"<a/><b/>", 4},
        {"<a x='1' x='2'/>", 0},
        {" <?xml version='1.0'?><a/>", 1},
        {"<a/><!DOCTYPE a>", 4},
        {"<a>&</a>", 3},
        {"<a>&unknown;</a>", 3},
        {"<a>x &#0;</a>", 5},
        {"<a>&#xD800;</a>", 3},
        {"<a>&#x110000;</a>", 3},
        {"<a>&#12a;</a>", 3},
        {"<a b='<'/>", 6},
        {"<a>]]></a>", 3},
        {"<a>\x01</a>", 3},
        {"<a>\xC3</a>", 3},
        {"<a>\xED\xA0\x80</a>", 3},
        {std::string("<a>\0</a>", 8), 3},
    };
    for (const Case& c : cases) {
        XmlDocument document = XmlDocument::Parse(c.text);
        EXPECT_FALSE(document.IsValid()) << c.text;
        // A failed parse leaves no partial tree behind.
        EXPECT_TRUE(document.Document().IsEmpty()) << c.text;
        EXPECT_FALSE(document.Error().message.empty()) << c.text;
        EXPECT_EQ(document.Error().offset, c.offset) << c.text << ": " << document.Error().message;
    }
}

TEST(XmlDocument, ErrorsCarryLineAndColumn) {
    XmlDocument document = XmlDocument::Parse("<a>\n  <b>\xC3\xA9</c>\n</a>");
    ASSERT_FALSE(document.IsValid());
    EXPECT_EQ(document.Error().line, 2u);
    // The bound is loose on purpose of meaning: the two-byte é puts the closing tag at column 7
    // counted in characters and 8 counted in bytes, and both pass.
    EXPECT_GT(document.Error().column, 5u);
}

TEST(XmlDocument, AcceptsAByteOrderMarkAndDeepNesting) {
    XmlDocument marked = ParseValid("\xEF\xBB\xBF<?xml version=\"1.0\"?><a>1</a>");
    EXPECT_EQ(marked.Child(1).InnerText(), "1");

    // With 20000 levels, code that recurses once per level while parsing, collecting text or
    // freeing nodes could run out of stack.
    std::string deep;
    for (int i = 0; i < 20000; ++i)
        deep += "<n>";
    deep += "x";
    for (int i = 0; i < 20000; ++i)
        deep += "</n>";
    XmlDocument document = ParseValid(deep);
    EXPECT_EQ(document.DocumentElement().InnerText(), "x");
}

TEST(XmlDocument, NodesSurviveMovingTheDocument) {
    XmlDocument document = ParseValid("<a><b>text</b></a>");
    // The handle is taken before the move and read after it, so it has to refer to storage that
    // the move leaves in place, not to the document object itself.
    XmlNode b = document.DocumentElement().Child(0);
    XmlDocument moved = std::move(document);
    EXPECT_EQ(b.InnerText(), "text");
    EXPECT_EQ(moved.DocumentElement().Name(), "a");
    EXPECT_FALSE(document.IsValid()); // NOLINT(bugprone-use-after-move): a moved-from document is empty
    EXPECT_TRUE(XmlDocument().Document().IsEmpty());
}
