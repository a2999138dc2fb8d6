#pragma once

#include "game/ui/UIPanel.h"

// The fail panel (state FinishFail). Its retry and skip buttons call
// GameManager::RetryGameplay and GameManager::SkipLevel; they come with its own work.
class FinishFailPanel : public UIPanel {};
