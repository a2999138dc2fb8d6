#include "game/localization/Language.h"

#include "engine/core/Registration.h"

#include <array>

ENGINE_ENUM(Language, "Language", EN, FR, JA, ZH_CN, ZH_TW, KO, ID, DE, ES, IT, PT, RU);

namespace {
constexpr std::array<std::string_view, 12> names{"EN", "FR", "JA", "ZH_CN", "ZH_TW", "KO",
                                                 "ID", "DE", "ES", "IT",    "PT",    "RU"};
} // namespace

std::string_view ToString(Language language) {
    const auto index = static_cast<int32_t>(language);
    if (index < 0 || index >= static_cast<int32_t>(names.size())) return {};
    return names[static_cast<size_t>(index)];
}

std::optional<Language> LanguageFromName(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Language>(i);
    }
    return std::nullopt;
}
