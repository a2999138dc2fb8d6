/*
 * Registers PitstopTrigger with the engine, exposing reward as its one listed field.
 */
#include "game/flow/PitstopTrigger.h"

#include "engine/core/Object.h"
#include "engine/core/Registration.h"

ENGINE_TYPE(Orvane::Optimisation::Pitstop::PitstopTrigger, "Orvane.Optimisation.Pitstop.PitstopTrigger",
            engine::Component, FIELD(reward));
