/*
 * Registers the reward record's five data fields with the engine.
 */
#include "foundation/kit/RewardModel.h"

#include "engine/core/Registration.h"

ENGINE_RECORD(Orvane::Kit::RewardModel, "Orvane.Kit.RewardModel", FIELD(icon), FIELD(text), FIELD(stringData),
              FIELD(intData), FIELD(objectData));
