/*
 * Plays sound effects by looking up a clip row for the requested kind and sending it to one of two
 * sources in turn. OnCreate publishes the manager and loads the stored switch; the static Play
 * forwards to that manager, and RequestAudio checks the switch, the table and the source before it
 * touches any of them.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/OrvanePlume.h"

ENGINE_TYPE(AudioManager, "AudioManager", engine::Component, FIELD(audioSource), FIELD(audioSource2),
            FIELD(audiosNew), FIELD(comboPitchIncrease));

namespace {
// The manager created last; cleared when it goes so no caller reaches a destroyed one.
AudioManager* instance = nullptr;
} // namespace

AudioManager* AudioManager::Instance() { return instance; }

void AudioManager::Play(AudioType audioType, int32_t combo) {
    if (AudioManager* audio = Instance()) audio->RequestAudio(audioType, combo);
}

void AudioManager::OnCreate() {
    instance = this;
    if (engine::Prefs::HasKey(SoundEnabledKey)) {
        enabled_ = engine::Prefs::GetInt(SoundEnabledKey) == 1;
    } else {
        engine::Prefs::SetInt(SoundEnabledKey, 1);
        enabled_ = true;
    }
}

void AudioManager::OnDestroy() {
    // An older manager that goes after a newer one was created must not clear the newer one's
    // entry.
    if (instance == this) instance = nullptr;
}

void AudioManager::RequestAudio(AudioType audioType, int32_t combo) {
    if (!enabled_) return;
    const auto entry = audiosNew.find(audioType);
    if (entry == audiosNew.end()) {
        // A table without the kind is a content slip; the step that asked must still finish.
        engine::Log::Warning("AudioManager: no clip for {0} in the audio table; nothing plays", engine::EnumName(audioType));
        return;
    }
    const AudioClipInfo& info = entry->second;
    engine::AudioSource* source = (index_ == 0 ? audioSource : audioSource2).Get();
    if (source == nullptr) {
        engine::Log::Error("AudioManager: {0} is not set; {1} does not play", index_ == 0 ? "audioSource" : "audioSource2",
                           engine::EnumName(audioType));
        return;
    }
    source->SetVolume(info.volume);
    // With base pitch 1, an increase of 0.05 and combo 3, the sound plays at pitch 1.15.
    source->SetPitch(info.pitch + comboPitchIncrease * static_cast<float>(combo));
    source->SetClip(info.audioClip.Get());
    source->Play();
    // The turn passes only once a sound has started; requests that returned early leave it
    // unchanged.
    index_ = index_ == 0 ? 1 : 0;
}

void AudioManager::AudioEnabled(bool isEnabled) {
    enabled_ = isEnabled;
    engine::Prefs::SetInt(SoundEnabledKey, isEnabled ? 1 : 0);
    engine::OrvanePlume::TrackCustomEvent(isEnabled ? "SoundEnabled" : "SoundDisabled");
}
