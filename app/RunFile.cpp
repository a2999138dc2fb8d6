/*
 * Converts a recorded run between its JSON text and RunFile, and lays its options under those of
 * the command line. Load hands a file's bytes to FromJson, which checks the member names first,
 * then the values, and stops at the first problem. ToJson writes the same members and Save puts
 * that text on disk. ApplyTo is a separate step: it fills options still unset and leaves the input
 * timeline to the caller.
 */
#include "app/RunFile.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace App {
namespace {

using Json = nlohmann::ordered_json;

// Both name checks in FromJson run over this list, and ToJson writes exactly these names. A member
// added in only one of these places makes saved files fail to load.
constexpr std::string_view kMembers[] = {"level", "seed", "rewarded", "cohort", "frameLength",
                                         "screen", "density", "input"};

// An empty member means the problem concerns the whole text. Being noreturn, it lets FromJson use
// a value right after its check without an else branch.
[[noreturn]] void Bad(std::string_view source, std::string_view member, std::string_view problem) {
    if (member.empty()) throw engine::ContentError(fmt::format("{}: {}", source, problem));
    throw engine::ContentError(fmt::format("{}: \"{}\": {}", source, member, problem));
}

int64_t Integer(const Json& value, std::string_view source, std::string_view member, int64_t min, int64_t max) {
    // 1.0 parses as a floating-point value, so "level": 1.0 is refused although it is whole.
    if (!value.is_number_integer()) Bad(source, member, "expected a whole number");
    const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                               ? max + 1
                               : value.get<int64_t>();
    if (number < min || number > max) Bad(source, member, fmt::format("expected a number from {} to {}", min, max));
    return number;
}

} // namespace

RunFile RunFile::FromJson(std::string_view text, std::string_view source) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        Bad(source, "", fmt::format("malformed JSON: {}", error.what()));
    }
    if (!root.is_object()) Bad(source, "", "a run file is a JSON object");
    for (const auto& [name, value] : root.items()) {
        // Unknown names are looked for before missing ones, so a misspelled "sede" is reported
        // itself instead of as a missing "seed".
        if (std::find(std::begin(kMembers), std::end(kMembers), name) == std::end(kMembers))
            Bad(source, name, "unknown member");
    }
    // Without this loop, root[...] below would add a null for a missing name, and "cohort" and
    // "frameLength" accept null.
    for (std::string_view name : kMembers)
        if (!root.contains(name)) Bad(source, name, "missing");

    RunFile file;
    file.level = static_cast<int32_t>(Integer(root["level"], source, "level", 1, 1'000'000));
    file.seed = Integer(root["seed"], source, "seed", INT64_MIN, INT64_MAX);
    const Json& rewarded = root["rewarded"];
    if (!rewarded.is_string()) Bad(source, "rewarded", "expected watched, declined or unavailable");
    const std::optional<RewardedOutcome> outcome = RewardedOutcomeNamed(rewarded.get<std::string>());
    if (!outcome) Bad(source, "rewarded", "expected watched, declined or unavailable");
    file.rewarded = *outcome;
    const Json& cohort = root["cohort"];
    // An empty string falls through to the error; null leaves the cohort unset.
    if (cohort.is_string() && !cohort.get<std::string>().empty()) file.cohort = cohort.get<std::string>();
    else if (!cohort.is_null()) Bad(source, "cohort", "expected a cohort name or null");
    const Json& length = root["frameLength"];
    if (length.is_number()) {
        const double seconds = length.get<double>();
        if (!(seconds > 0) || !std::isfinite(seconds)) Bad(source, "frameLength", "expected a positive number of seconds");
        file.frameLength = seconds;
    } else if (!length.is_null()) {
        Bad(source, "frameLength", "expected a positive number of seconds or null");
    }
    const Json& screen = root["screen"];
    if (!screen.is_array() || screen.size() != 2) Bad(source, "screen", "expected [width, height] in pixels");
    file.screenWidth = static_cast<int32_t>(Integer(screen[0], source, "screen", 1, 1'000'000));
    file.screenHeight = static_cast<int32_t>(Integer(screen[1], source, "screen", 1, 1'000'000));
    const Json& density = root["density"];
    // The type test must come first: get<double>() throws the library's own exception on a value
    // that is not a number.
    if (!density.is_number() || !(density.get<double>() >= 0) || !std::isfinite(density.get<double>()) ||
        density.get<double>() > 1e6)
        Bad(source, "density", "expected a density, 0 or more");
    file.density = density.get<float>();
    const Json& input = root["input"];
    // The timeline's reader takes text, so the object already parsed here is dumped and read a
    // second time.
    if (!input.is_object()) Bad(source, "input", "expected an input timeline {\"events\": [...]}");
    // The timeline's own reader names the event and the member.
    file.input = engine::InputTimeline::FromJson(input.dump(), fmt::format("{}: \"input\"", source));
    return file;
}

RunFile RunFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // An empty file passes this test and is refused by FromJson as malformed JSON.
    if (!in) throw engine::ContentError(fmt::format("{}: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), file.string());
}

std::string RunFile::ToJson() const {
    std::string out = "{\n";
    auto member = [&](std::string_view name, const Json& value) {
        // The comma after each member is valid only because "input" is written last.
        out += fmt::format("  \"{}\": {},\n", name, value.dump());
    };
    member("level", level);
    member("seed", seed);
    member("rewarded", std::string(RewardedOutcomeName(rewarded)));
    member("cohort", cohort ? Json(*cohort) : Json(nullptr));
    member("frameLength", frameLength ? Json(*frameLength) : Json(nullptr));
    member("screen", Json::array({screenWidth, screenHeight}));
    // Widening to double is exact, so the value read back narrows to the same float.
    member("density", static_cast<double>(density));
    out += "  \"input\": {\"events\": [";
    // The timeline's text is parsed again so that each event can be dumped compactly on a line of
    // its own.
    const Json events = Json::parse(input.ToJson())["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        out += events[i].dump();
    }
    out += events.empty() ? "]}\n}\n" : "\n  ]}\n}\n";
    return out;
}

void RunFile::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson();
    out.flush();
    // One test after the flush covers a failed open as well, since the stream keeps its error
    // state through the writes.
    if (!out) throw engine::ContentError(fmt::format("{}: cannot be written", file.string()));
}

void RunFile::ApplyTo(PlayOptions& options) const {
    if (!options.level) options.level = level;
    if (!options.seed) options.seed = seed;
    if (!options.rewarded) options.rewarded = rewarded;
    if (!options.cohort) options.cohort = cohort;
    if (!options.frameLength) options.frameLength = frameLength;
    // Width alone decides for both sizes, as ParsePlayArguments sets the two together.
    if (!options.screenWidth) {
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
    }
    if (!options.dpi) options.dpi = density;
}

} // namespace App
