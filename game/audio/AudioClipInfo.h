#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"

// One row of the audio table: the clip of a sound kind and how it is played. The base pitch is
// raised per combo step by the manager's comboPitchIncrease.
struct AudioClipInfo {
    engine::Asset<engine::AudioClip> audioClip;
    float volume = 1; // [0, 1]; the audio source clamps it
    float pitch = 1;  // base pitch, >= 0
};
