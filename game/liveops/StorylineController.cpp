#include "game/liveops/StorylineController.h"

#include "engine/core/Registration.h"

void StorylineController::Load() {
    if (loadState_ != LoadStates::None) return;
    loadState_ = LoadStates::Loading;
    StartSequence(LoadContent());
}

engine::Sequence StorylineController::LoadContent() {
    // Stands in for the asynchronous load by address: it completes at the next frame.
    co_await engine::WaitNextFrame();
    loadState_ = LoadStates::Loaded;
    LoadFinish.Raise();
}

void StorylineController::OnOpenMainMenu(int32_t levelIndex) { menuOpenLevels_.push_back(levelIndex); }

ENGINE_ENUM(LoadStates, "LoadStates", None, Loading, Loaded);
ENGINE_TYPE(StorylineController, "StorylineController", engine::Component);
