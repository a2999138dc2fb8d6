/*
 * Turns the JSON text of a play plan into PlanEntry values and answers which entry a given run
 * uses. Load reads the file and hands its text to FromJson, which checks the root object and
 * passes each element of the list to ReadEntry; that uses Named for words and ReadMap for the city
 * map. Reading is strict: the first problem goes to Bad, which throws a ContentError, so a caller
 * gets a whole plan or none. Some of the word tables also serve in reverse, for the name
 * functions.
 */
#include "app/PlayPlan.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace App {
namespace {

using Json = nlohmann::ordered_json;

// The members ReadEntry accepts. A member it learns to read has to be added here too, or its check
// rejects the plan for an unknown member; a name listed here but not read would be accepted and
// have no effect.
constexpr std::string_view kMembers[] = {"menu", "run", "side", "chart", "fail", "claim", "ads", "map", "reminder"};

// Never returns, so Named can end in a call to it without a return value. An empty `where` stands
// for a problem with the text as a whole and leaves out the middle part: "plan: malformed JSON:
// ..." against "plan: runs[0]: "claim": expected true or false".
[[noreturn]] void Bad(std::string_view source, std::string_view where, std::string_view problem) {
    if (where.empty()) throw engine::ContentError(fmt::format("{}: {}", source, problem));
    throw engine::ContentError(fmt::format("{}: {}: {}", source, where, problem));
}

// The string member's value among `names`; `Bad` otherwise.
template <class T, size_t N>
T Named(const Json& value, const std::pair<std::string_view, T> (&names)[N], std::string_view source,
        const std::string& where) {
    // Builds the list for both messages, with " or " before the last name: kFail gives "wait",
    // "retry" or "skip", and the two names of kRun give "win" or "lose".
    std::string expected;
    for (size_t i = 0; i < N; ++i)
        expected += fmt::format("{}\"{}\"", i == 0 ? "" : i + 1 == N ? " or " : ", ", names[i].first);
    if (!value.is_string()) Bad(source, where, "expected " + expected);
    const std::string text = value.get<std::string>();
    for (const auto& [name, result] : names)
        if (text == name) return result;
    Bad(source, where, fmt::format("\"{}\" is not {}", text, expected));
}

constexpr std::pair<std::string_view, MenuAction> kMenu[] = {
    {"settings", MenuAction::Settings}, {"store", MenuAction::Store}, {"boost", MenuAction::Boost},
    {"map:angel", MenuAction::MapAngel}, {"map:devil", MenuAction::MapDevil}};
constexpr std::pair<std::string_view, RunWish> kRun[] = {{"win", RunWish::Win}, {"lose", RunWish::Lose}};
constexpr std::pair<std::string_view, Side> kSide[] = {{"angel", Side::Angel}, {"devil", Side::Devil}};
constexpr std::pair<std::string_view, ChartChoice> kChart[] = {{"reward", ChartChoice::Reward},
                                                               {"decline", ChartChoice::Decline}};
constexpr std::pair<std::string_view, FailChoice> kFail[] = {
    {"wait", FailChoice::Wait}, {"retry", FailChoice::Retry}, {"skip", FailChoice::Skip}};
constexpr std::pair<std::string_view, RewardedOutcome> kAds[] = {{"watched", RewardedOutcome::Watched},
                                                                  {"declined", RewardedOutcome::Declined},
                                                                  {"unavailable", RewardedOutcome::Unavailable}};

constexpr std::pair<std::string_view, MapStep> kMapSteps[] = {
    {"create", MapStep::Create}, {"upgrade", MapStep::Upgrade}, {"video", MapStep::Video}, {"all", MapStep::All}};
constexpr std::pair<std::string_view, ReminderChoice> kReminder[] = {{"build", ReminderChoice::Build},
                                                                     {"skip", ReminderChoice::Skip}};

MapPolicy ReadMap(const Json& map, std::string_view source, const std::function<std::string(std::string_view)>& where) {
    if (!map.is_object()) Bad(source, where("map"), "expected {\"buy\": [\"create\", ...], \"swap\": false}");
    for (const auto& [name, value] : map.items())
        if (name != "buy" && name != "swap") Bad(source, where("map." + name), "unknown member");
    MapPolicy policy;
    if (map.contains("buy")) {
        const Json& buy = map["buy"];
        if (!buy.is_array()) Bad(source, where("map.buy"), "expected a list of \"create\", \"upgrade\", \"video\" or \"all\"");
        // A given list replaces the default step. Without the clear, ["video"] would become
        // create, then video. An empty list is valid and leaves no steps, unlike a missing "buy",
        // which keeps Create.
        policy.buy.clear();
        for (size_t i = 0; i < buy.size(); ++i)
            policy.buy.push_back(Named(buy[i], kMapSteps, source, fmt::format("{}[{}]", where("map.buy"), i)));
    }
    if (map.contains("swap")) {
        if (!map["swap"].is_boolean()) Bad(source, where("map.swap"), "expected true or false");
        policy.swap = map["swap"].get<bool>();
    }
    return policy;
}

// Starts from the defaults of PlanEntry and overwrites only what the object holds, so {} is a
// valid entry. Messages count entries from 0: the second run is runs[1].
PlanEntry ReadEntry(const Json& object, std::string_view source, size_t index) {
    const std::string at = fmt::format("runs[{}]", index);
    if (!object.is_object()) Bad(source, at, "an entry is a JSON object");
    for (const auto& [name, value] : object.items())
        if (std::find(std::begin(kMembers), std::end(kMembers), name) == std::end(kMembers))
            Bad(source, fmt::format("{}: \"{}\"", at, name), "unknown member");
    auto where = [&](std::string_view member) { return fmt::format("{}: \"{}\"", at, member); };

    PlanEntry entry;
    // contains is asked before each [] because the object is const, and the library's const
    // operator[] requires the key to exist.
    if (object.contains("menu")) {
        const Json& menu = object["menu"];
        if (!menu.is_array())
            Bad(source, where("menu"), "expected a list of \"settings\", \"store\", \"boost\", \"map:angel\" or \"map:devil\"");
        for (size_t i = 0; i < menu.size(); ++i)
            entry.menu.push_back(Named(menu[i], kMenu, source, fmt::format("{}[{}]", where("menu"), i)));
    }
    if (object.contains("run")) entry.run = Named(object["run"], kRun, source, where("run"));
    if (object.contains("side")) entry.side = Named(object["side"], kSide, source, where("side"));
    if (object.contains("chart")) {
        const Json& chart = object["chart"];
        if (!chart.is_object()) Bad(source, where("chart"), "expected {\"choice\": \"reward\" or \"decline\", \"aim\": 8}");
        for (const auto& [name, value] : chart.items())
            if (name != "choice" && name != "aim") Bad(source, where("chart." + name), "unknown member");
        if (chart.contains("choice")) entry.chart = Named(chart["choice"], kChart, source, where("chart.choice"));
        if (chart.contains("aim")) {
            const Json& aim = chart["aim"];
            // The integer test rejects 8.0, which the library would compare equal to 8; only then
            // are the four allowed values compared.
            const bool valid = aim.is_number_integer() &&
                               (aim == 8 || aim == 4 || aim == 2 || aim == 1);
            if (!valid) Bad(source, where("chart.aim"), "expected 8, 4, 2 or 1");
            entry.aim = aim.get<int>();
        }
    }
    if (object.contains("fail")) entry.fail = Named(object["fail"], kFail, source, where("fail"));
    if (object.contains("claim")) {
        if (!object["claim"].is_boolean()) Bad(source, where("claim"), "expected true or false");
        entry.claim = object["claim"].get<bool>();
    }
    if (object.contains("ads")) entry.ads = Named(object["ads"], kAds, source, where("ads"));
    if (object.contains("map")) entry.map = ReadMap(object["map"], source, where);
    if (object.contains("reminder")) entry.reminder = Named(object["reminder"], kReminder, source, where("reminder"));
    return entry;
}

} // namespace

std::string_view MenuActionName(MenuAction action) {
    for (const auto& [name, value] : kMenu)
        if (value == action) return name;
    return "?";
}

std::string_view MapStepName(MapStep step) {
    for (const auto& [name, value] : kMapSteps)
        if (value == step) return name;
    return "?";
}

std::string_view FailChoiceName(FailChoice choice) {
    for (const auto& [name, value] : kFail)
        if (value == choice) return name;
    return "?";
}

// A negative index and one past the end share one static PlanEntry, so returning a reference works
// for them too. With two runs, Entry(1) is the second and Entry(2) the defaults. A reference into
// `runs` lasts only while the plan and its list stay unchanged.
const PlanEntry& PlayPlan::Entry(int index) const {
    static const PlanEntry defaults;
    if (index < 0 || static_cast<size_t>(index) >= runs.size()) return defaults;
    return runs[static_cast<size_t>(index)];
}

PlayPlan PlayPlan::FromJson(std::string_view text, std::string_view source) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        Bad(source, "", fmt::format("malformed JSON: {}", error.what()));
    }
    if (!root.is_object()) Bad(source, "", "a plan is a JSON object {\"runs\": [...]}");
    for (const auto& [name, value] : root.items())
        if (name != "runs") Bad(source, fmt::format("\"{}\"", name), "unknown member");
    // The root is not const, so [] would insert a missing member; the contains test in front
    // prevents that. An empty list passes and gives a plan in which every run takes the defaults.
    if (!root.contains("runs") || !root["runs"].is_array()) Bad(source, "\"runs\"", "expected a list of runs");
    PlayPlan plan;
    const Json& runs = root["runs"];
    for (size_t i = 0; i < runs.size(); ++i) plan.runs.push_back(ReadEntry(runs[i], source, i));
    return plan;
}

PlayPlan PlayPlan::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::ContentError(fmt::format("cannot read {}", file.string()));
    std::ostringstream text;
    // An empty file leaves empty text, which FromJson then reports as malformed JSON under the
    // file's name.
    text << in.rdbuf();
    return FromJson(text.str(), file.string());
}

} // namespace App
