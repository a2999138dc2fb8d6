/*
 * Forwards each static call to the preference store held by the current World, so no preference
 * state lives here and any exception or failure the caller sees is the store's own.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {
// Looked up again on each call rather than cached, so a reference never outlives its World. The
// World must exist and hold a store first.
PreferenceStore& Store() { return *detail::World::Get().preferences; }
} // namespace

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }

} // namespace engine
