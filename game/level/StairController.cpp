/*
 * Registers the stair's settings as fields; the component runs no code of its own.
 */
#include "game/level/StairController.h"

#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"

ENGINE_TYPE(StairController, "StairController", engine::Component, FIELD(stairWidth), FIELD(splineComputer),
            FIELD(offsetReset), FIELD(fallPercent), FIELD(isPitstop));
