/*
 * Registers AudioClipInfo and its three fields with the engine.
 */
#include "game/audio/AudioClipInfo.h"

#include "engine/core/Registration.h"

ENGINE_RECORD(AudioClipInfo, "AudioClipInfo", FIELD(audioClip), FIELD(volume), FIELD(pitch));
