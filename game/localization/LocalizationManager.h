#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"
#include "game/localization/Language.h"
#include "game/localization/LocalizedFont.h"

#include <string>
#include <unordered_map>
#include <vector>

// Picks the language from the device at start, loads its texts from the text resource
// "LangTexts" into a key-to-text table and chooses the language's font record. Code reads
// texts through the static GetText; the Localize* components apply texts and fonts to the
// scene. English leaves the scene's own texts and fonts as they are, but its table is loaded
// too, so GetText answers English texts.
//
// The language, the table and the current font belong to the running game, not to the
// manager object: they outlive it and start afresh (EN, empty) with each engine. Without a
// live engine the queries answer as for an empty table in English.
//
// "LangTexts": the second top-level node (after the XML declaration) is the root, its first
// child node the container (a comment there would be taken for it: keep comments inside the
// container), and each child element "TextKey" of the container one entry: the
// attribute "name" is the key and the first child element named after the current language
// ("EN", "FR", ...) holds the text. Prefixed names ("loc:TextKey") count by their local name.
class LocalizationManager : public engine::Component {
public:
    // Preference key written with the language's value whenever the language is set.
    static constexpr const char* CurrentLangKey = "CurrentLang";
    // The text resource of the table.
    static constexpr const char* TextsResource = "LangTexts";

    // The font records of the scene; the first one stands in for a language without its own.
    std::vector<LocalizedFont> allFonts;

    // The manager that took charge, null when none lives.
    static LocalizationManager* Instance();

    static Language CurrentLanguage();
    // Stores the language, writes it under "CurrentLang", reloads the table and chooses the
    // font again. Needs a live engine (engine::StateError otherwise).
    static void SetCurrentLanguage(Language language);
    // The text of a key, or the key itself when the table lacks it.
    static std::string GetText(const std::string& key);
    static bool HasKey(const std::string& key);
    // The table of the current language.
    static const std::unordered_map<std::string, std::string>& Content();
    // The current language's font record, null before one was chosen.
    static const LocalizedFont* CurrentFont();
    // The current font record's material of a type; null without a font record.
    static engine::Material* GetEquivalentFontMaterial(LocalizedFont::MaterialType materialType);
    // Sets the language, then re-applies font and text of every LocalizeTextMesh and the font of
    // every LocalizeTextMeshFont of the loaded scenes.
    static void ChangeLanguage(Language language);

    // Sets the current font record and its material of a type on a text; English, or no font
    // record chosen yet, leaves the text's own font.
    static void ApplyFont(engine::Label& text, LocalizedFont::MaterialType materialType);

    // The language a device's system language gives ("French" -> FR, "ChineseTraditional" ->
    // ZH_TW...); languages without a mapping give EN.
    static Language LanguageForDevice(const std::string& systemLanguage);

    // Reloads the table from "LangTexts" for the current language. A document without a root
    // logs "Couldn't Load LangTexts.Xml" and keeps the table; a repeated key logs a warning and
    // keeps its first text. An entry without "name" is an authoring error: engine::ContentError
    // after the entries before it were added.
    static void CreateContent();
    // Chooses the current font record from the manager's allFonts (JA, ZH_CN and ZH_TW have
    // their own; every other language takes EN's; the first record when the wanted one is
    // missing). engine::ContentError when allFonts is empty; nothing without a manager.
    static void UpdateCurrentFont();

    // Takes charge unless another manager already has it (then this component destroys itself),
    // chooses the language from the device and the services' China build, loads the table and
    // the font.
    void OnCreate() override;
};
