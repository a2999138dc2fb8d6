/*
 * Checks parsing of JSON text into a document and reading it through lightweight nodes. Valid
 * inputs mostly go through a helper that reports a parse error and hands the document back;
 * invalid ones are parsed directly and their error position is compared. Queries start at the root
 * node and chain by name or position, with an absent node as the answer where nothing matches.
 * Byte offsets, lines and columns count differently, and several tests pin down each of them.
 */
#include "engine/text/JsonDocument.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the test goes on with an invalid document, whose root is absent and answers queries with empty
// values.
JsonDocument ParseValid(std::string_view text) {
    JsonDocument document = JsonDocument::Parse(text);
    EXPECT_TRUE(document.IsValid()) << text << " -> " << document.Error().ToString();
    return document;
}

// Repeats the part without a separator; zero times gives an empty string.
std::string Repeat(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

} // namespace

TEST(JsonDocument, ReadsASaveTextWithMembersInTextOrder) {
    JsonDocument document = ParseValid(
        R"({"UnlockedStoreItemIds":["hat_1","wing_2"],"SelectedStoreItemIds":[],"ProgressItemId":null,)"
        R"("ProgressPercent":37.5,"Done":false,"Grid":[{"x":3,"y":-1}]})");
    JsonNode root = document.Root();
    ASSERT_EQ(root.Kind(), JsonKind::Object);
    // ASSERT stops here if the object has the wrong shape, since the checks by position below
    // depend on it.
    ASSERT_EQ(root.Count(), 6u);

    std::vector<std::string_view> names;
    for (auto [name, value] : root.Members())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"UnlockedStoreItemIds", "SelectedStoreItemIds",
                                                    "ProgressItemId", "ProgressPercent", "Done", "Grid"}));

    // Collects string views, not copies, so the document has to stay alive until the comparison is
    // done.
    std::vector<std::string_view> ids;
    for (JsonNode id : root["UnlockedStoreItemIds"].Elements())
        ids.push_back(id.Text());
    EXPECT_EQ(ids, (std::vector<std::string_view>{"hat_1", "wing_2"}));
    EXPECT_EQ(root["SelectedStoreItemIds"].Kind(), JsonKind::Array);
    EXPECT_EQ(root["SelectedStoreItemIds"].Count(), 0u);

    // Null, absent and values are three different answers.
    EXPECT_TRUE(root["ProgressItemId"].IsNull());
    EXPECT_FALSE(root["ProgressItemId"].IsAbsent());
    EXPECT_TRUE(root["NoSuchField"].IsAbsent());
    EXPECT_EQ(root["NoSuchField"].Kind(), JsonKind::Absent);

    EXPECT_EQ(root["ProgressPercent"].Number(), 37.5);
    // Text of a number or a boolean is its literal as written in the input.
    EXPECT_EQ(root["ProgressPercent"].Text(), "37.5");
    EXPECT_EQ(root["Done"].Kind(), JsonKind::Boolean);
    EXPECT_FALSE(root["Done"].Boolean());
    EXPECT_EQ(root["Done"].Text(), "false");

    // By position: an object's member values, an array's elements.
    EXPECT_EQ(root.MemberName(3), "ProgressPercent");
    // Positions count from zero in text order, so 3 is the fourth member.
    EXPECT_EQ(root[3].Number(), 37.5);
    JsonNode cell = root["Grid"][0];
    EXPECT_EQ(cell.MemberName(0), "x");
    EXPECT_EQ(cell[1].Text(), "-1");
    EXPECT_EQ(cell["y"].Number(), -1);
}

// A query that does not fit the node's kind neither throws nor converts: it gives 0, false, empty
// text or an absent node. A caller who must tell a real 0 from a missing value has to look at the
// kind.
TEST(JsonDocument, QueriesOfTheWrongKindGiveEmptyAnswers) {
    JsonDocument document = ParseValid(R"({"s":"12","n":12,"a":[1,2],"t":true})");
    JsonNode root = document.Root();
    EXPECT_EQ(root["s"].Number(), 0); // a string is not a number, even when it reads as one
    EXPECT_EQ(root["s"].Count(), 0u);
    EXPECT_EQ(root.Text(), "");
    EXPECT_TRUE(root["a"]["x"].IsAbsent()); // member by name of an array
    EXPECT_TRUE(root["a"][2].IsAbsent());   // out of range
    EXPECT_EQ(root["a"].MemberName(0), ""); // arrays have no names
    EXPECT_TRUE(root["n"][0].IsAbsent());
    EXPECT_TRUE(root.Member(size_t{99}).IsAbsent());
    EXPECT_EQ(root.MemberName(99), "");
    EXPECT_TRUE(root["t"].Boolean());
    EXPECT_FALSE(root["n"].Boolean());

    // An absent node answers everything, also further down.
    JsonNode absent = root["missing"]["deeper"][3];
    EXPECT_TRUE(absent.IsAbsent());
    EXPECT_EQ(absent.Text(), "");
    EXPECT_EQ(absent.Number(), 0);
    EXPECT_EQ(absent.Count(), 0u);
    // Equal iterators mean that a range-based loop over an absent node simply runs zero times.
    EXPECT_EQ(absent.Members().begin(), absent.Members().end());
}

// Duplicates all count and keep their positions, but lookup by name stops at the first: "a" gives
// 1, while the later value 3 can be reached only by position 2.
TEST(JsonDocument, KeepsDuplicateMembersAndFindsTheFirst) {
    JsonDocument document = ParseValid(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(document.Root().Count(), 3u);
    EXPECT_EQ(document.Root()["a"].Number(), 1);
    EXPECT_EQ(document.Root().MemberName(2), "a");
    EXPECT_EQ(document.Root()[2].Number(), 3);
}

TEST(JsonDocument, KeepsTheLiteralTextOfNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    // 999999999999999 is below 2^53 and therefore exact as a double. 9007199254740993 lies halfway
    // between two doubles, ...992 and ...994, and the tie goes to the even one. The original
    // digits remain available as text.
    const Case cases[] = {
        {"14", 14},           {"-0", -0.0},    {"0.50", 0.5},
        {"1E+07", 1e7},       {"1e-05", 1e-5}, {"12345678901234567890", 12345678901234567890.0},
        {"1e-400", 0}, // too small for a double: zero
        {"-2.5E-3", -2.5e-3},
        // Either side of the 15-digit integers summed directly.
        {"999999999999999", 999999999999999.0}, {"-999999999999999", -999999999999999.0},
        {"9007199254740993", 9007199254740992.0}, // 2^53 + 1 rounds to even
    };
    for (const Case& c : cases) {
        JsonDocument document = ParseValid(std::string("[") + c.text + "]");
        JsonNode number = document.Root()[0];
        EXPECT_EQ(number.Kind(), JsonKind::Number) << c.text;
        EXPECT_EQ(number.Text(), c.text);
        EXPECT_EQ(number.Number(), c.value) << c.text;
    }
    // -0.0 == 0.0 is true, so the comparison in the loop cannot notice a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(ParseValid("-0").Root().Number()));
}

// Escapes come out as UTF-8. For the pair D83D DE00 the value is 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600, which takes four bytes; encoding the halves separately would give two invalid
// three-byte sequences.
TEST(JsonDocument, DecodesEscapes) {
    struct Case {
        const char* json;
        // A std::string, because one expected value contains a NUL and a C string would end there.
        std::string decoded;
    };
    const Case cases[] = {
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("\\ \/ \b \f \n \r \t")", "\\ / \b \f \n \r \t"},
        {R"("\u00e9\u00C9")", "\xC3\xA9\xC3\x89"},
        {R"("\u20AC")", "\xE2\x82\xAC"},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"}, // a surrogate pair is one character
        {R"("a\u0000b")", std::string("a\0b", 3)},
        {"\"caf\xC3\xA9 \xF0\x9F\x98\x80\"", "caf\xC3\xA9 \xF0\x9F\x98\x80"}, // UTF-8 passes as it is
    };
    for (const Case& c : cases) {
        JsonDocument document = ParseValid(c.json);
        EXPECT_EQ(document.Root().Text(), c.decoded) << c.json;
    }
    // Member names are decoded too.
    EXPECT_EQ(ParseValid(R"({"\u0041b":1})").Root()["Ab"].Number(), 1);
}

// By default a single comma may stand between the last element and the closing bracket. There must
// be an element before it, so "[,]" fails, and a second comma fails as well.
TEST(JsonDocument, ToleratesOneCommaBeforeAClosingBracket) {
    for (const char* text : {"[1,]", "[1, ]", R"({"a":1,})", "{\"a\":[true,],\n}", "[[],{},]"}) {
        EXPECT_TRUE(JsonDocument::Parse(text).IsValid()) << text;
    }
    // The extra comma adds no empty element: the count stays 2.
    EXPECT_EQ(JsonDocument::Parse("[1,2,]").Root().Count(), 2u);
    for (const char* text : {"[,]", "[1,,]", "{,}", R"({"a":1,,})", "[1,,2]", "[,1]", "{\"a\":1,]"}) {
        EXPECT_FALSE(JsonDocument::Parse(text).IsValid()) << text;
    }
}

TEST(JsonDocument, StrictSyntaxRefusesTheTrailingComma) {
    for (const char* text : {"[1,]", R"({"a":1,})", "[[],{},]"}) {
        const JsonDocument document = JsonDocument::Parse(text, JsonSyntax::Strict);
        EXPECT_FALSE(document.IsValid()) << text;
    }
    EXPECT_EQ(JsonDocument::Parse("[1,\n]", JsonSyntax::Strict).Error().line, 2u);
    EXPECT_TRUE(JsonDocument::Parse(R"({"a":[1,2]})", JsonSyntax::Strict).IsValid());
}

TEST(JsonDocument, RejectsWhatIsNotJson) {
    struct Case {
        std::string text;
        // Counted in bytes from 0. Input that ends too early is reported at its length, so "[1"
        // gives 2, but an unterminated string is reported at its opening quote.
        size_t offset; // of the error
    };
    // A bad escape is reported at its backslash and malformed UTF-8 at the first byte of the
    // sequence. A number with a digit missing is reported where that digit should be, so "[1.]"
    // gives 3. "1e400" is well formed but too large for a double, and is reported at its start.
    // The NUL row passes an explicit length, as the constructor would otherwise stop before the
    // NUL.
    const Case cases[] = {
        {"", 0},
        {" \n ", 3},
        {"[1", 2},
        {"[1 2]", 3},
        {R"({"a":1)", 6},
        {R"({"a" 1})", 5},
        {"{a:1}", 1},
        {"\"abc", 0},
        {"[1]]", 3},
        {"]", 0},
        {"{} {}", 3},
        {"'a'", 0},
        {"[01]", 1},
        {"[1.]", 3},
        {"[.5]", 1},
        {"[+1]", 1},
        {"[-]", 2},
        {"[1e]", 3},
        {"[1e+]", 4},
        {"[NaN]", 1},
        {"[-Infinity]", 2},
        {"[1e400]", 1},
        {"[tru]", 1},
        {"[nul]", 1},
        {R"("\x")", 1},
        {R"("\u12")", 1},
        {R"("\uD800")", 1},
        {R"("\uDC00")", 1},
        {R"("\uD800\u0041")", 1},
        {R"("\uD800\n")", 1},
        {"\"a\tb\"", 2},
        {"\"\x01\"", 1},
        {"\"\xC0\xAF\"", 1},          // overlong '/'
        {"\"\xE0\x80\xAF\"", 1},      // overlong
        {"\"\xED\xA0\x80\"", 1},      // an encoded surrogate
        {"\"\xF4\x90\x80\x80\"", 1},  // beyond U+10FFFF
        {"\"\x80\"", 1},              // a lone continuation byte
        {"\"\xE2\x82\"", 1},          // cut short
        {std::string("[1]\0", 4), 3}, // trailing NUL
        {"\xEF\xBB\xBF", 3},          // a byte order mark and nothing else
    };
    for (const Case& c : cases) {
        JsonDocument document = JsonDocument::Parse(c.text);
        EXPECT_FALSE(document.IsValid()) << c.text;
        // A failed parse exposes no partial tree, even if the text was fine up to the error.
        EXPECT_TRUE(document.Root().IsAbsent()) << c.text;
        EXPECT_FALSE(document.Error().message.empty()) << c.text;
        EXPECT_EQ(document.Error().offset, c.offset) << c.text << ": " << document.Error().message;
    }
}

TEST(JsonDocument, ErrorsCarryLineAndColumn) {
    JsonDocument document = JsonDocument::Parse("{\n  \"a\": 1,\r\n  \"b\" 2\n}");
    ASSERT_FALSE(document.IsValid());
    EXPECT_EQ(document.Error().line, 3u);
    EXPECT_EQ(document.Error().column, 7u);
    EXPECT_EQ(document.Error().ToString(),
              "line 3, column 7: unexpected '2', expected ':' after the member name");

    // Columns count characters, not bytes.
    JsonDocument wide = JsonDocument::Parse("[\"\xC3\xA9\xE2\x82\xAC\" x]");
    // The two characters in the string take 2 and 3 bytes. The x therefore has 9 bytes but only 6
    // characters before it, giving offset 9 and column 7.
    EXPECT_EQ(wide.Error().line, 1u);
    EXPECT_EQ(wide.Error().column, 7u);
    EXPECT_EQ(wide.Error().offset, 9u);
}

TEST(JsonDocument, LimitsNestingTo512Levels) {
    EXPECT_TRUE(JsonDocument::Parse(Repeat("[", 512) + Repeat("]", 512)).IsValid());
    // Objects and arrays share one limit: 511 objects around one array make exactly 512 levels.
    EXPECT_TRUE(JsonDocument::Parse(Repeat("{\"a\":", 511) + "[]" + Repeat("}", 511)).IsValid());

    JsonDocument deep = JsonDocument::Parse(Repeat("[", 513) + Repeat("]", 513));
    EXPECT_FALSE(deep.IsValid());
    // Offsets start at 0, so 512 is the 513th bracket, the first one over the limit.
    EXPECT_EQ(deep.Error().offset, 512u);
    EXPECT_NE(deep.Error().message.find("512"), std::string::npos);

    // Far deeper input is the same error, not a stack overflow.
    EXPECT_FALSE(JsonDocument::Parse(Repeat("[", 1'000'000)).IsValid());
}

// The three-byte mark is skipped for columns but still counted in offsets: in the second text x is
// the second character after the mark, yet its offset is 3 + 1 = 4.
TEST(JsonDocument, AcceptsAByteOrderMarkAndSurroundingWhiteSpace) {
    JsonDocument document = ParseValid("\xEF\xBB\xBF \t\r\n{\"a\" : [ 1 , 2 ] }\n");
    EXPECT_EQ(document.Root()["a"][1].Number(), 2);
    // Errors after the mark count columns from the first real character.
    JsonDocument bad = JsonDocument::Parse("\xEF\xBB\xBF[x]");
    EXPECT_EQ(bad.Error().column, 2u);
    EXPECT_EQ(bad.Error().offset, 4u);
}

TEST(JsonDocument, NodesSurviveMovingTheDocument) {
    JsonDocument document = ParseValid(R"({"name":"esc\"aped","list":[1,2,3]})");
    // Both nodes are taken before the move and read after it, so they must not depend on the
    // address of the document object. The name holds an escape, so its decoded text differs from
    // the input and has to survive as well.
    JsonNode name = document.Root()["name"];
    JsonNode list = document.Root()["list"];
    JsonDocument moved = std::move(document);
    EXPECT_EQ(name.Text(), "esc\"aped");
    EXPECT_EQ(list[2].Number(), 3);
    EXPECT_EQ(moved.Root()["list"].Count(), 3u);

    // A document that never parsed anything behaves like a failed parse: invalid, with an absent
    // root and a message.
    JsonDocument empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty.Root().IsAbsent());
    EXPECT_FALSE(empty.Error().message.empty());
}

// A text need not be an object or an array at the top. Each temporary document lives until the end
// of its full expression, so the node is read in time; storing such a node for a later statement
// would leave it without its document.
TEST(JsonDocument, ReadsScalarRoots) {
    EXPECT_TRUE(ParseValid("null").Root().IsNull());
    EXPECT_EQ(ParseValid(" \"x\" ").Root().Text(), "x");
    EXPECT_EQ(ParseValid("-12.5e1").Root().Number(), -125);
    EXPECT_TRUE(ParseValid("true").Root().Boolean());
}
