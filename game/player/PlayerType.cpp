#include "game/player/PlayerType.h"

#include "engine/core/Registration.h"

ENGINE_ENUM(PlayerType, "PlayerType", Devil, Hateful, Naughty, Neutral, Decent, Good, Angel);

std::string_view ToString(PlayerType type) {
    switch (type) {
    case PlayerType::Devil: return "Devil";
    case PlayerType::Hateful: return "Hateful";
    case PlayerType::Naughty: return "Naughty";
    case PlayerType::Neutral: return "Neutral";
    case PlayerType::Decent: return "Decent";
    case PlayerType::Good: return "Good";
    case PlayerType::Angel: return "Angel";
    }
    return {};
}
