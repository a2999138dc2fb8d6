#pragma once

#include "foundation/utilities/EditorSerializedDictionary.h"
#include "game/audio/AudioClipInfo.h"
#include "game/audio/AudioType.h"

// The audio table as content stores it: parallel lists of kinds and clip rows ("keyData",
// "valueData"), rebuilt into a map after each load. A kind listed twice keeps its last row.
class AudioDictionary : public Pellarin::Utilities::EditorSerializedDictionary<AudioType, AudioClipInfo> {};
