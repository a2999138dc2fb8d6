#pragma once

#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "foundation/kit/SingletonMB.h"

#include <cstdint>
#include <vector>

enum class LoadStates : int32_t { None = 0, Loading = 1, Loaded = 2 };

// The storyline's controller. So far: the content load the panel manager waits for at start-up
// and the menu hook. Without content to fetch yet, a load completes at the next frame.
class StorylineController : public Orvane::Kit::SingletonMB<StorylineController> {
public:
    // Raised once, when the content has loaded.
    engine::Event<> LoadFinish;

    LoadStates LoadState() const { return loadState_; }
    // Starts loading the content; later calls do nothing.
    void Load();
    // Menu hook with the zero-based level number; remembered for inspection.
    void OnOpenMainMenu(int32_t levelIndex);
    const std::vector<int32_t>& MenuOpenLevels() const { return menuOpenLevels_; }

private:
    engine::Sequence LoadContent();

    LoadStates loadState_ = LoadStates::None;
    std::vector<int32_t> menuOpenLevels_;
};
