#include "foundation/kit/AbstractRewardHandler.h"

#include "engine/core/Registration.h"

// Registered so that the features' handlers can name it as their base.
ENGINE_TYPE(Orvane::Kit::AbstractRewardHandler, "Orvane.Kit.AbstractRewardHandler", engine::Component);
