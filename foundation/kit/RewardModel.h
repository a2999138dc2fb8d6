#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <string>

namespace Orvane::Kit {

// One reward handed out by a live-operations feature, authored inside a reward category.
// What the data fields mean for a kind of reward is up to the handler that grants it (coin
// rewards: stringData "Angel" or "Devil", intData the amount).
//
// Content form (record "Orvane.Kit.RewardModel"):
//     {"icon": "Sprites/Coin", "text": "50 coins", "stringData": "Angel", "intData": 50,
//      "objectData": "Rewards/Chest"}
// objectData names an object template: a record inside a config asset cannot point into a
// scene, so the kind-specific object is an asset.
struct RewardModel {
    engine::Asset<engine::Sprite> icon;
    std::string text;
    std::string stringData;
    int32_t intData = 0;
    engine::Asset<engine::Template> objectData;

    const engine::Asset<engine::Sprite>& Icon() const { return icon; }
    void SetIcon(engine::Asset<engine::Sprite> value) { icon = std::move(value); }
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const std::string& StringData() const { return stringData; }
    void SetStringData(std::string value) { stringData = std::move(value); }
    int32_t IntData() const { return intData; }
    void SetIntData(int32_t value) { intData = value; }
    const engine::Asset<engine::Template>& ObjectData() const { return objectData; }
    void SetObjectData(engine::Asset<engine::Template> value) { objectData = std::move(value); }
};

} // namespace Orvane::Kit
