#pragma once

#include "game/ui/UIPanel.h"

namespace Orvane::Optimisation::Chestroom {

// The chest room: shown instead of the menu while the room is on and three keys or more are
// stored. Its exit calls GameManager::ChestroomFinish.
class ChestroomPanel : public UIPanel {};

} // namespace Orvane::Optimisation::Chestroom
