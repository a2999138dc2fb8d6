#pragma once

#include "engine/content/ConfigAsset.h"

#include <string>
#include <vector>

namespace Game {

// The label texts of the doors, which pick one at random or by a line index.
class DoorOptions : public engine::ConfigAsset {
public:
    std::vector<std::string> good;
    std::vector<std::string> bad;
    std::vector<std::string> halfGood;
    std::vector<std::string> halfBad;
};

} // namespace Game
