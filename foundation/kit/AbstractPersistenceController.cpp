/*
 * Maps a feature's typed values onto the shared preference store. Each accessor builds its key
 * through FullKey, so readers and writers agree on the name, and the store keeps the data; this
 * class holds none.
 */
#include "foundation/kit/AbstractPersistenceController.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/NumberText.h"

#include <optional>

namespace Orvane::Kit {

namespace {

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view white = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(white);
    // Blank text returns here, so the search for the last character below is sure to find one.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(white);
    return text.substr(first, last - first + 1);
}

} // namespace

bool AbstractPersistenceController::Save() { return engine::Prefs::Save(); }

// Prefix Match3 and key Score end the name with Match3_Score. Changing any part leaves values
// stored under the old name unread.
std::string AbstractPersistenceController::FullKey(std::string_view key) const {
    std::string full = "Orvane_";
    full += KeyPrefix();
    full += '_';
    full += key;
    return full;
}

int32_t AbstractPersistenceController::GetInt(std::string_view key, int32_t defaultValue) const {
    return engine::Prefs::GetInt(FullKey(key), defaultValue);
}

void AbstractPersistenceController::SetInt(std::string_view key, int32_t value) {
    engine::Prefs::SetInt(FullKey(key), value);
}

bool AbstractPersistenceController::GetBool(std::string_view key, bool defaultValue) const {
    // The default travels as 1 or 0 through the same comparison. A stored 2 reads false even when
    // the default is true.
    return engine::Prefs::GetInt(FullKey(key), defaultValue ? 1 : 0) == 1;
}

void AbstractPersistenceController::SetBool(std::string_view key, bool value) {
    engine::Prefs::SetInt(FullKey(key), value ? 1 : 0);
}

std::string AbstractPersistenceController::GetString(std::string_view key, std::string_view defaultValue) const {
    return engine::Prefs::GetString(FullKey(key), defaultValue);
}

void AbstractPersistenceController::SetString(std::string_view key, std::string_view value) {
    engine::Prefs::SetString(FullKey(key), value);
}

int64_t AbstractPersistenceController::GetLong(std::string_view key, int64_t defaultValue) const {
    const std::string fullKey = FullKey(key);
    // The default is passed as text, so an absent key parses straight back to it without a
    // warning.
    const std::string text = engine::Prefs::GetString(fullKey, engine::IntToText(defaultValue));
    // Tests whether parsing succeeded, not the number, so a stored 0 is returned as 0.
    if (std::optional<int64_t> value = engine::ParseInt64(TrimWhiteSpace(text))) return *value;
    // Bad data must not break the feature at every launch: keep its default and say why.
    engine::Log::Warning("Stored value of '{0}' is not a 64-bit integer: '{1}'; using the default {2}", fullKey,
                         text, defaultValue);
    return defaultValue;
}

void AbstractPersistenceController::SetLong(std::string_view key, int64_t value) {
    engine::Prefs::SetString(FullKey(key), engine::IntToText(value));
}

bool AbstractPersistenceController::HasKey(std::string_view key) const {
    return engine::Prefs::HasKey(FullKey(key));
}

} // namespace Orvane::Kit
