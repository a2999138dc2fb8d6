#pragma once

#include "game/ui/UIPanel.h"

#include <cstdint>

// The in-run HUD (panel of the Gameplay state). So far only the three entries the panel manager
// forwards to; each remembers what it was last given so the shell can be checked.
class GameplayPanel : public UIPanel {
public:
    // The level caption shows this level number.
    void ChangeLevel(int32_t index);
    // The goal target of the chosen side.
    void SetGoal(bool isAngel);
    // The run's coin counter of that side comes up (finish walk).
    void MoneyPrefabOn(bool isAngel);

    int32_t LevelShown() const { return levelShown_; }
    // -1 none yet, 0 devil, 1 angel.
    int32_t GoalShown() const { return goalShown_; }
    int32_t MoneySideShown() const { return moneySideShown_; }

private:
    int32_t levelShown_ = 0;
    int32_t goalShown_ = -1;
    int32_t moneySideShown_ = -1;
};
