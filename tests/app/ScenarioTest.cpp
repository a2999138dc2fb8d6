// Whole levels through the real scenes and content, against the levels table: every authored
// level on both sides under the driver, the other endings each level reaches with the runner's
// options, the committed run files, and the sameness of runs played twice or replayed.

#include "ScenarioRig.h"

#include "game/flow/GameManager.h"

#include <filesystem>
#include <fmt/format.h>
#include <regex>
#include <set>

using namespace ScenarioTests;

namespace {

namespace fs = std::filesystem;

// What one run must show.
struct RunExpectation {
    GameState outcome = GameState::FinishSuccess;
    std::string ending; // a regex over the whole ending, "won \(glide\)"
    std::optional<double> reportDelay;
    int32_t storedBefore = 0, storedAfter = 0;
    bool isFallFail = false;
    std::optional<bool> chest = false; // unset: either, but never twice
    std::vector<std::string> lines;  // regexes, each on a later line than the one before
    std::vector<std::string> also;   // regexes, each somewhere in the transcript
    std::vector<std::string> absent; // regexes that no line matches
};

struct Scenario {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<RunExpectation> runs;
};

std::string Quote(std::string_view text) { return std::regex_replace(std::string(text), std::regex(R"([()])"), R"(\$&)"); }

RunExpectation Won(int32_t level, std::string_view ending = "") {
    RunExpectation run;
    run.ending = ending.empty() ? R"(won \(.*\))" : "won " + Quote(fmt::format("({})", ending));
    run.storedBefore = level;
    run.storedAfter = level + 1;
    return run;
}

RunExpectation Failed(int32_t level, std::string_view ending, double delay) {
    RunExpectation run;
    run.outcome = GameState::FinishFail;
    run.ending = "failed " + Quote(fmt::format("({})", ending));
    run.reportDelay = delay;
    run.storedBefore = run.storedAfter = level;
    return run;
}

std::string Decided(const RunExpectation& run) {
    return fmt::format("run: {}; level {} -> {} at", run.ending, run.storedBefore, run.storedAfter);
}

std::string Reported(const RunExpectation& run) {
    std::string line = fmt::format("run: reported {} after ", run.outcome == GameState::FinishSuccess ? "won" : "failed");
    return line + (run.reportDelay ? Quote(fmt::format("{:.1f} s", *run.reportDelay)) : "[0-9.]+ s");
}

// The run's start, its ending decided and reported, around the lines particular to it.
RunExpectation& Story(RunExpectation& run, int32_t levelId, std::vector<std::string> middle) {
    run.lines = {fmt::format(R"(run: level {} \(id {}\) started)", run.storedBefore, levelId)};
    run.lines.insert(run.lines.end(), middle.begin(), middle.end());
    run.lines.push_back(Decided(run));
    run.lines.push_back(Reported(run));
    return run;
}

struct Side {
    std::string name;     // "angel" or "devil"
    std::string good;     // the Good tier on this side
    std::string top;      // the top tier on this side
};
const Side kAngel{"angel", "Good", "Angel"};
const Side kDevil{"devil", "Hateful", "Devil"};

std::string Wall(const Side& side) { return fmt::format(R"(run: side {} \(wall\))", side.name); }
std::string FinishRoad(const Side& side) { return fmt::format("run: finish road, -?[0-9]+ points, {} finish", side.name); }

// The levels table under the driver, one side.
std::vector<Scenario> DrivenLevels(const Side& side) {
    const std::vector<std::string> onSide = {"--side", side.name};
    auto args = [&](std::vector<std::string> more) {
        more.insert(more.end(), onSide.begin(), onSide.end());
        return more;
    };
    std::vector<Scenario> scenarios;

    RunExpectation glide = Won(1, "glide");
    glide.reportDelay = 3;
    // Each scored contact names its kind; the tier change its fraction.
    const std::string swap = side.name == "angel" ? "no swap" : "swapping";
    Story(glide, 1, {Wall(side) + ", " + swap + "; bar shown: NEUTRAL", R"(run: goodness [-+][0-9]+ = -?[0-9]+ \(Gate\))",
                     "run: tier .* -> " + side.good + R"( \(fraction [0-9.]+, up\))", FinishRoad(side),
                     "run: bar hidden", "run: finish door opened", "run: money gate x[0-9]+",
                     "run: finish walk to .* wings at ", "run: glide at",
                     "run: landed at .* of the fly road on x[0-9]+, no chest",
                     "run: summary: Book [0-9]+, Gate 2; -?[0-9]+ points, tier " + side.good});
    scenarios.push_back({"level1_" + side.name, args({"--level", "1"}), {glide}});

    // The devil side swaps every item to its opposite, so it walks the mirror of the angel run.
    RunExpectation walk = Won(2, "finish walk");
    walk.reportDelay = 3;
    Story(walk, 2, {Wall(side), "run: junction entered", "run: junction left", FinishRoad(side),
                    "run: finish walk to [0-9.]+ of the walk road, no wings"});
    walk.absent = {"run: glide"};
    scenarios.push_back({"level2_" + side.name, args({"--level", "2"}), {walk}});

    RunExpectation hole = Won(3);
    Story(hole, 3, {Wall(side), FinishRoad(side)});
    hole.absent = {"run: fell"};
    scenarios.push_back({"level3_" + side.name, args({"--level", "3"}), {hole}});

    RunExpectation board = Won(4);
    Story(board, 4, {Wall(side), "run: balance board entered", "run: balance board left", "run: stair entered",
                     "run: stair left", FinishRoad(side)});
    board.absent = {"run: fell"};
    scenarios.push_back({"level4_" + side.name, args({"--level", "4"}), {board}});

    RunExpectation chest = Won(5, "glide");
    chest.reportDelay = 4;
    chest.chest = true;
    // The wings pickup lifts the total into the top tier, whose outfit lets the fever area start.
    Story(chest, 5, {Wall(side), "run: tier .* -> " + side.top, "run: fever ride started", "run: fever ride ended",
                     FinishRoad(side), "run: glide at", "run: landed at .* of the fly road on x[0-9]+, chest opened"});
    scenarios.push_back({"level5_" + side.name, args({"--level", "5"}), {chest}});

    RunExpectation bonus = Won(6);
    Story(bonus, 6, {Wall(side), "run: bonus flight started", "run: bonus flight ended", FinishRoad(side)});
    scenarios.push_back({"level6_" + side.name, args({"--level", "6"}), {bonus}});

    RunExpectation noGate = Won(7, "finish walk");
    noGate.reportDelay = 3;
    Story(noGate, 7, {FinishRoad(side), "run: finish walk to "});
    noGate.absent = {"run: side "};
    scenarios.push_back({"level7_" + side.name, args({"--level", "7"}), {noGate}});

    // Every kind of stage above; the wings pickup before the fever area starts the ride.
    RunExpectation everything = Won(8, "glide");
    everything.reportDelay = 4;
    everything.chest = true;
    Story(everything, 8, {Wall(side), FinishRoad(side), "run: landed at .*, chest opened"});
    everything.also = {"run: junction entered", "run: balance board entered", "run: stair entered",
                       "run: fever ride started", "run: bonus flight started"};
    scenarios.push_back({"level8_" + side.name, args({"--level", "8"}), {everything}});

    // Game 1's ten stages: how far its continuous road carries the glide is not the point here.
    RunExpectation nine = Won(9);
    nine.chest.reset();
    Story(nine, 9, {Wall(side), FinishRoad(side)});
    scenarios.push_back({"level9_after_level8_" + side.name, args({"--level", "8", "--runs", "2"}), {everything, nine}});

    // The pit stops: the Pitstops cohort makes stored level 5 (and 10) a pit stop, and the
    // pit-stop index picks level 10 (and 11). Level 10's entrance shows the interstitial.
    for (const auto& [stored, id] : {std::pair{5, 10}, std::pair{10, 11}}) {
        RunExpectation pit = Won(stored);
        Story(pit, id, {Wall(side), FinishRoad(side)});
        if (id == 10) pit.also = {R"("placement":"PitstopFS")"};
        scenarios.push_back({fmt::format("level{}_pitstop_{}", id, side.name),
                             args({"--level", std::to_string(stored), "--cohort", "Pitstops"}),
                             {pit}});
    }
    return scenarios;
}

// The levels table's other endings, reached with the runner's options.
std::vector<Scenario> OtherEndings() {
    std::vector<Scenario> scenarios;

    RunExpectation wrongSide = Failed(1, "wrong side at the finish", 2.5);
    Story(wrongSide, 1, {R"(run: side (angel|devil) \(forced\))", "run: finish road, 0 points"});
    wrongSide.absent = {"run: goodness "};
    scenarios.push_back({"level1_wrong_side", {"--level", "1", "--steer", "off"}, {wrongSide}});

    RunExpectation goodnessFail = Failed(2, "goodness fail", 2.5);
    Story(goodnessFail, 2, {Wall(kAngel), "run: goodness -[0-9]+ = "});
    goodnessFail.absent = {"run: finish road"};
    scenarios.push_back({"level2_goodness_fail", {"--level", "2", "--steer", "other"}, {goodnessFail}});

    RunExpectation hole = Failed(3, "hole fall", 2.2);
    hole.isFallFail = true;
    Story(hole, 3, {"run: fell into a hole at"});
    hole.also = {R"("name":"FallFail")"};
    scenarios.push_back({"level3_hole", {"--level", "3", "--steer", "off"}, {hole}});

    // A centred boarding drifts left.
    RunExpectation board = Failed(4, "board fall to the left", 2.2);
    board.isFallFail = true;
    Story(board, 4, {"run: balance board entered", "run: fell off the balance board to the left at"});
    board.also = {R"("name":"BalanceFail")"};
    scenarios.push_back({"level4_board", {"--level", "4", "--steer", "off"}, {board}});

    for (const char* rewarded : {"declined", "unavailable"}) {
        RunExpectation skipped = Won(6);
        Story(skipped, 6, {Wall(kAngel), FinishRoad(kAngel)});
        skipped.absent = {"run: bonus flight"};
        scenarios.push_back({fmt::format("level6_bonus_{}", rewarded), {"--level", "6", "--rewarded", rewarded}, {skipped}});
    }

    RunExpectation noSide = Won(7, "finish without a walk");
    noSide.reportDelay = 2.5;
    Story(noSide, 7, {"run: finish road, 0 points"});
    noSide.absent = {"run: side ", "run: finish walk", "run: goodness "};
    scenarios.push_back({"level7_no_side", {"--level", "7", "--steer", "off"}, {noSide}});
    return scenarios;
}

std::vector<Scenario> AllScenarios() {
    std::vector<Scenario> all = DrivenLevels(kAngel);
    for (const std::vector<Scenario>& more : {DrivenLevels(kDevil), OtherEndings()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

const Scenario& Named(std::string_view name) {
    static const std::vector<Scenario> table = AllScenarios();
    for (const Scenario& scenario : table)
        if (scenario.name == name) return scenario;
    throw std::logic_error("no scenario " + std::string(name));
}

// Checks a play against the scenario: it ended at the menu within the run limit, quietly, and
// every run shows what the table says.
void ExpectScenario(const PlayResult& play, const Scenario& scenario) {
    SCOPED_TRACE(scenario.name + "; the run's lines:\n" + play.Lines());
    ASSERT_EQ(play.exitCode, 0) << play.failure;
    EXPECT_EQ(play.Noisy(), std::vector<std::string>()) << "logged at warning level or above";
    ASSERT_EQ(play.runs.size(), scenario.runs.size());
    std::vector<std::string> story;
    for (size_t i = 0; i < scenario.runs.size(); ++i) {
        SCOPED_TRACE(fmt::format("run {}", i + 1));
        const RunExpectation& expected = scenario.runs[i];
        const RunFacts& run = play.runs[i];
        EXPECT_EQ(StateName(run.outcome), StateName(expected.outcome));
        EXPECT_TRUE(std::regex_match(run.ending, std::regex(expected.ending)))
            << "ending \"" << run.ending << "\", expected /" << expected.ending << "/";
        ASSERT_TRUE(run.reportDelay.has_value()) << "no report line";
        if (expected.reportDelay) {
            EXPECT_NEAR(*run.reportDelay, *expected.reportDelay, 0.05);
        }
        EXPECT_EQ(run.storedBefore, expected.storedBefore);
        EXPECT_EQ(run.storedAfter, expected.storedAfter) << "the stored level after the run";
        EXPECT_EQ(run.isFallFail, expected.isFallFail);
        if (expected.chest) {
            EXPECT_EQ(run.chestsOpened, *expected.chest ? 1 : 0) << "chests opened";
        } else {
            EXPECT_LE(run.chestsOpened, 1) << "chests opened";
        }
        story.insert(story.end(), expected.lines.begin(), expected.lines.end());
        for (const std::string& somewhere : expected.also) {
            EXPECT_TRUE(LinesInOrder(play.transcript, {somewhere}));
        }
        for (const std::string& never : expected.absent) {
            EXPECT_FALSE(LinesInOrder(play.transcript, {never})) << "a line matches /" << never << "/";
        }
    }
    EXPECT_TRUE(LinesInOrder(play.transcript, story));
}

std::string TestName(const testing::TestParamInfo<std::string>& info) { return info.param; }

std::vector<std::string> Names(const std::vector<Scenario>& scenarios) {
    std::vector<std::string> names;
    for (const Scenario& scenario : scenarios) names.push_back(scenario.name);
    return names;
}

// ---------------------------------------------------------------------------------------------
// Every row of the levels table, under the driver.

class LevelsTable : public testing::TestWithParam<std::string> {};

TEST_P(LevelsTable, EndsAsTheTableSays) {
    const Scenario& scenario = Named(GetParam());
    ExpectScenario(Play(scenario.arguments), scenario);
}

TEST_P(LevelsTable, PlaysTheSameTwice) {
    const Scenario& scenario = Named(GetParam());
    const PlayResult first = Play(scenario.arguments);
    const PlayResult second = Play(scenario.arguments);
    EXPECT_EQ(first.exitCode, second.exitCode);
    EXPECT_EQ(first.transcript, second.transcript);
}

INSTANTIATE_TEST_SUITE_P(Driven, LevelsTable, testing::ValuesIn(Names(AllScenarios())), TestName);

// ---------------------------------------------------------------------------------------------
// A run recorded from a driven run and replayed gives the driven run's transcript.

class RecordedRun : public testing::TestWithParam<std::string> {};

TEST_P(RecordedRun, ReplaysAsTheDrivenRun) {
    const Scenario& scenario = Named(GetParam());
    const fs::path file = fs::path(testing::TempDir()) / (scenario.name + ".run.json");
    std::vector<std::string> recording = scenario.arguments;
    recording.insert(recording.end(), {"--record", file.string()});
    const PlayResult driven = Play(recording);
    ASSERT_EQ(driven.exitCode, 0) << driven.failure << "\n" << driven.Lines();
    const PlayResult replayed = Play({"--replay", file.string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.failure << "\n" << replayed.Lines();
    EXPECT_EQ(replayed.transcript, driven.transcript);
    fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Driven, RecordedRun,
                         testing::Values("level1_angel", "level2_goodness_fail", "level4_board", "level5_devil",
                                         "level10_pitstop_angel"),
                         TestName);

// ---------------------------------------------------------------------------------------------
// The committed run files of assets/runner/, each with the ending it was recorded for.

struct CommittedFile {
    std::string file;
    std::string recordWith; // the options it is recorded with, for the message when it is missing
    Scenario scenario;
};

Scenario Renamed(const Scenario& scenario, std::string name) {
    Scenario renamed = scenario;
    renamed.name = std::move(name);
    return renamed;
}

std::vector<CommittedFile> CommittedFiles() {
    // Armed on the last stage, the keypad-5 ride ends as the finish road starts.
    RunExpectation feverAtFinish = Won(1, "finish walk");
    feverAtFinish.reportDelay = 3;
    Story(feverAtFinish, 1, {"run: fever ride started", "run: finish road, ", "run: fever ride ended"});
    return {
        {"level1_glide.json", "--level 1", Renamed(Named("level1_angel"), "level1_glide")},
        {"level1_wrong_side.json", "--level 1 --steer off", Named("level1_wrong_side")},
        {"level2_walk.json", "--level 2", Renamed(Named("level2_angel"), "level2_walk")},
        {"level2_goodness_fail.json", "--level 2 --steer other", Named("level2_goodness_fail")},
        {"level3_hole.json", "--level 3 --steer off", Named("level3_hole")},
        {"level4_board.json", "--level 4 --steer off", Named("level4_board")},
        {"level5_chest.json", "--level 5", Renamed(Named("level5_angel"), "level5_chest")},
        {"level6_bonus.json", "--level 6", Renamed(Named("level6_angel"), "level6_bonus")},
        {"level7_no_side.json", "--level 7 --steer off", Named("level7_no_side")},
        {"level10_pitstop.json", "--level 5 --cohort Pitstops", Renamed(Named("level10_pitstop_angel"), "level10_pitstop")},
        {"fever_at_finish.json", "--level 1 --fever-at 14", {"fever_at_finish", {}, {feverAtFinish}}},
        {"level8.json", "--level 8", Renamed(Named("level8_angel"), "level8")},
    };
}

const fs::path kRunFiles = fs::path(ASSETS_DIR) / "runner";

class CommittedRunFile : public testing::TestWithParam<std::string> {
protected:
    CommittedFile Entry() const {
        for (const CommittedFile& entry : CommittedFiles())
            if (entry.scenario.name == GetParam()) return entry;
        throw std::logic_error("no committed file " + GetParam());
    }
};

TEST_P(CommittedRunFile, ReplaysItsEndingTheSameTwice) {
    const CommittedFile entry = Entry();
    const fs::path file = kRunFiles / entry.file;
    ASSERT_TRUE(fs::is_regular_file(file)) << file.string() << " is missing; record it with: scripts/play --reset "
                                           << entry.recordWith << " --record assets/runner/" << entry.file;
    // The file's own stored level and cohort shape the run; the level in the expectation is
    // the one it was recorded at.
    const PlayResult first = Play({"--replay", file.string()});
    ExpectScenario(first, entry.scenario);
    const PlayResult second = Play({"--replay", file.string()});
    EXPECT_EQ(second.transcript, first.transcript);
}

std::vector<std::string> CommittedNames() {
    std::vector<std::string> names;
    for (const CommittedFile& entry : CommittedFiles()) names.push_back(entry.scenario.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedRunFile, testing::ValuesIn(CommittedNames()), TestName);

// A file committed without a scenario would show nothing; each one needs its row above.
TEST(CommittedRunFiles, EachHasItsScenario) {
    std::set<std::string> known;
    for (const CommittedFile& entry : CommittedFiles()) known.insert(entry.file);
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(kRunFiles, error)) {
        // The plans are not run files.
        const std::string name = file.path().filename().string();
        if (file.path().extension() != ".json" || name == "tour.json" || name == "city.json" || name == "city-live.json")
            continue;
        EXPECT_TRUE(known.contains(file.path().filename().string()))
            << file.path() << " has no row in the committed files' table";
    }
}

} // namespace
