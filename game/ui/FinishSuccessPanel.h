#pragma once

#include "game/ui/UIPanel.h"

// The plain win panel (state FinishSuccess). Its multiplier chart and payout come with its own
// work; the debug options and the runner end the run through GameManager::FullyFinishGameplay.
class FinishSuccessPanel : public UIPanel {};
