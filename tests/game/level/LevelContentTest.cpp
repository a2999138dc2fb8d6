/*
 * Checks the game's real assets, not the test fixtures, against each other and against the enums
 * the code uses. Two tests run them through an engine: one builds eleven levels with the store's
 * selected pickups, the other looks up door lines and tier names in both languages. The other two
 * read the JSON from disk with ReadDocument and search it with ForEachComponent, so they see
 * fields as stored, before a component can change them.
 */
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/spline/Spline.h"
#include "game/items/CollectibleObject.h"
#include "game/level/FinishController.h"
#include "game/level/GameSettings.h"
#include "game/level/DoorOptions.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/RuntimeLevelCreator.h"
#include "game/store/CollectibleItemData.h"
#include "game/localization/Language.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/CharityUIController.h"
#include "game/player/PlayerType.h"
#include "game/store/StoreManager.h"
#include "engine/core/Fields.h"
#include "engine/text/JsonDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that can't be opened reads as empty text and raises nothing here, so callers check
// IsValid before they use the root.
engine::JsonDocument ReadDocument(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return engine::JsonDocument::Parse(text.str(), engine::JsonSyntax::Strict);
}

// Calls `visit` with the fields of every component of `type` in a scene or template document,
// and the name of the object that carries it.
void ForEachComponent(engine::JsonNode node, const std::string& type,
                      const std::function<void(const std::string&, engine::JsonNode)>& visit) {
    // Visits a node's own components first, then goes down depth first. Lists that a node lacks
    // have to read as empty, since one function serves both objects with children and a scene root
    // with objects.
    for (engine::JsonNode component : node["components"].Elements())
        if (component["type"].Text() == type) visit(std::string(node["name"].Text()), component["fields"]);
    for (engine::JsonNode child : node["children"].Elements()) ForEachComponent(child, type, visit);
    for (engine::JsonNode object : node["objects"].Elements()) ForEachComponent(object, type, visit);
}

} // namespace

// The game's own level content builds cleanly with the game's store.
TEST(LevelContent, EveryLevelBuildsWithTheSelectedPickups) {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    engine::Engine engine(settings);
    // Captures from before the store is spawned until the end of the test, so the IsQuiet check at
    // the bottom covers the store and all eleven builds.
    engine::LogCapture log;
    engine::Spawn(engine::Resources::Load<engine::Template>("Shell/StoreManager")->Root());
    auto& creator = engine::Object::Create("Creator").AddComponent<RuntimeLevelCreator>();
    creator.sampleLevel = {engine::Resources::Load<engine::Template>("Levels/SampleLevel"), "Levels/SampleLevel"};
    creator.finishTemplate = {engine::Resources::Load<engine::Template>("Levels/Finish"), "Levels/Finish"};
    engine.Step(1.0 / 60); // the store applies its save
    const CollectibleItemData* set = StoreManager::instance->GetSelectedItem<CollectibleItemData>();
    ASSERT_NE(set, nullptr);

    int tutorials = 0;
    for (int n = 1; n <= 11; ++n) {
        const auto* data = engine::Resources::Load<Game::LevelData>("Levels/Level" + std::to_string(n));
        ASSERT_NE(data, nullptr) << n;
        EXPECT_EQ(data->levelID, n);
        tutorials += data->isTutorial;
        LevelManager* level = creator.CreateLevel(*data, "", "", "");
        ASSERT_NE(level, nullptr);
        // Stage IDs are separated by commas, so the count is commas plus one: "3,5,8" has two
        // commas and needs three splines. An empty string would still count as one stage.
        const size_t stages = static_cast<size_t>(std::count(data->stageIDs.begin(), data->stageIDs.end(), ',') + 1);
        EXPECT_EQ(level->splineList.size(), stages) << n;
        ASSERT_NE(level->FinishController(), nullptr) << n;
        EXPECT_NE(level->FinishController()->finishAngel->walkRoad, nullptr);
        for (const CollectibleObject* item : level->Owner().GetComponentsInChildren<CollectibleObject>()) {
            // No frame is stepped between the build and this loop, so items already marked
            // destroyed may still be listed; they are not part of the finished level.
            if (item->IsDestroyed()) continue;
            const bool fromSet = item->Owner().Name().starts_with("BookGood") || item->Owner().Name().starts_with("BookBad");
            // Reads as "a Book must come from the set": a Book named BookGood2 passes, a Book with
            // another name fails, and items of other types pass whatever their name.
            EXPECT_TRUE(fromSet || item->collectableType != CollectableType::Book) << item->Owner().Path();
        }
        // Removes the level at once, without waiting for a frame, so the next one is built without
        // this one's objects around it.
        level->Owner().DestroyImmediate();
    }
    EXPECT_GE(tutorials, 1);
    EXPECT_TRUE(engine::Resources::Load<Game::LevelData>("Levels/Level1")->isTutorial);
    EXPECT_EQ(engine::Resources::Load<Game::LevelData>("Levels/Level1")->stageIDs.substr(0, 2), "LS");
    // kForwardSpeed in FinishChartTest.cpp repeats this value; change the two together, or the
    // glides there no longer run at the game's speed.
    EXPECT_EQ(engine::Resources::Load<Game::GameSettings>("Settings/GameSettings")->forwardSpeed, 7.25f);
    EXPECT_FALSE(engine::Resources::Load<Game::DoorOptions>("Settings/DoorOptions")->good.empty());
    // On failure only the first message is printed; the empty check keeps front() from being
    // called on an empty list.
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? "" : log.Messages().front());
}

// Every line a door can show and every tier name the bar can show reads in both languages.
TEST(LevelContent, EveryDoorLineAndTierNameIsTranslated) {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    engine::Engine engine(settings);
    const auto* doors = engine::Resources::Load<Game::DoorOptions>("Settings/DoorOptions");
    ASSERT_NE(doors, nullptr);
    std::vector<std::string> keys;
    for (const auto* list : {&doors->good, &doors->bad}) keys.insert(keys.end(), list->begin(), list->end());
    // The enum names themselves are the translation keys, so renaming a LocalizedPlayerType value
    // needs the same change in the language texts. The bound of 7 has to grow with the enum.
    for (int32_t tier = 0; tier < 7; ++tier)
        keys.push_back(engine::EnumName(static_cast<CharityUIController::LocalizedPlayerType>(tier)));

    for (const Language language : {Language::EN, Language::FR}) {
        LocalizationManager::SetCurrentLanguage(language);
        for (const std::string& key : keys) {
            EXPECT_TRUE(LocalizationManager::HasKey(key)) << "LangTexts: " << key << " has no " << engine::EnumName(language);
            // HasKey alone would accept a key whose text is blank, so the text is checked too.
            EXPECT_FALSE(LocalizationManager::GetText(key).empty()) << "LangTexts: " << key;
        }
    }
}

// The goodness meter reads the stored bands before the outfit controller rebuilds them: every
// character stores all seven tiers, each with a width and a model, end to end from -100 to 100.
TEST(LevelContent, EveryCharacterStoresAllSevenTiers) {
    const std::filesystem::path folder = std::filesystem::path(ASSETS_DIR) / "resources" / "Characters";
    int characters = 0;
    // Each entry in the folder is parsed as a character, so any other file put there fails the
    // test. An invalid document ends the whole test at that file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const engine::JsonDocument document = ReadDocument(entry.path());
        ASSERT_TRUE(document.IsValid()) << entry.path();
        const std::string file = entry.path().filename().string();
        int controllers = 0;
        // An ASSERT inside this lambda leaves only the lambda: the controller count below is still
        // checked and the next files are still read.
        ForEachComponent(document.Root(), "PlayerOutfitController", [&](const std::string& object, engine::JsonNode fields) {
            ++controllers;
            const std::string where = file + ": " + object + ": ";
            const engine::JsonNode keys = fields["thresholdNew"]["keyData"];
            const engine::JsonNode spans = fields["thresholdNew"]["valueData"];
            const engine::JsonNode models = fields["playersNew"]["keyData"];
            ASSERT_EQ(keys.Count(), 7u) << where << "thresholdNew.keyData";
            ASSERT_EQ(spans.Count(), 7u) << where << "thresholdNew.valueData";
            ASSERT_EQ(models.Count(), 7u) << where << "playersNew.keyData";
            EXPECT_EQ(fields["playersNew"]["valueData"].Count(), 7u) << where << "playersNew.valueData";
            // Carries each band's end to the next band's start. With bands [-100, -60] and [-60,
            // -20], the first start matches -100, previousEnd becomes -60 and the second start
            // matches it; a start of -59 would be a gap and fail.
            double previousEnd = -100;
            for (size_t i = 0; i < 7; ++i) {
                const std::string tier(engine::EnumName(static_cast<PlayerType>(i)));
                // The order matters as well as the names: entry i has to be the tier whose
                // PlayerType value is i, in both the bands and the models.
                EXPECT_EQ(keys[i].Text(), tier) << where << "thresholdNew.keyData[" << i << "]";
                EXPECT_EQ(models[i].Text(), tier) << where << "playersNew.keyData[" << i << "]";
                EXPECT_EQ(spans[i][0].Number(), previousEnd) << where << "thresholdNew.valueData[" << i << "]";
                EXPECT_GT(spans[i][1].Number(), spans[i][0].Number()) << where << "thresholdNew.valueData[" << i << "]";
                previousEnd = spans[i][1].Number();
            }
            EXPECT_EQ(previousEnd, 100) << where << "thresholdNew.valueData[6]";
        });
        // Needed because the lambda never runs for a character without a controller, which would
        // otherwise pass unchecked.
        EXPECT_EQ(controllers, 1) << file;
        ++characters;
    }
    // Keeps an empty or nearly empty folder from passing just because the loop had little to
    // check.
    EXPECT_GE(characters, 2);
}

// The props change theme every `unlockLevelCount` levels, and the menu's strip counts the same
// block with one label per level.
TEST(LevelContent, ThePropThemesAndTheMenuStripCountTheSameLevels) {
    const engine::JsonDocument scene = ReadDocument(std::filesystem::path(ASSETS_DIR) / "scenes" / "Game.json");
    const engine::JsonDocument shell =
        ReadDocument(std::filesystem::path(ASSETS_DIR) / "resources" / "Shell" / "Panels" / "MenuPanel.json");
    ASSERT_TRUE(scene.IsValid());
    ASSERT_TRUE(shell.IsValid());
    std::vector<double> propCounts;
    // Must run before the menu is searched, because the second lambda compares against the counts
    // gathered here.
    ForEachComponent(scene.Root(), "PropController",
                     [&](const std::string&, engine::JsonNode fields) { propCounts.push_back(fields["unlockLevelCount"].Number()); });
    int strips = 0;
    ForEachComponent(shell.Root(), "EnvironmentUI", [&](const std::string& object, engine::JsonNode fields) {
        ++strips;
        // Guards the propCounts[0] reads below; with no PropController in the scene, or with
        // several, there is no single count to compare to.
        ASSERT_EQ(propCounts.size(), 1u) << "scenes/Game.json: one PropController";
        EXPECT_EQ(fields["unlockLevelCount"].Number(), propCounts[0]) << "Shell/Panels/MenuPanel: " << object << ": unlockLevelCount";
        EXPECT_EQ(static_cast<double>(fields["levelTexts"].Count()), propCounts[0]) << "Shell/Panels/MenuPanel: " << object << ": levelTexts";
        EXPECT_EQ(fields["unlockItems"].Count(), fields["unlockItemsGrey"].Count()) << "Shell/Panels/MenuPanel: " << object << ": icons";
    });
    // Without this, a menu panel that lost its strip would pass, since none of the checks in the
    // lambda would run.
    EXPECT_EQ(strips, 1);
}
