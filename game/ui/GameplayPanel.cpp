#include "game/ui/GameplayPanel.h"

#include "engine/core/Registration.h"

void GameplayPanel::ChangeLevel(int32_t index) { levelShown_ = index; }

void GameplayPanel::SetGoal(bool isAngel) { goalShown_ = isAngel ? 1 : 0; }

void GameplayPanel::MoneyPrefabOn(bool isAngel) { moneySideShown_ = isAngel ? 1 : 0; }

ENGINE_TYPE(GameplayPanel, "GameplayPanel", UIPanel);
