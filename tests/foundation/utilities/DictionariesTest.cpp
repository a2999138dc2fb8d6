#include "foundation/utilities/EditorSerializedDictionary.h"
#include "foundation/utilities/SerializableDictionary.h"

#include "engine/content/Documents.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/text/JsonDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Pellarin::Utilities::EditorSerializedDictionary;
using Pellarin::Utilities::SerializableDictionary;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace {

class StageTable : public EditorSerializedDictionary<std::string, int> {};
class StrictTable : public SerializableDictionary<std::string, int> {};

// A component holding both kinds, as content places them.
class TableHolder : public engine::Component {
public:
    StageTable stages;
    StrictTable strict;
};

template <typename Dictionary>
std::vector<std::pair<std::string, int>> IterationOrder(const Dictionary& dictionary) {
    return {dictionary.begin(), dictionary.end()};
}

} // namespace

ENGINE_RECORD(StageTable, "Test.Dictionaries.StageTable", FIELD(keyData), FIELD(valueData));
ENGINE_RECORD(StrictTable, "Test.Dictionaries.StrictTable", FIELD(keys), FIELD(values));
ENGINE_TYPE(TableHolder, "Test.Dictionaries.TableHolder", engine::Component, FIELD(stages), FIELD(strict));

namespace {

TEST(EditorSerializedDictionaryTest, LoadSettlesRepeatsAndUnevenLists) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::vector<std::pair<std::string, int>> expected;
    };
    const std::vector<Case> cases{
        {{"A", "B", "A"}, {1, 2, 3}, {{"A", 3}, {"B", 2}}}, // a later key replaces the earlier value
        {{"A", "B", "C"}, {1, 2}, {{"A", 1}, {"B", 2}}},    // surplus keys ignored
        {{"A"}, {1, 2, 3}, {{"A", 1}}},                     // surplus values ignored
        {{}, {1}, {}},
    };
    for (const Case& c : cases) {
        StageTable table;
        table["stale"] = 9; // a load starts from empty
        table.keyData = c.keys;
        table.valueData = c.values;
        table.OnAfterLoad();
        using Sorted = std::map<std::string, int>;
        EXPECT_EQ(Sorted(table.begin(), table.end()), Sorted(c.expected.begin(), c.expected.end()))
            << c.keys.size() << " keys, " << c.values.size() << " values";
    }
}

TEST(SerializableDictionaryTest, UnevenListsAndRepeatedKeysAreErrors) {
    StrictTable table;
    table.keys = {"A", "B", "C"};
    table.values = {1, 2};
    try {
        table.OnAfterLoad();
        FAIL() << "expected the length error";
    } catch (const engine::ContentError& error) {
        EXPECT_STREQ(error.what(), "there are 3 keys and 2 values after deserialization. Make sure that both key and "
                                   "value types are serializable.");
    }
    EXPECT_TRUE(table.empty());

    table.keys = {"A", "B", "A", "C"};
    table.values = {1, 2, 3, 4};
    EXPECT_THROW(table.OnAfterLoad(), engine::ArgumentError);
    EXPECT_THAT(table, UnorderedElementsAre(Pair("A", 1), Pair("B", 2))) << "filled up to the repeated key";

    table.keys = {"A", "B"};
    table.values = {1, 2};
    table.OnAfterLoad();
    EXPECT_THAT(table, UnorderedElementsAre(Pair("A", 1), Pair("B", 2)));
}

TEST(SerializableDictionaryTest, BothKindsStoreTheMapInIterationOrder) {
    StageTable editor;
    StrictTable strict;
    for (int i = 0; i < 20; ++i) {
        editor.Add("k" + std::to_string(i), i);
        strict.Add("k" + std::to_string(i), i);
    }
    editor.erase("k3");
    strict.erase("k3");
    editor.keyData = {"old"};
    editor.OnBeforeStore();
    strict.OnBeforeStore();
    const auto order = IterationOrder(editor);
    ASSERT_EQ(editor.keyData.size(), 19u);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(editor.keyData[i], order[i].first);
        EXPECT_EQ(editor.valueData[i], order[i].second);
    }
    EXPECT_EQ(strict.keys.size(), 19u);
    EXPECT_EQ(strict.values.size(), 19u);

    EXPECT_THROW(editor.Add("k1", 5), engine::ArgumentError);
    EXPECT_EQ(editor.at("k1"), 1) << "a refused Add changes nothing";
    int found = -1;
    EXPECT_TRUE(editor.TryGetValue("k2", found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(editor.TryGetValue("k3", found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(editor.ContainsKey("k3"));
    EXPECT_EQ(editor.Count(), 19);
}

class DictionaryContent : public ::testing::Test {
protected:
    std::unique_ptr<engine::Object> Build(const std::string& fields) {
        const std::string text =
            R"({"name": "Holder", "components": [{"type": "Test.Dictionaries.TableHolder", "fields": )" + fields + "}]}";
        const engine::JsonDocument document = engine::JsonDocument::Parse(text);
        return engine::detail::BuildObject(document.Root(), "holder.json");
    }
    engine::Engine engine;
};

TEST_F(DictionaryContent, TheEngineLoadsCopiesAndStoresThroughTheLists) {
    auto holder = Build(R"({"stages": {"keyData": ["a", "b", "a"], "valueData": [1, 2, 3]}})");
    TableHolder& original = *holder->GetComponent<TableHolder>();
    EXPECT_THAT(original.stages, UnorderedElementsAre(Pair("a", 3), Pair("b", 2)));

    // A change at run time reaches a copy: stored before the copy, rebuilt after it.
    original.stages["c"] = 7;
    original.stages.erase("b");
    auto copy = engine::detail::CopyTree(*holder);
    EXPECT_THAT(original.stages.keyData, UnorderedElementsAre("a", "c"));
    EXPECT_THAT(copy->GetComponent<TableHolder>()->stages, UnorderedElementsAre(Pair("a", 3), Pair("c", 7)));
}

TEST_F(DictionaryContent, AStrictDictionaryWithUnevenListsFailsTheDocument) {
    try {
        Build(R"({"strict": {"keys": ["a", "b"], "values": [1]}})");
        FAIL() << "expected the document to fail";
    } catch (const engine::Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("there are 2 keys and 1 values after deserialization"));
    }
}

} // namespace
