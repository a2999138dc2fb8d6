#pragma once

#include <cstdint>

// The kinds of game sounds. Gameplay asks for a sound by kind; the clip itself comes from the
// audio table of the scene's AudioManager. The values are stored in content, so they never move.
enum class AudioType : int32_t {
    ItemCollectSuccess = 0, // a good item collected (with its combo count), a continuous collectible
    ItemCollectFailure = 1, // a bad item collected
    StartGateAngel = 2,     // the side-choice wall passed on its good side
    StartGateDevil = 3,     // ... on its bad side
    CharacterChanged = 4,   // an outfit tier change
    GateSuccess = 5,        // a gate matching the goal; a sticker pack collected
    GateFailure = 6,        // a gate against the goal
    PointCollect = 7,       // a money pickup on the finish road
    ChestOpened = 8,        // the finish chest; a chest-room slot redeemed
    FailFly = 9,            // the goodness meter reached the bound opposite to the goal
    FailCry = 10,           // the finish reached on the wrong side
    FailFall = 11,          // a fall into a hole or off a balance board
    FlyingObstacle = 12,    // an obstacle other than a geyser hit
    Gayser = 13,            // a geyser hit
};

// Every kind, in value order.
inline constexpr AudioType AllAudioTypes[] = {
    AudioType::ItemCollectSuccess, AudioType::ItemCollectFailure, AudioType::StartGateAngel,
    AudioType::StartGateDevil,     AudioType::CharacterChanged,   AudioType::GateSuccess,
    AudioType::GateFailure,        AudioType::PointCollect,       AudioType::ChestOpened,
    AudioType::FailFly,            AudioType::FailCry,            AudioType::FailFall,
    AudioType::FlyingObstacle,     AudioType::Gayser,
};
