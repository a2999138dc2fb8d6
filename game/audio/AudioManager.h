#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioDictionary.h"
#include "game/audio/AudioType.h"

#include <cstdint>

// The game's sound-effect player. Code asks for a sound by kind; the manager looks it up in its
// table and plays it on its two sources in turn, so a new sound does not cut off the one just
// before it (a third restarts the first). One switch, kept in the preference store, mutes every
// request; switching it off does not stop a sound already playing.
//
// Placed in the game scene (the Shell/AudioManager template); Instance() is the manager created
// last, null when none lives.
class AudioManager : public engine::Component {
public:
    using AudioDictionary = ::AudioDictionary;

    // Preference key of the switch: 1 = on, anything else = off; written as 1 when missing.
    static constexpr const char* SoundEnabledKey = "IsSoundEnabled";

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioSource2;
    AudioDictionary audiosNew;
    // Pitch added per combo step.
    float comboPitchIncrease = 0;

    static AudioManager* Instance();
    // RequestAudio on the live manager; nothing when none lives.
    static void Play(AudioType audioType, int32_t combo = 0);

    // Plays the sound of a kind, its pitch raised by comboPitchIncrease x combo (callers pass 0
    // but for good-item combos). Nothing plays while sound is off. A kind missing from the
    // table, or a source that is not set, is logged and plays nothing: the caller goes on.
    void RequestAudio(AudioType audioType, int32_t combo = 0);
    // The settings switch: stores 1 or 0 and tracks "SoundEnabled" or "SoundDisabled".
    void AudioEnabled(bool isEnabled);
    bool Enabled() const { return enabled_; }
    // The switch alone, for the debug options: nothing is stored and nothing is tracked, so the
    // stored choice comes back at the next launch.
    void SetEnabled(bool isEnabled) { enabled_ = isEnabled; }
    // The source the next sound takes: 0 = audioSource, 1 = audioSource2.
    int32_t NextSourceIndex() const { return index_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    int32_t index_ = 0;
    bool enabled_ = true;
};
