/*
 * Turns the device's system language into a game language, a key-to-text table and a font record.
 * All three live in a per-engine module behind static methods, so readers need no manager object;
 * the manager supplies the font records and starts the first load. Setting a language stores it
 * first, then rebuilds the table and picks the font, because both steps read the stored value.
 * Texts already on screen change only when ChangeLanguage walks the loaded components.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/content/Resources.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/OrvanePlume.h"
#include "engine/text/XmlDocument.h"
#include "game/localization/LocalizeTextMesh.h"
#include "game/localization/LocalizeTextMeshFont.h"

#include <fmt/format.h>
#include <optional>

ENGINE_TYPE(LocalizationManager, "LocalizationManager", engine::Component, FIELD(allFonts));

namespace {

// What the game knows of its language: one per engine, so it outlives the manager object and
// a new engine (a new launch) starts in English with an empty table.
class LocalizationState final : public engine::EngineModule {
public:
    explicit LocalizationState(engine::Engine& /*engine*/) {}

    // The manager in charge; the font choice reads its allFonts through this handle.
    engine::Ref<LocalizationManager> instance;
    Language currentLanguage = Language::EN;
    // A copy of the chosen record rather than a pointer into allFonts, so it stays valid after the
    // manager is gone.
    std::optional<LocalizedFont> currentFont;
    std::unordered_map<std::string, std::string> content;
};

// Null without an engine, which lets the queries fall back to defaults. The methods that change
// state go to Engine::Current() directly instead, because they have nothing to write to otherwise.
LocalizationState* State() {
    return engine::Engine::Exists() ? &engine::Engine::Current().Module<LocalizationState>() : nullptr;
}

// The root element of the table in the game's layout: the second top-level node.
engine::XmlNode RootOf(const engine::XmlDocument& document) { return document.Child(1); }

} // namespace

LocalizationManager* LocalizationManager::Instance() {
    const LocalizationState* state = State();
    return state != nullptr ? state->instance.Get() : nullptr;
}

Language LocalizationManager::CurrentLanguage() {
    const LocalizationState* state = State();
    return state != nullptr ? state->currentLanguage : Language::EN;
}

// The language must be stored before the two calls below, which read it from the state. If
// CreateContent throws, the new language and its preference are already set but the font is still
// the previous one.
void LocalizationManager::SetCurrentLanguage(Language language) {
    LocalizationState& state = engine::Engine::Current().Module<LocalizationState>();
    state.currentLanguage = language;
    engine::Prefs::SetInt(CurrentLangKey, static_cast<int32_t>(language));
    CreateContent();
    UpdateCurrentFont();
}

const std::unordered_map<std::string, std::string>& LocalizationManager::Content() {
    // A static empty table gives callers a valid reference even when no engine exists.
    static const std::unordered_map<std::string, std::string> none;
    const LocalizationState* state = State();
    return state != nullptr ? state->content : none;
}

std::string LocalizationManager::GetText(const std::string& key) {
    const auto& content = Content();
    const auto found = content.find(key);
    return found != content.end() ? found->second : key;
}

bool LocalizationManager::HasKey(const std::string& key) { return Content().contains(key); }

// The pointer leads into the module's state, so a later font choice changes the record behind it;
// fetch it again rather than keep it.
const LocalizedFont* LocalizationManager::CurrentFont() {
    const LocalizationState* state = State();
    return state != nullptr && state->currentFont ? &*state->currentFont : nullptr;
}

engine::Material* LocalizationManager::GetEquivalentFontMaterial(LocalizedFont::MaterialType materialType) {
    const LocalizedFont* font = CurrentFont();
    return font != nullptr ? font->MaterialOf(materialType) : nullptr;
}

// The language goes first because the components read the new table and font while they update.
void LocalizationManager::ChangeLanguage(Language language) {
    SetCurrentLanguage(language);
    for (LocalizeTextMesh* text : engine::FindAll<LocalizeTextMesh>()) text->UpdateLocalization();
    for (LocalizeTextMeshFont* text : engine::FindAll<LocalizeTextMeshFont>()) text->UpdateLocalization();
}

void LocalizationManager::ApplyFont(engine::Label& text, LocalizedFont::MaterialType materialType) {
    if (CurrentLanguage() == Language::EN) return;
    const LocalizedFont* font = CurrentFont();
    if (font == nullptr) return;
    text.SetFont(font->fontAsset);
    text.SetFontMaterial(font->MaterialOf(materialType));
}

// Names are compared exactly, including case. Plain "Chinese" counts as simplified.
Language LocalizationManager::LanguageForDevice(const std::string& systemLanguage) {
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified") return Language::ZH_CN;
    if (systemLanguage == "ChineseTraditional") return Language::ZH_TW;
    if (systemLanguage == "French") return Language::FR;
    if (systemLanguage == "German") return Language::DE;
    if (systemLanguage == "Italian") return Language::IT;
    if (systemLanguage == "Japanese") return Language::JA;
    if (systemLanguage == "Spanish") return Language::ES;
    return Language::EN;
}

void LocalizationManager::CreateContent() {
    LocalizationState& state = engine::Engine::Current().Module<LocalizationState>();
    const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(TextsResource);
    engine::XmlDocument document;
    // A missing resource leaves the document empty, which then ends at the root check below.
    if (text != nullptr) {
        document = engine::XmlDocument::Parse(text->Text());
        if (!document.IsValid()) engine::Log::Error("LangTexts: {0}", document.Error().ToString());
    }
    const engine::XmlNode root = RootOf(document);
    if (root.IsEmpty()) {
        engine::Log::Warning("Couldn't Load LangTexts.Xml");
        return;
    }

    // Cleared only once a root is found, so a failed load keeps the previous texts.
    state.content.clear();
    const std::string language = engine::EnumName(state.currentLanguage);
    size_t position = 0;
    for (const engine::XmlNode entry : root.Child(0).Children()) {
        // Counts every child of the container, comments and other elements included, so the number
        // in the error is the 1-based place among all children, not among the TextKey entries.
        ++position;
        if (!entry.IsElement() || entry.Name() != "TextKey") continue;
        const std::optional<std::string_view> name = entry.Attribute("name");
        if (!name) {
            throw engine::ContentError(
                fmt::format("LangTexts: entry {0} of the container is a TextKey without a \"name\" attribute", position));
        }
        // Takes the first child named after the language. An entry without one adds nothing, so
        // for that key HasKey is false and GetText returns the key itself.
        for (const engine::XmlNode child : entry.Children()) {
            if (!child.IsElement() || child.Name() != language) continue;
            std::string key(*name);
            if (state.content.contains(key)) {
                engine::Log::Warning("{0} has been found multiple times in the XML allowed only once!", key);
            } else {
                // InnerText is read only for a key that is new, so the first entry wins over later
                // duplicates.
                state.content.emplace(std::move(key), child.InnerText());
            }
            break;
        }
    }
}

void LocalizationManager::UpdateCurrentFont() {
    LocalizationState& state = engine::Engine::Current().Module<LocalizationState>();
    const LocalizationManager* manager = state.instance.Get();
    // Without a manager there are no records to choose from, and the earlier choice stays.
    if (manager == nullptr) return;
    const std::vector<LocalizedFont>& fonts = manager->allFonts;
    if (fonts.empty()) {
        throw engine::ContentError(fmt::format("{0}: allFonts is empty; it needs at least the EN font record",
                                               manager->Describe()));
    }
    // Only these three languages look for a record of their own. For example, FR looks for the EN
    // record, while JA looks for a JA record and takes the first in the list if there is none.
    Language wanted = Language::EN;
    if (state.currentLanguage == Language::JA || state.currentLanguage == Language::ZH_CN ||
        state.currentLanguage == Language::ZH_TW)
        wanted = state.currentLanguage;
    const LocalizedFont* chosen = &fonts.front();
    for (const LocalizedFont& font : fonts) {
        if (font.languageType == wanted) {
            chosen = &font;
            break;
        }
    }
    state.currentFont = *chosen;
}

void LocalizationManager::OnCreate() {
    LocalizationState& state = engine::Engine::Current().Module<LocalizationState>();
    // A second manager removes itself before touching the language, table or font. Once the first
    // is gone the handle is null and a new one may take over.
    if (state.instance != nullptr && state.instance.Get() != this) {
        Destroy();
        return;
    }
    // Must precede SetCurrentLanguage: the font choice finds allFonts through this handle and
    // would do nothing without it.
    state.instance = this;

    const std::string& systemLanguage = engine::Device::SystemLanguage();
    SetCurrentLanguage(LanguageForDevice(systemLanguage));
    // A China build overrides the device mapping and allows only the two Chinese variants: a
    // French device first gets FR, then ZH_CN, and ZH_CN is what stays in the preference.
    if (engine::OrvanePlume::IsChinaBuild())
        SetCurrentLanguage(systemLanguage == "ChineseTraditional" ? Language::ZH_TW : Language::ZH_CN);
    CreateContent();
    UpdateCurrentFont();
}
