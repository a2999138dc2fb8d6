/*
 * Tests saving, loading and deleting the marked classes, with Prefs as the store and the full
 * class name as the key. The static fields of ProgressSave and WalletSave are the live data, and
 * SaveManager copies them to and from the stored text. The fixture attaches recorders to the
 * manager's events, so a test can check what was announced, and in which order, next to the fields
 * and the log. SaveManager is also a component, and the last tests place it in the world to check
 * loading at start-up and the rule of a single instance. Fields, events and the debug flag are
 * static, so the fixture restores them around each test.
 */
#include "foundation/utilities/SaveManager.h"

#include "foundation/utilities/SaveDefinitionClassAttribute.h"
#include "foundation/utilities/SaveFormatError.h"

#include "engine/content/Documents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/JsonDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using Pellarin::Utilities::SaveManager;
using ::testing::ElementsAre;

namespace SaveManagerTests {

// Two fields exist to provoke failures: a Cells element with a missing component breaks a load,
// and a null in Tags breaks a save.
class ProgressSave {
public:
    static int32_t Level;
    static std::vector<std::string> Items;
    static std::optional<std::string> Current;
    static std::optional<std::vector<engine::Vector2Int>> Cells;
    static std::vector<std::optional<std::string>> Tags;
};
int32_t ProgressSave::Level;
std::vector<std::string> ProgressSave::Items;
std::optional<std::string> ProgressSave::Current;
std::optional<std::vector<engine::Vector2Int>> ProgressSave::Cells;
std::vector<std::optional<std::string>> ProgressSave::Tags;

// A second class shows that a failure or a delete in ProgressSave leaves other classes alone.
class WalletSave {
public:
    static int32_t Coins;
};
int32_t WalletSave::Coins;

// Has no SAVE_DEFINITION_CLASS below, which makes it the case that SaveManager must refuse.
class Unmarked {
public:
    static int32_t Value;
};
int32_t Unmarked::Value;

} // namespace SaveManagerTests

// The order of these two registrations is the order that the last test expects from the class
// list.
SAVE_DEFINITION_CLASS(SaveManagerTests::ProgressSave, "SaveManagerTests.ProgressSave", SAVE_FIELD(Level),
                      SAVE_FIELD(Items), SAVE_FIELD(Current), SAVE_FIELD(Cells), SAVE_FIELD(Tags));
SAVE_DEFINITION_CLASS(SaveManagerTests::WalletSave, "SaveManagerTests.WalletSave", SAVE_FIELD(Coins));

namespace {

using namespace SaveManagerTests;

// Serves as the registered class name, as the key in Prefs and as the name carried by the events.
constexpr const char* kProgress = "SaveManagerTests.ProgressSave";
constexpr const char* kWallet = "SaveManagerTests.WalletSave";

// Builds an object tree from strict JSON and places it in the world. SaveManager components in it
// have already done their automatic load when this returns, so tests set up Prefs before the call
// and check fields right after it.
engine::Object& Build(std::string_view json) {
    const engine::JsonDocument document = engine::JsonDocument::Parse(json, engine::JsonSyntax::Strict);
    return engine::detail::World::Get().Place(engine::detail::BuildObject(document.Root(), "inline.json"), nullptr,
                                              nullptr);
}

class SaveManagerTest : public ::testing::Test {
protected:
    SaveManagerTest() {
        Reset();
        SaveManager::IsShowDebugLog = false;
        // Makes a handler for one kind of event; it adds a line such as "saved
        // SaveManagerTests.WalletSave" to events.
        auto record = [this](const char* what) {
            return [this, what](const std::string& name) { events.push_back(std::string(what) + " " + name); };
        };
        // The destructor removes the handlers by position, so this order of loaded, saved, deleted
        // has to stay the same there, and likewise for allTokens.
        tokens = {SaveManager::OnSaveClassLoaded.Add(record("loaded")), SaveManager::OnSaveClassSaved.Add(record("saved")),
                  SaveManager::OnSaveClassDeleted.Add(record("deleted"))};
        allTokens = {SaveManager::OnAllSaveClassesLoaded.Add([this] { events.push_back("all loaded"); }),
                     SaveManager::OnAllSaveClassesSaved.Add([this] { events.push_back("all saved"); }),
                     SaveManager::OnAllSaveClassesDeleted.Add([this] { events.push_back("all deleted"); })};
    }
    // The handlers capture this fixture while the events are static. Left attached, they would
    // write into a destroyed object during the next test.
    ~SaveManagerTest() override {
        SaveManager::OnSaveClassLoaded.Remove(tokens[0]);
        SaveManager::OnSaveClassSaved.Remove(tokens[1]);
        SaveManager::OnSaveClassDeleted.Remove(tokens[2]);
        SaveManager::OnAllSaveClassesLoaded.Remove(allTokens[0]);
        SaveManager::OnAllSaveClassesSaved.Remove(allTokens[1]);
        SaveManager::OnAllSaveClassesDeleted.Remove(allTokens[2]);
        SaveManager::IsShowDebugLog = false;
        Reset();
    }
    // A field added to either class belongs here as well, since a leftover value would reach the
    // next test.
    static void Reset() {
        ProgressSave::Level = 0;
        ProgressSave::Items.clear();
        ProgressSave::Current.reset();
        ProgressSave::Cells.reset();
        ProgressSave::Tags.clear();
        WalletSave::Coins = 0;
    }
    // The events about the two classes of this file, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> mine;
        for (const std::string& event : events) {
            // Operations on all classes also reach any other marked class in the program, whose
            // events are dropped here. The summary events carry no class name and are recognised
            // by their first word.
            if (event.find("SaveManagerTests.") != std::string::npos || event.starts_with("all")) mine.push_back(event);
        }
        return mine;
    }

    // Declared first, so the engine exists before the constructor body uses SaveManager and
    // outlives the other members.
    engine::Engine engine;
    std::vector<std::string> events;
    std::vector<engine::EventToken> tokens;
    std::vector<engine::EventToken> allTokens;
};

TEST_F(SaveManagerTest, SavedClassesComeBackUnderTheirFullName) {
    ProgressSave::Level = 12;
    ProgressSave::Items = {"cap", "cape"};
    ProgressSave::Cells = std::vector<engine::Vector2Int>{{1, 2}};
    SaveManager::SaveClass<ProgressSave>();
    // Current is null and leaves no member, while the empty Tags list is written as [].
    EXPECT_EQ(Prefs::GetString(kProgress), R"({"Level":12,"Items":["cap","cape"],"Cells":[{"x":1,"y":2}],"Tags":[]})");

    Reset();
    ProgressSave::Current = "kept"; // absent from the text: keeps its value
    SaveManager::LoadClass<ProgressSave>();
    EXPECT_EQ(ProgressSave::Level, 12);
    EXPECT_EQ(ProgressSave::Items, (std::vector<std::string>{"cap", "cape"}));
    EXPECT_EQ(ProgressSave::Current, "kept");
    EXPECT_THAT(Events(), ElementsAre(std::string("saved ") + kProgress, std::string("loaded ") + kProgress));
}

TEST_F(SaveManagerTest, OneUnreadableTextLeavesItsClassAndTheOthersStillLoad) {
    // The first member reads; the second is an error: the class goes back to what it held.
    Prefs::SetString(kProgress, R"({"Level":99,"Cells":[{"x":1}]})");
    Prefs::SetString(kWallet, R"({"Coins":40})");
    ProgressSave::Level = 3;
    LogCapture log;
    SaveManager::LoadAllClasses();
    EXPECT_EQ(ProgressSave::Level, 3);
    EXPECT_FALSE(ProgressSave::Cells.has_value());
    EXPECT_EQ(WalletSave::Coins, 40);
    // The failed class sends no loaded event, but the summary event still follows once the others
    // are done.
    EXPECT_THAT(Events(), ElementsAre(std::string("loaded ") + kWallet, "all loaded"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_THAT(log.Messages()[0], ::testing::StartsWith(std::string(kProgress) + " class could not be loaded"));

    // An unclosed object, a bare null, a string left open by an escaped quote and a number that no
    // int32_t can hold. A load reports each of them as one logged error and does not throw to its
    // caller.
    for (const char* text : {R"({"Level":5)", "null", R"({"Items":["C:\"]})", R"({"Level":1e999})"}) {
        Prefs::SetString(kProgress, text);
        // Cleared on each pass, so the count of 1 belongs to the current text alone.
        log.Clear();
        SaveManager::LoadClass(kProgress);
        EXPECT_EQ(ProgressSave::Level, 3) << text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text;
    }
}

TEST_F(SaveManagerTest, AnEmptyOrMissingTextIsNoErrorAndNoEvent) {
    ProgressSave::Level = 4;
    LogCapture log;
    SaveManager::LoadClass(kProgress); // missing
    // This is the state a deleted class is left in, so loading it has to be as quiet as loading a
    // missing key.
    Prefs::SetString(kProgress, "");
    SaveManager::LoadClass(kProgress);
    EXPECT_EQ(ProgressSave::Level, 4);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(SaveManagerTest, UnmarkedClassesAreRefusedByName) {
    LogCapture log;
    // A refusal is a log message, not an exception, and the exact wording is checked. Nothing
    // reaches Prefs.
    SaveManager::SaveClass<Unmarked>();
    SaveManager::LoadClass<Unmarked>();
    EXPECT_THAT(log.Messages(), ElementsAre("SaveManagerTests.Unmarked class is can not be saved this type.",
                                            "SaveManagerTests.Unmarked class is can not be loaded this type."));
    EXPECT_FALSE(Prefs::HasKey("SaveManagerTests.Unmarked"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(SaveManagerTest, AFailedSaveIsAnErrorAndKeepsThePreviousText) {
    Prefs::SetString(kProgress, R"({"Level":1})");
    // The null element cannot be written, so the serializer throws partway through the class.
    ProgressSave::Tags = {"a", std::nullopt};
    LogCapture log;
    // A failed save logs and also throws to the caller, whereas a failed load only logs.
    EXPECT_THROW(SaveManager::SaveClass(kProgress), Pellarin::Utilities::SaveFormatError);
    // The stored text is still the old one, so a failed save costs no earlier progress.
    EXPECT_EQ(Prefs::GetString(kProgress), R"({"Level":1})");
    EXPECT_TRUE(Events().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_THAT(log.Messages()[0], ::testing::StartsWith(std::string(kProgress) + " class could not be saved"));
}

TEST_F(SaveManagerTest, DeletingStoresTheEmptyTextAndNullsTheFields) {
    ProgressSave::Level = 7;
    ProgressSave::Items = {"a"};
    ProgressSave::Current = "x";
    // An empty list rather than null, so the check for null after the delete proves that the field
    // was really reset.
    ProgressSave::Cells = std::vector<engine::Vector2Int>{};
    WalletSave::Coins = 5;
    SaveManager::SaveAllClasses();
    // Turned on after the save, for the success messages checked below.
    SaveManager::IsShowDebugLog = true;
    LogCapture log;
    SaveManager::DeleteSaveClass(kProgress);
    // The key stays in Prefs with an empty text instead of being removed.
    EXPECT_TRUE(Prefs::HasKey(kProgress));
    EXPECT_EQ(Prefs::GetString(kProgress), "");
    EXPECT_EQ(ProgressSave::Level, 0);
    EXPECT_TRUE(ProgressSave::Items.empty());
    EXPECT_FALSE(ProgressSave::Current.has_value());
    EXPECT_FALSE(ProgressSave::Cells.has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(kProgress) + " class has been deleted successfully."));

    // The stored text is empty, so this load changes nothing and cannot turn Cells back into an
    // empty list.
    SaveManager::LoadClass(kProgress);
    EXPECT_FALSE(ProgressSave::Cells.has_value()) << "a following load leaves them null";
    EXPECT_EQ(WalletSave::Coins, 5);

    SaveManager::DeleteAllSaveClasses();
    EXPECT_EQ(WalletSave::Coins, 0);
    // The fallback "none" would show up if the key were missing, so this tells an empty stored
    // text from no entry.
    EXPECT_EQ(Prefs::GetString(kWallet, "none"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "All save classes have been deleted successfully."));
    const std::vector<std::string> seen = Events();
    // The summary event comes after those of the single classes.
    EXPECT_EQ(seen.back(), "all deleted");
    EXPECT_THAT(seen, ::testing::Contains("all saved"));
    EXPECT_THAT(seen, ::testing::Contains(std::string("deleted ") + kWallet));
}

TEST_F(SaveManagerTest, TheLastLoadedComponentIsRegisteredAndLoadsOnce) {
    Prefs::SetString(kWallet, R"({"Coins":11})");
    LogCapture log;
    // Two managers in one tree: the component on Second stays and the one on First is destroyed,
    // as the error text says. The debug flag is set through the fields of Second.
    engine::Object& root = Build(R"({"name": "Root", "children": [
        {"name": "First", "components": [{"type": "Pellarin.Utilities.SaveManager"}]},
        {"name": "Second", "components": [{"type": "Pellarin.Utilities.SaveManager", "fields": {"isShowDebugLog": true}}]}]})");
    EXPECT_EQ(WalletSave::Coins, 11);
    EXPECT_TRUE(SaveManager::IsShowDebugLog);
    // A single load is seen although two components were placed.
    EXPECT_THAT(Events(), ElementsAre(std::string("loaded ") + kWallet, "all loaded"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is already another instance of SaveManager. You should avoid having "
                                              "two instances of SaveManager at the same time. Destroying second "
                                              "instance that is attached to : First"));
    // The message appears only if the flag from the fields was in place before the automatic load
    // ran.
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(kWallet) + " class has been loaded successfully."));
    EXPECT_EQ(root.Child(0).GetComponent<SaveManager>(), nullptr);
    ASSERT_NE(root.Child(1).GetComponent<SaveManager>(), nullptr);
    EXPECT_EQ(SaveManager::Instance(), root.Child(1).GetComponent<SaveManager>());

    // Added while the game runs, without a load: it destroys itself and loads nothing.
    events.clear();
    engine::Object& late = engine::Object::Create("Late");
    late.AddComponent<SaveManager>();
    // The rule is reversed for a component added at run time: here the newcomer goes and the
    // existing instance stays.
    EXPECT_EQ(late.GetComponent<SaveManager>(), nullptr);
    EXPECT_TRUE(Events().empty());
    // Destroying the object that carries the manager must also clear the instance, so that no
    // stale pointer remains.
    root.DestroyImmediate();
    EXPECT_EQ(SaveManager::Instance(), nullptr);
}

TEST_F(SaveManagerTest, AutoLoadCanBeTurnedOff) {
    Prefs::SetString(kWallet, R"({"Coins":11})");
    // The previous test leaves this field out and does load, so loading is the default and false
    // has to be given explicitly.
    Build(R"({"name": "Saves", "components": [{"type": "Pellarin.Utilities.SaveManager",
              "fields": {"isAutoLoadAtAwake": false}}]})");
    EXPECT_EQ(WalletSave::Coins, 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(SaveManagerTest, TheListHoldsTheMarkedClassesInTheOrderTheyWereMarked) {
    const auto& list = SaveManager::SaveClassList();
    std::vector<std::string> mine;
    for (const auto* saveClass : list) {
        // Keeps the check independent of any other marked class in the same program.
        if (saveClass->fullName.starts_with("SaveManagerTests.")) mine.push_back(saveClass->fullName);
    }
    EXPECT_THAT(mine, ElementsAre(kProgress, kWallet));
    // Compares addresses: repeated calls return the same list instead of building a new one.
    EXPECT_EQ(&SaveManager::SaveClassList(), &list);
    EXPECT_TRUE(SaveManager::ResetField(kWallet, "Coins"));
    // A field name that the class did not register gives false instead of an exception.
    EXPECT_FALSE(SaveManager::ResetField(kWallet, "Gems"));
}

} // namespace
