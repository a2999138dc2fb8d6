#pragma once

#include "engine/core/Component.h"

// A level bar piece that does nothing; kept so content naming it still loads.
class LevelStringGenerator : public engine::Component {};
