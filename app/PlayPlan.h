#pragma once

#include "app/RunOptions.h"
#include "app/SteeringDriver.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// What the panel driver does in the menu before it taps start, in the listed order.
enum class MenuAction { Settings, Store, Boost, MapAngel, MapDevil };
// The run the steering driver is asked for: win steers for the side, lose for the other side.
enum class RunWish { Win, Lose };
enum class ChartChoice { Reward, Decline };
// At the fail panel: leave it to the countdown, tap retry, or tap skip.
enum class FailChoice { Wait, Retry, Skip };

// One step of what the driver does on the city map each time it is open.
enum class MapStep {
    Create,  // the create button with the lowest price (ties: building order)
    Upgrade, // the close-up of the building whose next level is cheapest, and its create button
    Video,   // the first reward button
    All,     // create, then upgrade, until the map is complete or nothing affordable is offered
};
// The tap when the city-building reminder's popup shows.
enum class ReminderChoice { Build, Skip };

std::string_view MenuActionName(MenuAction action);
std::string_view FailChoiceName(FailChoice choice);
std::string_view MapStepName(MapStep step);

// What the driver does each time the city map is open during an entry, however it opened.
struct MapPolicy {
    std::vector<MapStep> buy{MapStep::Create};
    // After the steps, tap the switch button and run the same steps on the other side.
    bool swap = false;
};

// One run of the plan, from its menu to its last panel.
struct PlanEntry {
    std::vector<MenuAction> menu;
    std::optional<RunWish> run;   // nullopt: as --steer gives it
    std::optional<Side> side;     // nullopt: as --side gives it
    ChartChoice chart = ChartChoice::Reward;
    int aim = 8;                  // the band the reward tap aims at: 8, 4, 2 or 1
    FailChoice fail = FailChoice::Retry;
    bool claim = true;            // claim a full progression bar
    std::optional<RewardedOutcome> ads; // nullopt: --rewarded and --rewarded-for
    MapPolicy map;
    ReminderChoice reminder = ReminderChoice::Skip;
};

// The runs play drives, in order (--plan FILE). After the last entry, and with --plan none,
// every run takes the defaults of PlanEntry. The JSON form, read strictly:
//     {"runs": [{"menu": ["settings", "store", "boost", "map:angel", "map:devil"], "run": "win" | "lose",
//                "side": "angel" | "devil", "chart": {"choice": "reward" | "decline", "aim": 8},
//                "fail": "wait" | "retry" | "skip", "claim": true, "ads": "watched",
//                "map": {"buy": ["create", "upgrade", "video", "all"], "swap": false},
//                "reminder": "build" | "skip"}, ...]}
// Every member of an entry is optional. An unknown member or a bad value is a ContentError
// naming the file, the entry's index and the member.
struct PlayPlan {
    std::vector<PlanEntry> runs;

    // The entry of run `index` (from 0); the defaults after the last.
    const PlanEntry& Entry(int index) const;
    static PlayPlan FromJson(std::string_view text, std::string_view source = "plan");
    static PlayPlan Load(const std::filesystem::path& file);
};

} // namespace App
