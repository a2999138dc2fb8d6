#include "game/audio/AudioType.h"

#include "engine/core/Registration.h"

#include <fmt/format.h>

ENGINE_ENUM(AudioType, "AudioType", ItemCollectSuccess, ItemCollectFailure, StartGateAngel, StartGateDevil,
            CharacterChanged, GateSuccess, GateFailure, PointCollect, ChestOpened, FailFly, FailCry, FailFall,
            FlyingObstacle, Gayser);

std::string ToString(AudioType type) {
    switch (type) {
    case AudioType::ItemCollectSuccess: return "ItemCollectSuccess";
    case AudioType::ItemCollectFailure: return "ItemCollectFailure";
    case AudioType::StartGateAngel: return "StartGateAngel";
    case AudioType::StartGateDevil: return "StartGateDevil";
    case AudioType::CharacterChanged: return "CharacterChanged";
    case AudioType::GateSuccess: return "GateSuccess";
    case AudioType::GateFailure: return "GateFailure";
    case AudioType::PointCollect: return "PointCollect";
    case AudioType::ChestOpened: return "ChestOpened";
    case AudioType::FailFly: return "FailFly";
    case AudioType::FailCry: return "FailCry";
    case AudioType::FailFall: return "FailFall";
    case AudioType::FlyingObstacle: return "FlyingObstacle";
    case AudioType::Gayser: return "Gayser";
    }
    return fmt::format("{}", static_cast<int32_t>(type));
}
