#pragma once

#include "engine/core/Component.h"

#include <string>

namespace App {

// Stands in the boot scene until the game's scenes exist: shows that the engine loads content,
// creates components and runs frames, one line per second of game time.
class BootLogger : public engine::Component {
public:
    std::string greeting = "Boot scene";

    void OnCreate() override;
    void OnFirstFrame() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    int secondsLogged_ = 0;
};

} // namespace App
