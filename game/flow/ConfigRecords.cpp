/*
 * Ties nine plain structs to the strings they are registered under and lists the fields of each by
 * name. It holds no logic and no values: the defaults are the member initialisers in the header. A
 * field is therefore declared there and listed here, and the two lists have to be kept in step.
 */
#include "game/flow/ConfigRecords.h"

#include "engine/core/Registration.h"

// The full names are the remote items' keys; renaming one disconnects it from the remote
// configuration.

ENGINE_RECORD(AbTesting::GeneralConfig, "AbTesting.GeneralConfig", FIELD(leaderboard), FIELD(changePickupsInLevels),
              FIELD(magnet), FIELD(clawMachine), FIELD(planeModeBlocker), FIELD(ambientSfx), FIELD(storyline),
              FIELD(pickupEvents), FIELD(newMaps), FIELD(funnyVideoReward), FIELD(reminderPopupCityBuilding),
              FIELD(match), FIELD(pitstopRV), FIELD(pitstopFS), FIELD(delayedAirplaneMode));

// Spelled with a z in both namespace and key, unlike its neighbours. Evening out the spelling in
// the string would change the key.
ENGINE_RECORD(Orvane::Optimization::PickupEvents::PickupEventsConfig,
              "Orvane.Optimization.PickupEvents.PickupEventsConfig", FIELD(collectiblesRequired),
              FIELD(activeFromSession), FIELD(eventDurationHours), FIELD(eventIntervalHours));

ENGINE_RECORD(Orvane::Optimisation::VideoRewardFinishPanel::VideoRewardConfig,
              "Orvane.Optimisation.VideoRewardFinishPanel.VideoRewardConfig", FIELD(levelsPerVideo));

ENGINE_RECORD(Orvane::Optimisation::Popup_Reminder_City_Building::PopupReminderCityBuildingConfig,
              "Orvane.Optimisation.Popup_Reminder_City_Building.PopupReminderCityBuildingConfig",
              FIELD(levelInterval));

ENGINE_RECORD(Orvane::Optimisation::Match3::MatchConfig, "Orvane.Optimisation.Match3.MatchConfig",
              FIELD(movesStartAmount), FIELD(movesPerLevel), FIELD(moveLevelSpawnStart),
              FIELD(moveLevelSpawnInterval), FIELD(showMachineFromLevel));

ENGINE_RECORD(Orvane::Optimisation::Pitstop::PitstopConfig, "Orvane.Optimisation.Pitstop.PitstopConfig",
              FIELD(pitstopActive), FIELD(isRV), FIELD(firstPitstopLevel), FIELD(pitstopLevelRate));

ENGINE_RECORD(Orvane::Optimisation::PlaneModeBlocker::PlaneModeBlockerConfig,
              "Orvane.Optimisation.PlaneModeBlocker.PlaneModeBlockerConfig", FIELD(planeModeBlockerLevel));

// This record and the sticker one below carry their own active switch instead of a flag in
// GeneralConfig. GameManager reads stickerCollectionsActive straight from the hub's copy of the
// record, without a flag method.
ENGINE_RECORD(ChestroomConfig, "ChestroomConfig", FIELD(chestroomActive), FIELD(keySpawnInterval),
              FIELD(keyFirstSpawn), FIELD(smallTierCoins), FIELD(mediumTierCoins), FIELD(bigTierCoins),
              FIELD(grandTierCoins));

ENGINE_RECORD(StickerCollectionsConfig, "StickerCollectionsConfig", FIELD(stickerCollectionsActive),
              FIELD(stickersPackSpawnInterval), FIELD(firstStickersPackAppearance));
