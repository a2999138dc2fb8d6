#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerType.h"

#include <vector>

class Wing;

// One wing set of a character tier and how long it carries the glide.
struct WingData {
    PlayerType playerType = PlayerType::Neutral;
    engine::Ref<Wing> wing;
    // Seconds of held glide before the feathers are gone.
    float wingDuration = 0;
};

// The character's wing sets per side; the one shown (on the active tier model) carries the glide.
class WingController : public engine::Component {
public:
    std::vector<WingData> angelWings;
    std::vector<WingData> devilWings;

    // The first active wing of the side's list, given its duration and feather-copy interval;
    // false (and null) when none is active. Each side looks only at its own list.
    bool GetActiveWing(bool isAngel, Wing*& wing);
};
