#pragma once

#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "game/ui/UIPanel.h"

// The panel of the Loading state: holds the loading picture for loadingDuration seconds of game
// time after each show, then reports the end of loading to the panel manager.
class LoadingPanel : public UIPanel {
public:
    float loadingDuration = 3; // seconds, game time

    engine::Event<> OnLoadingFinished;

    void OnShowPanel() override;
    // Waits loadingDuration seconds of game time (standing still at time scale 0), then raises
    // OnLoadingFinished. `extended` changes nothing; it is kept for the scene bindings.
    engine::Sequence WaitLoadingDuration(bool extended);
};
