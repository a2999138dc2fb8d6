#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

// A slot of the finish chart and its coin multiplier.
class GoldCollector : public engine::Component {
public:
    int32_t multiplier = 1;
};

class FinishPoint : public engine::Component {
public:
    engine::Ref<GoldCollector> goldCollector;
    void Land() {}
};
