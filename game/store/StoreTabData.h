#pragma once

#include "engine/content/Asset.h"

#include <string>

namespace engine {
class Sprite;
}

// The tab of a store page: its title (a localization key) and pictures.
struct StoreTabData {
    std::string tabName;
    engine::Asset<engine::Sprite> tabSprite;
    engine::Asset<engine::Sprite> tabLineSprite;
};
