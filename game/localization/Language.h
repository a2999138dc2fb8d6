#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The languages of the text table. The names are also the element names of "LangTexts".
enum class Language : int32_t { EN = 0, FR, JA, ZH_CN, ZH_TW, KO, ID, DE, ES, IT, PT, RU };

// "EN", "ZH_CN"...; "" for a value outside the enum.
std::string_view ToString(Language language);
// The language of an element name, exactly as written ("FR"); nullopt for any other name.
std::optional<Language> LanguageFromName(std::string_view name);
