#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// Holds a level's three start doors for the scene; it does nothing by itself.
class SingleDoorTest : public engine::Component {
public:
    engine::Ref<engine::Object> doubleStartDoor;
    engine::Ref<engine::Object> angelStartDoor;
    engine::Ref<engine::Object> demonStartDoor;
};
