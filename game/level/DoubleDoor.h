#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/DoorOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
}

// A choice gate of doors with text lines: a good and a bad door whose lines form pairs (one
// index for both), and two half doors with lines of their own. Each door object holds one child
// per line; the chosen one is shown.
class DoubleDoor : public engine::Component {
public:
    bool isRandom = false;
    int32_t lineIndex = 0;
    engine::Asset<Game::DoorOptions> options;
    engine::Ref<engine::Label> goodText;
    engine::Ref<engine::Label> badText;
    engine::Ref<engine::Label> halfGoodText;
    engine::Ref<engine::Label> halfBadText;
    engine::Ref<engine::Object> goodDoor;
    engine::Ref<engine::Object> badDoor;
    engine::Ref<engine::Object> halfGoodDoor;
    engine::Ref<engine::Object> halfBadDoor;

    void OnFirstFrame() override;

    bool IsRandom() const { return isRandom; }
    bool IsNotRandom() const { return !isRandom; }

    // The lines chosen at the first frame (-1 before, or for a door that was not set up).
    int32_t PairIndex() const { return pairIndex_; }
    int32_t HalfGoodIndex() const { return halfGoodIndex_; }
    int32_t HalfBadIndex() const { return halfBadIndex_; }

private:
    int32_t Draw(size_t count) const;
    // Shows line `index` of `lines` on the door and its text; false (logged) when the door has no
    // such line.
    bool ShowLine(const char* which, engine::Object& door, engine::Label* text,
                  const std::vector<std::string>& lines, int32_t index, bool localized);

    int32_t pairIndex_ = -1;
    int32_t halfGoodIndex_ = -1;
    int32_t halfBadIndex_ = -1;
};
