/*
 * Drives the localization manager from the device language to the text and font that a label
 * shows. A typical test starts an engine with a fixture folder and a device language, then creates
 * a manager, which picks the language, loads the table and picks a font record as it is activated.
 * Labels made afterwards take their font at creation and their text at the next step, so the order
 * is engine, manager, texts, step. Language, table and font are read through static calls and
 * outlive the manager. The last test loads the game's own assets instead of the fixtures.
 */
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizeObjectSwitcher.h"
#include "game/localization/LocalizeTextMesh.h"
#include "game/localization/LocalizeTextMeshFont.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/services/OrvanePlume.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Label;
using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using MaterialType = LocalizedFont::MaterialType;

namespace {

// One step of this length is enough for a new localizer to set its text.
constexpr double kFrame = 1.0 / 60.0;

// The root decides which text table and templates are found, and the language string is what the
// manager maps to a Language.
engine::EngineSettings Device(const std::string& root, const std::string& systemLanguage) {
    engine::EngineSettings settings;
    settings.assets = root;
    settings.device.systemLanguage = systemLanguage;
    return settings;
}

const std::string kTexts = FIXTURES_DIR "/game/localization/texts";

// Spawns a manager template of the resources (allFonts set there).
LocalizationManager& SpawnManager(const char* path) {
    const engine::Template* shell = engine::Resources::Load<engine::Template>(path);
    // The function returns a reference, so a missing template has to end the test here instead of
    // being dereferenced below.
    if (shell == nullptr) throw std::runtime_error(std::string("no template ") + path);
    return *engine::Spawn(shell->Root()).GetComponent<LocalizationManager>();
}

// A manager made by code, with its fonts set before it is created.
LocalizationManager& MakeManager(std::vector<LocalizedFont> fonts) {
    Object& object = Object::Create("Localization");
    // Activation is what starts the manager, and it reads allFonts at that moment. On an active
    // object it would start with an empty list, before the next lines could fill it.
    object.SetActive(false);
    auto& manager = object.AddComponent<LocalizationManager>();
    manager.allFonts = std::move(fonts);
    object.SetActive(true);
    return manager;
}

// A scene text as authors place it: a label with its English text, then the localizer.
struct SceneText {
    // Both references point to components of the scene object, so they may be used as long as that
    // object lives.
    Label& label;
    LocalizeTextMesh& localizer;
};
SceneText MakeText(const std::string& name, const std::string& key, const std::string& english,
                   MaterialType materialType = MaterialType::Default) {
    Object& object = Object::Create(name);
    // Held inactive until key, style and brackets are set, because the localizer takes its font as
    // soon as the object is activated.
    object.SetActive(false);
    auto& label = object.AddComponent<Label>();
    label.text = english;
    label.font = "Scene Font";
    auto& localizer = object.AddComponent<LocalizeTextMesh>();
    localizer.localizedTextKey = key;
    localizer.materialType = materialType;
    // The brackets show where a text came from: "[Stufe]" passed through the localizer, while a
    // bare "Level" is still the scene's own.
    localizer.staticTextBeforeLocalized = "[";
    localizer.staticTextAfterLocalized = "]";
    object.SetActive(true);
    return {label, localizer};
}

} // namespace

TEST(LocalizationManagerTest, TheDeviceLanguageChoosesTheLanguage) {
    struct Case {
        const char* device;
        Language expected;
    };
    // Plain "Chinese" counts as simplified. Devices whose language has no counterpart here, such
    // as Korean or Russian, end up with English.
    const Case cases[] = {
        {"Chinese", Language::ZH_CN},  {"ChineseSimplified", Language::ZH_CN}, {"ChineseTraditional", Language::ZH_TW},
        {"French", Language::FR},      {"German", Language::DE},               {"Italian", Language::IT},
        {"Japanese", Language::JA},    {"Spanish", Language::ES},              {"English", Language::EN},
        {"Korean", Language::EN},      {"Indonesian", Language::EN},           {"Portuguese", Language::EN},
        {"Russian", Language::EN},     {"", Language::EN},
    };
    LogCapture log; // the fixture's repeated key warns at every load
    for (const Case& c : cases) {
        engine::Engine engine{Device(kTexts, c.device)};
        SpawnManager("Localization");
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.expected) << c.device;
        // If the manager had stored nothing, the fallback of -1 would come back and fail the
        // comparison.
        EXPECT_EQ(engine::Prefs::GetInt(LocalizationManager::CurrentLangKey, -1), static_cast<int>(c.expected)) << c.device;
    }
    // The services' China build speaks Chinese whatever the device says.
    for (const auto& [device, expected] : {std::pair{"English", Language::ZH_CN}, std::pair{"ChineseTraditional", Language::ZH_TW},
                                           std::pair{"French", Language::ZH_CN}}) {
        engine::Engine engine{Device(kTexts, device)};
        // Has to come before the manager is spawned, since the language is chosen during its
        // creation. ChineseTraditional stays ZH_TW in this build, while English and French both
        // become ZH_CN.
        engine::OrvanePlume::SetChinaBuild(true);
        SpawnManager("Localization");
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), expected) << device;
        // No ZH record in these fonts: the first record stands in.
        EXPECT_EQ(LocalizationManager::CurrentFont()->fontAsset, "JA Font") << device;
    }
}

// The fixture has no German font record. German gets the EN record although the JA record comes
// first in the list, so this is a different fallback from the first-record one used for Chinese
// above.
TEST(LocalizationManagerTest, AGermanDeviceGetsTheGermanTextsWithTheEnglishFontRecord) {
    engine::Engine engine{Device(kTexts, "German")};
    LogCapture log;
    SpawnManager("Localization");
    ASSERT_EQ(LocalizationManager::CurrentLanguage(), Language::DE);
    // Duplicate key: warned once per load, the first entry's text kept; within an entry the first
    // element of the language wins.
    EXPECT_EQ(LocalizationManager::GetText("Gameplay.Level"), "Stufe");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Gameplay.Level has been found multiple times in the XML allowed only once!"));
    EXPECT_EQ(LocalizationManager::GetText("Store.Pets"), "Haustiere");
    EXPECT_FALSE(LocalizationManager::HasKey("Store.Characters")); // no DE element: no entry
    // A key without an entry is returned as its own text, so a caller always has something to
    // show.
    EXPECT_EQ(LocalizationManager::GetText("Store.Characters"), "Store.Characters");
    EXPECT_FALSE(LocalizationManager::HasKey("Not.AnEntry"));
    EXPECT_TRUE(LocalizationManager::HasKey("Empty"));
    EXPECT_EQ(LocalizationManager::GetText("Empty"), "");
    // The three entries are Gameplay.Level, counted once despite its duplicate, Store.Pets and
    // Empty. Store.Characters is left out because it has no German text.
    EXPECT_EQ(LocalizationManager::Content().size(), 3u);

    const LocalizedFont* font = LocalizationManager::CurrentFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->languageType, Language::EN);
    EXPECT_EQ(font->fontAsset, "EN Font");

    // Drops the duplicate key warning of the load, so that the count at the end covers the three
    // labels alone.
    log.Clear();
    SceneText level = MakeText("LevelText", "Gameplay.Level", "Level", MaterialType::RedOutline);
    SceneText missing = MakeText("CharactersTab", "Store.Characters", "Characters");
    SceneText blue = MakeText("PetsTab", "Store.Pets", "Pets", MaterialType::BlueOutline);
    // The font applies at creation, the text at the first frame.
    EXPECT_EQ(level.label.Font(), "EN Font");
    EXPECT_EQ(level.label.FontMaterial()->Name(), "EN RedOutline");
    EXPECT_EQ(blue.label.FontMaterial(), nullptr); // the record leaves that style unset
    // The German text is already in the table, yet the label keeps its scene text until the first
    // step.
    EXPECT_EQ(level.label.Text(), "Level");
    engine.Step(kFrame);
    EXPECT_EQ(level.label.Text(), "[Stufe]");
    EXPECT_EQ(blue.label.Text(), "[Haustiere]");
    EXPECT_EQ(missing.label.Text(), "Characters"); // left as the scene has it, with a warning
    EXPECT_EQ(missing.label.Font(), "EN Font");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Store.Characters not found at CharactersTab."));
    // The single warning is the missing key's. The unset BlueOutline material is passed over
    // silently.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// In English the localizers leave labels as the scene has them, although the English table is
// loaded and GetText() answers from it.
TEST(LocalizationManagerTest, EnglishAndUnmappedDevicesKeepTheSceneButReadTheTable) {
    for (const char* device : {"English", "Korean"}) {
        engine::Engine engine{Device(kTexts, device)};
        // This capture takes the warnings of the load. The second one starts after it, so its
        // IsQuiet() speaks for the labels alone.
        LogCapture load;
        SpawnManager("Localization");
        EXPECT_EQ(LocalizationManager::GetText("Gameplay.Level"), "Level") << device; // EN is loaded too
        LogCapture log;
        // The scene text differs on purpose from the table's "Level". If the localizer did replace
        // it, the label would read "[Level]" and the check would fail.
        SceneText level = MakeText("LevelText", "Gameplay.Level", "Level 1");
        SceneText missing = MakeText("Other", "No.Such.Key", "Other");
        engine.Step(kFrame);
        EXPECT_EQ(level.label.Text(), "Level 1") << device;
        EXPECT_EQ(level.label.Font(), "Scene Font") << device;
        EXPECT_EQ(level.label.FontMaterial(), nullptr) << device;
        EXPECT_EQ(missing.label.Text(), "Other") << device;
        EXPECT_TRUE(log.IsQuiet()) << device; // English looks nothing up
    }
}

TEST(LocalizationManagerTest, ChangingTheLanguageReappliesTextsFontsAndObjects) {
    engine::Engine engine{Device(kTexts, "English")};
    LogCapture log;
    SpawnManager("Localization");
    SceneText level = MakeText("LevelText", "Gameplay.Level", "Level");
    Object& fontOnly = Object::Create("Title");
    Label& title = fontOnly.AddComponent<Label>();
    title.text = "Title";
    // This component changes the font and material but not the text, which is why the label still
    // reads "Title" after the switch to Japanese.
    fontOnly.AddComponent<LocalizeTextMeshFont>();
    Object& english = Object::Create("EnglishLogo");
    Object& localized = Object::Create("LocalizedLogo");
    Object& switcherObject = Object::Create("Logo");
    // Inactive until both objects are assigned, because the switcher shows one and hides the other
    // as soon as it is enabled.
    switcherObject.SetActive(false);
    auto& switcher = switcherObject.AddComponent<LocalizeObjectSwitcher>();
    switcher.initialObject = english;
    switcher.localizedObject = localized;
    switcherObject.SetActive(true);
    EXPECT_TRUE(english.IsActiveSelf());
    EXPECT_FALSE(localized.IsActiveSelf());
    // Lets the localizer have its first frame in English, so what follows tests a later change and
    // not the initial setup.
    engine.Step(kFrame);

    // No step follows before the checks: the call itself stores the choice, reloads the table and
    // updates the labels that already exist.
    LocalizationManager::ChangeLanguage(Language::JA);
    EXPECT_EQ(engine::Prefs::GetInt(LocalizationManager::CurrentLangKey, -1), static_cast<int>(Language::JA));
    EXPECT_EQ(level.label.Text(), "[レベル]");
    EXPECT_EQ(level.label.Font(), "JA Font");
    EXPECT_EQ(title.Font(), "JA Font");
    EXPECT_EQ(title.FontMaterial()->Name(), "JA Default");
    EXPECT_EQ(title.Text(), "Title");
    EXPECT_EQ(LocalizationManager::GetEquivalentFontMaterial(MaterialType::RedOutline)->Name(), "JA RedOutline");
    // A style value outside the named ones gives the default material of the current font, not
    // null.
    EXPECT_EQ(LocalizationManager::GetEquivalentFontMaterial(static_cast<MaterialType>(42))->Name(), "JA Default");

    // The switcher follows the language each time it is enabled.
    switcher.SetEnabled(false);
    switcher.SetEnabled(true);
    EXPECT_FALSE(english.IsActiveSelf());
    EXPECT_TRUE(localized.IsActiveSelf());
}

TEST(LocalizationManagerTest, OnlyTheFirstManagerTakesCharge) {
    engine::Engine engine{Device(kTexts, "French")};
    LogCapture log;
    LocalizationManager& first = SpawnManager("Localization");
    MakeManager({}); // empty fonts: it never gets as far as choosing one
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    engine.Step(kFrame); // the second destroys itself at the end of the frame
    // Instance() alone would not reveal a leftover second manager, so the live ones are counted as
    // well.
    const std::vector<LocalizationManager*> managers = engine::FindAll<LocalizationManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], &first);

    // The language and the table outlive the manager object.
    first.Owner().DestroyImmediate();
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), Language::FR);
    EXPECT_EQ(LocalizationManager::GetText("Gameplay.Level"), "Niveau");
    // The font record can still be read after the manager whose allFonts supplied it has been
    // destroyed.
    ASSERT_NE(LocalizationManager::CurrentFont(), nullptr);
    EXPECT_EQ(LocalizationManager::CurrentFont()->fontAsset, "EN Font");
}

TEST(LocalizationManagerTest, ATableWithoutRootWarnsAndTextsFallBackToTheirKeys) {
    engine::Engine engine{Device(FIXTURES_DIR "/game/localization/noroot", "German")};
    LogCapture log;
    // One blank record is enough to avoid the error for an empty font list, so the table is the
    // sole problem in this test.
    MakeManager({LocalizedFont{}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Couldn't Load LangTexts.Xml"));
    // The language is settled even when the table cannot be read, and GetText() then falls back to
    // the key.
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), Language::DE);
    EXPECT_TRUE(LocalizationManager::Content().empty());
    EXPECT_EQ(LocalizationManager::GetText("Gameplay.Level"), "Gameplay.Level");

    log.Clear();
    SceneText level = MakeText("LevelText", "Gameplay.Level", "Level");
    engine.Step(kFrame);
    // The label keeps its scene text. The localizer does not write the key that GetText() would
    // return for a missing entry.
    EXPECT_EQ(level.label.Text(), "Level");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Gameplay.Level not found at LevelText."));
}

TEST(LocalizationManagerTest, AuthoringErrorsAreEngineErrors) {
    {
        // An entry without a name ends the load after the entries before it.
        engine::Engine engine{Device(FIXTURES_DIR "/game/localization/noname", "English")};
        // Called directly, without a manager, so the exception reaches the test and is not caught
        // and logged by the engine.
        EXPECT_THROW(LocalizationManager::CreateContent(), engine::ContentError);
        // The load is not rolled back: entries read before the faulty one stay in the table, and
        // those after it are absent.
        EXPECT_TRUE(LocalizationManager::HasKey("Gameplay.Level"));
        EXPECT_FALSE(LocalizationManager::HasKey("Store.Pets"));
        // A try block in place of EXPECT_THROW, because the message is checked too. Setting the
        // language loads the table again, so it meets the same faulty entry.
        try {
            LocalizationManager::SetCurrentLanguage(Language::EN);
            ADD_FAILURE() << "an entry without a name was accepted";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(std::string(error.what()), "LangTexts: entry 2 of the container is a TextKey without a \"name\" attribute");
        }
    }
    {
        // A manager without font records: its creation ends with the error, logged by the engine.
        engine::Engine engine{Device(kTexts, "French")};
        LogCapture log;
        LocalizationManager& manager = MakeManager({});
        // MakeManager() returns normally, since the engine catches the error raised during
        // activation and logs it. The same step called directly below does throw.
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
        EXPECT_THROW(LocalizationManager::UpdateCurrentFont(), engine::ContentError);
        EXPECT_EQ(LocalizationManager::CurrentFont(), nullptr);
        EXPECT_EQ(LocalizationManager::GetText("Gameplay.Level"), "Niveau"); // the table was loaded first
        (void)manager;
    }
}

// --- the game's own content ------------------------------------------------------------------------

TEST(LocalizationContentTest, EveryKeyHasEnglishAndFrenchAndTheShellTemplateHasTheFourFonts) {
    engine::Engine engine{Device(ASSETS_DIR, "French")};
    LogCapture log;
    LocalizationManager& manager = SpawnManager("Shell/Localization");
    // A repeated key warns while loading, so a quiet log also shows that the shipped table has no
    // duplicates. On failure the first message is printed.
    EXPECT_TRUE(log.IsQuiet()) << (log.Messages().empty() ? "" : log.Messages().front());

    std::vector<Language> languages;
    for (const LocalizedFont& font : manager.allFonts) {
        languages.push_back(font.languageType);
        EXPECT_FALSE(font.fontAsset.empty());
        // Unlike the fixture fonts, where a style may be unset, a shipped font must supply a
        // material for these five styles.
        for (MaterialType type : {MaterialType::Default, MaterialType::BlueOutline, MaterialType::RedOutline,
                                  MaterialType::BlackUnderlay, MaterialType::OrangeOutline})
            EXPECT_NE(font.MaterialOf(type), nullptr) << engine::EnumName(font.languageType) << " " << static_cast<int>(type);
    }
    EXPECT_EQ(languages, (std::vector<Language>{Language::EN, Language::JA, Language::ZH_CN, Language::ZH_TW}));
    EXPECT_EQ(LocalizationManager::CurrentFont()->languageType, Language::EN);

    const std::set<std::string> needed{"Gameplay.Level", "Store.Characters", "Store.Pets", "Store.Collectibles"};
    EXPECT_EQ(LocalizationManager::GetText("Gameplay.Level"), "Niveau");
    std::set<std::string> french;
    for (const auto& [key, text] : LocalizationManager::Content()) {
        EXPECT_FALSE(text.empty()) << key;
        french.insert(key);
    }
    // Replaces the French table with the English one, so the French keys had to be copied
    // beforehand.
    LocalizationManager::SetCurrentLanguage(Language::EN);
    std::set<std::string> english;
    for (const auto& [key, text] : LocalizationManager::Content()) english.insert(key);
    // An entry without text in the current language is left out of the table, so a key translated
    // into just one of the two languages makes the sets differ. A key lacking both would be in
    // neither set, which is why the needed keys are checked by name.
    EXPECT_EQ(french, english);
    for (const std::string& key : needed) EXPECT_TRUE(english.contains(key)) << key;
    EXPECT_EQ(LocalizationManager::GetText("Gameplay.Level"), "Level");
    EXPECT_TRUE(log.IsQuiet());
}
