#include "game/audio/AudioDictionary.h"

#include "engine/core/Registration.h"

// Nested in its owner by name, as content and saves know it.
ENGINE_RECORD(AudioDictionary, "AudioManager.AudioDictionary", FIELD(keyData), FIELD(valueData));
