/*
 * Checks the path from JSON to live objects and back: templates and scenes are read, spawned as
 * deep copies and overridden, config assets are loaded and shared, and plain records are written
 * and read. A tree is first built with its references unresolved or pending by id, then linked, so
 * the tests look at where references point as well as at values. Tests that load assets create
 * their own engine on the fixtures folder, while the record tests use no engine at all. Bad input
 * must fail with a message that names the place, and must leave neither objects nor half-read
 * records behind.
 */
#include "ContentTestTypes.h"

#include "engine/content/Documents.h"
#include "engine/content/RecordJson.h"
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test that needs assets builds its engine from these settings, so no loaded asset is carried
// from one test to the next.
EngineSettings Fixtures() {
    EngineSettings settings;
    settings.assets = std::string(FIXTURES_DIR) + "/assets";
    return settings;
}

// These records hold plain data with defaults, and their registration below is what makes them
// readable and writable. Adding a field means adding it there as well, and it then appears in the
// byte-exact text.
struct Sticker {
    std::string stickerId;
    bool collected = false;
    bool isNew = false;
    int32_t rarity = 0;
};
struct Collection {
    std::string collectionId;
    std::vector<Sticker> entries;
    bool locked = false;
};
struct Album {
    std::vector<Collection> entries;
};
// One field for each kind of value with its own reading or writing rule: float, double, wide
// integer, narrow integer, text and enum.
struct Numbers {
    float ratio = 0;
    double precise = 0;
    int64_t big = 0;
    uint8_t small = 0;
    std::string text;
    test::Side side = test::Side::Angel;
};

} // namespace

// The order of the FIELD entries is the order in the written JSON, and each field name becomes its
// key. Reordering them breaks the byte-exact comparison.
ENGINE_RECORD(Sticker, "Test.Sticker", FIELD(stickerId), FIELD(collected), FIELD(isNew), FIELD(rarity));
ENGINE_RECORD(Collection, "Test.Collection", FIELD(collectionId), FIELD(entries), FIELD(locked));
ENGINE_RECORD(Album, "Test.Album", FIELD(entries));
ENGINE_RECORD(Numbers, "Test.Numbers", FIELD(ratio), FIELD(precise), FIELD(big), FIELD(small), FIELD(text),
              FIELD(side));

TEST(Templates, FieldsReferencesAssetsAndEventsAreRead) {
    Engine engine(Fixtures());
    Template* stage = Resources::Load<Template>("Stages/Door");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(Resources::Load<Template>("Stages/Door"), stage) << "loaded once";
    // The template's door exists in memory and inactive objects are included, yet the search finds
    // none: a template is a pattern and not part of the world.
    EXPECT_EQ(FindFirst<test::Door>(Include::Inactive), nullptr) << "templates are never found";

    auto* door = stage->Root().GetComponent<test::Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->speed, 2.5f);
    EXPECT_EQ(door->side, test::Side::Angel);
    EXPECT_THAT(door->tags, ElementsAre("a", "b"));
    EXPECT_EQ(door->target.Get(), &stage->Root().Child(0));
    // The door's partner is the door itself, so a reference back to the component still being read
    // must resolve too.
    EXPECT_EQ(door->partner.Get(), door);
    EXPECT_EQ(door->light->Owner().Name(), "Lamp");
    // A reference the content leaves unset reads as null.
    EXPECT_EQ(door->outside, nullptr);
    ASSERT_NE(door->settings, nullptr);
    EXPECT_EQ(door->settings->openTime, 1.5f);
    EXPECT_EQ(door->settings.Get(), Resources::Load<test::DoorSettings>("Config/DoorSettings")) << "assets are shared";
    EXPECT_EQ(door->info.entries.size(), 1u);
    EXPECT_EQ(door->info.afterLoads, 1);
    EXPECT_EQ(door->info.entries[0].afterLoads, 1) << "nested records get their hook";
    EXPECT_EQ(door->afterLoads, 1);
    EXPECT_FLOAT_EQ(door->curve.Evaluate(1.5f), 0.5f) << "loops after its last key";
    // The binding comes from content: raising the event on the door calls the light, which notes
    // the value it was given.
    door->opened.Raise(3);
    EXPECT_THAT(door->light->opened, ElementsAre(3));
}

TEST(Templates, SpawnCopiesDeepAndRemapsInternalReferences) {
    Engine engine(Fixtures());
    Template* stage = Resources::Load<Template>("Stages/Door");
    Object& outsider = Object::Create("Outsider");
    auto* prototype = stage->Root().GetComponent<test::Door>();
    // Changes the loaded template in memory. The reference leads out of the template's tree, so a
    // copy must keep it rather than remap it.
    prototype->outside = outsider;
    prototype->runtimeOnly = 7;

    Object& parent = Object::Create("Parent");
    parent.SetPosition({0, 10, 0});
    // The copy keeps its local placement, so under a parent at height 10 it ends up at (0, 10, 0).
    Object& copy = Spawn(stage->Root(), &parent);
    auto* door = copy.GetComponent<test::Door>();
    EXPECT_EQ(copy.Name(), "DoorRoot");
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.Position(), Vector3(0, 10, 0));
    EXPECT_EQ(door->target.Get(), &copy.Child(0)) << "internal references point into the copy";
    EXPECT_EQ(door->partner.Get(), door);
    EXPECT_EQ(&door->light->Owner(), &copy.Child(1));
    EXPECT_EQ(door->outside.Get(), &outsider) << "outside references are kept";
    EXPECT_EQ(door->settings.Get(), prototype->settings.Get());
    EXPECT_EQ(door->runtimeOnly, 42) << "unserialized state takes the defaults";
    // Spawning calls the store hook once on the source and the load hook once on the copy, so
    // state prepared in those hooks travels with it.
    EXPECT_EQ(prototype->beforeStores, 1);
    EXPECT_EQ(door->afterLoads, 1);
    EXPECT_FALSE(copy.Child(1).IsActiveSelf()) << "flags copy as they are";
    door->opened.Raise(1);
    EXPECT_THAT(door->light->opened, ElementsAre(1)) << "the content binding follows the copy";
    // The copy's event must not reach back into the template it was made from.
    EXPECT_TRUE(prototype->light->opened.empty());

    // A copy of a live copy, at a world placement.
    door->speed = 4;
    // The source is now a live object, and the speed of 4 set at run time is copied, not the 2.5
    // from the template. The placement given replaces the source's own.
    Object& second = Spawn(copy, Vector3(1, 2, 3), Quaternion::Identity());
    EXPECT_EQ(second.GetComponent<test::Door>()->speed, 4.0f);
    EXPECT_EQ(second.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(second.GetComponent<test::Door>()->target.Get(), &second.Child(0));

    // The copy goes under another parent but keeps its world position; its local position has to
    // make up the difference.
    Object& kept = SpawnKeepingWorld(copy, &outsider);
    EXPECT_EQ(kept.Position(), copy.Position());

    Ref<Object> dead = Object::Create("Dead");
    dead->DestroyImmediate();
    // A reference to a destroyed object throws instead of giving access to it.
    EXPECT_THROW(Spawn(*dead), ReferenceError);
}

TEST(Templates, SceneInstancesApplyOverrides) {
    Engine engine(Fixtures());
    Scenes::LoadImmediate(2);
    auto doors = FindAll<test::Door>();
    ASSERT_EQ(doors.size(), 1u);
    // Overrides set in the scene win over the template, which has speed 2.5 and side Angel.
    EXPECT_EQ(doors[0]->speed, 9.0f);
    EXPECT_EQ(doors[0]->side, test::Side::Devil);
    EXPECT_EQ(doors[0]->Owner().Name(), "Placed");
    EXPECT_EQ(doors[0]->Owner().Position(), Vector3(0, 0, 5));
}

TEST(Templates, OuterDocumentsReachObjectsBelowAnInstancesRoot) {
    Engine engine(Fixtures());
    // The key "Door" in childOverrides is a path below the instance's root, and "frame/Door/Lamp"
    // is an id followed by such a path. The frame refers to "bell" before that object appears, so
    // references can be resolved only once the whole document is known.
    const JsonDocument document = JsonDocument::Parse(R"({"name": "Outer", "children": [
      {"id": "frame", "name": "Frame", "template": "Stages/Frame",
       "childOverrides": {"Door": {"Test.Door": {"speed": 7, "outside": {"ref": "bell"},
                                                 "opened": [{"target": {"ref": "bell"}, "method": "OnOpened"}]}}}},
      {"id": "bell", "name": "Bell", "components": [
        {"type": "Test.Light"},
        {"type": "Test.Door", "fields": {"target": {"ref": "frame/Door/Lamp"}, "light": {"ref": "frame/Door/Lamp"}}}]}]})",
                                                      JsonSyntax::Strict);
    ASSERT_TRUE(document.IsValid());
    std::unique_ptr<Object> outer = detail::BuildObject(document.Root(), "inline.json");
    Object& inner = *outer->Child(0).FindChild("Door");
    Object& bell = outer->Child(1);
    auto* door = inner.GetComponent<test::Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->speed, 7.0f);
    EXPECT_EQ(door->side, test::Side::Angel) << "fields not named keep the template's values";
    EXPECT_EQ(door->outside.Get(), &bell);
    // The outer document also has objects, but ids used inside the template are looked up within
    // the template's own instance.
    EXPECT_EQ(door->target.Get(), inner.FindChild("Hinge")) << "the template's own references stay inside it";
    door->opened.Raise(3);
    EXPECT_THAT(bell.GetComponent<test::Light>()->opened, ElementsAre(3));
    // The opposite direction: an outer component holds an object and a component from deep inside
    // the instance, both through the same path.
    auto* outsider = bell.GetComponent<test::Door>();
    EXPECT_EQ(outsider->target.Get(), inner.FindChild("Lamp"));
    EXPECT_EQ(outsider->light.Get(), inner.FindChild("Lamp")->GetComponent<test::Light>());
}

TEST(Documents, BadContentNamesWhereAndWhat) {
    Engine engine(Fixtures());
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each row holds one mistake and a fragment of the message it must cause. The fragment names
    // the offending key, value or path, so a row fails if the error comes from a different check.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "No.Such"}]})", "unknown component type"},
        {R"({"name": "A", "components": [{"type": "Test.Door", "fields": {"sped": 1}}]})", "has no field \"sped\""},
        {R"({"name": "A", "components": [{"type": "Test.Door", "fields": {"count": 1.5}}]})", "field count: expected an integer"},
        {R"({"name": "A", "components": [{"type": "Test.Door", "fields": {"side": "Neutral"}}]})", "\"Neutral\" is not a value"},
        {R"({"name": "A", "components": [{"type": "Test.Door", "fields": {"target": {"ref": "nobody"}}}]})", "no object has id \"nobody\""},
        {R"({"id": "x", "name": "A", "children": [{"id": "x", "name": "B"}]})", "duplicate id \"x\""},
        {R"({"id": "x", "name": "A", "components": [{"type": "Test.Door", "fields": {"light": {"ref": "x"}}}]})", "object 'A' has no Test.Light"},
        {R"({"id": "x", "name": "A", "components": [{"type": "Test.Door", "fields": {"target": {"ref": "x", "component": "Test.Door"}}}]})", "the field holds an object"},
        {R"({"name": "A", "components": [{"type": "Test.Door", "fields": {"settings": "Config/Missing"}}]})", "missing asset \"Config/Missing\""},
        {R"({"name": "A", "components": [{"type": "Test.Door", "fields": {"settings": "../../etc/passwd"}}]})", "refused"},
        {R"({"name": "A", "layer": "Nowhere"})", "unknown layer \"Nowhere\""},
        {R"({"name": "A", "colour": "red"})", "unknown object member \"colour\""},
        {R"({"name": "A", "template": "Stages/Missing"})", "missing template"},
        {R"({"name": "A", "childOverrides": {}})", "only a template instance"},
        {R"({"name": "A", "template": "Stages/Frame", "childOverrides": {"Door/Bell": {}}})", "no object at \"Door/Bell\""},
        {R"({"name": "A", "template": "Stages/Frame", "childOverrides": {"Door": {"Test.Light": {}}}})", "\"Door\" has no Test.Light"},
        {R"({"id": "a", "name": "A", "template": "Stages/Frame", "components": []})", "changes components through"},
        {R"({"id": "a", "name": "A", "children": [{"name": "B", "components": [{"type": "Test.Door", "fields": {"target": {"ref": "a/C"}}}]}]})", "no object has id \"a/C\""},
    };
    for (const Case& c : cases) {
        try {
            const JsonDocument document = JsonDocument::Parse(c.json, JsonSyntax::Strict);
            // Makes sure the text is sound JSON, so that the error must come from building and not
            // from parsing.
            ASSERT_TRUE(document.IsValid()) << c.json;
            detail::BuildObject(document.Root(), "inline.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.expected)) << c.json;
            // The name passed to BuildObject has to appear in the message, since it tells a
            // content author which document to open.
            EXPECT_THAT(error.what(), HasSubstr("inline.json")) << c.json;
        }
    }
    // Many of the rows fail after their door has been created, so the count proves that a failed
    // build removes what it had made.
    EXPECT_EQ(FindAll<test::Door>(Include::Inactive).size(), 0u) << "nothing half-built is left behind";
}

TEST(Resources_, PathsMissingDuplicatesAndTexts) {
    Engine engine(Fixtures());
    LogCapture log;
    // A missing resource gives null and an ambiguous or refused path throws, so callers can test
    // for an asset without catching anything.
    EXPECT_EQ(Resources::Load<TextAsset>("Nothing/Here"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a missing resource is not logged";
    ASSERT_NE(Resources::Load<TextAsset>("Notes"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Notes")->Text(), "plain text\n");
    EXPECT_THAT(Resources::Load<TextAsset>("LangTexts")->Text(), HasSubstr("<LangTexts>"));
    // The folder offers more than one match for this name, and the load fails rather than picking
    // one.
    EXPECT_THROW(Resources::Load<TextAsset>("Twice"), ContentError);
    // Absolute paths, backslashes and steps that climb out of the assets folder are refused.
    // "Stages/../../x" shows that climbing is caught in the middle of a path as well.
    for (const char* refused : {"/etc/passwd", "../scenes/Order", "Stages/../../x", "", "Stages\\Door"})
        EXPECT_THROW(Resources::Load<TextAsset>(refused), ArgumentError) << refused;
    Resources::FreeUnusedAssets();
}

TEST(Resources_, ConfigAssetsMayNameEachOtherInALoop) {
    Engine engine(Fixtures());
    auto* a = Resources::Load<test::DoorSettings>("Config/LoopA");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->next.Get(), nullptr);
    EXPECT_EQ(a->next->openTime, 2);
    // To close the loop, an asset must be known to the loader before its fields are read;
    // otherwise A would load B, which would load A again without end.
    EXPECT_EQ(a->next->next.Get(), a) << "the loop closes on the one instance";
    EXPECT_EQ(Resources::Load<test::DoorSettings>("Config/LoopB"), a->next.Get());
    // A bad field inside a loop fails the load, naming the field, and the next try fails alike.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Resources::Load<test::DoorSettings>("Config/BrokenLoopA");
            ADD_FAILURE() << "a bad field must fail the load";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr("openTime"));
        }
    }
    EXPECT_THROW(Resources::Load<test::DoorSettings>("Config/BrokenLoopB"), ContentError) << "from the other end too";
    // A config asset made in code knows its type too.
    test::DoorSettings made;
    // The type is known without a load, so code can make such an asset on its own.
    EXPECT_EQ(made.Type().FullName(), "Test.DoorSettings");
}

TEST(Records, StickerCollectionsWriteByteExact) {
    Album album;
    // The second id contains a quote, which must come out escaped. The last value of each
    // collection is its locked flag.
    album.entries.push_back({"spring", {{"s1", true, false, 2}, {"s\"2", false, true, 0}}, true});
    album.entries.push_back({"summer", {}, false});
    EXPECT_EQ(WriteRecord(album),
              R"({"entries":[{"collectionId":"spring","entries":[{"stickerId":"s1","collected":true,"isNew":false,"rarity":2},)"
              R"({"stickerId":"s\"2","collected":false,"isNew":true,"rarity":0}],"locked":true},)"
              R"({"collectionId":"summer","entries":[],"locked":false}]})");

    // Reading the text into an empty album and writing it again must give the same bytes. A result
    // of nullopt means the read succeeded; otherwise it holds the message.
    Album back;
    ASSERT_EQ(ReadRecord(WriteRecord(album), back), std::nullopt);
    EXPECT_EQ(WriteRecord(back), WriteRecord(album));
}

TEST(Records, ReadingKeepsDefaultsIgnoresUnknownAndReportsWrongKinds) {
    Numbers numbers;
    numbers.text = "kept";
    ASSERT_EQ(ReadRecord(R"({"ratio": 0.1, "big": 9007199254740993, "unknown": [1, 2], "side": "Devil"})", numbers),
              std::nullopt);
    EXPECT_EQ(numbers.ratio, 0.1f);
    // This is 2^53 + 1, which a double cannot hold; it would become ...992. The exact match shows
    // that integers are not read by way of a double.
    EXPECT_EQ(numbers.big, 9007199254740993);
    EXPECT_EQ(numbers.text, "kept");
    EXPECT_EQ(numbers.side, test::Side::Devil);

    // The ratio of 2 is valid, but the wrong kind of text fails the whole read, so neither value
    // is applied.
    auto error = ReadRecord(R"({"text": 5, "ratio": 2})", numbers);
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, HasSubstr("field text"));
    EXPECT_EQ(numbers.ratio, 0.1f) << "a failed read leaves the record as it was";
    EXPECT_TRUE(ReadRecord("[1, 2]", numbers).has_value());
    // 300 does not fit in eight bits; it is reported as an error rather than wrapped to 44.
    EXPECT_TRUE(ReadRecord("{\"small\": 300}", numbers).has_value());
    EXPECT_TRUE(ReadRecord("{oops", numbers).has_value());
}

TEST(Records, FloatsAndStringsWriteInTheirInvariantForms) {
    Numbers numbers;
    numbers.ratio = 0.1f;
    numbers.precise = 1e-5;
    numbers.text = std::string("tab\there\x01 \xC3\xA9");
    // Enums are written as numbers, although the reading test above accepts a name for the same
    // field.
    EXPECT_EQ(WriteRecord(numbers),
              "{\"ratio\":0.1,\"precise\":1E-05,\"big\":0,\"small\":0,\"text\":\"tab\\u0009here\\u0001 \xC3\xA9\",\"side\":0}");

    LogCapture log;
    numbers.ratio = std::numeric_limits<float>::infinity();
    // JSON has no way to write infinity, so 0 takes its place and a warning names the field.
    EXPECT_THAT(WriteRecord(numbers), HasSubstr("\"ratio\":0,"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Field ratio holds a non-finite float; written as 0"));
}

TEST(Documents, EveryEngineComponentTypeCanBeNamedByContent) {
    // Registrations live in the engine library's object files; content must reach them all,
    // even those no code of this program calls.
    for (const char* type : {"Engine.Spline", "Engine.SplineMeshGenerator", "Engine.BoxCollider", "Engine.RigidBody",
                             "Engine.HingeJoint", "Engine.Rope", "Engine.CharacterController"}) {
        // The lookup goes by name alone, as content does, so a type whose registration was not
        // linked in comes back as null here.
        const TypeInfo* info = TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_EQ(info->Category(), TypeCategory::Component) << type;
    }
}

TEST(Enums, NamesComeFromTheRegistrationAndOtherValuesReadAsNumbers) {
    EXPECT_EQ(engine::EnumName(test::Side::Angel), "Angel");
    EXPECT_EQ(engine::EnumName(test::Side::Devil), "Devil");
    // A value without a registered name must still give readable text, so its number is used.
    EXPECT_EQ(engine::EnumName(static_cast<test::Side>(7)), "7");
    // Local to the test and never registered, so even its named value A prints as its number, 0.
    enum class Unregistered { A };
    EXPECT_EQ(engine::EnumName(Unregistered::A), "0");
}
