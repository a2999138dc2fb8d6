#pragma once

// The remote-configuration records: one of feature flags and eight of feature tuning. Each is a
// plain registered record whose full name is the key of its remote item, so the services SDK's
// GetItem<T>() fills it. Defaults are the built-in values used until (or unless) the remote
// configuration delivers the record.

#include <cstdint>
#include <vector>

namespace AbTesting {

// Feature flags, all off by default. Read them through AbTestController's flag methods only.
struct GeneralConfig {
    bool leaderboard = false;
    bool changePickupsInLevels = false;
    bool magnet = false;
    bool clawMachine = false;
    bool planeModeBlocker = false;
    bool ambientSfx = false;
    bool storyline = false;
    bool pickupEvents = false;
    bool newMaps = false;
    bool funnyVideoReward = false; // delivered but read by nothing
    bool reminderPopupCityBuilding = false;
    bool match = false;
    bool pitstopRV = false;           // delivered but read by nothing
    bool pitstopFS = false;           // delivered but read by nothing
    bool delayedAirplaneMode = false; // delivered but read by nothing
};

} // namespace AbTesting

namespace Orvane::Optimization::PickupEvents {

struct PickupEventsConfig {
    std::vector<int32_t> collectiblesRequired{5, 10};
    int32_t activeFromSession = 3; // session count from which events run
    float eventDurationHours = 24.0f;
    float eventIntervalHours = 23.0f;
};

} // namespace Orvane::Optimization::PickupEvents

namespace Orvane::Optimisation::VideoRewardFinishPanel {

struct VideoRewardConfig {
    int32_t levelsPerVideo = 5;
};

} // namespace Orvane::Optimisation::VideoRewardFinishPanel

namespace Orvane::Optimisation::Popup_Reminder_City_Building {

struct PopupReminderCityBuildingConfig {
    int32_t levelInterval = 5;
};

} // namespace Orvane::Optimisation::Popup_Reminder_City_Building

namespace Orvane::Optimisation::Match3 {

struct MatchConfig {
    int32_t movesStartAmount = 3;
    int32_t movesPerLevel = 3;
    int32_t moveLevelSpawnStart = 5;    // level number
    int32_t moveLevelSpawnInterval = 3; // levels
    int32_t showMachineFromLevel = 6;   // level number
};

} // namespace Orvane::Optimisation::Match3

namespace Orvane::Optimisation::Pitstop {

struct PitstopConfig {
    bool pitstopActive = false;
    bool isRV = false; // the pit-stop trigger shows a rewarded video instead of an interstitial
    int32_t firstPitstopLevel = 5; // level number
    int32_t pitstopLevelRate = 5;  // levels between pit stops
};

} // namespace Orvane::Optimisation::Pitstop

namespace Orvane::Optimisation::PlaneModeBlocker {

struct PlaneModeBlockerConfig {
    int32_t planeModeBlockerLevel = 10; // level number from which the offline blocker is asked
};

} // namespace Orvane::Optimisation::PlaneModeBlocker

struct ChestroomConfig {
    bool chestroomActive = false;
    int32_t keySpawnInterval = 4; // levels between chest keys
    int32_t keyFirstSpawn = 4;    // level number
    int32_t smallTierCoins = 1000;
    int32_t mediumTierCoins = 2500;
    int32_t bigTierCoins = 5000;
    int32_t grandTierCoins = 10000;
};

struct StickerCollectionsConfig {
    bool stickerCollectionsActive = false;
    int32_t stickersPackSpawnInterval = 4; // levels between sticker packs
    int32_t firstStickersPackAppearance = 4; // level number
};
