/*
 * Each show starts the wait as a sequence, so OnShowPanel returns at once and the event follows
 * later.
 */
#include "game/ui/LoadingPanel.h"

#include "engine/core/Registration.h"

void LoadingPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    StartSequence(WaitLoadingDuration(false));
}

engine::Sequence LoadingPanel::WaitLoadingDuration(bool /*extended*/) {
    co_await engine::WaitSeconds(loadingDuration);
    OnLoadingFinished.Raise();
}

ENGINE_TYPE(LoadingPanel, "LoadingPanel", UIPanel, FIELD(loadingDuration), FIELD(OnLoadingFinished));
