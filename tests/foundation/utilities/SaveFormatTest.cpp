/*
 * Pins down the JSON text of saved data in both directions. Single values go through ExpectFormat,
 * which writes, compares and reads back, or through ReadMember, which reads a text into an
 * existing field. Whole classes go through SerializeType and Deserialize with the class info of
 * KindsSave, whose static fields are the live data. Since static fields outlive a test, the
 * fixture resets them before and after each one. The later tests cover what the reader tolerates,
 * what it refuses by returning false and what makes it throw.
 */
#include "foundation/utilities/SaveDefinitionClassAttribute.h"
#include "foundation/utilities/SaveSystemDeserializer.h"
#include "foundation/utilities/SaveSystemSerializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::Bounds;
using engine::Color;
using engine::JsonDocument;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector4;
using Pellarin::Utilities::SaveFormatError;
using Pellarin::Utilities::SaveSystemDeserializer;
using Pellarin::Utilities::SaveSystemSerializer;

namespace SaveFormatTests {

// Angry is 3 although it is the second member, so a saved 3 can be told from a position in the
// list.
enum class Mood : int32_t { Calm = 0, Angry = 3 };

// A nested record whose optional owner covers a null inside a record: it is left out of the text,
// while level and cell are still written.
struct Plot {
    int32_t level = 0;
    std::optional<std::string> owner;
    Vector2Int cell;
    // The tuple pairs each saved name with its member, and its order is the order of the written
    // members. The expected texts below rely on level, owner, cell.
    static auto SaveFields() {
        using Pellarin::Utilities::SaveMember;
        return std::tuple{SaveMember("level", &Plot::level), SaveMember("owner", &Plot::owner), SaveMember("cell", &Plot::cell)};
    }
    // Lets EXPECT_EQ compare whole plots, where a null owner differs from an owner with empty
    // text.
    bool operator==(const Plot&) const = default;
};

// One field of every kind, in a fixed declaration order.
class KindsSave {
public:
    static std::string Name;
    static bool Flag;
    static float Ratio;
    static double Precise;
    static int32_t Count;
    static int64_t Big;
    static uint8_t Small;
    static int16_t Short; // written, never read back
    static Mood Temper;
    static Vector2 Aim;
    static Vector2Int Cell;
    static Vector3 Spot;
    static Vector4 Tint4;
    static Quaternion Turn;
    static Color Paint;
    static Rect Frame;
    static Bounds Box;
    static std::vector<std::string> Names;
    static std::array<int32_t, 3> Triple;
    static std::map<int32_t, std::string> ById;
    static std::map<std::string, float> ByName;
    static Plot Home;
    static std::vector<Plot> Plots;
    static std::optional<std::string> Nickname;
    // Null and an empty list are different states here: null is left out of the class text, while
    // an empty list has the text [].
    static std::optional<std::vector<Vector2Int>> Cells;

    // A field added to this class needs a line here too, or its value leaks from one test into the
    // next.
    static void Reset() {
        Name = "";
        Flag = false;
        Ratio = 0;
        Precise = 0;
        Count = 0;
        Big = 0;
        Small = 0;
        Short = 0;
        Temper = Mood::Calm;
        Aim = {};
        Cell = {};
        Spot = {};
        Tint4 = {};
        Turn = {};
        Paint = {};
        Frame = {};
        Box = {};
        Names.clear();
        Triple = {};
        ById.clear();
        ByName.clear();
        Home = {};
        Plots.clear();
        Nickname.reset();
        Cells.reset();
    }
};

std::string KindsSave::Name;
bool KindsSave::Flag;
float KindsSave::Ratio;
double KindsSave::Precise;
int32_t KindsSave::Count;
int64_t KindsSave::Big;
uint8_t KindsSave::Small;
int16_t KindsSave::Short;
Mood KindsSave::Temper;
Vector2 KindsSave::Aim;
Vector2Int KindsSave::Cell;
Vector3 KindsSave::Spot;
Vector4 KindsSave::Tint4;
Quaternion KindsSave::Turn;
Color KindsSave::Paint;
Rect KindsSave::Frame;
Bounds KindsSave::Box;
std::vector<std::string> KindsSave::Names;
std::array<int32_t, 3> KindsSave::Triple;
std::map<int32_t, std::string> KindsSave::ById;
std::map<std::string, float> KindsSave::ByName;
Plot KindsSave::Home;
std::vector<Plot> KindsSave::Plots;
std::optional<std::string> KindsSave::Nickname;
std::optional<std::vector<Vector2Int>> KindsSave::Cells;

class EmptySave {};

} // namespace SaveFormatTests

// The member names listed here are what the reader matches when an enum arrives as a string, such
// as "angry" for Angry.
ENGINE_ENUM(SaveFormatTests::Mood, "SaveFormatTests.Mood", Calm, Angry);

// The order of this list is the order of the members in the text. The tests depend on it, above
// all on Short standing just before Temper and on Plots, Nickname and Cells coming last.
SAVE_DEFINITION_CLASS(SaveFormatTests::KindsSave, "SaveFormatTests.KindsSave", SAVE_FIELD(Name), SAVE_FIELD(Flag),
                      SAVE_FIELD(Ratio), SAVE_FIELD(Precise), SAVE_FIELD(Count), SAVE_FIELD(Big), SAVE_FIELD(Small),
                      SAVE_FIELD(Short), SAVE_FIELD(Temper), SAVE_FIELD(Aim), SAVE_FIELD(Cell), SAVE_FIELD(Spot),
                      SAVE_FIELD(Tint4), SAVE_FIELD(Turn), SAVE_FIELD(Paint), SAVE_FIELD(Frame), SAVE_FIELD(Box),
                      SAVE_FIELD(Names), SAVE_FIELD(Triple), SAVE_FIELD(ById), SAVE_FIELD(ByName), SAVE_FIELD(Home),
                      SAVE_FIELD(Plots), SAVE_FIELD(Nickname), SAVE_FIELD(Cells));
SAVE_DEFINITION_CLASS(SaveFormatTests::EmptySave, "SaveFormatTests.EmptySave");

namespace {

using namespace SaveFormatTests;
using Pellarin::Utilities::SaveClassInfo;
using Pellarin::Utilities::SaveDefinitionClassAttribute;

// The result of Find is dereferenced at once, so the name must match the one in the registration
// above exactly.
const SaveClassInfo& Kinds() { return *SaveDefinitionClassAttribute::Find("SaveFormatTests.KindsSave"); }

// Writes the value, compares the text, reads the text back as a value of the same kind.
template <typename T>
void ExpectFormat(const T& value, const std::string& text) {
    // One test makes dozens of these calls, so the trace shows which text a failure belongs to.
    SCOPED_TRACE(text);
    EXPECT_EQ(SaveSystemSerializer::SerializeObject(value), text);
    const JsonDocument document = JsonDocument::Parse(text);
    ASSERT_TRUE(document.IsValid());
    const std::optional<T> back = SaveSystemDeserializer::Deserialize<T>(document.Root());
    // Stops here when nothing was read, because the next line dereferences the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);
}

// Reads one member text into a field the way a class load does.
template <typename T>
bool ReadMember(T& field, const std::string& valueText) {
    // Wraps the text as the single member m, so "1.5" is parsed as {"m":1.5} and takes the same
    // route as a member of a saved class. True means the field was assigned, false that it was
    // left alone; some texts make the call throw instead.
    const JsonDocument document = JsonDocument::Parse("{\"m\":" + valueText + "}");
    EXPECT_TRUE(document.IsValid()) << valueText;
    return SaveSystemDeserializer::DeserializeClassMember(field, document.Root()["m"]);
}

class SaveFormatTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps a test independent of earlier ones and leaves nothing behind
    // for later ones.
    void SetUp() override { KindsSave::Reset(); }
    void TearDown() override { KindsSave::Reset(); }
    engine::Engine engine;
};

TEST_F(SaveFormatTest, EachValueKindHasItsTextAndReadsBack) {
    ExpectFormat(std::string("plain"), R"("plain")");
    ExpectFormat(std::string("say \"hi\""), R"("say \"hi\"")");
    ExpectFormat(true, "true");
    ExpectFormat(false, "false");
    ExpectFormat(14.0f, "14");
    ExpectFormat(0.5f, "0.5");
    ExpectFormat(-2.25f, "-2.25");
    // The switch to an exponent lies between 0.0001, which the next test shows as plain text, and
    // this value. The exponent is written with its sign and at least two digits.
    ExpectFormat(1e-5f, "1E-05");
    ExpectFormat(1e7f, "1E+07");
    ExpectFormat(0.1, "0.1");
    // Fifteen digits still fit as plain text for a double; the next value, 1e15, needs sixteen and
    // moves to an exponent.
    ExpectFormat(123456789012345.0, "123456789012345");
    ExpectFormat(1e15, "1E+15");
    // 2147483648 does not fit an int, so the smallest int is reached by subtraction.
    ExpectFormat(int32_t{-2147483647 - 1}, "-2147483648");
    ExpectFormat(int64_t{9007199254740993}, "9007199254740993"); // beyond a double's integers: read from the text
    ExpectFormat(uint8_t{255}, "255");
    ExpectFormat(Mood::Angry, "3");
    ExpectFormat(Vector2(1.5f, -2), R"({"x":1.5,"y":-2})");
    ExpectFormat(Vector2Int(3, -4), R"({"x":3,"y":-4})");
    ExpectFormat(Vector3(1, 2, 3), R"({"x":1,"y":2,"z":3})");
    ExpectFormat(Vector4(1, 2, 3, 4), R"({"x":1,"y":2,"z":3,"w":4})");
    ExpectFormat(Quaternion(0, 0.7071068f, 0, 0.7071068f), R"({"x":0,"y":0.7071068,"z":0,"w":0.7071068})");
    ExpectFormat(Color(1, 0.5f, 0.25f, 1), R"({"r":1,"g":0.5,"b":0.25,"a":1})");
    ExpectFormat(Rect(1, 2, 30, 40), R"({"x":1,"y":2,"width":30,"height":40})");
    // The constructor takes a size but the text holds extents, which are half of it: a size of (2,
    // 4, 6) is written as (1, 2, 3).
    ExpectFormat(Bounds(Vector3(1, 2, 3), Vector3(2, 4, 6)),
                 R"({"center":{"x":1,"y":2,"z":3},"extents":{"x":1,"y":2,"z":3}})");
    ExpectFormat(std::vector<std::string>{"cap", "cape"}, R"(["cap","cape"])");
    ExpectFormat(std::vector<int32_t>{}, "[]");
    ExpectFormat(std::array<int32_t, 3>{7, 8, 9}, "[7,8,9]");
    ExpectFormat(std::vector<Vector2Int>{{1, 2}, {3, 4}}, R"([{"x":1,"y":2},{"x":3,"y":4}])");
    // JSON member names are strings, so integer keys are written in quotes. The map is sorted by
    // key, which puts -1 before 5.
    ExpectFormat(std::map<int32_t, std::string>{{-1, "minus"}, {5, "five"}}, R"({"-1":"minus","5":"five"})");
    // Keys are escaped like string values, as the quote in the second key shows.
    ExpectFormat(std::map<std::string, float>{{"a", 0.5f}, {"b\"", 2}}, R"({"a":0.5,"b\"":2})");
    ExpectFormat(std::map<std::string, int32_t>{}, "{}");
    ExpectFormat(std::vector<std::vector<int32_t>>{{1}, {}}, "[[1],[]]");
    ExpectFormat(Plot{2, "ann", {1, 1}}, R"({"level":2,"owner":"ann","cell":{"x":1,"y":1}})");
    // The null owner disappears together with its comma, so cell follows level directly.
    ExpectFormat(Plot{2, std::nullopt, {}}, R"({"level":2,"cell":{"x":0,"y":0}})");
    // Empty braces in the owner position make a null optional, not an empty string, so no owner
    // member is written.
    ExpectFormat(std::vector<Plot>{{1, {}, {}}}, R"([{"level":1,"cell":{"x":0,"y":0}}])");
    ExpectFormat(std::vector<std::optional<std::string>>{"a"}, R"(["a"])");
    EXPECT_EQ(SaveSystemSerializer::SerializeObject(int16_t{-7}), "-7") << "other integer widths are plain text";
    EXPECT_EQ(SaveSystemDeserializer::Deserialize<int16_t>(JsonDocument::Parse("-7").Root()), std::nullopt)
        << "and are not read back";
}

TEST_F(SaveFormatTest, FloatsRoundToTheirSignificantDigits) {
    // A float keeps seven significant digits. 123456.78 becomes 123456.8, and the eight digits of
    // 16777216 round to 1.677722E+07, which is 16777220 and so does not read back as the same
    // number.
    EXPECT_EQ(SaveSystemSerializer::SerializeObject(123456.78f), "123456.8");
    EXPECT_EQ(SaveSystemSerializer::SerializeObject(16777216.0f), "1.677722E+07");
    EXPECT_EQ(SaveSystemSerializer::SerializeObject(0.0001f), "0.0001");
    // The sign of a negative zero survives in the text.
    EXPECT_EQ(SaveSystemSerializer::SerializeObject(-0.0f), "-0");
    // A double keeps fifteen significant digits, against seven for a float.
    EXPECT_EQ(SaveSystemSerializer::SerializeObject(1.0 / 3.0), "0.333333333333333");
    // A float takes any number, narrowed; one beyond the float range becomes infinite, not undefined.
    float ratio = 0;
    EXPECT_TRUE(ReadMember(ratio, "1e300"));
    EXPECT_EQ(ratio, std::numeric_limits<float>::infinity());
    // This is 0.3f written out with the digits of a double; narrowing brings back exactly the same
    // float.
    EXPECT_TRUE(ReadMember(ratio, "0.30000001192092896"));
    EXPECT_EQ(ratio, 0.3f);
}

TEST_F(SaveFormatTest, AClassIsOneObjectOfItsNonNullFieldsInDeclarationOrder) {
    KindsSave::Name = "Ann";
    KindsSave::Flag = true;
    KindsSave::Ratio = 0.5f;
    KindsSave::Precise = 0.25;
    KindsSave::Count = 7;
    KindsSave::Big = -8;
    KindsSave::Small = 9;
    KindsSave::Short = 10;
    KindsSave::Temper = Mood::Angry;
    KindsSave::Aim = {1, 2};
    KindsSave::Cell = {3, 4};
    KindsSave::Spot = {5, 6, 7};
    KindsSave::Tint4 = {1, 0, 0, 1};
    KindsSave::Turn = Quaternion::Identity();
    KindsSave::Paint = Color::Red();
    KindsSave::Frame = {0, 0, 8, 9};
    // The second vector is a size, so the expected extents are (1, 1, 1).
    KindsSave::Box = Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2));
    KindsSave::Names = {"a", "b"};
    KindsSave::Triple = {1, 2, 3};
    KindsSave::ById = {{2, "two"}};
    KindsSave::ByName = {{"k", 1.5f}};
    KindsSave::Home = {4, "me", {1, 2}};
    KindsSave::Plots = {{1, std::nullopt, {0, 1}}};
    KindsSave::Cells = std::vector<Vector2Int>{{1, 1}};
    // Nickname stays null: skipped, and no comma is left for it.
    const std::string expected =
        R"({"Name":"Ann","Flag":true,"Ratio":0.5,"Precise":0.25,"Count":7,"Big":-8,"Small":9,"Short":10,"Temper":3,)"
        R"("Aim":{"x":1,"y":2},"Cell":{"x":3,"y":4},"Spot":{"x":5,"y":6,"z":7},"Tint4":{"x":1,"y":0,"z":0,"w":1},)"
        R"("Turn":{"x":0,"y":0,"z":0,"w":1},"Paint":{"r":1,"g":0,"b":0,"a":1},)"
        R"("Frame":{"x":0,"y":0,"width":8,"height":9},)"
        R"("Box":{"center":{"x":0,"y":1,"z":0},"extents":{"x":1,"y":1,"z":1}},"Names":["a","b"],"Triple":[1,2,3],)"
        R"("ById":{"2":"two"},"ByName":{"k":1.5},"Home":{"level":4,"owner":"me","cell":{"x":1,"y":2}},)"
        R"("Plots":[{"level":1,"cell":{"x":0,"y":1}}],"Cells":[{"x":1,"y":1}]})";
    // The text is compared as a whole, so a change in member order, number format or spacing fails
    // here, not just a wrong value.
    EXPECT_EQ(SaveSystemSerializer::SerializeType(Kinds()), expected);

    KindsSave::Reset();
    SaveSystemDeserializer::Deserialize(expected, Kinds());
    // Builds the expected text from three pieces: everything before Short, then Short as 0, then
    // everything from Temper on. Short was saved as 10, but Reset set it to 0 and the load does
    // not bring it back.
    EXPECT_EQ(SaveSystemSerializer::SerializeType(Kinds()), expected.substr(0, expected.find(",\"Short\":")) +
                                                               ",\"Short\":0" +
                                                               expected.substr(expected.find(",\"Temper\":")))
        << "everything reads back but the other integer widths";

    // With Cells null as well as Nickname, the last two registered fields are both skipped and
    // Plots has to end the object.
    KindsSave::Cells.reset();
    const std::string text = SaveSystemSerializer::SerializeType(Kinds());
    EXPECT_TRUE(text.ends_with(R"(,"Plots":[{"level":1,"cell":{"x":0,"y":1}}]})")) << "no comma after the last member: " << text;
    EXPECT_EQ(SaveSystemSerializer::SerializeType(*SaveDefinitionClassAttribute::Find("SaveFormatTests.EmptySave")), "{}");
}

TEST_F(SaveFormatTest, StringsEscapeQuotesBackslashesAndControlCharacters) {
    struct Case {
        std::string value;
        std::string text;
    };
    const std::vector<Case> cases{
        {"", R"("")"},
        {"Caf\xC3\xA9 \xF0\x9F\x8E\x89 / ok", "\"Caf\xC3\xA9 \xF0\x9F\x8E\x89 / ok\""}, // untouched
        {"a\"b", R"("a\"b")"},
        {"C:\\Saves\\", R"("C:\\Saves\\")"},
        {"line\nnext\r\ttab", R"("line\nnext\r\ttab")"},
        {std::string("nul\0bell\x07\x1F", 10), R"("nul\u0000bell\u0007\u001F")"},
        {"\x7F", "\"\x7F\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveSystemSerializer::SerializeString(c.value), c.text);
        KindsSave::Name = c.value;
        const std::string saved = SaveSystemSerializer::SerializeType(Kinds());
        // Overwrites the field so that the check after the load cannot pass on the value left from
        // before the save.
        KindsSave::Name = "changed";
        SaveSystemDeserializer::Deserialize(saved, Kinds());
        EXPECT_EQ(KindsSave::Name, c.value);
    }
}

TEST_F(SaveFormatTest, ReaderToleratesOldWritersAndSkipsWhatItCannotUse) {
    // These starting values show what a load leaves alone: Count is missing from the text and Name
    // is null in it, so both must survive.
    KindsSave::Count = 5;
    KindsSave::Name = "kept";
    KindsSave::Names = {"old"};
    // A comma before a closing bracket, an unknown member, a null, a missing member.
    SaveSystemDeserializer::Deserialize(R"({"Unknown":[1,2],"Names":["x","y",],"Name":null,"Flag":true,})", Kinds());
    // The list is replaced, not appended to, so "old" is gone, and the comma after "y" adds no
    // third element.
    EXPECT_EQ(KindsSave::Names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(KindsSave::Name, "kept");
    EXPECT_TRUE(KindsSave::Flag);
    EXPECT_EQ(KindsSave::Count, 5);

    SaveSystemDeserializer::Deserialize("[1,2]", Kinds());
    SaveSystemDeserializer::Deserialize("{}", Kinds());
    EXPECT_EQ(KindsSave::Count, 5) << "a root that is no object, or an empty one, changes nothing";
}

TEST_F(SaveFormatTest, MembersThatDoNotConvertLeaveTheirFieldAsItWas) {
    struct Case {
        const char* value;
        bool taken;
    };
    int32_t count = 5;
    // An integer takes plain whole numbers in its range. 1E+02 is refused for its exponent
    // although it equals 100, and 2147483648 is one above the largest value. The accepted -0 reads
    // as 0, which is why a taken case expects 0.
    for (Case c : {Case{"1.5", false}, Case{"\"6\"", false}, Case{"1E+02", false}, Case{"2147483648", false},
                   Case{"true", false}, Case{"-0", true}}) {
        // Set again on each pass, so that the taken case cannot change what a later one starts
        // from.
        count = 5;
        EXPECT_EQ(ReadMember(count, c.value), c.taken) << c.value;
        EXPECT_EQ(count, c.taken ? 0 : 5) << c.value;
    }
    uint8_t small = 1;
    // 256 and -1 lie just outside the range of the type; they are refused rather than wrapped
    // around to 0 and 255.
    EXPECT_FALSE(ReadMember(small, "256"));
    EXPECT_FALSE(ReadMember(small, "-1"));
    EXPECT_EQ(small, 1);
    bool flag = true;
    // A number does not stand in for a boolean, not even 0 or 1-style flags.
    EXPECT_FALSE(ReadMember(flag, "0"));
    EXPECT_TRUE(flag);
    float ratio = 2;
    EXPECT_FALSE(ReadMember(ratio, "\"0.5\""));
    EXPECT_EQ(ratio, 2);

    std::string name = "kept";
    // Strings are more lenient than numbers: they take a number or a boolean as its text, so 12.50
    // keeps its last zero. An object is still refused.
    EXPECT_TRUE(ReadMember(name, "12.50"));
    EXPECT_EQ(name, "12.50") << "a number gives its literal text";
    EXPECT_TRUE(ReadMember(name, "false"));
    EXPECT_EQ(name, "false");
    EXPECT_FALSE(ReadMember(name, "{\"a\":1}"));
    EXPECT_EQ(name, "false");

    // Lists: a scalar gives a new empty list, an object leaves the list alone.
    std::vector<std::string> names{"old"};
    EXPECT_FALSE(ReadMember(names, "{\"a\":1}"));
    EXPECT_EQ(names.size(), 1u);
    // True means that the field was assigned, not that the text made sense: the old entry is lost
    // here. An object in the same place returns false and keeps it.
    EXPECT_TRUE(ReadMember(names, "\"text\""));
    EXPECT_TRUE(names.empty());
    std::map<int32_t, int32_t> byId{{1, 1}};
    EXPECT_TRUE(ReadMember(byId, "[1]"));
    EXPECT_TRUE(byId.empty()) << "anything but an object or null gives an empty dictionary";

    std::array<int32_t, 3> triple{1, 2, 3};
    // The last two slots become 0 instead of keeping 2 and 3, because the array starts afresh.
    EXPECT_TRUE(ReadMember(triple, "[9]"));
    EXPECT_EQ(triple, (std::array<int32_t, 3>{9, 0, 0})) << "a fixed-length array is new, filled from the front";
    // Elements beyond the fixed length are dropped without an error, here the 7.
    EXPECT_TRUE(ReadMember(triple, "[4,5,6,7]"));
    EXPECT_EQ(triple, (std::array<int32_t, 3>{4, 5, 6}));
}

TEST_F(SaveFormatTest, EngineValueFieldsReadByNameAndElementsByPosition) {
    Vector2Int cell{9, 9};
    EXPECT_TRUE(ReadMember(cell, R"({"y":2,"x":1})"));
    EXPECT_EQ(cell, Vector2Int(1, 2)) << "a field is read by member name";
    // -2.9 becomes -2 rather than -3, and the 7 in quotes counts as no number.
    EXPECT_TRUE(ReadMember(cell, R"({"x":-2.9,"y":"7"})"));
    EXPECT_EQ(cell, Vector2Int(-2, 0)) << "truncated towards zero; a non-number reads as 0";
    EXPECT_TRUE(ReadMember(cell, R"({"x":1e12})"));
    EXPECT_EQ(cell, Vector2Int(2147483647, 0)) << "held to the integer range";
    EXPECT_FALSE(ReadMember(cell, "[5,6]"));
    EXPECT_EQ(cell, Vector2Int(2147483647, 0)) << "no object, no change";

    Vector3 spot;
    // Components missing from the object become 0, so a partial object is accepted for a field.
    // Inside a list the same kind of gap throws, as the end of this test shows.
    EXPECT_TRUE(ReadMember(spot, R"({"z":3})"));
    EXPECT_EQ(spot, Vector3(0, 0, 3));
    Bounds box;
    EXPECT_TRUE(ReadMember(box, R"({"center":{"x":1},"extents":{"y":2}})"));
    EXPECT_EQ(box.center, Vector3(1, 0, 0));
    EXPECT_EQ(box.extents, Vector3(0, 2, 0));

    std::vector<Vector2Int> cells;
    // The same object text gave (1, 2) as a field above. As an element its first value goes to x
    // whatever its name, so {"y":2,"x":1} becomes (2, 1), and a bare array such as [3,4] works
    // too.
    EXPECT_TRUE(ReadMember(cells, R"([{"y":2,"x":1},[3,4]])"));
    EXPECT_THAT(cells, ::testing::ElementsAre(Vector2Int(2, 1), Vector2Int(3, 4)))
        << "elements are taken by position, whatever their names";
    std::vector<Bounds> boxes;
    // The two-argument Bounds constructor would take these numbers as a size and halve them; the
    // check on 4, 5, 6 makes sure that reading does not do so.
    EXPECT_TRUE(ReadMember(boxes, R"([{"center":{"x":1,"y":2,"z":3},"extents":{"x":4,"y":5,"z":6}}])"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].extents, Vector3(4, 5, 6)) << "extents come back as written";
    std::vector<Vector2> aims;
    // With more members than components, the names decide. The second element lists y before x and
    // still gives (1, 2), where position alone would give (2, 1).
    EXPECT_TRUE(ReadMember(aims, R"([{"x":1,"y":2,"z":0}, {"y":2,"x":1,"w":0}])"));
    EXPECT_THAT(aims, ::testing::ElementsAre(Vector2(1, 2), Vector2(1, 2)))
        << "extra members: the named components are taken by name after the positions";

    // An element needs a value for every component: one member, a bare number, a null and an empty
    // object all throw instead of being filled up with 0.
    for (const char* text : {R"([{"x":1}])", "[5]", "[null]", "[{}]"}) {
        std::vector<Vector2Int> before{{7, 7}};
        EXPECT_THROW(ReadMember(before, text), SaveFormatError) << text;
    }
}

TEST_F(SaveFormatTest, DictionariesEnumsRecordsAndNullElements) {
    std::map<int32_t, std::string> byId;
    // Keys are parsed as signed integers, so "+7" becomes 7. The comma before the closing brace is
    // accepted here as it is for a class.
    EXPECT_TRUE(ReadMember(byId, R"({"5":"five","-3":"minus","+7":"plus",})"));
    EXPECT_EQ(byId, (std::map<int32_t, std::string>{{5, "five"}, {-3, "minus"}, {7, "plus"}}));
    // A key that is no integer fails the whole read; the entry is not skipped.
    EXPECT_THROW(ReadMember(byId, R"({"five":"5"})"), SaveFormatError);
    EXPECT_THROW(ReadMember(byId, R"({"1":null})"), SaveFormatError) << "a value that cannot be null";
    std::map<std::string, std::optional<int32_t>> byName;
    EXPECT_TRUE(ReadMember(byName, R"({"a":null,"b":2})"));
    EXPECT_EQ(byName, (std::map<std::string, std::optional<int32_t>>{{"a", std::nullopt}, {"b", 2}}));

    std::vector<int32_t> numbers{1};
    // A bad element throws, whereas a bad value directly in a field makes the read return false.
    // An element has no earlier value it could keep.
    EXPECT_THROW(ReadMember(numbers, "[1,null]"), SaveFormatError);
    EXPECT_THROW(ReadMember(numbers, "[1,\"2\"]"), SaveFormatError);
    EXPECT_EQ(numbers, std::vector<int32_t>{1});
    std::vector<std::optional<int32_t>> maybe;
    EXPECT_TRUE(ReadMember(maybe, "[1,null]"));
    EXPECT_EQ(maybe, (std::vector<std::optional<int32_t>>{1, std::nullopt}));
    // Null elements can be read but not written. A null field is simply left out, but leaving out
    // an element would move those after it to other positions.
    EXPECT_THROW(SaveSystemSerializer::SerializeObject(maybe), SaveFormatError) << "a null element is not written";

    // A written enum reads back; a member name or a number in a string does too, in any case.
    Mood mood = Mood::Calm;
    for (const char* text : {"3", "\"3\"", "\"angry\"", "\"ANGRY\""}) {
        // Back to Calm each time, so that Angry must come from the text of this pass.
        mood = Mood::Calm;
        EXPECT_TRUE(ReadMember(mood, text)) << text;
        EXPECT_EQ(mood, Mood::Angry) << text;
    }
    EXPECT_FALSE(ReadMember(mood, "3.5"));
    {
        // An unknown member name is both logged and thrown. The 3.5 above is only refused with
        // false.
        engine::LogCapture log;
        EXPECT_THROW(ReadMember(mood, "\"Furious\""), SaveFormatError);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }

    Plot home{4, "me", {1, 1}};
    // Filling in place holds for the record, not for the vector inside it: the missing owner keeps
    // "me", but cell is read anew and its missing x becomes 0 instead of staying 1.
    EXPECT_TRUE(ReadMember(home, R"({"level":5,"cell":{"y":3},"extra":1})"));
    EXPECT_EQ(home, (Plot{5, "me", {0, 3}})) << "a record field is filled in place by name";
    std::optional<Plot> maybeHome;
    // A null optional first gets a default Plot, which is then filled, so level is 0 and cell is
    // zero.
    EXPECT_TRUE(ReadMember(maybeHome, R"({"owner":"new"})"));
    EXPECT_EQ(maybeHome, (Plot{0, "new", {}}));
    std::vector<Plot> plots;
    // The 7 is no object, yet it gives a default Plot instead of an error, unlike a wrong element
    // in a list of integers or vectors.
    EXPECT_TRUE(ReadMember(plots, R"([{"owner":"a"},7])"));
    EXPECT_EQ(plots, (std::vector<Plot>{{0, "a", {}}, {}})) << "elements start from the default record";
}

TEST_F(SaveFormatTest, TextsTheReaderRejects) {
    struct Case {
        std::string text;
        bool argument; // ArgumentError rather than SaveFormatError
    };
    // Empty text and a bare null count as bad arguments; the rest are malformed texts. In the one
    // with C: the backslash escapes the closing quote, so the string never ends. A comma is
    // tolerated after a member, but not alone in an object, and nothing may follow the closing
    // brace.
    for (const Case& c : {Case{"", true}, Case{"null", true}, Case{"{", false}, Case{"{\"Name\":\"a}", false},
                          Case{"{\"Name\":\"C:\\\"}", false}, Case{"{\"Ratio\":NaN}", false},
                          Case{"{\"Ratio\":Infinity}", false}, Case{"{,}", false}, Case{"{}x", false}}) {
        SCOPED_TRACE(c.text);
        // EXPECT_THROW needs its exception type at compile time, so the two kinds take separate
        // branches.
        if (c.argument) EXPECT_THROW(SaveSystemDeserializer::Deserialize(c.text, Kinds()), engine::ArgumentError);
        else EXPECT_THROW(SaveSystemDeserializer::Deserialize(c.text, Kinds()), SaveFormatError);
    }
    // Non-finite floats are written as the texts above, which no reader takes back; the game
    // never saves one.
    KindsSave::Ratio = std::numeric_limits<float>::quiet_NaN();
    // Writing does not throw for NaN; the text holds it without quotes, a form rejected above.
    EXPECT_NE(SaveSystemSerializer::SerializeType(Kinds()).find("\"Ratio\":NaN"), std::string::npos);
}

} // namespace
