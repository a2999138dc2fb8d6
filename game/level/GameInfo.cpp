/*
 * Registers the stage table and its nested entry type, field by field.
 */
#include "game/level/GameInfo.h"

#include "engine/core/Registration.h"

ENGINE_RECORD(GameInfo::StageInfo, "GameInfo.StageInfo", FIELD(id), FIELD(name));
ENGINE_RECORD(GameInfo, "GameInfo", FIELD(stageInfos));
