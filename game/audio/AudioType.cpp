/*
 * Registers the sound kinds with the engine, in the enum's value order from 0 to 13.
 */
#include "game/audio/AudioType.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(AudioType, "AudioType", ItemCollectSuccess, ItemCollectFailure, StartGateAngel, StartGateDevil,
            CharacterChanged, GateSuccess, GateFailure, PointCollect, ChestOpened, FailFly, FailCry, FailFall,
            FlyingObstacle, Gayser);
